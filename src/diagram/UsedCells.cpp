#include "diagram/UsedCells.h"

#include <algorithm>

#include "diagram/Tiles.h"

namespace zindle {

std::optional<CellRect> usedCells(const CellArray& cells) {
    struct {
        int left, top, right, bottom;
    } box{kColumns, kRows, -1, -1};
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                if (isTile(cells.at(column, row, cord))) {
                    box.left = std::min(box.left, column);
                    box.right = std::max(box.right, column);
                    box.top = std::min(box.top, row);
                    box.bottom = std::max(box.bottom, row);
                }
    if (box.right < 0) return std::nullopt;
    return CellRect{box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1};
}

}  // namespace zindle
