#pragma once

#include <string>
#include <vector>

#include "cylinder/CylinderKnot.h"

namespace zindle {

struct CylinderTyingCrossing {
    int crossing = 0;   // index into CylinderKnot::crossings
    bool over = false;
    int otherCord = 0;  // 0-based
    int otherPass = 1;  // 1-based
};

// One traverse as the tyer makes it, from pin to pin.
struct CylinderPassTying {
    int cord = 0;       // 0-based
    int pass = 1;       // 1-based along the cord from the working end
    int traverse = 0;   // index into CylinderKnot::traverses
    CylinderPin from;
    CylinderPin to;
    std::vector<CylinderTyingCrossing> crossings;  // in order of travel
    std::string runs;   // "O2 U2", counted over the whole traverse
    // "Pass 3: from pin 2 at the top to pin 4 at the bottom: under, over
    // (crossing passes 6 and 1)"; with several cords "Cord 2, pass 3: ...
    // (crossing cord 1 pass 6 and cord 2 pass 1)".
    std::string text;
};

// Every pass of every cord, cord 1 first, in the order of
// CylinderKnot::traverses.
std::vector<CylinderPassTying> cylinderTying(const CylinderKnot& knot);

}  // namespace zindle
