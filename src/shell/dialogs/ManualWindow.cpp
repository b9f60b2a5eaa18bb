/*
 * Shows the first readable manual file from an ordered list of candidates, rendered as Markdown in
 * a text browser. The constructor builds the browser and then calls reload, which takes the list
 * from manualPaths and uses the same list for its message when no candidate can be read.
 */
#include "shell/dialogs/ManualWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "files/qt/BuildTree.h"
#include "files/qt/FileBytes.h"
#include "settings/Settings.h"

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("manualWindow"));
    setWindowTitle(QStringLiteral("Zindle Manual"));
    setModal(false);
    resize(760, 640);

    text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("manualText"));
    text->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    // Needs the browser made above, since reload writes straight into it.
    reload();
}

QStringList ManualWindow::manualPaths(const QString& executableDir) {
    // A set variable is the sole candidate: if its file is missing, the installed manual is not
    // tried.
    if (const QString env = zindle::environmentValue(zindle::setting::manualFile); !env.isEmpty()) return {env};
    QStringList paths;
    paths << QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(ZINDLE_MANUAL_FROM_BIN)));
    if (zindle::runsFromBuildTree(executableDir)) paths << QStringLiteral(ZINDLE_MANUAL_SOURCE);
    return paths;
}

void ManualWindow::reload() {
    const QStringList paths = manualPaths(QCoreApplication::applicationDirPath());
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile()) continue;
        QString error;
        const auto bytes = zindle::readFileBytes(path, error);
        // A file that exists but cannot be read counts as absent, so the next candidate gets its
        // turn and the error text is dropped.
        if (!bytes) continue;
        // Links between the manual's own sections and files resolve from
        // its folder.
        text->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
        text->setMarkdown(QString::fromUtf8(bytes->data(), qsizetype(bytes->size())));
        return;
    }
    QString missing = QStringLiteral("# The manual is missing\n\nZindle could not find its manual, `manual.md`. "
                                     "It looked for these files:\n\n");
    for (const QString& path : paths) missing += QStringLiteral("- `%1`\n").arg(path);
    text->setMarkdown(missing);
}
