#include "drawing/qt/DrawingAreaWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "drawing/ViewGeometry.h"
#include "drawing/qt/QPainterCanvas.h"

using namespace zindle;

namespace {

// A wheel notch, in the units of QWheelEvent::angleDelta.
constexpr int kNotch = 120;
// View pixels a scroll bar arrow moves, as Qt's scroll areas do.
constexpr int kScrollStep = 20;
// How long a cell shown from the Knot panel stays framed.
constexpr int kMarkMilliseconds = 1500;

}  // namespace

DrawingAreaWidget::DrawingAreaWidget(DrawingAreaClient& client, QWidget* parent) : QWidget(parent), client_(client) {
    // Everything is drawn over a white fill, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The status bar names the cell under the pointer, button or not.
    setMouseTracking(true);

    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    horizontalBar_->setObjectName(QStringLiteral("HorizontalScrollBar"));
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    verticalBar_->setObjectName(QStringLiteral("VerticalScrollBar"));
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
        bar->setSingleStep(kScrollStep);
        // Clicking a bar must not take the focus from a notation field.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    layOutBars();
    markTimer_ = new QTimer(this);
    markTimer_->setSingleShot(true);
    markTimer_->setInterval(kMarkMilliseconds);
    connect(markTimer_, &QTimer::timeout, this, [this] {
        markedCell_ = {-1, -1};
        update();
    });
}

QPoint DrawingAreaWidget::scrollPosition() const { return {horizontalBar_->value(), verticalBar_->value()}; }

QRect DrawingAreaWidget::diagramInView() const {
    const QPoint scroll = scrollPosition();
    const QPoint from(diagramPixel(0, scroll.x(), zoom_), diagramPixel(0, scroll.y(), zoom_));
    const QPoint to(diagramReach(width(), scroll.x(), zoom_), diagramReach(height(), scroll.y(), zoom_));
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

int DrawingAreaWidget::barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void DrawingAreaWidget::layOutBars() {
    const int extent = barExtent();
    const ViewLayout layout = layoutView(width(), height(), extent, zoom_);
    horizontalBar_->setGeometry(0, height() - extent, layout.viewWidth, extent);
    verticalBar_->setGeometry(width() - extent, 0, extent, layout.viewHeight);
    horizontalBar_->setRange(0, layout.maxScrollX);
    verticalBar_->setRange(0, layout.maxScrollY);
    horizontalBar_->setPageStep(std::max(1, layout.viewWidth));
    verticalBar_->setPageStep(std::max(1, layout.viewHeight));
    horizontalBar_->setVisible(layout.horizontalBar);
    verticalBar_->setVisible(layout.verticalBar);
}

QPoint DrawingAreaWidget::viewMiddle() const {
    const ViewLayout layout = layoutView(width(), height(), barExtent(), zoom_);
    return {layout.viewWidth / 2, layout.viewHeight / 2};
}

void DrawingAreaWidget::scrollTo(int x, int y) {
    horizontalBar_->setValue(x);
    verticalBar_->setValue(y);
}

void DrawingAreaWidget::scrollToTopLeft() { scrollTo(0, 0); }

void DrawingAreaWidget::zoomIn() { setZoom(zoomInStep(zoom_), viewMiddle()); }
void DrawingAreaWidget::zoomOut() { setZoom(zoomOutStep(zoom_), viewMiddle()); }
// A view that shows the grid's top or left edge keeps it: a knot laid from
// the corner stays in sight.
void DrawingAreaWidget::actualSize() {
    QPoint anchor = viewMiddle();
    if (horizontalBar_->value() == 0) anchor.setX(0);
    if (verticalBar_->value() == 0) anchor.setY(0);
    setZoom(kActualSize, anchor);
}

void DrawingAreaWidget::setZoom(int percent, QPoint anchor) {
    const int step = *std::min_element(kZoomSteps.begin(), kZoomSteps.end(),
                                       [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
    if (step == zoom_) return;
    const QPoint scroll = scrollPosition();
    const int x = scrollKeeping(anchor.x(), scroll.x(), zoom_, step);
    const int y = scrollKeeping(anchor.y(), scroll.y(), zoom_, step);
    zoom_ = step;
    layOutBars();
    scrollTo(x, y);
    update();
    emit zoomChanged(zoom_);
}

void DrawingAreaWidget::showCell(int column, int row) {
    const ViewLayout layout = layoutView(width(), height(), barExtent(), zoom_);
    const QPoint scroll = scrollPosition();
    const int cell = atZoom(kCellSize, zoom_);
    const QRect inView(scroll, QSize(layout.viewWidth, layout.viewHeight));
    const QRect shown(atZoom(kCellSize * column, zoom_), atZoom(kCellSize * row, zoom_), cell, cell);
    if (!inView.contains(shown))
        scrollTo(shown.center().x() - layout.viewWidth / 2, shown.center().y() - layout.viewHeight / 2);
    markedCell_ = {column, row};
    markTimer_->start();
    update();
}

void DrawingAreaWidget::showFromCorner(const CellRect& box) {
    const int percent = cornerZoom(box, width(), height(), barExtent());
    const bool changed = percent != zoom_;
    zoom_ = percent;
    layOutBars();
    scrollTo(0, 0);
    update();
    if (changed) emit zoomChanged(zoom_);
}

void DrawingAreaWidget::fitDiagram() {
    const CellRect box = usedCells(client_.paintInput(0, 0).cells).value_or(kWholeGrid);
    const ViewPlace place = fitCells(box, width(), height(), barExtent());
    const bool changed = place.percent != zoom_;
    zoom_ = place.percent;
    layOutBars();
    scrollTo(place.scrollX, place.scrollY);
    update();
    if (changed) emit zoomChanged(zoom_);
}

void DrawingAreaWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutBars();
}

void DrawingAreaWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange) layOutBars();
}

void DrawingAreaWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void DrawingAreaWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void DrawingAreaWidget::setLitCells(std::vector<CellPosition> cells) {
    if (cells == litCells_) return;
    litCells_ = std::move(cells);
    update();
}

void DrawingAreaWidget::paintEvent(QPaintEvent* event) { paintExposed(event->rect()); }

void DrawingAreaWidget::paintExposed(const QRect& exposed) {
    QPainter painter(this);
    const QPoint scroll = scrollPosition();
    // The diagram pixels the whole widget covers, bars included, so that at
    // 100 % and unscrolled the paint order sees the area it always did.
    const QRect inView = diagramInView();
    const PaintInput input = client_.paintInput(inView.x() + inView.width(), inView.y() + inView.height());
    const qreal zoom = zoom_ / 100.0;
    painter.translate(-scroll);
    painter.scale(zoom, zoom);
    const QRect diagramExposed = painter.worldTransform().inverted().mapRect(QRectF(exposed)).toAlignedRect();
    {
        QPainterCanvas canvas(painter);
        // The window's client rectangle, and at least all that is in view.
        clearBackground(canvas, std::max(input.clientWidth, input.width), std::max(input.clientHeight, input.height));
        drawSpar(canvas, input.spar, input.width, input.height);
        drawGrid(canvas, input.width, input.height, input.currentCord);
    }
    drawTiles(painter, input.cells, diagramExposed, sprites_, zoom_);
    if (!litCells_.empty()) {
        QRegion dimmed(diagramExposed);
        for (const CellPosition cell : litCells_)
            dimmed -= QRect(cell.column * kCellSize, cell.row * kCellSize, kCellSize, kCellSize);
        painter.save();
        painter.setClipRegion(dimmed);
        painter.fillRect(diagramExposed, QColor(255, 255, 255, 176));
        painter.restore();
    }
    if (const QRect frame = client_.cellFrame(); !frame.isEmpty()) {
        // Two pixels of the screen wide at every zoom, dashed so that it
        // shows over any cord colour.
        QPen pen(Qt::black, 2.0 / zoom, Qt::DashLine);
        pen.setCosmetic(false);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(frame).adjusted(1.0 / zoom, 1.0 / zoom, -1.0 / zoom, -1.0 / zoom));
    }
    if (markedCell_.x() >= 0) {
        painter.setPen(QPen(QColor(0xff, 0x8c, 0x00), 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(markedCell_.x() * kCellSize + 2, markedCell_.y() * kCellSize + 2, kCellSize - 4, kCellSize - 4);
    }
    if (horizontalBar_->isVisible() && verticalBar_->isVisible()) {
        painter.resetTransform();
        painter.fillRect(QRect(verticalBar_->x(), horizontalBar_->y(), verticalBar_->width(), horizontalBar_->height()),
                         palette().window());
    }
    if (hasFocus()) {
        // Inside the bars, in the style's colour for what has the focus.
        painter.resetTransform();
        QRect inside = rect();
        if (verticalBar_->isVisible()) inside.setRight(verticalBar_->x() - 1);
        if (horizontalBar_->isVisible()) inside.setBottom(horizontalBar_->y() - 1);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(inside).adjusted(1, 1, -1, -1));
    }
}

bool DrawingAreaWidget::diagramAt(QPoint at, QPoint& pixel) const {
    // The square between the bars hides the cells under it, as the bars,
    // which take their own presses, do.
    if (horizontalBar_->isVisible() && verticalBar_->isVisible() && at.x() >= verticalBar_->x() &&
        at.y() >= horizontalBar_->y() && rect().contains(at))
        return false;
    const QPoint scroll = scrollPosition();
    pixel = {diagramPixel(at.x(), scroll.x(), zoom_), diagramPixel(at.y(), scroll.y(), zoom_)};
    return true;
}

void DrawingAreaWidget::mousePressEvent(QMouseEvent* event) {
    // Accepted, so the window does not get it either.
    event->accept();
    QPoint pixel;
    if (diagramAt(event->position().toPoint(), pixel))
        client_.pressAt(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

void DrawingAreaWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    QPoint pixel;
    if (diagramAt(event->position().toPoint(), pixel))
        client_.moveAt(event->buttons(), event->modifiers(), pixel.x(), pixel.y());
}

void DrawingAreaWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release over the square between the bars still ends the drag, at
    // the last cell it reached.
    QPoint pixel(-1, -1);
    diagramAt(event->position().toPoint(), pixel);
    client_.releaseAt(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

void DrawingAreaWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    client_.leftArea();
}

void DrawingAreaWidget::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        wheelZoom_ += angle.y() != 0 ? angle.y() : angle.x();
        const QPoint anchor = event->position().toPoint();
        for (; wheelZoom_ >= kNotch; wheelZoom_ -= kNotch) setZoom(zoomInStep(zoom_), anchor);
        for (; wheelZoom_ <= -kNotch; wheelZoom_ += kNotch) setZoom(zoomOutStep(zoom_), anchor);
        event->accept();
        return;
    }
    // Turning the wheel away (positive) moves the view up or left.
    QPointF pixels = event->pixelDelta().isNull()
                         ? QPointF(angle) * (QApplication::wheelScrollLines() * kScrollStep) / double(kNotch)
                         : QPointF(event->pixelDelta());
    if (event->modifiers() & Qt::ShiftModifier) pixels = QPointF(pixels.y() != 0 ? pixels.y() : pixels.x(), 0);
    wheelScroll_ -= pixels;
    const QPoint whole(static_cast<int>(wheelScroll_.x()), static_cast<int>(wheelScroll_.y()));
    wheelScroll_ -= QPointF(whole);
    scrollTo(horizontalBar_->value() + whole.x(), verticalBar_->value() + whole.y());
    event->accept();
}
