#include "drawing/qt/DrawingAreaWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "drawing/qt/QPainterCanvas.h"

DrawingAreaWidget::DrawingAreaWidget(DrawingAreaClient& client, QWidget* parent) : QWidget(parent), client_(client) {
    // Everything is drawn over a white fill, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingAreaWidget::paintEvent(QPaintEvent* event) { paintExposed(event->rect()); }

void DrawingAreaWidget::paintExposed(const QRect& exposed) {
    QPainter painter(this);
    const zindle::PaintInput input = client_.paintInput(width(), height());
    {
        zindle::QPainterCanvas canvas(painter);
        zindle::clearBackground(canvas, input.clientWidth, input.clientHeight);
        zindle::drawSpar(canvas, input.spar, input.width, input.height);
        zindle::drawGrid(canvas, input.width, input.height, input.currentCord);
    }
    drawTiles(painter, input.cells, exposed, sprites_);
}

void DrawingAreaWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    client_.pressAt(event->button(), event->modifiers(), at.x(), at.y());
}
