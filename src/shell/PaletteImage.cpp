/*
 * Shows one tile in a fixed 48 by 48 square and reports a click when the left button is both
 * pressed and released over it.
 */
#include "shell/PaletteImage.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt/QPainterCanvas.h"

PaletteImage::PaletteImage(int code, QWidget* parent) : QWidget(parent), code_(code) {
    setFixedSize(48, 48);
}

void PaletteImage::paintEvent(QPaintEvent*) {
    // Drawn again when the window moves to a screen of another density.
    const qreal dpr = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr) picture_ = zindle::tilePixmap(code_, dpr);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PaletteImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void PaletteImage::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before pressed_ is cleared; sliding off the tile before the release cancels the
    // click.
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

