/*
 * Draws the diagram afresh at each paint, from the background up to the tiles, and hands mouse
 * presses to the client in whole pixels of this widget.
 */
#include "shell/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "drawing/QPainterCanvas.h"

PaintBox::PaintBox(PaintBoxClient& client, QWidget* parent) : QWidget(parent), client_(client) {
    // Everything is drawn over a white fill, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PaintBox::paintEvent(QPaintEvent* event) { PaintBox1Paint(event->rect()); }

void PaintBox::PaintBox1Paint(const QRect& exposed) {
    QPainter painter(this);
    // Asked for once, so the layers of one paint show the same state.
    const zindle::PaintInput input = client_.paintinput(width(), height());
    {
        zindle::QPainterCanvas canvas(painter);
        zindle::clearform(canvas, input.clientwidth, input.clientheight);
        zindle::drawspar(canvas, input.spar, input.width, input.height);
        zindle::drawgrid(canvas, input.width, input.height, input.currentcord);
    }
    // The tiles go last, over the grid, and are the one layer given the exposed rectangle.
    drawcellsfrom(painter, input.cells, exposed, sprites_);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    client_.PaintBox1MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
