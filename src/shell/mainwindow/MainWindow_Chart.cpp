// The cylinder chart beside the Knot panel, tying along pass by pass in
// the drawing area and the chart, and what Tools > Make Alternating does.

#include <QAction>
#include <QMenu>
#include <memory>
#include <string_view>

#include "cylinder/qt/CylinderChart.h"
#include "diagram/Transform.h"
#include "document/DrawingTool.h"
#include "identify/MakeAlternating.h"
#include "identify/qt/KnotPanel.h"
#include "settings/Settings.h"
#include "shell/mainwindow/MainWindow.h"

using namespace zindle;

namespace {

// The cell layers that make `now` into `wanted`, for one edit.
std::vector<CellEdit> editsBetween(const CellArray& now, const CellArray& wanted) {
    std::vector<CellEdit> edits;
    for (int column = 0; column <= kLastIndex; ++column)
        for (int row = 0; row <= kLastIndex; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                if (wanted.at(column, row, cord) != now.at(column, row, cord))
                    edits.push_back({column, row, cord, wanted.at(column, row, cord)});
    return edits;
}

}  // namespace

void MainWindow::createCylinderChart() {
    cylinderChart = new CylinderChart(this);
    cylinderChart->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, cylinderChart);
    // Hidden until asked for; its place is kept with the Knot panel's, which
    // the window's restored place brings back.
    cylinderChart->hide();
    connect(cylinderChart, &CylinderChart::flipRequested, this, &MainWindow::flipCrossingAt);
    connect(cylinderChart, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && cylinderChartStale_) updateCylinderChart();
    });
    cylinderChartStale_ = true;
    cylinderChartAction = cylinderChart->toggleViewAction();
    cylinderChartAction->setText(QStringLiteral("Cylinder Chart"));
    cylinderChartAction->setObjectName(QStringLiteral("ShowCylinderChart"));
    viewMenu->addAction(cylinderChartAction);

    // Page Down and Page Up step the pass while the drawing or the chart
    // has the focus; elsewhere they keep their own meaning.
    const struct {
        const char* caption;
        const char* name;
        Qt::Key key;
        int step;
    } steps[] = {{"Previous Pass", "PreviousPass", Qt::Key_PageUp, -1}, {"Next Pass", "NextPass", Qt::Key_PageDown, 1}};
    for (std::size_t i = 0; i < passActions.size(); ++i) {
        QAction* action = drawingAreaAction(QLatin1String(steps[i].caption), steps[i].name, {QKeySequence(steps[i].key)});
        cylinderChart->view()->addAction(action);
        const int step = steps[i].step;
        connect(action, &QAction::triggered, this, [this, step] {
            // The passes are the panel's: shown, it names the cells.
            if (!knotPanel->isVisible()) knotPanel->show();
            knotPanel->stepPass(step);
        });
        passActions[i] = action;
    }
    connect(knotPanel, &KnotPanel::currentPassChanged, this, &MainWindow::showCurrentPass);
}

void MainWindow::updateCylinderChart() {
    if (!cylinderChart->isVisible()) {
        cylinderChartStale_ = true;
        return;
    }
    cylinderChartStale_ = false;
    cylinderChart->setCells(document_.cells());
}

void MainWindow::flipCrossingAt(int column, int row) {
    auto cells = std::make_unique<CellArray>(document_.cells());
    if (!flipCrossing(*cells, column, row)) return;
    // The same step, and caption, as the Flip crossing tool's click.
    for (const DrawingTool& tool : drawingTools())
        if (std::string_view(tool.name) == "FlipCrossingTool")
            document_.toolEdit(tool.undoCaption, editsBetween(document_.cells(), *cells));
}

void MainWindow::makeAlternating() {
    auto cells = std::make_unique<CellArray>(document_.cells());
    // Already alternating: no step, so Undo still takes back the last edit.
    if (!zindle::makeAlternating(*cells)) return;
    document_.editCells(Edit::MakeAlternating, editsBetween(document_.cells(), *cells));
}

void MainWindow::showCurrentPass() {
    const int current = knotPanel->currentPass();
    if (current < 0) {
        drawingArea->setLitCells({});
        cylinderChart->view()->setLitTraverse(-1);
        return;
    }
    const TieAlongPass& pass = knotPanel->tieAlongPasses()[current];
    std::vector<CellPosition> cells;
    cells.reserve(pass.cells.size());
    for (const CellPosition cell : pass.cells) cells.push_back({cell.column, cell.row});
    drawingArea->setLitCells(std::move(cells));
    cylinderChart->view()->setLitTraverse(pass.traverse);
}
