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
    CellPoint cell;
};

struct TyingPass {
    std::vector<TyingCrossing> crossings;
    std::string runs;  // "O1 U2 O1"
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
// turns back along the axis it mostly runs on. Crossings made by the
// joining arcs are left out: the tyer never ties them. The length is the
// path's cells at `cellMm` each, plus `allowance` (0.1 is 10 %).
std::vector<CordTying> tyingOf(const LinkTrace& trace, double cellMm = kDefaultCellMm,
                               double allowance = kDefaultLengthAllowance);

}  // namespace zindle
