/*
 * Implements small mouse-driven widgets that report through a clicked signal. The label and the
 * picture share one pattern: the press notes whether it was the left button, and a left release
 * inside the widget completes the click. The two-arrow control moves its position first and
 * signals afterwards, so a receiver already reads the new value.
 */
#include "shell/Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "drawing/QPainterCanvas.h"

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // A release of whichever button ends the pending press, and the flag is down before a
    // receiver's code runs.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

PaletteImage::PaletteImage(int code, QWidget* parent) : QWidget(parent), code_(code) {
    setFixedSize(48, 48);
}

void PaletteImage::paintEvent(QPaintEvent*) {
    // Drawn again when the window moves to a screen of another density.
    const qreal dpr = devicePixelRatioF();
    // The null test covers the first paint; later paints reuse the kept picture while the density
    // holds.
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr) picture_ = zindle::tilepixmap(code_, dpr);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// The event is not handed to QWidget, which would ignore it and let it pass to the parent.
void PaletteImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void PaletteImage::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

UpDown::UpDown(Qt::Orientation orientation, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      minimum_(minimum),
      maximum_(maximum),
      position_(position),
      next_(new QToolButton(this)),
      previous_(new QToolButton(this)) {
    const bool vertical = orientation == Qt::Vertical;
    next_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    previous_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* button : {next_, previous_}) {
        // Stepping leaves the focus, and so the cursor, in the field where the user was typing.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    connect(next_, &QToolButton::clicked, this, [this] { step(true); });
    connect(previous_, &QToolButton::clicked, this, [this] { step(false); });
    setPosition(position);
}

void UpDown::setPosition(int position) {
    // With a range of 0 to 5, a 6 becomes 5 and a -1 becomes 0. No signal goes out from here; step
    // raises it.
    position_ = position < minimum_ ? minimum_ : position > maximum_ ? maximum_ : position;
}

void UpDown::step(bool next) {
    setPosition(position_ + (next ? 1 : -1));
    emit clicked(next);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    if (orientation_ == Qt::Vertical) {
        next_->setGeometry(0, 0, w, h / 2);
        // The second button takes the odd pixel: a height of 31 splits into 15 and 16, with no
        // gap.
        previous_->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        previous_->setGeometry(0, 0, w / 2, h);
        next_->setGeometry(w / 2, 0, w - w / 2, h);
    }
}
