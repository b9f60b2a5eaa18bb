#pragma once

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"

namespace benchgui {

// A knot of 200 tiles, the size of a typical one: a serpentine cord over
// ten rows of the view, crossed by four vertical strands of a second cord,
// and a short third cord below them.
inline void typicalknot(zindle::CellArray& cells) {
    using namespace zindle;
    cells.clear();
    constexpr int kFirstRow = 1, kLastRow = 10, kLeft = 1, kRight = 18;
    bool over = true;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const bool rightward = (row - kFirstRow) % 2 == 0;
        for (int column = kLeft; column <= kRight; ++column) {
            int code = kHorizontal;
            if (column % 4 == 0) {
                code = over ? kHorizontalOver : kVerticalOver;
                over = !over;
            }
            if (column == kLeft) code = row == kFirstRow ? kRightEnd : rightward ? kTopRightBend : kRightBottomBend;
            if (column == kRight) code = rightward ? kLeftBottomBend : kLeftTopBend;
            if (row == kLastRow && column == (rightward ? kRight : kLeft)) code = rightward ? kLeftEnd : kRightEnd;
            cells.at(column, row, 0) = code;
        }
    }
    for (int column = 4; column <= 16; column += 4) {
        cells.at(column, kFirstRow - 1, 1) = kBottomEnd;
        cells.at(column, kLastRow + 1, 1) = kTopEnd;
    }
    cells.at(2, 12, 2) = kRightEnd;
    for (int column = 3; column <= 12; ++column) cells.at(column, 12, 2) = kHorizontal;
    cells.at(13, 12, 2) = kLeftEnd;
}

// Every layer of every cell holds a tile.
inline void fullgrid(zindle::CellArray& cells) {
    for (int column = 0; column < zindle::kColumns; ++column)
        for (int row = 0; row < zindle::kRows; ++row)
            for (int cord = 0; cord < zindle::kCords; ++cord)
                cells.at(column, row, cord) = 1 + (column + 2 * row + 5 * cord) % zindle::kTileCount;
}

inline int tilecount(const zindle::CellArray& cells) {
    int n = 0;
    for (auto code : cells.cells) n += code > 0;
    return n;
}

}  // namespace benchgui
