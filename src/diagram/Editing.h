#pragma once

#include <span>
#include <string>

#include "diagram/CellArray.h"

namespace zindle {

inline constexpr int kSparRowMax = 12;     // the spar row control: 0..12, 12 hides the band above
inline constexpr int kSparColumnMax = 20;  // the spar column control: 0..20, 0 hides it
inline constexpr int kSparRowStart = 12;
inline constexpr int kSparColumnStart = 0;

// The up-down controls keep 16-bit positions within their range; anything
// set outside it becomes the nearest end.
inline constexpr int clampSparPosition(long long position, int max) {
    return position < 0 ? 0 : position > max ? max : static_cast<int>(position);
}

// Row of the horizontal band and column of the vertical band.
inline constexpr int sparBandRow(int rowPosition) { return 11 - rowPosition; }
inline constexpr int sparBandColumn(int columnPosition) { return columnPosition - 1; }

struct SparPositions {
    int rowPosition = kSparRowStart;
    int columnPosition = kSparColumnStart;
    friend bool operator==(const SparPositions&, const SparPositions&) = default;
};

// The cell under drawing-area pixel (x, y); false outside the grid.
bool cellAt(int x, int y, int& column, int& row);

// A left click: dashes move a spar band onto the cell, then the cell's
// three layers are emptied and layer `cord` takes `tool` (0 leaves it empty).
void placeTile(CellArray& cells, SparPositions& spar, int column, int row, int tool, int cord);

// A right click: the highest non-empty layer becomes the cord and its code
// the tool; an empty cell keeps the cord and makes the tool its (empty) code.
void pickTile(const CellArray& cells, int column, int row, int& cord, int& tool);

// An erasing drag: every cell passed is emptied in all three layers.
// Cells outside the grid are skipped.
void eraseCells(CellArray& cells, std::span<const CellPosition> passed);

// The cell's tiles by name for the status bar, lowest layer first, each
// with its cord ("cord 1 left end, cord 2 vertical straight"); a code no
// tile has is named by its number; "empty" when no layer holds a tile.
std::string tileNames(const CellArray& cells, int column, int row);

}  // namespace zindle
