#pragma once

#include <string>
#include <vector>

#include "identify/LinkTrace.h"

namespace zindle {

// What a cord's length has added to it by default, as a fraction.
inline constexpr double kDefaultLengthAllowance = 0.10;

struct TyingCrossing {
    bool over = false;
    int otherCord = 0;  // 0..2
    int otherPass = 0;  // 0-based
    CellPosition cell;
};

struct TyingPass {
    std::vector<TyingCrossing> crossings;
    std::string runs;  // "O1 U2 O1"
    // The cells of the cord's path (indices into CordTrace::path) the pass
    // takes; the passes of a cord take them all, in order.
    int firstPathIndex = 0;
    int lastPathIndex = 0;
};

struct CordTying {
    int cord = 0;
    std::vector<TyingPass> passes;
    int pathCells = 0;
    double lengthMm = 0;
};

// "O1 U2 O1": the counts of crossings passed over and under in a row.
std::string overUnderRuns(const std::vector<bool>& overs);

// Each whole cord from its working end, broken into passes wherever it
// turns back along the axis it mostly runs on, but never inside a run: a
// run of overs or unders that goes on past a turn belongs wholly to the
// pass it began in. A pass left with no crossings is merged into its
// neighbours (the one before, or for the first the one after), so every
// pass has one, unless the cord has none at all (then it is one pass).
// Crossings made by the joining arcs are left out: the tyer never ties
// them. The length is the path's cells at `cellMm` each, plus `allowance`
// (0.1 is 10 %).
std::vector<CordTying> tyingOf(const LinkTrace& trace, double cellMm = kDefaultCellMm,
                               double allowance = kDefaultLengthAllowance);

}  // namespace zindle
