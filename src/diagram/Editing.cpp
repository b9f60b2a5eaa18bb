#include "diagram/Editing.h"

#include "diagram/Tiles.h"

namespace zindle {

bool cellat(int x, int y, int& column, int& row) {
    if (x < 0 || y < 0) return false;
    column = x / kCellSize;
    row = y / kCellSize;
    return ingrid(column, row);
}

void placetile(CellArray& cells, SparPositions& spar, int column, int row, int tool, int cord) {
    if (tool == kHorizontalDashes)
        spar.updown2 = clampspar(column + 1, kSparColumnMax);
    else if (tool == kVerticalDashes)
        spar.updown1 = clampspar(11 - row, kSparRowMax);
    cells.clearcell(column, row);
    cells.at(column, row, cord) = tool;
}

void picktile(const CellArray& cells, int column, int row, int& cord, int& tool) {
    for (int k = 0; k < kCords; ++k) {
        if (cells.at(column, row, k) > 0) cord = k;
        tool = cells.at(column, row, cord);
    }
}

}  // namespace zindle
