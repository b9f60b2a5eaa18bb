// Getting the knot off the screen: Export Image, Print and Print Mandrel.

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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
#include "shell/dialogs/PrintScaleDialog.h"

using namespace zindle;

namespace {

// The cypher file's own name, or the knot's before it has one.
QString pictureName(const QString& cypherPath, const std::string& knotName) {
    return cypherPath.isEmpty() ? toQString(fileNameForKnot(knotName)) : QFileInfo(cypherPath).completeBaseName();
}

}  // namespace

PictureInput MainWindow::pictureInput(PictureOptions options) const {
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

    QPrinter printer(QPrinter::HighResolution);
    // The layout places everything from the paper's corner itself.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(scale.letter() ? QPageSize::Letter : QPageSize::A4));
    printer.setPageOrientation(scale.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!fileName().isEmpty()) printer.setDocName(QFileInfo(fileName()).fileName());
    auto paint = [this, &input, cellMm, &knotName](QPrinter* target) {
        QString error;
        if (!paintPages(*target, input, cellMm, knotName, error)) reportError(error);
    };

    if (scale.previewChosen()) {
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("PrintPreview"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, paint);
        // Printed from the preview, it is accepted: nothing more to do.
        return preview.exec() != QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() == QDialog::Accepted) paint(&printer);
    return false;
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
    QPrinter printer(QPrinter::HighResolution);
    // The mandrel places everything from the paper's corner itself, turned
    // as the dialog's pages were counted.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(dialog.letter() ? QPageSize::Letter : QPageSize::A4));
    const PaperSize paper = dialog.plan().paper;
    printer.setPageOrientation(paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(toQString(dialog.input().name));
    QPrintDialog print(&printer, this);
    print.setObjectName(QStringLiteral("PrintDialog"));
    if (print.exec() != QDialog::Accepted) return;
    if (!paintMandrelPages(printer, dialog.input(), error)) reportError(error);
}
