#pragma once

#include "diagram/CellArray.h"

namespace zindle {

// Which cord runs under a crossing. Each search looks along the
// under-strand's axis, passes beneath crossings that lie across it, and
// returns a layer index, or `fallback` when nothing decides. In the
// composed searches the second direction has the last word.

int underCordAbove(const CellArray& cells, int column, int row, int fallback);
int underCordBelow(const CellArray& cells, int column, int row, int fallback);
int underCordLeft(const CellArray& cells, int column, int row, int fallback);
int underCordRight(const CellArray& cells, int column, int row, int fallback);

// Under cord of a horizontal-over crossing (tile 7): above, then below.
int underCordOfHorizontalOver(const CellArray& cells, int column, int row, int fallback);
// Under cord of a vertical-over crossing (tile 8): right, then left.
int underCordOfVerticalOver(const CellArray& cells, int column, int row, int fallback);

}  // namespace zindle
