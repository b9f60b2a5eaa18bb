/*
 * Loads the print module on the first call of runPrintDialog and hands each job to its entry
 * point. The outcome of that one load, entry or error text, stays in statics, so a failed load is
 * not tried again.
 */
#include "shell/mainwindow/PrintDialogs.h"

#include <QCoreApplication>

#include "files/qt/BuildTree.h"

QStringList printModulePaths(const QString& executableDir) {
    return zindle::modulePaths(executableDir, QStringLiteral(ZINDLE_PRINT_FILE), QStringLiteral(ZINDLE_PRINT_FROM_BIN),
                               QStringLiteral(ZINDLE_PRINT_BUILD));
}

namespace {

// Qt's printer back ends stay loaded once started.
PrintEntry loadEntry(QString& error) {
    const auto entry = reinterpret_cast<PrintEntry>(zindle::loadModuleEntry(
        printModulePaths(QCoreApplication::applicationDirPath()), kPrintEntry, QStringLiteral("print"), error));
    if (!entry)
        error = QStringLiteral("Printing is not available: the print module could not be loaded (%1).").arg(error);
    return entry;
}

}  // namespace

bool runPrintDialog(const PrintJob& job, QWidget* parent, const PagePainter& paint, QString& error) {
    static QString loadError;
    // Declared after loadError because loadEntry writes its message there while this is being
    // initialised.
    static const PrintEntry entry = loadEntry(loadError);
    if (!entry) {
        error = loadError;
        return false;
    }
    bool accepted = false;
    entry(job, parent, paint, accepted);
    return accepted;
}
