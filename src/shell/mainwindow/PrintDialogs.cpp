#include "shell/mainwindow/PrintDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "files/qt/BuildTree.h"

QStringList printModulePaths(const QString& executableDir) {
    const QDir bin(executableDir);
    const QString file = QStringLiteral(ZINDLE_PRINT_FILE);
    QStringList paths{
        bin.filePath(file),
        QDir::cleanPath(bin.filePath(QStringLiteral(ZINDLE_PRINT_FROM_BIN "/") + file)),
    };
    if (zindle::runsFromBuildTree(executableDir)) paths << QStringLiteral(ZINDLE_PRINT_BUILD);
    return paths;
}

namespace {

PrintEntry loadEntry(QString& error) {
    QStringList why;
    for (const QString& path : printModulePaths(QCoreApplication::applicationDirPath())) {
        if (!QFileInfo::exists(path)) {
            why << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        QLibrary module(path);
        // Qt's printer back ends stay loaded once started.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            why << module.errorString();
            continue;
        }
        if (const auto entry = reinterpret_cast<PrintEntry>(module.resolve(kPrintEntry))) return entry;
        why << QStringLiteral("%1: not a Zindle print module").arg(path);
    }
    error = QStringLiteral("Printing is not available: the print module could not be loaded (%1).")
                .arg(why.join(QStringLiteral("; ")));
    return nullptr;
}

}  // namespace

bool runPrintDialog(const PrintJob& job, QWidget* parent, const PagePainter& paint, QString& error) {
    static QString loadError;
    static const PrintEntry entry = loadEntry(loadError);
    if (!entry) {
        error = loadError;
        return false;
    }
    bool accepted = false;
    entry(job, parent, paint, accepted);
    return accepted;
}
