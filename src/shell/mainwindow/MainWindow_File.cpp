// The File menu: New, Open, Open Recent, Save, Save As, the start-up open,
// and files dropped onto the window.

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "files/qt/QtByteText.h"
#include "files/qt/FileBytes.h"
#include "files/CypherDocument.h"
#include "files/FileNames.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/controls/RecentFiles.h"

using namespace zindle;

namespace {

// Heads each message box and begins each window title. The macro must expand to a string literal,
// since it is joined to the text before it at compile time.
const QString kCaption = QStringLiteral("Zindle " ZINDLE_TITLE_VERSION);

// The one local file a drag carries, or an empty text.
QString droppedFile(const QMimeData* mime) {
    // A drag of several files is refused whole rather than cut down to its first. The empty text
    // is what both dragEnterEvent and dropEvent take as a refusal.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// Both boxes are modal: the caller goes on only once the user has closed them, while other events
// are still handled.
void MainWindow::warn(const QString& text) {
    QMessageBox::warning(this, kCaption, text);
}

void MainWindow::reportError(const QString& text) {
    QMessageBox::critical(this, kCaption, text);
}

void MainWindow::createFileMenu() {
    // The handler is a template parameter, so one helper takes the window's own methods as well as
    // QWidget::close. Each action is owned by the window.
    auto fileAction = [this](const QString& caption, const char* name, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The platform's keys, or the common ones where it has none.
    auto standardKeys = [](QKeySequence::StandardKey key, QKeySequence fallback) {
        const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        // The fallback is used only when the platform's list is empty: where Save As has no key,
        // it becomes Ctrl+Shift+S.
        return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
    };
    newAction = fileAction(QStringLiteral("New"), "FileNew1", &MainWindow::newFile);
    newAction->setShortcut(Qt::CTRL | Qt::Key_N);
    openAction = fileAction(QStringLiteral("&Open..."), "FileOpen1", &MainWindow::open);
    openAction->setShortcut(Qt::CTRL | Qt::Key_O);
    saveAction = fileAction(QStringLiteral("Save"), "FileSave", &MainWindow::save);
    saveAction->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    saveAsAction = fileAction(QStringLiteral("Save &As..."), "FileSaveAs1", &MainWindow::saveAs);
    saveAsAction->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    exportImageAction = fileAction(QStringLiteral("&Export Image..."), "ExportImage1", &MainWindow::exportImage);
    exportImageAction->setShortcut(Qt::CTRL | Qt::Key_E);
    printAction = fileAction(QStringLiteral("&Print..."), "PrintDlg1", &MainWindow::print);
    printAction->setShortcut(Qt::CTRL | Qt::Key_P);
    printMandrelAction = fileAction(QStringLiteral("Print &Mandrel..."), "FilePrintMandrel", &MainWindow::printMandrel);
    // Exit goes through close(), so it meets the same question in closeEvent as the window's own
    // close button.
    exitAction = fileAction(QStringLiteral("E&xit"), "FileExit1", &QWidget::close);
    exitAction->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    newFromTemplateAction = new QAction(QStringLiteral("New from Template..."), this);
    newFromTemplateAction->setObjectName(QStringLiteral("FileNewFromTemplate"));
    newFromTemplateAction->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    connect(newFromTemplateAction, &QAction::triggered, this, &MainWindow::newFromTemplate);

    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("File1"));
    // Must exist before its menu is added below, and before any file is read or written, as both
    // add their path to it.
    recentFiles = new RecentFiles(this);
    connect(recentFiles, &RecentFiles::chosen, this, &MainWindow::openRecentFile);
    fileMenu->addActions({newAction, newFromTemplateAction, openAction});
    fileMenu->addMenu(recentFiles->menu());
    fileMenu->addActions({saveAction, saveAsAction, exportImageAction, printAction, printMandrelAction});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);
}

// The document keeps its path as bytes in the file system's encoding, made with encodeName
// wherever it is set; this turns them back. Empty means the work has no file yet.
QString MainWindow::fileName() const { return QFile::decodeName(QByteArray::fromStdString(document_.fileName())); }

// True means the caller may replace or drop the current work. Call it before doing either.
bool MainWindow::maybeSave() {
    if (!document_.isModified()) return true;
    const auto answer = QMessageBox::question(
        this, kCaption, QStringLiteral("The knot has changed. Save the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard) return true;
    // Cancel, or closing the box with Escape, ends here and stops the caller.
    if (answer != QMessageBox::Save) return false;
    save();
    // save() returns nothing, and it may fail or end in a cancelled Save As. The work then still
    // counts as modified, so the answer is false and the caller leaves it alone.
    return !document_.isModified();
}

void MainWindow::newFile() {
    if (!maybeSave()) return;
    document_.newWork();
    showFile(true);
}

void MainWindow::open() {
    if (!maybeSave()) return;
    QFileDialog dialog(this, QStringLiteral("Open a Cypher File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)"),
                           QStringLiteral("All (*.*)")});
    if (!lastOpenDir_.isEmpty()) dialog.setDirectory(lastOpenDir_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Kept only once a file is chosen. Save As also starts in this folder while the work has no
    // file.
    lastOpenDir_ = dialog.directory().absolutePath();
    openFile(dialog.selectedFiles().constFirst());
}

void MainWindow::saveAs() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "trefoil" is saved as trefoil.cyp.
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)")});
    // The knot's name in the current file's folder, or the file's own name.
    const QString folder = fileName().isEmpty() ? lastOpenDir_ : QFileInfo(fileName()).absolutePath();
    // May come out empty; the dialog then offers the current file's name, if there is one.
    const QString name = toQString(fileNameForKnot(document_.name()));
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    if (!name.isEmpty())
        dialog.selectFile(QDir(folder).filePath(name + QStringLiteral(".cyp")));
    else if (!fileName().isEmpty())
        dialog.selectFile(fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    saveAsFile(dialog.selectedFiles().constFirst());
}

// The whole file is read before anything changes, so a file that cannot
// be read leaves the window, and the diagram a later Save would write, as
// they were.
void MainWindow::readCypherFile(const QString& path, bool startup) {
    QString error;
    const auto bytes = readFileBytes(path, error);
    if (!bytes) {
        reportError(error);
        return;
    }
    // Open puts the spar back to its start; the start-up open leaves it.
    const CypherRead opened = document_.open(*bytes, QFile::encodeName(path).toStdString(), startup);
    if (!startup) showFile();
    // An unexpected header only warns: the file is already open by now. At start-up the title is
    // set after this box, and only if the spar was read without error.
    if (!opened.headerOk) warn(toQString(versionWarning(opened.lines.header())));
    if (startup && opened.sparError.empty()) showFile();
    recentFiles->add(path);
    if (!opened.sparError.empty()) reportError(toQString(opened.sparError));
}

// Does not ask about unsaved changes, so callers go through maybeSave first. A missing path is
// passed over in silence.
void MainWindow::openFile(const QString& path) {
    if (!QFileInfo::exists(path)) return;
    readCypherFile(path, false);
}

void MainWindow::openRecentFile(const QString& path) {
    // Checked before the question about unsaved changes, which would be
    // asked for nothing.
    if (!QFileInfo::exists(path)) {
        recentFiles->remove(path);
        warn(QStringLiteral("%1 is no longer there; it has been taken off the recent files.")
                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!maybeSave()) return;
    // Read even if it went during the question: the error then says why.
    readCypherFile(path, false);
}

void MainWindow::openStartupFile() {
    // The boxes below run their own event loop, in which a timer still active could fire again.
    startupOpenTimer->stop();
    if (startupFile_.isEmpty()) return;
    const QString path = startupFile_;
    // The last three characters, compared with case: "knot.txt" warns "extension is txt" and
    // leaves the document as it was.
    const QString extension = path.right(3);
    if (extension != QLatin1String("cyp")) {
        warn(QStringLiteral("extension is ") + extension);
        return;
    }
    // Only the name is taken here; the title shows it after the first successful save.
    if (!QFileInfo::exists(path)) {
        // Save will create it.
        document_.setFileName(QFile::encodeName(path).toStdString());
        return;
    }
    readCypherFile(path, true);
}

bool MainWindow::writeCypherFile(const QString& path) {
    QString error;
    if (!saveFileBytes(path, document_.cypherBytes(), error)) {
        reportError(error);
        return false;
    }
    // Only after the bytes are written: maybeSave judges by the modified state whether saving
    // worked, and a failed Save As must keep the old file name.
    document_.markSaved(QFile::encodeName(path).toStdString());
    recentFiles->add(path);
    return true;
}

void MainWindow::save() {
    const QString path = fileName();
    if (path.isEmpty()) {
        saveAs();
        return;
    }
    // On failure the title stays, and writeCypherFile has already told the user.
    if (writeCypherFile(path)) showFile();
}

void MainWindow::saveAsFile(const QString& path) {
    if (writeCypherFile(path)) showFile();
}

void MainWindow::showFile(bool madeNew) {
    const QString file = fileName();
    // madeNew matters only without a file name, where it adds a trailing space. With one, the
    // title is the caption, five spaces and the name without its folder.
    if (file.isEmpty()) setWindowTitle(madeNew ? kCaption + QLatin1Char(' ') : kCaption);
    else setWindowTitle(kCaption + QStringLiteral("     ") + QFileInfo(file).fileName());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        // Saved only when the window really closes; a cancelled question leaves the stored
        // settings untouched.
        saveWindowState();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag not accepted here never arrives as a drop.
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // Copied out now, because the event and its data are gone when the delayed call runs.
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Let the drag finish before any question or warning box opens.
    QTimer::singleShot(0, this, [this, path] {
        if (maybeSave()) openFile(path);
    });
}
