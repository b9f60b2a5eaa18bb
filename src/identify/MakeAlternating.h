#pragma once

#include "diagram/CellArray.h"

namespace zindle {

// Sets every crossing tile passed by two whole cords so that each cord,
// walked from its working end, meets its crossings over, under, over, ...:
// cord 1's first crossing over, and in each piece of the diagram that
// cord 1 does not reach, the first crossing of the lowest cord there. The
// arcs that join a cord's ends are left out, as the tyer never ties them.
// A loop is walked from where the templates would cut it: the middle of
// its topmost straight run along a row (the longest there), heading right;
// with no such run, from where its trace starts. Where a cord cannot
// alternate (it meets one crossing twice an even number of crossings
// apart), the crossing goes as its first meeting asks. Only crossing tiles
// change, each into the layer of the cord now over it; a cord that breaks
// off keeps its crossings. The paths stay as they were, so a second run
// changes nothing, and after Swap Hand it gives back the same cells. True
// when a cell changed.
bool makeAlternating(CellArray& cells);

}  // namespace zindle
