#include "drawing/qt/TileSprites.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "diagram/Adjacency.h"
#include "drawing/qt/QPainterCanvas.h"
#include "drawing/TileDrawings.h"
#include "drawing/ViewGeometry.h"

using namespace zindle;

namespace {

bool whole(qreal value) { return std::abs(value - std::round(value)) < 1e-9; }

}  // namespace

// A tile's corner and its reach must come to whole pixels of the zoomed
// view and whole device pixels.
bool TileSprites::usable(qreal dpr, int percent) {
    const qreal zoom = percent / 100.0;
    return dpr > 0 && percent > 0 && whole(kMargin * zoom) && whole(kCellSize * zoom) && whole(kMargin * zoom * dpr) &&
           whole(kCellSize * zoom * dpr);
}

namespace {

// The smallest rectangle of whole logical pixels that holds every pixel
// `image` covers, in device pixels; all of it where a logical pixel is not
// a whole number of device pixels.
QRect coveredRect(const QImage& image, qreal dpr) {
    const QRect all = image.rect();
    const int step = static_cast<int>(std::round(dpr));
    if (std::abs(dpr - step) > 1e-9 || step < 1) return all;
    int left = all.width(), top = all.height(), right = -1, bottom = -1;
    for (int y = 0; y < all.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < all.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return {0, 0, step, step};
    left -= left % step;
    top -= top % step;
    right += step - 1 - right % step;
    bottom += step - 1 - bottom % step;
    return QRect(QPoint(left, top), QPoint(right, bottom)) & all;
}

}  // namespace

const TileSprites::Sprite& TileSprites::sprite(int code, int cord, int under, qreal dpr, int percent) {
    if (dpr != dpr_ || percent != percent_) {
        sprites_.fill(Sprite());
        dpr_ = dpr;
        percent_ = percent;
    }
    Sprite& made = sprites_[slot(code, cord, under)];
    if (!made.image.isNull()) return made;

    // The tile is drawn by its own routine at cell (1, 1) of a scratch
    // picture, whose neighbours hold a tile of the under cord where the
    // crossing's search looks for it: below a horizontal-over crossing,
    // right of a vertical-over one.
    if (!neighbours_) neighbours_ = std::make_unique<CellArray>();
    CellArray& cells = *neighbours_;
    if (code == kHorizontalOver) cells.at(1, 2, under) = kVertical;
    if (code == kVerticalOver) cells.at(2, 1, under) = kHorizontal;

    const qreal zoom = percent / 100.0;
    const qreal scale = zoom * dpr;
    const int scratch = static_cast<int>(std::round((2 * kCellSize + kMargin) * scale));
    QImage drawn(scratch, scratch, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(dpr);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.scale(zoom, zoom);
        QPainterCanvas canvas(painter);
        canvas.setPenWidth(2);
        drawTile(canvas, cells, 1, 1, code, cord, tileDetailAt(percent));
    }
    cells.clearCell(1, 2);
    cells.clearCell(2, 1);
    const int from = static_cast<int>(std::round((kCellSize - kMargin) * scale));
    const int side = static_cast<int>(std::round((kCellSize + 2 * kMargin) * scale));
    const QImage whole = drawn.copy(from, from, side, side);
    const QRect covered = coveredRect(whole, dpr);
    made.image = whole.copy(covered);
    made.image.setDevicePixelRatio(dpr);
    made.offset = QPoint(static_cast<int>(std::lround(covered.left() / dpr - kMargin * zoom)),
                         static_cast<int>(std::lround(covered.top() / dpr - kMargin * zoom)));
    return made;
}

void drawTiles(QPainter& painter, const CellArray& cells, const QRect& exposed, TileSprites& sprites,
               int percent) {
    if (exposed.isEmpty()) return;
    const qreal dpr = painter.device()->devicePixelRatio();
    // Copies are placed in view pixels, shifted as the painter is; the
    // shift must be whole device pixels too.
    const QTransform world = painter.worldTransform();
    const QPointF shift(world.dx(), world.dy());
    const bool copies = TileSprites::usable(dpr, percent) && world.type() <= QTransform::TxScale &&
                        whole(shift.x() * dpr) && whole(shift.y() * dpr);
    // The cells whose pictures, margin included, can touch the exposed
    // rectangle; the others would be clipped away whole.
    const int reach = TileSprites::kMargin;
    const int firstcolumn = std::max(0, (exposed.left() - reach) / kCellSize - 1);
    const int lastcolumn = std::min(kLastIndex, (exposed.right() + reach) / kCellSize + 1);
    const int firstrow = std::max(0, (exposed.top() - reach) / kCellSize - 1);
    const int lastrow = std::min(kLastIndex, (exposed.bottom() + reach) / kCellSize + 1);

    std::unique_ptr<QPainterCanvas> canvas;
    if (copies) {
        painter.save();
        painter.setWorldTransform(QTransform::fromTranslate(shift.x(), shift.y()));
    } else {
        canvas = std::make_unique<QPainterCanvas>(painter);
        canvas->setPenWidth(2);
    }
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = firstrow; row <= lastrow; ++row)
            for (int column = firstcolumn; column <= lastcolumn; ++column) {
                const int code = cells.at(column, row, cord);
                if (!isTile(code)) continue;
                if (canvas) {
                    drawTile(*canvas, cells, column, row, code, cord, tileDetailAt(percent));
                    continue;
                }
                int under = cord;
                if (code == kHorizontalOver) under = underCordOfHorizontalOver(cells, column, row, cord);
                if (code == kVerticalOver) under = underCordOfVerticalOver(cells, column, row, cord);
                under = std::clamp(under, 0, kCords - 1);
                const TileSprites::Sprite& sprite = sprites.sprite(code, cord, under, dpr, percent);
                const QPoint corner(atZoom(kCellSize * column, percent), atZoom(kCellSize * row, percent));
                painter.drawImage(corner + sprite.offset, sprite.image);
            }
    if (copies) painter.restore();
}
