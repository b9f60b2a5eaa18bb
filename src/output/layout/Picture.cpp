#include "output/layout/Picture.h"

#include <algorithm>

#include "diagram/Tiles.h"
#include "diagram/UsedCells.h"
#include "drawing/PaintOrder.h"
#include "drawing/TileDrawings.h"

namespace zindle {
namespace {

// How far a tile's strokes reach past its cell: half the horizontal
// straight's 14-pixel backing, and a pixel to spare.
constexpr int kReach = 8;

}  // namespace

PixelRect pictureArea(const CellArray& cells, bool wholeArea, PixelRect visible) {
    // A picture has at least a pixel, even of an area not yet laid out.
    visible.width = std::max(visible.width, 1);
    visible.height = std::max(visible.height, 1);
    if (wholeArea) return visible;
    const std::optional<CellRect> used = usedCells(cells);
    if (!used) return visible;
    const int left = std::max(used->column - 1, 0);
    const int top = std::max(used->row - 1, 0);
    const int right = std::min(used->right() + 1, kLastIndex);
    const int bottom = std::min(used->bottom() + 1, kLastIndex);
    return {kCellSize * left, kCellSize * top, kCellSize * (right - left + 1), kCellSize * (bottom - top + 1)};
}

void paintBackdrop(Canvas& canvas, const PictureInput& input) {
    const int width = input.area.x + input.area.width;
    const int height = input.area.y + input.area.height;
    clearBackground(canvas, width, height);
    if (input.options.spar) drawSpar(canvas, input.spar, width, height);
    if (input.options.grid)
        drawGrid(canvas, width, height, 0);
    else
        canvas.setPenWidth(2);
}

void paintTiles(Canvas& canvas, const CellArray& cells, PixelRect window) {
    if (window.isEmpty()) return;
    // Cell i's strokes cover [48 i - kReach, 48 (i + 1) + kReach); floor
    // division keeps the bounds right left of and above the grid.
    auto floorDiv = [](int a, int b) { return a / b - (a % b != 0 && a < 0); };
    auto first = [&](int from) { return std::clamp(floorDiv(from - kReach - kCellSize, kCellSize) + 1, 0, kLastIndex); };
    auto last = [&](int to) { return std::clamp(floorDiv(to + kReach - 1, kCellSize), 0, kLastIndex); };
    const int firstColumn = first(window.x), lastColumn = last(window.x + window.width);
    const int firstRow = first(window.y), lastRow = last(window.y + window.height);
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const int code = cells.at(column, row, cord);
                if (code > 0) drawTile(canvas, cells, column, row, code, cord);
            }
}

}  // namespace zindle
