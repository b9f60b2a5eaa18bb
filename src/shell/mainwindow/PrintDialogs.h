#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Print and Print Mandrel's dialogs. Qt's print support, with its dialogs
// and printer back ends, lives in a module of its own (zindle-print.so),
// loaded the first time something is printed, so that start-up does not
// load it. Only plain Qt types cross between the program and the module.

// The printer a dialog is shown for: high resolution, the full page.
struct PrintJob {
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString docName;
    // The print preview (object name "PrintPreview") instead of the print
    // dialog ("PrintDialog").
    bool preview = false;
};

// Paints the pages on the printer chosen.
using PagePainter = std::function<void(QPagedPaintDevice& printer)>;

// Shows the job's dialog; `paint` paints the pages when the user prints.
// True when the dialog was accepted. False with `error` set when the print
// module cannot be loaded.
bool runPrintDialog(const PrintJob& job, QWidget* parent, const PagePainter& paint, QString& error);

// Where the module is looked for, in order: beside the executable in
// `executableDir`, then where it is installed, then, for a program run
// from the build tree only, in the build tree.
QStringList printModulePaths(const QString& executableDir);

// The module's one entry point, found by this name; it sets `accepted`.
inline constexpr char kPrintEntry[] = "zindleRunPrintDialog";
using PrintEntry = void (*)(const PrintJob& job, QWidget* parent, const PagePainter& paint, bool& accepted);
