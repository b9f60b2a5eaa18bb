#include "shell/controls/UpDown.h"

#include <QToolButton>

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
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    connect(next_, &QToolButton::clicked, this, [this] { emit clicked(true); });
    connect(previous_, &QToolButton::clicked, this, [this] { emit clicked(false); });
    setPosition(position);
}

void UpDown::setPosition(int position) {
    position_ = position < minimum_ ? minimum_ : position > maximum_ ? maximum_ : position;
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    if (orientation_ == Qt::Vertical) {
        next_->setGeometry(0, 0, w, h / 2);
        previous_->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        previous_->setGeometry(0, 0, w / 2, h);
        next_->setGeometry(w / 2, 0, w - w / 2, h);
    }
}
