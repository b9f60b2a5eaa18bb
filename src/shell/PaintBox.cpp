#include "shell/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/QPainterCanvas.h"

PaintBox::PaintBox(PaintBoxClient& client, QWidget* parent) : QWidget(parent), client_(client) {
    // Everything is drawn over a white fill, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    zindle::QPainterCanvas canvas(painter);
    client_.PaintBox1Paint(canvas, width(), height());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    client_.PaintBox1MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
