#include "shell/controls/PaletteImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <string>

#include "diagram/Tiles.h"
#include "drawing/qt/QPainterCanvas.h"
#include "files/qt/QtByteText.h"

namespace {

// Drawn over the picture's edge, since the palette leaves no room around
// it; orange, as no cord, the grid or the palette's teal is.
constexpr int kFrameWidth = 3;
const QColor kFrameColour(0xFF, 0x8C, 0x00);

// "Horizontal over crossing (g)": the catalogue's name, read as words.
QString tileToolTip(int code) {
    if (!zindle::isTile(code)) return {};
    const zindle::TileInfo& tile = zindle::kTiles[code];
    std::string text = tile.name;
    for (char& ch : text)
        if (ch == '-') ch = ' ';
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += std::string(" (") + tile.letter + ')';
    return zindle::toQString(text);
}

}  // namespace

PaletteImage::PaletteImage(int code, QWidget* parent) : QWidget(parent), code_(code) {
    setFixedSize(48, 48);
    setToolTip(tileToolTip(code));
}

void PaletteImage::setCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    update();
}

void PaletteImage::paintEvent(QPaintEvent*) {
    // Drawn again when the window moves to a screen of another density.
    const qreal dpr = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr) picture_ = zindle::tilePixmap(code_, dpr);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    if (current_) {
        const QRect outer = rect();
        const QRect inner = outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
        painter.setClipRegion(QRegion(outer).subtracted(inner));
        painter.fillRect(outer, kFrameColour);
    }
}

void PaletteImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void PaletteImage::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}
