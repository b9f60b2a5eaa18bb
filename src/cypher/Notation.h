#pragma once

#include <string>
#include <string_view>

#include "diagram/CellArray.h"
#include "diagram/Selection.h"

namespace zindle {

// A cord's notation is four bytes per occupied cell of its layer: a space,
// the column letter (97 + column), the row letter (97 + row) and the tile
// letter (96 + code). All texts here are byte strings.

// One entry, appended to `out`. Codes above 18 are written too.
void appendNotationEntry(std::string& out, int column, int row, int code);

// The written notation of layer `cord`: row by row, each row left to right,
// every code above 0. Built in one piece, never entry by entry.
std::string writtenNotation(const CellArray& cells, int cord);

// Rebuilds layer `cord` from `text`, read from its end four bytes at a
// time. Any text is accepted; entries that name no cell are skipped.
void drawCord(CellArray& cells, int cord, std::string_view text);

// The clipboard's text of copied cells: the written notation of each cord
// that has tiles in the block, the block standing with its top-left cell at
// (column, row), one line a cord, each ended by a line feed.
std::string blockNotationLines(const CellBlock& block, int column, int row);

}  // namespace zindle
