/*
 * Carries out the mouse edits on single cells, converting between pixels, cells and spar
 * positions, and words a cell's content.
 */
#include "diagram/Editing.h"

#include "diagram/Tiles.h"

#include <string>

namespace zindle {

bool cellAt(int x, int y, int& column, int& row) {
    // Tested before dividing because integer division rounds towards zero: x = -47 would otherwise
    // land in column 0.
    if (x < 0 || y < 0) return false;
    column = x / kCellSize;
    row = y / kCellSize;
    return inGrid(column, row);
}

void placeTile(CellArray& cells, SparPositions& spar, int column, int row, int tool, int cord) {
    // Inverts sparBandColumn and sparBandRow: column 3 gives position 4, row 2 gives 9. The clamp
    // holds the band at its last position, so column 25 gives 20, not 26.
    if (tool == kHorizontalDashes)
        spar.columnPosition = clampSparPosition(column + 1, kSparColumnMax);
    else if (tool == kVerticalDashes)
        spar.rowPosition = clampSparPosition(11 - row, kSparRowMax);
    cells.clearCell(column, row);
    cells.at(column, row, cord) = tool;
}

void pickTile(const CellArray& cells, int column, int row, int& cord, int& tool) {
    for (int k = 0; k < kCords; ++k) {
        if (cells.at(column, row, k) > 0) cord = k;
        // Read with the cord as updated so far, so the last pass decides; `cord` must already be
        // 0..2 on entry.
        tool = cells.at(column, row, cord);
    }
}

void eraseCells(CellArray& cells, std::span<const CellPosition> passed) {
    for (const CellPosition& cell : passed)
        if (inGrid(cell.column, cell.row)) cells.clearCell(cell.column, cell.row);
}

std::string tileNames(const CellArray& cells, int column, int row) {
    std::string names;
    for (int k = 0; k < kCords; ++k) {
        const int code = cells.at(column, row, k);
        if (code <= 0) continue;  // drawn as empty
        if (!names.empty()) names += ", ";
        names += "cord " + std::to_string(k + 1) + " ";
        names += isTile(code) ? std::string(kTiles[code].name) : "code " + std::to_string(code);
    }
    return names.empty() ? "empty" : names;
}

}  // namespace zindle
