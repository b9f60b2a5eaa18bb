// The View menu: the zoom of the drawing area, which scrolls by itself.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "drawing/TileDrawings.h"
#include "drawing/ViewGeometry.h"
#include "shell/mainwindow/MainWindow.h"

void MainWindow::createViewMenu() {
    auto action = [this](const QString& caption, const char* name, QList<QKeySequence> shortcuts,
                         void (DrawingAreaWidget::*handler)()) {
        auto* zoomAction = new QAction(caption, this);
        zoomAction->setObjectName(QLatin1String(name));
        zoomAction->setShortcuts(shortcuts);
        connect(zoomAction, &QAction::triggered, drawingArea, handler);
        return zoomAction;
    };
    // Ctrl+= as well: on most keyboards "+" needs Shift.
    zoomInAction = action(QStringLiteral("Zoom In"), "ZoomIn",
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                          &DrawingAreaWidget::zoomIn);
    zoomOutAction = action(QStringLiteral("Zoom Out"), "ZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                           &DrawingAreaWidget::zoomOut);
    actualSizeAction = action(QStringLiteral("Actual Size"), "ActualSize", {QKeySequence(Qt::CTRL | Qt::Key_0)},
                              &DrawingAreaWidget::actualSize);
    fitDiagramAction = action(QStringLiteral("Fit Diagram"), "FitDiagram", {}, &DrawingAreaWidget::fitDiagram);
    // Shrunk crossings keep their gaps, but the marks of over and under go.
    zoomNote = new QLabel(QStringLiteral("Too small to show over and under"), statusBar());
    zoomNote->setObjectName(QStringLiteral("ZoomNote"));
    statusBar()->addPermanentWidget(zoomNote);
    connect(drawingArea, &DrawingAreaWidget::zoomChanged, this, &MainWindow::updateZoomActions);
    updateZoomActions(drawingArea->zoom());

    viewMenu = menuBar()->addMenu(QStringLiteral("View"));
    viewMenu->setObjectName(QStringLiteral("View1"));
    viewMenu->addActions({zoomInAction, zoomOutAction, actualSizeAction, fitDiagramAction});
    viewMenu->addSeparator();
    viewMenu->addAction(knotPanelAction);
}

// Greyed at the ends of the steps, where they would do nothing.
void MainWindow::updateZoomActions(int percent) {
    zoomInAction->setEnabled(percent < zindle::kZoomSteps.back());
    zoomOutAction->setEnabled(percent > zindle::kZoomSteps.front());
    zoomNote->setVisible(zindle::tileDetailAt(percent) == zindle::TileDetail::Shrunk);
}
