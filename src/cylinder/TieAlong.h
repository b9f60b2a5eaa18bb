#pragma once

#include <string>
#include <vector>

#include "cylinder/CylinderKnot.h"
#include "identify/LinkTrace.h"
#include "identify/Tying.h"

namespace zindle {

// One pass as the tyer meets it when tying along: the cells it takes in
// the cypher, its traverse on the chart, what it says and the crossing it
// makes first.
struct TieAlongPass {
    int layer = 0;                 // the cypher's cord 0..2
    int pass = 1;                  // 1-based along the cord from the working end
    std::vector<CellPosition> cells;  // in order of travel
    int traverse = -1;             // index into CylinderKnot::traverses, or -1
    // "Pass 3: from pin 2 at the top to pin 4 at the bottom: under, over
    // (crossing passes 6 and 1)" for a cylinder knot, else "Cord 1, pass
    // 3: O1 U2".
    std::string text;
    // "Next crossing: under, meeting pass 6", or "No crossing on this pass".
    std::string next;
};

// Every pass of every whole cord, cord by cord from its working end. With
// a cylinder knot of the same cells (`knot` ok), the passes are its
// traverses pin to pin; otherwise `tying`'s passes (tyingOf the trace).
std::vector<TieAlongPass> tieAlongPasses(const LinkTrace& trace, const std::vector<CordTying>& tying,
                                         const CylinderKnot* knot);

}  // namespace zindle
