#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagram/CellArray.h"
#include "identify/LinkTrace.h"
#include "templates/Templates.h"

namespace zindle {

// A knot laid round a cylinder, as a tyer charts it: `leads` times round
// the spar between two rims, with `bights` pins on each rim where the cord
// turns. The chart is the cylinder rolled out, seen from outside: x runs
// round the circumference from the seam (0 <= x < 1, what leaves at the
// right comes back at the left), y down from the top rim (0) to the bottom
// rim (1). Positions are fractions so that a chart on screen and a mandrel
// on paper can each scale them.
//
// Every traverse is a straight line from a pin on one rim to a pin on the
// other, going L / (2B) of the way round; the 2B traverses cross one
// another B (L - 1) times, on the rows y = 1/L ... (L - 1)/L.

enum class Rim { Top, Bottom };

struct CylinderPin {
    Rim rim = Rim::Top;
    int number = 1;  // 1..bights, left to right from the seam
    friend bool operator==(const CylinderPin&, const CylinderPin&) = default;
};

struct CylinderPoint {
    double x = 0;  // fraction of the circumference from the seam
    double y = 0;  // fraction of the height from the top rim
};

// One run of the cord from rim to rim, in the cord's direction of travel.
struct CylinderTraverse {
    int cord = 0;   // 0-based; the cypher's layer is CylinderCord::layer
    int pass = 1;   // 1-based along its cord from the working end
    CylinderPin from;
    CylinderPin to;
    // x of the two pins, `toX` unwrapped: fromX +- L/(2B), so it may lie
    // outside 0..1 (more than once round for many leads) and the strand
    // crosses the seam wherever it passes a whole number.
    double fromX = 0;
    double toX = 0;
    std::vector<int> crossings;  // indices into CylinderKnot::crossings, in order of travel
    // The cord's cells (indices into its traced path) this traverse takes,
    // each bight split between the two traverses it joins; -1 when the
    // knot was not made from cells.
    int firstPathIndex = -1;
    int lastPathIndex = -1;
};

struct CylinderCrossing {
    CylinderPoint at;
    int row = 1;     // 1..L-1 from the top: y = row / L
    int column = 0;  // 0..2B-1 round the cylinder, one slot of 1/(2B) each
    int over = 0;    // the traverses crossing here (indices into CylinderKnot::traverses)
    int under = 0;
    std::optional<CellPosition> cell;  // the crossing tile in the cypher, when made from cells
};

// Where a cord begins: the working end, or for a closed loop the place
// its trace starts.
struct CylinderCord {
    int layer = 0;                // the cypher's cord 0..2
    bool hasEnds = true;          // false for a closed loop
    std::vector<int> traverses;   // in order of travel; traverses[0] is pass 1
    CylinderPin firstPin;         // where pass 1 starts
    // How far along pass 1 the working end lies (0 at its first pin: the
    // templates cut each cord on a bight), and its place on the chart.
    double along = 0;
    CylinderPoint workingEnd;
};

// A cylinder knot, or the reason there is none (then only `error` is set).
struct CylinderKnot {
    std::string error;
    int leads = 0;
    int bights = 0;
    std::vector<CylinderCord> cords;            // gcd(leads, bights) of them, cord 1 first
    std::vector<CylinderTraverse> traverses;    // 2B, cord by cord, pass by pass
    std::vector<CylinderCrossing> crossings;    // B (L - 1), row by row, left to right

    bool ok() const { return error.empty(); }
    // The pin's x on the chart.
    double pinX(CylinderPin pin) const;
    // The traverse that is `pass` (1-based) of `cord`, or -1.
    int traverseOf(int cord, int pass) const;
};

// The Turk's head the templates draw for these leads, bights and pattern,
// laid round the cylinder; refused with the template's own message where
// the template refuses (the grid's limits, at most 3 cords, a pattern that
// does not fit). Its crossings keep their cells in the template's cypher.
CylinderKnot cylinderKnot(int leads, int bights, TurksHeadPattern pattern = TurksHeadPattern::Over1Under1);

// The cylinder knot a cypher draws, when its cells are a Turk's head laid
// out as the templates lay a closed braid: strands along every other row,
// the crossings of each column on every other gap between them, the
// columns' gaps alternating (for 2 leads one gap, every column), each
// cord closed round the top, cut (if at all) where its join crosses
// nothing. Over and under are the cells' own, so a flipped crossing shows
// flipped; any number of columns apart, mirrored left to right or not.
// Anything else is refused with a reason a user can act on.
CylinderKnot cylinderFromCells(const CellArray& cells);

// The chart crossing whose tile lies in `cell`, or -1.
int crossingAtCell(const CylinderKnot& knot, CellPosition cell);
// The cell of a chart crossing (to flip it in the document), if the knot
// was made from cells.
std::optional<CellPosition> cellOfCrossing(const CylinderKnot& knot, int crossing);

// What the chart shows beside the knot.
struct CylinderChecks {
    int cords = 0;                      // gcd(leads, bights)
    std::vector<int> neverUnder;        // cords (0-based) over at every crossing: the knot would not hold
    std::vector<int> notAlternating;    // cords that meet two overs or two unders in a row, all round
    bool everyCordAlternates() const { return notAlternating.empty(); }
};
CylinderChecks checkCylinder(const CylinderKnot& knot);

// The checks as lines to show: "3 leads, 4 bights: 1 cord (the gcd of
// leads and bights)", "cord 2 never goes under: the knot would not hold",
// "every cord alternates over and under" or "cord 1 does not alternate".
std::vector<std::string> checkLines(const CylinderKnot& knot, const CylinderChecks& checks);

}  // namespace zindle
