// The File menu: New, Open, Save, Save As, the start-up open, and files
// dropped onto the window.

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "edge/ByteString.h"
#include "edge/FileBytes.h"
#include "files/CypherDocument.h"
#include "shell/ByteLineEdit.h"
#include "shell/NotationField.h"
#include "shell/TForm5.h"

using namespace zindle;

namespace {

const QString kCaption = QStringLiteral("Zindle 4.2");

QString filecaption(const QString& path) {
    return kCaption + QStringLiteral("     ") + QFileInfo(path).fileName();
}

// The one local file a drag carries, or an empty text.
QString droppedfile(const QMimeData* mime) {
    // A drag of two or more files yields an empty text, so it is refused as a whole instead of
    // opening the first.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void TForm5::warn(const QString& text) {
    QMessageBox::warning(this, kCaption, text);
}

void TForm5::reporterror(const QString& text) {
    QMessageBox::critical(this, kCaption, text);
}

// Serialises the text fields and the spar controls, not the diagram's cells. A change to the cells
// therefore counts as unsaved only after drawarray has rebuilt the notation fields from them.
std::string TForm5::currentcypherbytes() const {
    CypherRecord record;
    record.name = Edit2->bytes();
    record.references = Edit3->bytes();
    record.oversindex = Edit4->bytes();
    record.cords = {Edit1->bytes(), Edit5->bytes(), Edit6->bytes()};
    const SparPositions positions = spar();
    record.updown1 = positions.updown1;
    record.updown2 = positions.updown2;
    return writecypher(record);
}

void TForm5::markunchanged() { savedbytes_ = currentcypherbytes(); }

// True means the caller may replace or close the current knot. The test compares contents, so an
// edit that is typed and then undone by hand asks nothing.
bool TForm5::maybesave() {
    if (currentcypherbytes() == savedbytes_) return true;
    const auto answer = QMessageBox::question(
        this, kCaption, QStringLiteral("The knot has changed. Save the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    FileSaveExecute();
    // Saving can fail, or its dialog can be cancelled; neither reaches markunchanged, so the bytes
    // still differ and the caller is stopped.
    return currentcypherbytes() == savedbytes_;
}

void TForm5::FileNew1Execute() {
    if (!maybesave()) return;
    filename.clear();
    setWindowTitle(kCaption + QLatin1Char(' '));
    redraw();
    for (auto* field : {Edit2, Edit3, Edit4}) field->setbytes({});
    for (auto* field : {Edit1, Edit5, Edit6}) field->setbytes({});
    setspar(SparPositions{});
    // The fields are emptied first because drawcypher takes each cord's layer from them; the
    // baseline is taken last, after drawarray has rewritten them.
    drawcypher();
    markunchanged();
}

void TForm5::FileOpen1Execute() {
    if (!maybesave()) return;
    QFileDialog dialog(this, QStringLiteral("Open a Cypher File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)"),
                           QStringLiteral("All (*.*)")});
    if (!lastopendir_.isEmpty()) dialog.setDirectory(lastopendir_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    lastopendir_ = dialog.directory().absolutePath();
    FileOpen1Accept(dialog.selectedFiles().constFirst());
}

void TForm5::FileSaveAs1Execute() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("cyp"));
    dialog.setNameFilters({QStringLiteral("Cypher (*.cyp)"), QStringLiteral("Text (*.txt)")});
    if (!filename.isEmpty()) dialog.selectFile(filename);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    FileSaveAs1Accept(dialog.selectedFiles().constFirst());
}

// The whole file is read before anything changes, so a file that cannot
// be read leaves the window, and the diagram a later Save would write, as
// they were.
void TForm5::readcypherfile(const QString& path, bool startup) {
    QString error;
    const auto bytes = readfilebytes(path, error);
    if (!bytes) {
        reporterror(error);
        return;
    }
    // Open resets the spar controls; the start-up open leaves them.
    const bool resetspar = !startup;
    const CypherRead opened = readcypher(*bytes, resetspar ? SparPositions{} : spar());
    filename = path;
    for (auto* field : {Edit2, Edit3, Edit4}) field->setbytes({});
    for (auto* field : {Edit1, Edit5, Edit6}) field->setbytes({});
    if (resetspar) setspar(SparPositions{});
    if (!startup) setWindowTitle(filecaption(path));

    diagram.fileversion = opened.lines.header();
    // The warning box blocks here, and loading continues once it is dismissed: a header that fails
    // the check does not stop the file from opening.
    if (!opened.headerok) warn(toqstring(versionwarning(opened.lines.header())));
    Edit2->setbytes(opened.lines.name());
    Edit3->setbytes(opened.lines.references());
    Edit4->setbytes(opened.lines.oversline());
    Edit1->setbytes(opened.lines.cord(0));
    Edit5->setbytes(opened.lines.cord(1));
    Edit6->setbytes(opened.lines.cord(2));
    setspar(opened.spar);
    if (startup && opened.sparerror.empty()) setWindowTitle(filecaption(path));

    // recomputesignature works from the diagram, so drawcypher must fill it first. It also
    // overwrites the Edit4 text loaded above, and drawcypher rebuilds the notation fields, so
    // markunchanged comes after both; otherwise a freshly opened file could count as changed.
    drawcypher();
    recomputesignature();
    markunchanged();
    if (!opened.sparerror.empty()) reporterror(toqstring(opened.sparerror));
}

void TForm5::FileOpen1Accept(const QString& path) {
    if (!QFileInfo::exists(path)) return;
    readcypherfile(path, false);
}

void TForm5::Timer1Timer() {
    // A QTimer repeats by default; stopping it first keeps further ticks from arriving while a
    // message box below is open.
    Timer1->stop();
    if (!diagram.sentfile) return;
    const QString path = paramstr1;
    // Takes the last three characters and compares them with case: knot.cyp passes, while knot.CYP
    // gets the warning and is not opened.
    const QString extension = path.right(3);
    if (extension != QLatin1String("cyp")) {
        warn(QStringLiteral("extension is ") + extension);
        return;
    }
    if (!QFileInfo::exists(path)) {
        // Save will create it.
        filename = path;
        return;
    }
    readcypherfile(path, true);
}

bool TForm5::writecypherfile(const QString& path) {
    QString error;
    if (!savefilebytes(path, currentcypherbytes(), error)) {
        reporterror(error);
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the old baseline and the knot
    // still counts as changed.
    markunchanged();
    return true;
}

void TForm5::FileSaveExecute() {
    if (filename.isEmpty()) {
        FileSaveAs1Execute();
        return;
    }
    if (writecypherfile(filename)) setWindowTitle(filecaption(filename));
}

void TForm5::FileSaveAs1Accept(const QString& path) {
    // filename changes only once the write has succeeded, so a failed Save As leaves Save pointing
    // at the previous file.
    if (!writecypherfile(path)) return;
    filename = path;
    setWindowTitle(filecaption(path));
}

void TForm5::closeEvent(QCloseEvent* event) {
    if (maybesave())
        event->accept();
    else
        event->ignore();
}

void TForm5::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only if the drag was accepted beforehand; both events use droppedfile, so
    // they agree on what is allowed.
    if (!droppedfile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm5::dropEvent(QDropEvent* event) {
    // The path is copied out now because the drag's mime data need not outlive this event, while
    // the lambda below runs later from the event loop.
    const QString path = droppedfile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Let the drag finish before any question or warning box opens.
    QTimer::singleShot(0, this, [this, path] {
        if (maybesave()) FileOpen1Accept(path);
    });
}
