#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

#include "diagram/UsedCells.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/DrawingAreaClient.h"
#include "drawing/qt/TileSprites.h"

class QScrollBar;
class QTimer;

// The drawing area. It keeps no picture of the diagram: every paint draws
// background, spar bands, grid and tiles from its client's current state,
// at the zoom, in the widget's logical pixels, so a high-density screen
// and a zoom alike get sharp lines. Scroll bars along its right and bottom
// edges appear whenever the grid does not fit; the wheel scrolls (with
// Shift, sideways) and with Ctrl zooms about the pointer. Presses, moves
// (tracked with no button too) and releases go to the client. A frame
// shows while it has the keyboard focus.
class DrawingAreaWidget : public QWidget {
    Q_OBJECT
public:
    explicit DrawingAreaWidget(DrawingAreaClient& client, QWidget* parent = nullptr);

    // Per cent, one of zindle::kZoomSteps.
    int zoom() const { return zoom_; }
    // How far the view is scrolled, in view pixels.
    QPoint scrollPosition() const;
    // The diagram pixels the area shows, at 100 %: from the scroll
    // position, as far as the widget reaches, the room under the bars
    // included as the paint counts it, so at 100 % and unscrolled it is
    // the widget's own rectangle.
    QRect diagramInView() const;

    // One step in or out, or back to 100 %, about the middle of the view;
    // back to 100 % keeps an edge of the grid that is in view where it is.
    void zoomIn();
    void zoomOut();
    void actualSize();
    // The largest step that shows every tile, centred on them; the whole
    // grid when there is none.
    void fitDiagram();
    // `percent` (taken to the nearest step), keeping the cell under view
    // pixel `anchor` where it is as far as the scroll range allows.
    void setZoom(int percent, QPoint anchor);
    // Back to the grid's top-left corner, at the zoom as it is.
    void scrollToTopLeft();
    // Scrolls cell (column, row) into view, centred when it was not wholly
    // in view, and frames it for a moment.
    void showCell(int column, int row);
    // The zoom a new template is shown at (zindle::cornerZoom), scrolled to
    // the grid's top-left corner.
    void showFromCorner(const zindle::CellRect& box);
    // The cell framed by showCell, or (-1, -1) once the frame is gone.
    QPoint markedCell() const { return markedCell_; }
    // Cells shown lit, the rest of the diagram dimmed: the pass being
    // tied. With none lit the paint is the plain one.
    void setLitCells(std::vector<zindle::CellPosition> cells);
    const std::vector<zindle::CellPosition>& litCells() const { return litCells_; }

signals:
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintExposed(const QRect& exposed);
    int barExtent() const;
    // The bars' visibility, places and ranges for the size and zoom.
    void layOutBars();
    QPoint viewMiddle() const;
    void scrollTo(int x, int y);
    // The diagram pixel under view pixel `at`; false over the square
    // between the bars.
    bool diagramAt(QPoint at, QPoint& pixel) const;

    DrawingAreaClient& client_;
    TileSprites sprites_;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    int zoom_ = 100;
    QPoint markedCell_{-1, -1};
    std::vector<zindle::CellPosition> litCells_;
    QTimer* markTimer_ = nullptr;
    // Wheel turns not yet a whole zoom step or a whole pixel.
    int wheelZoom_ = 0;
    QPointF wheelScroll_;
};
