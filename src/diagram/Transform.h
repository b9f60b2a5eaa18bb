#pragma once

#include "diagram/CellArray.h"

namespace zindle {

// Turns every crossing over and moves it into the layer of the cord that
// now runs over it, as the adjacency searches find that cord.
void swapHand(CellArray& cells);

// Swap Hand for the crossings of one cell: each is turned over into the
// layer of the cord now over it. False when the cell holds no crossing.
bool flipCrossing(CellArray& cells, int column, int row);

// Shift all three layers by one cell; what passes the edge is lost and the
// row or column left behind is empty.
void nudgeUp(CellArray& cells);
void nudgeDown(CellArray& cells);
void nudgeLeft(CellArray& cells);
void nudgeRight(CellArray& cells);

enum class Direction { Up, Down, Left, Right };

// The nudge towards `direction`.
void nudge(CellArray& cells, Direction direction);

}  // namespace zindle
