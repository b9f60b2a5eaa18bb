// The drawing tools: the tool strip (its tools are made with the Tools
// menu, the clipboard's commands with the Edit menu), the selection, the
// clipboard and the status bar.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "cypher/Notation.h"
#include "diagram/Tiles.h"
#include "drawing/qt/QPainterCanvas.h"
#include "files/qt/QtByteText.h"
#include "shell/mainwindow/MainWindow.h"

using namespace zindle;

namespace {

// Side of one grid cell, by which cellFrame turns cells into a rectangle: a frame at column 3, row
// 2, two columns wide and one row high, becomes x 144, y 96, width 96, height 48.
constexpr int kCellPixels = 48;

}  // namespace

// Every key of a drawing-area action acts only while the drawing area has
// the focus, so that typing in a field and the fields' own editing keys are
// never taken.
QAction* MainWindow::drawingAreaAction(const QString& caption, const char* name, QList<QKeySequence> keys) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    // A Qt::WidgetShortcut key acts in the widgets its action was added to, so this call gives the
    // keys their effect; createCylinderChart adds the pass actions to the chart's view too, for
    // the same keys there.
    drawingArea->addAction(action);
    return action;
}

// Runs after the drawing area, the tool group and the selection's actions are made:
// createToolStrip puts them on the strip, and the closing showDrawingTools call sets their states
// through the pointers without a null check.
void MainWindow::createDrawingTools() {
    dropSelectionAction = drawingAreaAction(QStringLiteral("Drop Selection"), "DropSelection", {QKeySequence(Qt::Key_Escape)});
    // Escape takes back a drag in progress first; the selection then stays.
    connect(dropSelectionAction, &QAction::triggered, this, [this] {
        if (tools_.dragging())
            tools_.cancelDrag();
        else
            tools_.dropSelection();
        showDrawingTools();
    });

    createToolStrip();

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    auto statusLabel = [bar](const char* name) {
        auto* label = new QLabel(bar);
        label->setObjectName(QLatin1String(name));
        // Permanent widgets stay in view while showMessage shows a temporary message, so the
        // tools' text never covers the cell, the tiles or the zoom.
        bar->addPermanentWidget(label);
        return label;
    };
    pointerCellLabel = statusLabel("PointerCell");
    pointerTilesLabel = statusLabel("PointerTiles");
    zoomLabel = statusLabel("ZoomLabel");
    auto showZoom = [this](int percent) { zoomLabel->setText(QStringLiteral("%1 %").arg(percent)); };
    connect(drawingArea, &DrawingAreaWidget::zoomChanged, this, showZoom);
    // Fills the label with the present zoom at once; the connection above serves only later
    // changes.
    showZoom(drawingArea->zoom());
    showDrawingTools();
}

void MainWindow::createToolStrip() {
    toolStrip = addToolBar(QStringLiteral("Tools"));
    toolStrip->setObjectName(QStringLiteral("ToolStrip"));
    // The window's layout is fixed: the strip stays where it is.
    toolStrip->setMovable(false);
    toolStrip->setFloatable(false);
    toolStrip->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Must come before the groups are listed, since cordGroup is null until this call.
    createCordActions();
    // A separator between groups; another group is one more entry.
    const QList<QList<QAction*>> groups = {
        toolGroup->actions(),
        cordGroup->actions(),
        {transformActions.begin(), transformActions.end()},
    };
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i > 0) toolStrip->addSeparator();
        toolStrip->addActions(groups[i]);
    }
    // The cords show their colours beside their names.
    for (QAction* action : cordActions)
        if (auto* button = qobject_cast<QToolButton*>(toolStrip->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void MainWindow::createCordActions() {
    cordGroup = new QActionGroup(this);
    cordGroup->setExclusive(true);
    for (int cord = 0; cord < kCords; ++cord) {
        // The Latin-1 bytes are a temporary that lives to the end of this statement; that is
        // enough, because drawingAreaAction copies the name into the object name.
        QAction* action = drawingAreaAction(QStringLiteral("Cord %1").arg(cord + 1),
                                            QStringLiteral("Cord%1").arg(cord + 1).toLatin1().constData(),
                                            {QKeySequence(static_cast<Qt::Key>(Qt::Key_1 + cord))});
        QPixmap swatch(12, 12);
        swatch.fill(toQColor(kCordColours[cord]));
        QPainter frame(&swatch);
        frame.setPen(Qt::darkGray);
        // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size, so
        // 12 by 12 is shrunk to 11 by 11 to keep all four edges inside the swatch.
        frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        // Painting ends before the icon takes its copy of the pixmap.
        frame.end();
        action->setIcon(QIcon(swatch));
        action->setToolTip(QStringLiteral("Make cord %1 current (%1)").arg(cord + 1));
        action->setCheckable(true);
        cordGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, cord] { document_.selectCord(cord); });
        cordActions[cord] = action;
    }
}

void MainWindow::chooseDrawingTool(const DrawingTool& tool) {
    tools_.setTool(tool);
    showDrawingTools();
}

void MainWindow::showDrawingTools(bool repaint) {
    // Before the strip exists the actions below may still be null, so earlier calls do nothing.
    if (!toolStrip) return;
    // Tools are matched by address, not by name, so each entry must point to the same object that
    // tools_.tool() returns. setChecked does not emit triggered, so marking the tool does not
    // choose it again.
    for (const ToolAction& tool : toolActions)
        if (tool.tool == &tools_.tool()) tool.action->setChecked(true);
    const bool selected = tools_.selection().has_value();
    for (QAction* action : {cutAction, copyAction, deleteAction}) action->setEnabled(selected);
    for (QAction* action : transformActions) action->setEnabled(selected);
    // An empty text also clears a message left by pasteCells, which is why its failure paths
    // return without calling this method.
    if (const std::string_view text = tools_.statusText(); text.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(toQString(text));
    if (repaint) drawingArea->update();
}

void MainWindow::showPointerCell(int x, int y) {
    int column = 0, row = 0;
    if (!cellAt(x, y, column, row)) {
        leftArea();
        return;
    }
    pointerCell_ = CellPosition{column, row};
    pointerCellLabel->setText(QStringLiteral("(%1, %2)").arg(column).arg(row));
    pointerTilesLabel->setText(toQString(tileNames(document_.cells(), column, row)));
}

void MainWindow::moveAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) {
    // Taken before showPointerCell overwrites it. Going from cell (3, 2) to (4, 2) passes on one
    // move, and further motion inside (4, 2) none; leaving the grid resets the cell, so coming
    // back to the same one counts as new.
    const std::optional<CellPosition> before = pointerCell_;
    showPointerCell(x, y);
    // Nothing changes until the pointer reaches another cell.
    if (!pointerCell_ || pointerCell_ == before) return;
    // Plain hovering ends here, with only the status labels changed. A paste follows the pointer
    // with no button held, a drag needs the left one.
    if (!tools_.dragging() && !tools_.pasting()) return;
    if (tools_.dragging() && !(buttons & Qt::LeftButton)) {
        // The release went elsewhere (another window took the pointer).
        tools_.release(*pointerCell_, modifiers & Qt::ShiftModifier);
    } else {
        tools_.move(*pointerCell_, modifiers & Qt::ShiftModifier);
    }
    showDrawingTools();
}

void MainWindow::releaseAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    if (button != Qt::LeftButton || !tools_.dragging()) return;
    int column = 0, row = 0;
    // Released off the grid: the drag ends at the last cell it reached.
    if (cellAt(x, y, column, row))
        tools_.release({column, row}, modifiers & Qt::ShiftModifier);
    else
        tools_.release();
    showDrawingTools();
}

// Also called by showPointerCell when the pointer is off the grid. It forgets the cell but leaves
// a drag or paste in progress alone.
void MainWindow::leftArea() {
    pointerCell_.reset();
    pointerCellLabel->clear();
    pointerTilesLabel->clear();
}

QRect MainWindow::cellFrame() const {
    const std::optional<CellRect> frame = tools_.frame();
    if (!frame || frame->empty()) return {};
    return {frame->column * kCellPixels, frame->row * kCellPixels, frame->columns * kCellPixels,
            frame->rows * kCellPixels};
}

// ---- the clipboard -------------------------------------------------------------

void MainWindow::copySelection() {
    const std::optional<CellBlock> block = tools_.copySelection();
    if (!block) return;
    // Relies on a selection being there whenever a block was returned.
    const CellRect rect = *tools_.selection();
    auto* data = new QMimeData;
    const std::string bytes = encodeCellBlock(*block);
    // The length is passed explicitly, so zero bytes in the encoded block do not cut it short.
    data->setData(QLatin1String(kCellBlockMimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // A text editor gets the cords' notation lines.
    data->setText(toQString(blockNotationLines(*block, rect.column, rect.row)));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void MainWindow::cutSelection() {
    // Copies while the cells are still in place; with nothing selected the clipboard keeps what it
    // had.
    copySelection();
    tools_.cutSelection();
}

void MainWindow::pasteCells() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString format = QLatin1String(kCellBlockMimeType);
    if (!data || !data->hasFormat(format)) {
        statusBar()->showMessage(QStringLiteral("The clipboard holds no cells to paste."));
        return;
    }
    const QByteArray bytes = data->data(format);
    std::string error;
    // The view points into `bytes`, which therefore has to outlive the decoding.
    std::optional<CellBlock> block = decodeCellBlock(std::string_view(bytes.constData(), bytes.size()), error);
    if (!block) {
        statusBar()->showMessage(QStringLiteral("The clipboard's cells cannot be read: ") + toQString(error));
        return;
    }
    tools_.startPaste(std::move(*block));
    // Puts the block under the pointer at once. With the pointer off the grid, moveAt does so when
    // it first reaches a cell.
    if (pointerCell_) tools_.move(*pointerCell_, false);
    showDrawingTools();
}
