// The File menu: New, Open, Open Recent, Save, Save As, the start-up open,
// and files dropped onto the window.

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "files/qt/QtByteText.h"
#include "files/qt/FileBytes.h"
#include "files/CypherDocument.h"
#include "shell/ByteLineEdit.h"
#include "shell/MainWindow.h"
#include "shell/NotationField.h"
#include "shell/RecentFiles.h"

using namespace zindle;

namespace {

// Moves the user's work between the window's controls and cypher files. Reading goes from file
// bytes through readCypher into the text fields and spar controls, then drawAllCords and refresh
// bring the diagram in line; writing gathers the same controls into one record. Both directions
// end in markUnchanged, whose snapshot isModified later compares with the window. New, Open, Open
// Recent, a drop and closing ask through maybeSave first, while openFile and readCypherFile
// replace the work without asking.
const QString kCaption = QStringLiteral("Zindle 4.2");

QString fileCaption(const QString& path) {
    return kCaption + QStringLiteral("     ") + QFileInfo(path).fileName();
}

// The one local file a drag carries, or an empty text.
QString droppedFile(const QMimeData* mime) {
    // A drag of two files yields an empty text, so it is refused as a whole instead of opening the
    // first one.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void MainWindow::warn(const QString& text) {
    QMessageBox::warning(this, kCaption, text);
}

void MainWindow::reportError(const QString& text) {
    QMessageBox::critical(this, kCaption, text);
}

// The notations come from the fields, not from the cells, so one typed and not yet drawn is
// written as typed.
std::string MainWindow::currentCypherBytes() const {
    CypherRecord record;
    record.name = nameField->bytes();
    record.references = referencesField->bytes();
    record.oversIndex = oversIndexField->bytes();
    for (int cord = 0; cord < kCords; ++cord) record.cords[cord] = cordRows[cord].notationField->bytes();
    const SparPositions positions = spar();
    record.rowPosition = positions.rowPosition;
    record.columnPosition = positions.columnPosition;
    return writeCypher(record);
}

// Call this only once fields, spar and cells have settled: any later change to them counts as
// unsaved work.
void MainWindow::markUnchanged() {
    saved_.cells = diagram_.cells;
    saved_.name = nameField->bytes();
    saved_.references = referencesField->bytes();
    saved_.spar = spar();
    for (int cord = 0; cord < kCords; ++cord) saved_.notations[cord] = cordRows[cord].notationField->bytes();
}

bool MainWindow::isModified() const {
    if (nameField->bytes() != saved_.name || referencesField->bytes() != saved_.references || spar() != saved_.spar ||
        diagram_.cells != saved_.cells)
        return true;
    // With the cells as they were, a field that differs from its text then
    // holds, or held then, a notation that the cells do not write.
    for (int cord = 0; cord < kCords; ++cord)
        if (cordRows[cord].notationField->bytes() != saved_.notations[cord]) return true;
    return false;
}

bool MainWindow::maybeSave() {
    if (!isModified()) return true;
    const auto answer = QMessageBox::question(
        this, kCaption, QStringLiteral("The knot has changed. Save the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard) return true;
    // Whatever is neither Discard nor Save counts as Cancel.
    if (answer != QMessageBox::Save) return false;
    save();
    // save() returns nothing, so its outcome is read from the snapshot: a cancelled dialog or a
    // failed write leaves saved_ as it was, the work still counts as modified, and the caller
    // stops.
    return !isModified();
}

void MainWindow::clearFields() {
    for (auto* field : {nameField, referencesField, oversIndexField}) field->setBytes({});
    for (const CordRow& cordRow : cordRows) cordRow.notationField->setBytes({});
}

void MainWindow::newFile() {
    if (!maybeSave()) return;
    // With no file name, the next Save goes to the Save As dialog.
    fileName_.clear();
    setWindowTitle(kCaption + QLatin1Char(' '));
    clearFields();
    setSparPositions(SparPositions{});
    drawAllCords();
    refresh(Command::NewFile);
    markUnchanged();
    // The old steps hold changes relative to the previous cells, so undoing one on the new diagram
    // would corrupt it.
    startNewHistory();
}

void MainWindow::open() {
    if (!maybeSave()) return;
    QFileDialog dialog(this, QStringLiteral("Open a Cypher File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)"),
                           QStringLiteral("All (*.*)")});
    // Empty until a dialog has been accepted; until then the dialog picks its own starting folder.
    if (!lastOpenDir_.isEmpty()) dialog.setDirectory(lastOpenDir_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    lastOpenDir_ = dialog.directory().absolutePath();
    openFile(dialog.selectedFiles().constFirst());
}

void MainWindow::saveAs() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "trefoil" becomes "trefoil.cyp".
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)")});
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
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
    // Open resets the spar controls; the start-up open leaves them.
    const bool resetSpar = !startup;
    // readCypher is given the positions the controls will hold before opened.spar is applied: the
    // defaults for Open, the present ones at start-up.
    const CypherRead opened = readCypher(*bytes, resetSpar ? SparPositions{} : spar());
    fileName_ = path;
    clearFields();
    if (resetSpar) setSparPositions(SparPositions{});
    if (!startup) setWindowTitle(fileCaption(path));

    diagram_.fileVersion = opened.lines.header();
    // A header that is not accepted only brings a warning; the load goes on once the box is
    // closed.
    if (!opened.headerOk) warn(toQString(versionWarning(opened.lines.header())));
    nameField->setBytes(opened.lines.name());
    referencesField->setBytes(opened.lines.references());
    oversIndexField->setBytes(opened.lines.oversIndexLine());
    for (int cord = 0; cord < kCords; ++cord) cordRows[cord].notationField->setBytes(opened.lines.cord(cord));
    setSparPositions(opened.spar);
    // At start-up the title names the file only when the spar positions were read without error;
    // Open has set it already.
    if (startup && opened.sparError.empty()) setWindowTitle(fileCaption(path));

    drawAllCords();
    refresh(Command::OpenFile);
    // Taken after the drawing and the refresh, which may still alter cells and fields; a snapshot
    // before them could make a freshly opened file count as changed.
    markUnchanged();
    recentFiles->add(path);
    startNewHistory();
    // Reported last, when the rest of the file is loaded and shown; the load stands.
    if (!opened.sparError.empty()) reportError(toQString(opened.sparError));
}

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
    // A QTimer repeats unless it is made single-shot; stopping it keeps the start-up open to one
    // run.
    startupOpenTimer->stop();
    if (!diagram_.startedWithFile) return;
    const QString path = startupFile_;
    // The last three characters, compared case-sensitively: "trefoil.txt" gives "txt", which is
    // named in the warning and not opened.
    const QString extension = path.right(3);
    if (extension != QLatin1String("cyp")) {
        warn(QStringLiteral("extension is ") + extension);
        return;
    }
    if (!QFileInfo::exists(path)) {
        // Save will create it.
        fileName_ = path;
        return;
    }
    readCypherFile(path, true);
}

// The snapshot moves only after a successful write, so after a failure the work still counts as
// unsaved. The file name and title are left to the callers.
bool MainWindow::writeCypherFile(const QString& path) {
    QString error;
    if (!saveFileBytes(path, currentCypherBytes(), error)) {
        reportError(error);
        return false;
    }
    markUnchanged();
    recentFiles->add(path);
    return true;
}

void MainWindow::save() {
    if (fileName_.isEmpty()) {
        saveAs();
        return;
    }
    if (writeCypherFile(fileName_)) setWindowTitle(fileCaption(fileName_));
}

void MainWindow::saveAsFile(const QString& path) {
    // The new name is adopted only once the file is written; after a failure, Save still goes to
    // the previous file.
    if (!writeCypherFile(path)) return;
    fileName_ = path;
    setWindowTitle(fileCaption(path));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A cancelled question or a failed save ignores the event, which keeps the window open with
    // the work in it.
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entering.
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Let the drag finish before any question or warning box opens.
    QTimer::singleShot(0, this, [this, path] {
        if (maybeSave()) openFile(path);
    });
}
