#include "shell/TileSprites.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "diagram/Adjacency.h"
#include "drawing/QPainterCanvas.h"
#include "drawing/TileDrawings.h"

using namespace zindle;

bool TileSprites::usable(qreal dpr) {
    const qreal device = kMargin * dpr;
    return dpr > 0 && std::abs(device - std::round(device)) < 1e-9;
}

const QImage& TileSprites::sprite(int code, int cord, int under, qreal dpr) {
    if (dpr != dpr_) {
        sprites_.fill(QImage());
        dpr_ = dpr;
    }
    QImage& image = sprites_[slot(code, cord, under)];
    if (!image.isNull()) return image;

    // The tile is drawn at cell (1, 1) rather than through a translation,
    // so that the painter rasterises it exactly as it would in place: an
    // antialiased round cap comes out a little differently under a
    // translated painter. Its neighbours hold a tile of the under cord
    // where the crossing's own search looks for it, below a
    // horizontal-over crossing and right of a vertical-over one.
    CellArray& cells = *neighbours_;
    if (code == kHorizontalOver) cells.at(1, 2, under) = kVertical;
    if (code == kVerticalOver) cells.at(2, 1, under) = kHorizontal;

    const int scratch = static_cast<int>(std::round((2 * kCellSize + kMargin) * dpr));
    QImage drawn(scratch, scratch, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(dpr);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        QPainterCanvas canvas(painter);
        canvas.setpenwidth(2);
        drawonecell(canvas, cells, 1, 1, code, cord);
    }
    cells.clearcell(1, 2);
    cells.clearcell(2, 1);
    const int from = static_cast<int>(std::round((kCellSize - kMargin) * dpr));
    const int side = static_cast<int>(std::round((kCellSize + 2 * kMargin) * dpr));
    image = drawn.copy(from, from, side, side);
    image.setDevicePixelRatio(dpr);
    return image;
}

void drawcellsfrom(QPainter& painter, const CellArray& cells, const QRect& exposed, TileSprites& sprites) {
    if (exposed.isEmpty()) return;
    const qreal dpr = painter.device()->devicePixelRatio();
    const bool copies = TileSprites::usable(dpr);
    // The cells whose pictures, margin included, can touch the exposed
    // rectangle; the others would be clipped away whole.
    const int reach = TileSprites::kMargin;
    const int firstcolumn = std::max(0, (exposed.left() - reach) / kCellSize - 1);
    const int lastcolumn = std::min(kLastIndex, (exposed.right() + reach) / kCellSize + 1);
    const int firstrow = std::max(0, (exposed.top() - reach) / kCellSize - 1);
    const int lastrow = std::min(kLastIndex, (exposed.bottom() + reach) / kCellSize + 1);

    std::unique_ptr<QPainterCanvas> canvas;
    if (!copies) {
        canvas = std::make_unique<QPainterCanvas>(painter);
        canvas->setpenwidth(2);
    }
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = firstrow; row <= lastrow; ++row)
            for (int column = firstcolumn; column <= lastcolumn; ++column) {
                const int code = cells.at(column, row, cord);
                if (!istile(code)) continue;
                if (canvas) {
                    drawonecell(*canvas, cells, column, row, code, cord);
                    continue;
                }
                int under = cord;
                if (code == kHorizontalOver) under = isajacentg(cells, column, row, cord);
                if (code == kVerticalOver) under = isajacenth(cells, column, row, cord);
                under = std::clamp(under, 0, kCords - 1);
                painter.drawImage(QPoint(kCellSize * column - reach, kCellSize * row - reach),
                                  sprites.sprite(code, cord, under, dpr));
            }
}
