#pragma once

#include "diagram/CellArray.h"

namespace zindle {

// Turns every crossing over and moves it into the layer of the cord that
// now runs over it, as the adjacency searches find that cord.
void swaphand(CellArray& cells);

// Shift all three layers by one cell; what passes the edge is lost and the
// row or column left behind is empty.
void nudgeup(CellArray& cells);
void nudgedown(CellArray& cells);
void nudgeleft(CellArray& cells);
void nudgeright(CellArray& cells);

}  // namespace zindle
