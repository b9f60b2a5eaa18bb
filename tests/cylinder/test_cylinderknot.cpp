/*
 * Checks the model of a Turk's head laid round a cylinder, built either from leads, bights and a
 * pattern or by reading the cells of a drawn cypher. Positions are fractions: x goes once round
 * from 0 to 1, and y runs from the top rim at 0 to the bottom rim at 1. Traverses run from pin to
 * pin between the rims, cords string them together, and crossings name the traverses over and
 * under by index. The tests compare these links with each other and with values worked by hand,
 * then flip, mirror or damage the cells to see what the reading makes of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cylinder/CylinderKnot.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"

namespace zindle {
namespace {

// Where a traverse passes height y, round the cylinder.
double xOnTraverse(const CylinderTraverse& t, double y) {
    // The share of the traverse already travelled at height y, which depends on the rim it leaves.
    // In the 3 x 4, pass 1 goes from the bottom at 0.1875 to -0.1875: at y = 2/3 it has come 1/3
    // of the way and stands at 0.1875 - 0.125 = 0.0625.
    const double along = t.from.rim == Rim::Top ? y : 1 - y;
    const double x = t.fromX + (t.toX - t.fromX) * along;
    // Brings a position beyond the seam back into 0..1, so -0.0625 becomes 0.9375.
    return x - std::floor(x);
}

// Compares round the circle: 0 and a value a hair below 1 are the same place on the seam, though
// their plain difference is nearly 1. Both arguments may lie outside 0..1 by less than a turn in
// total difference.
bool sameX(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 1 - d) < 1e-9;
}

// A knot and what its model must show. The cords are the gcd of leads and bights: 6 and 9 give 3.
struct Gallery {
    const char* label;
    int leads, bights;
    TurksHeadPattern pattern;
    int cords;
    int crossings;  // B (L - 1), counted by hand
    bool alternates;
};
// Only the over-one-under-one knots alternate; the wider patterns are here to show that the check
// can also say no.
const Gallery kGallery[] = {
    {"3x4", 3, 4, TurksHeadPattern::Over1Under1, 1, 8, true},
    {"5x4", 5, 4, TurksHeadPattern::Over1Under1, 1, 16, true},
    {"5x3 O2U2", 5, 3, TurksHeadPattern::Over2Under2, 1, 12, false},
    {"4x6", 4, 6, TurksHeadPattern::Over1Under1, 2, 18, true},
    {"2x5", 2, 5, TurksHeadPattern::Over1Under1, 1, 5, true},
    {"6x9", 6, 9, TurksHeadPattern::Over1Under1, 3, 45, true},
    {"4x3 O3U3", 4, 3, TurksHeadPattern::Over3Under3, 1, 9, false},
};

// Every knot of the gallery laid round the cylinder: its counts, the
// chart's geometry (each crossing where both its traverses pass, pins
// where the traverses end) and the passes along each cord.
TEST(CylinderKnot, TemplatesMakeConsistentCharts) {
    for (const Gallery& g : kGallery) {
        SCOPED_TRACE(g.label);
        const CylinderKnot knot = cylinderKnot(g.leads, g.bights, g.pattern);
        ASSERT_TRUE(knot.ok()) << knot.error;
        EXPECT_EQ(knot.leads, g.leads);
        EXPECT_EQ(knot.bights, g.bights);
        EXPECT_EQ(int(knot.cords.size()), g.cords);
        ASSERT_EQ(int(knot.crossings.size()), g.crossings);
        ASSERT_EQ(int(knot.traverses.size()), 2 * g.bights);
        // How far round one traverse goes, as a fraction of the circumference: 3 / 8 = 0.375 for 3
        // x 4.
        const double run = g.leads / (2.0 * g.bights);
        std::multiset<std::pair<int, int>> pinsMet;  // (rim, number), twice each
        for (std::size_t t = 0; t < knot.traverses.size(); ++t) {
            const CylinderTraverse& traverse = knot.traverses[t];
            EXPECT_EQ(int(traverse.crossings.size()), g.leads - 1);
            EXPECT_NE(traverse.from.rim, traverse.to.rim);
            // fromX and toX are not wrapped at the seam, so their difference is the true distance
            // travelled. That is why the comparison with the pins' places below goes through
            // sameX().
            EXPECT_NEAR(std::fabs(traverse.toX - traverse.fromX), run, 1e-9);
            EXPECT_TRUE(sameX(traverse.fromX, knot.pinX(traverse.from)));
            EXPECT_TRUE(sameX(traverse.toX, knot.pinX(traverse.to)));
            pinsMet.insert({int(traverse.from.rim), traverse.from.number});
            pinsMet.insert({int(traverse.to.rim), traverse.to.number});
            // The lookup by cord and pass must lead back to this traverse; passes are numbered
            // from 1.
            EXPECT_EQ(knot.traverseOf(traverse.cord, traverse.pass), int(t));
            // Met in order of travel: away from the rim it leaves.
            for (std::size_t i = 1; i < traverse.crossings.size(); ++i) {
                const double a = knot.crossings[traverse.crossings[i - 1]].at.y;
                const double b = knot.crossings[traverse.crossings[i]].at.y;
                // y must grow at each step when the traverse leaves the top rim and shrink when it
                // leaves the bottom one.
                EXPECT_EQ(a < b, traverse.from.rim == Rim::Top);
            }
        }
        // Each pin turns one traverse into the next, so it is met once as an end and once as a
        // start. A cord's first pin also counts two, from the first start and the last end.
        for (int number = 1; number <= g.bights; ++number)
            for (int rim : {0, 1}) EXPECT_EQ(pinsMet.count({rim, number}), 2u) << "pin " << number;
        for (const CylinderCrossing& c : knot.crossings) {
            EXPECT_NE(c.over, c.under);
            // The crossings sit on evenly spaced rows between the rims: at 1/3 and 2/3 for 3
            // leads.
            EXPECT_DOUBLE_EQ(c.at.y, double(c.row) / g.leads);
            EXPECT_GE(c.at.x, 0.0);
            EXPECT_LT(c.at.x, 1.0);
            // Both strands, followed separately along their own slopes, must be at the crossing's
            // point at its height.
            EXPECT_TRUE(sameX(xOnTraverse(knot.traverses[c.over], c.at.y), c.at.x));
            EXPECT_TRUE(sameX(xOnTraverse(knot.traverses[c.under], c.at.y), c.at.x));
        }
        for (std::size_t k = 0; k < knot.cords.size(); ++k) {
            const CylinderCord& cord = knot.cords[k];
            EXPECT_EQ(cord.layer, int(k));
            EXPECT_TRUE(cord.hasEnds);
            // The cords share the 2B traverses equally: 4 x 6 has 12 traverses in 2 cords, 6 each.
            EXPECT_EQ(int(cord.traverses.size()), 2 * g.bights / g.cords);
            EXPECT_EQ(knot.traverses[cord.traverses.front()].from, cord.firstPin);
            // Pin to pin: each pass starts where the one before ended.
            for (std::size_t p = 1; p < cord.traverses.size(); ++p)
                EXPECT_EQ(knot.traverses[cord.traverses[p]].from, knot.traverses[cord.traverses[p - 1]].to);
            // Even a cord with two ends comes back to the pin it started from, so its ends meet
            // there.
            EXPECT_EQ(knot.traverses[cord.traverses.front()].from, knot.traverses[cord.traverses.back()].to);
        }
        const CylinderChecks checks = checkCylinder(knot);
        EXPECT_EQ(checks.cords, g.cords);
        EXPECT_TRUE(checks.neverUnder.empty());
        EXPECT_EQ(checks.everyCordAlternates(), g.alternates);
    }
}

// The 3-lead 4-bight Turk's head, worked by hand on the rolled-out
// cylinder: the cord starts at bottom pin 1, at 3/16 of the way round.
TEST(CylinderKnot, TheThreeByFourAsDrawnByHand) {
    const CylinderKnot knot = cylinderKnot(3, 4);
    ASSERT_TRUE(knot.ok()) << knot.error;
    EXPECT_EQ(knot.cords[0].firstPin, (CylinderPin{Rim::Bottom, 1}));
    EXPECT_DOUBLE_EQ(knot.cords[0].along, 0.0);
    EXPECT_DOUBLE_EQ(knot.cords[0].workingEnd.x, 0.1875);
    EXPECT_DOUBLE_EQ(knot.cords[0].workingEnd.y, 1.0);
    // Pins are a quarter turn apart on each rim, the top ones starting at 1/16 and the bottom ones
    // at 3/16. Bottom pin 4 is therefore at 3/16 + 3/4 = 0.9375.
    EXPECT_DOUBLE_EQ(knot.pinX({Rim::Top, 1}), 0.0625);
    EXPECT_DOUBLE_EQ(knot.pinX({Rim::Bottom, 4}), 0.9375);
    // Pass 1 climbs to the left, across the seam, to top pin 4.
    const CylinderTraverse& pass1 = knot.traverses[knot.traverseOf(0, 1)];
    EXPECT_EQ(pass1.to, (CylinderPin{Rim::Top, 4}));
    EXPECT_DOUBLE_EQ(pass1.fromX, 0.1875);
    // 0.1875 less the run of 0.375. Wrapped, it is 0.8125, the place of top pin 4.
    EXPECT_DOUBLE_EQ(pass1.toX, -0.1875);
    ASSERT_EQ(pass1.crossings.size(), 2u);
    const CylinderCrossing& first = knot.crossings[pass1.crossings[0]];
    EXPECT_DOUBLE_EQ(first.at.x, 0.0625);
    EXPECT_DOUBLE_EQ(first.at.y, 2.0 / 3.0);
    EXPECT_EQ(first.over, knot.traverseOf(0, 1));
    EXPECT_EQ(first.under, knot.traverseOf(0, 6));  // top pin 2 to bottom pin 4
    // At y = 1/3 pass 1 is at 0.1875 - 0.25 = -0.0625, which wraps to 0.9375. Here it goes under,
    // after going over at its first crossing, as an alternating cord must.
    const CylinderCrossing& second = knot.crossings[pass1.crossings[1]];
    EXPECT_DOUBLE_EQ(second.at.x, 0.9375);
    EXPECT_EQ(second.over, knot.traverseOf(0, 4));  // top pin 1 to bottom pin 3
}

// A crossing flipped in the cypher is flipped on the chart, and the two
// ways between chart and cells agree.
TEST(CylinderKnot, FlippedCellShowsFlippedAndCellsMapBothWays) {
    GeneratedKnot drawn = turksHead(5, 4);
    const CylinderKnot before = cylinderFromCells(drawn.cells);
    ASSERT_TRUE(before.ok()) << before.error;
    // From crossing to cell and back must give the same index, so no two crossings share a cell.
    for (std::size_t i = 0; i < before.crossings.size(); ++i) {
        const auto cell = cellOfCrossing(before, int(i));
        ASSERT_TRUE(cell);
        EXPECT_EQ(crossingAtCell(before, *cell), int(i));
    }
    // Misses in either direction are answered without failing: -1 for a cell with no crossing, an
    // empty result for an index that is none.
    EXPECT_EQ(crossingAtCell(before, {0, 0}), -1);
    EXPECT_FALSE(cellOfCrossing(before, -1));
    // An arbitrary one of the 16 crossings.
    const int chosen = 7;
    const CellPosition cell = *cellOfCrossing(before, chosen);
    ASSERT_TRUE(flipCrossing(drawn.cells, cell.column, cell.row));
    const CylinderKnot after = cylinderFromCells(drawn.cells);
    ASSERT_TRUE(after.ok()) << after.error;
    // Compares by index, which works because a flip changes neither the number nor the order of
    // the crossings. Only the chosen one may have its strands exchanged.
    for (std::size_t i = 0; i < after.crossings.size(); ++i) {
        const bool flipped = int(i) == chosen;
        EXPECT_EQ(after.crossings[i].over, flipped ? before.crossings[i].under : before.crossings[i].over) << i;
    }
    EXPECT_FALSE(checkCylinder(after).everyCordAlternates());
    // The lines for the user number the cords from 1, while the model's indices start at 0.
    EXPECT_EQ(checkLines(after, checkCylinder(after)),
              (std::vector<std::string>{"5 leads, 4 bights: 1 cord (the gcd of leads and bights)",
                                        "cord 1 does not alternate"}));
}

// Closed braids laid otherwise than the Turk's head template: the torus
// knot's braid three columns a letter, a closed loop, the mirror image.
TEST(CylinderKnot, OtherLayoutsOfTheSameBraid) {
    // A torus knot of 5 crossings is the 2-lead, 5-bight case, as 5 * (2 - 1) = 5.
    const CylinderKnot torus = cylinderFromCells(torusKnot(5).cells);
    ASSERT_TRUE(torus.ok()) << torus.error;
    EXPECT_EQ(torus.leads, 2);
    EXPECT_EQ(torus.bights, 5);
    EXPECT_TRUE(checkCylinder(torus).everyCordAlternates());

    const CylinderKnot loop = cylinderFromCells(turksHead(3, 5, TurksHeadPattern::Over1Under1, true).cells);
    ASSERT_TRUE(loop.ok()) << loop.error;
    // A closed loop still has a cord and its crossings, 5 * 2 = 10 of them, but no ends.
    EXPECT_FALSE(loop.cords[0].hasEnds);
    EXPECT_EQ(loop.crossings.size(), 10u);

    GeneratedKnot drawn = turksHead(3, 4);
    // Read before the cells are mirrored in place, as the comparison below needs both charts.
    const CylinderKnot asDrawn = cylinderFromCells(drawn.cells);
    transformCells(drawn.cells, {1, 1, drawn.columns, drawn.rows}, BlockTransform::MirrorLeftRight);
    const CylinderKnot mirrored = cylinderFromCells(drawn.cells);
    ASSERT_TRUE(mirrored.ok()) << mirrored.error;
    EXPECT_EQ(mirrored.crossings.size(), 8u);
    EXPECT_TRUE(checkCylinder(mirrored).everyCordAlternates());
    // In a mirror the same chart has every crossing the other way up.
    for (std::size_t i = 0; i < mirrored.crossings.size(); ++i) {
        EXPECT_EQ(mirrored.crossings[i].over, asDrawn.crossings[i].under);
        EXPECT_EQ(mirrored.crossings[i].under, asDrawn.crossings[i].over);
    }
}

// Each damaged or foreign drawing must be refused with a message naming the first place that does
// not fit, and no half-built crossings may be left in the result.
TEST(CylinderKnot, RefusesWhatIsNotATurksHeadBraid) {
    const std::string braid = "not laid out as a closed braid: ";
    GeneratedKnot broken = turksHead(3, 4);
    // Empties one cell on the cord's path; the arguments are column, row and layer, and the
    // message gives back column 5, row 1.
    broken.cells.at(5, 1, 0) = 0;
    GeneratedKnot stray = turksHead(3, 4);
    // One tile far from an otherwise good knot. It is refused and not ignored, since a chart would
    // silently leave it out.
    stray.cells.at(60, 60, 0) = kVertical;
    GeneratedKnot upsideDown = turksHead(3, 4);
    // The same braid with its closing strands below it instead of above, a layout the reading does
    // not accept.
    transformCells(upsideDown.cells, {1, 1, upsideDown.columns, upsideDown.rows}, BlockTransform::MirrorTopBottom);
    const std::pair<CellArray, std::string> cases[] = {
        {CellArray{}, "there are no cords"},
        {twistKnot(2).cells, braid + "the crossing at column 5, row 6 is not on every other row from the top one"},
        {drawShippedKnot(shippedKnots()[4]).cells,
         braid + "column 8 has its crossings on the same gaps as the column before it"},
        {broken.cells, "cord 1 breaks off at column 5, row 1: an empty cell"},
        {stray.cells, braid + "1 tiles lie on no cord's path, the first at column 60, row 60"},
        {upsideDown.cells, braid + "cord 1 runs below the lowest strand at column 12, row 8; the strands must be "
                                   "closed round the top"},
    };
    for (const auto& [cells, message] : cases) {
        const CylinderKnot knot = cylinderFromCells(cells);
        EXPECT_EQ(knot.error, message);
        EXPECT_TRUE(knot.crossings.empty());
    }
    // The gcd of 4 and 8 is 4, one cord more than can be drawn.
    EXPECT_EQ(cylinderKnot(4, 8).error,
              "4 leads and 8 bights make 4 cords; at most 3 (gcd of leads and bights) can be drawn");
    EXPECT_EQ(cylinderKnot(40, 2).error, "leads must be 2 to 33");
}

// Two cords, one of them over at every crossing: it would slip off.
TEST(CylinderKnot, ACordThatNeverGoesUnder) {
    // Two leads and 4 bights have a gcd of 2, hence two cords.
    GeneratedKnot drawn = torusKnot(4);
    const CylinderKnot link = cylinderFromCells(drawn.cells);
    ASSERT_TRUE(link.ok()) << link.error;
    ASSERT_EQ(link.cords.size(), 2u);
    // Goes by the chart already read while changing the cells beneath it, so no crossing is
    // flipped twice. Each one with the second cord on top is turned over, which leaves the first
    // cord on top throughout.
    for (const CylinderCrossing& c : link.crossings)
        if (link.traverses[c.over].cord == 1) flipCrossing(drawn.cells, c.cell->column, c.cell->row);
    const CylinderKnot slips = cylinderFromCells(drawn.cells);
    ASSERT_TRUE(slips.ok()) << slips.error;
    const CylinderChecks checks = checkCylinder(slips);
    // The index 0 here is "cord 1" in the lines below. Neither cord alternates: the first is over
    // each time, the second under each time.
    EXPECT_EQ(checks.neverUnder, std::vector<int>{0});
    EXPECT_EQ(checkLines(slips, checks),
              (std::vector<std::string>{"2 leads, 4 bights: 2 cords (the gcd of leads and bights)",
                                        "cord 1 never goes under: the knot would not hold", "cord 1 does not alternate",
                                        "cord 2 does not alternate"}));
}

}  // namespace
}  // namespace zindle
