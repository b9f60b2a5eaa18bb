#pragma once

#include "diagram/CellArray.h"

namespace zindle {

// Which cord runs under a crossing. Each search looks along the
// under-strand's axis, passes beneath crossings that lie across it, and
// returns a layer index, or `fallback` when nothing decides. In the
// composed searches the second direction has the last word.

int IsAjacentgAbove(const CellArray& cells, int column, int row, int fallback);
int IsAjacentgBelow(const CellArray& cells, int column, int row, int fallback);
int IsAjacenthLeft(const CellArray& cells, int column, int row, int fallback);
int IsAjacenthRight(const CellArray& cells, int column, int row, int fallback);

// Under cord of a horizontal-over crossing (tile 7): above, then below.
int isajacentg(const CellArray& cells, int column, int row, int fallback);
// Under cord of a vertical-over crossing (tile 8): right, then left.
int isajacenth(const CellArray& cells, int column, int row, int fallback);

}  // namespace zindle
