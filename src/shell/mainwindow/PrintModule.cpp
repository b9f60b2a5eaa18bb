// The print module's one entry point: Qt's print dialog or preview for a
// job, the pages painted by the program's painter.
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "shell/mainwindow/PrintDialogs.h"

extern "C" __attribute__((visibility("default"))) void zindleRunPrintDialog(const PrintJob& job, QWidget* parent,
                                                                             const PagePainter& paint,
                                                                             bool& accepted) {
    QPrinter printer(QPrinter::HighResolution);
    // The pages place everything from the paper's corner themselves.
    printer.setFullPage(true);
    printer.setPageSize(job.pageSize);
    printer.setPageOrientation(job.orientation);
    if (!job.docName.isEmpty()) printer.setDocName(job.docName);
    if (job.preview) {
        QPrintPreviewDialog preview(&printer, parent);
        preview.setObjectName(QStringLiteral("PrintPreview"));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(*target); });
        accepted = preview.exec() == QDialog::Accepted;
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) paint(printer);
}
