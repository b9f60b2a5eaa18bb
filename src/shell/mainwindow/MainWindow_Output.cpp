// Getting the knot off the screen: Export Image, Print and Print Mandrel.

#include <QDir>
#include <QFileInfo>

#include "files/FileNames.h"
#include "files/qt/FileBytes.h"
#include "files/qt/QtByteText.h"
#include "identify/qt/KnotPanel.h"
#include "library/folder/KnotNames.h"
#include "output/ImageExport.h"
#include "output/MandrelPages.h"
#include "output/PrintedPages.h"
#include "settings/Settings.h"
#include "shell/dialogs/ExportImageDialog.h"
#include "shell/dialogs/MandrelDialog.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/PrintDialogs.h"
#include "shell/dialogs/PrintScaleDialog.h"

using namespace zindle;

namespace {

// The cypher file's own name, or the knot's before it has one.
QString pictureName(const QString& cypherPath, const std::string& knotName) {
    return cypherPath.isEmpty() ? toQString(fileNameForKnot(knotName)) : QFileInfo(cypherPath).completeBaseName();
}

}  // namespace

PictureInput MainWindow::pictureInput(PictureOptions options) const {
    // The part now in view is passed along with the wholeArea choice, and pictureArea works out
    // the area from them.
    const QRect inView = drawingArea->diagramInView();
    return {document_.cells(), document_.spar(), options,
            pictureArea(document_.cells(), options.wholeArea, {inView.x(), inView.y(), inView.width(), inView.height()})};
}

std::string MainWindow::footerKnotName() const {
    // A hidden panel is not kept up to date: what it shows may be of other cells.
    const auto shown = knotPanelStale_ ? nullptr : knotPanel->currentIdentification();
    return printedKnotName(shown.get(), document_.name());
}

void MainWindow::exportImage() {
    ExportImageDialog dialog(pictureName(fileName(), document_.name()),
                             fileName().isEmpty() ? QString() : QFileInfo(fileName()).absolutePath(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    QString error;
    if (!zindle::exportImage(fileSystemPath(dialog.path()), dialog.format(), pictureInput(dialog.options()),
                             dialog.scale(), error))
        reportError(error);
}

void MainWindow::print() {
    PrintScaleDialog scale([this](bool wholeArea) { return pictureInput({wholeArea, true, true}).area; }, this);
    // A closed preview comes back to the dialog, to print or change the scale.
    while (scale.exec() == QDialog::Accepted) {
        if (!printOrPreview(scale)) return;
    }
}

bool MainWindow::printOrPreview(const PrintScaleDialog& scale) {
    // The Knot panel's name when it has named these very cells; naming a
    // large knot here would hold up the window. Taken before the length
    // settings have the panel name the same cells again.
    const std::string knotName = footerKnotName();
    updateLengthSettings();
    const PictureInput input = pictureInput(scale.options());
    const double cellMm = scale.cellMm();

    PrintJob job{QPageSize(scale.letter() ? QPageSize::Letter : QPageSize::A4),
                 scale.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                 fileName().isEmpty() ? QString() : QFileInfo(fileName()).fileName(), scale.previewChosen()};
    const auto paint = [this, &input, cellMm, &knotName](QPagedPaintDevice& target) {
        QString error;
        if (!paintPages(target, input, cellMm, knotName, error)) reportError(error);
    };
    QString error;
    const bool accepted = runPrintDialog(job, this, paint, error);
    if (!error.isEmpty()) reportError(error);
    // A closed preview comes back to the scale; printed from the preview, it
    // is accepted, and there is nothing more to do.
    return job.preview && error.isEmpty() && !accepted;
}

void MainWindow::printMandrel() {
    const QString folder = fileName().isEmpty() ? UserSettings().value(setting::exportFolder)
                                                : QFileInfo(fileName()).absolutePath();
    const QString pdf = QDir(folder).filePath(pictureName(fileName(), document_.name()) +
                                              QStringLiteral(" mandrel.pdf"));
    MandrelDialog dialog(document_.cells(), document_.name(), pdf, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's allowance is the Knot panel's too.
    updateLengthSettings();
    QString error;
    if (!dialog.pdfPath().isEmpty()) {
        const QByteArray bytes = mandrelPdfBytes(dialog.input(), dialog.letter() ? kLetter : kA4, error);
        if (bytes.isEmpty() || !saveFileBytes(fileSystemPath(dialog.pdfPath()),
                                              std::string_view(bytes.constData(), std::size_t(bytes.size())), error))
            reportError(error);
        return;
    }
    // The mandrel is turned as the dialog's pages were counted.
    const PaperSize paper = dialog.plan().paper;
    const PrintJob job{QPageSize(dialog.letter() ? QPageSize::Letter : QPageSize::A4),
                       paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       toQString(dialog.input().name)};
    const auto paint = [this, &dialog](QPagedPaintDevice& printer) {
        QString failed;
        if (!paintMandrelPages(printer, dialog.input(), failed)) reportError(failed);
    };
    runPrintDialog(job, this, paint, error);
    if (!error.isEmpty()) reportError(error);
}
