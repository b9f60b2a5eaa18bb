#include "shell/controls/ClickLabel.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QMouseEvent>

namespace {

constexpr int kSwatchSize = 9;
constexpr int kSwatchGap = 4;

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::setMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    QFont shown = font();
    shown.setBold(false);
    shown.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    if (marked) {
        // Bold in the plain caption's width, letters a little closer: the
        // captions end just before their fields, and a wider one would run
        // under them.
        const qreal plain = QFontMetricsF(shown).horizontalAdvance(text());
        shown.setBold(true);
        const qreal over = QFontMetricsF(shown).horizontalAdvance(text()) - plain;
        if (over > 0 && !text().isEmpty()) shown.setLetterSpacing(QFont::AbsoluteSpacing, -over / text().size());
    }
    setFont(shown);
    if (marked && !swatch_ && parentWidget()) {
        auto* swatch = new QFrame(parentWidget());
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setLineWidth(1);
        swatch->setAutoFillBackground(true);
        swatch_ = swatch;
    }
    if (!swatch_) return;
    QPalette colours = swatch_->palette();
    colours.setColor(QPalette::Window, swatchColour_);
    swatch_->setPalette(colours);
    placeSwatch();
    swatch_->setVisible(marked);
}

void ClickLabel::placeSwatch() {
    if (!swatch_) return;
    swatch_->setGeometry(x() - kSwatchGap - kSwatchSize, y() + (height() - kSwatchSize) / 2, kSwatchSize,
                         kSwatchSize);
}

void ClickLabel::moveEvent(QMoveEvent* event) {
    QLabel::moveEvent(event);
    placeSwatch();
}

void ClickLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    placeSwatch();
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}
