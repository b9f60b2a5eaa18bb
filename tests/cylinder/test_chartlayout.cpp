/*
 * Checks the flat chart drawn from a cylinder knot by measuring its geometry instead of comparing
 * pictures. Each test builds a knot, lays it out at a given width and height, and looks at the
 * resulting pins, crossings and strand pieces. The chart's origin is the left end of the top rim,
 * with y growing downwards, and the glue strip lies to the right of the width. Two distance
 * helpers decide whether a strand is drawn through a crossing or cut there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "cylinder/ChartLayout.h"
#include "cylinder/CylinderKnot.h"

namespace zindle {
namespace {

// Distance to the segment, not to the endless line: the projection t is held to 0..1. For p (5, 4)
// and a segment from (0, 0) to (2, 0), t = 10 / 4 = 2.5 becomes 1, and the distance is that to the
// end (2, 0), hypot(3, 4) = 5. The segment must have some length, as its squared length is the
// divisor.
double distanceToLine(ChartPoint p, const ChartLine& line) {
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
    const double t = std::clamp(((p.x - line.a.x) * dx + (p.y - line.a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(line.a.x + t * dx - p.x, line.a.y + t * dy - p.y);
}

// How near the traverse's drawn pieces on the chart (not the glue strip's) come to `p`.
double nearestPiece(const ChartLayout& layout, int traverse, ChartPoint p) {
    // Stays this large if the traverse has no piece on the chart, which then fails the check that
    // an over strand runs through its crossing.
    double best = 1e9;
    for (const ChartStrandPiece& piece : layout.strands)
        if (piece.traverse == traverse && !piece.glue) best = std::min(best, distanceToLine(p, piece.line));
    return best;
}

// A knot to lay out; the label appears in the trace of a failed check.
struct Case {
    const char* label;
    int leads, bights;
    TurksHeadPattern pattern;
};
// Covers odd and even leads, both patterns with one cord, a knot of two cords (gcd of 4 and 6),
// and the smallest number of leads, where a traverse has a single crossing.
const Case kCases[] = {
    {"3x4", 3, 4, TurksHeadPattern::Over1Under1},
    {"5x4", 5, 4, TurksHeadPattern::Over1Under1},
    {"5x3 O2U2", 5, 3, TurksHeadPattern::Over2Under2},
    {"4x6 two cords", 4, 6, TurksHeadPattern::Over1Under1},
    {"2x5", 2, 5, TurksHeadPattern::Over1Under1},
    {"13x7 round more than once", 13, 7, TurksHeadPattern::Over1Under1},
};

// The chart as a tyer reads it: 2B numbered pins, the rims the width
// asked, every crossing's under strand cut and its over strand whole, each
// strand in one piece between its cuts, and within the rims and the seams.
TEST(ChartLayoutTest, PinsGapsAndStrandsAsTheKnotHasThem) {
    const double width = 94.2, height = 40;
    ChartStyle style;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        const CylinderKnot knot = cylinderKnot(c.leads, c.bights, c.pattern);
        ASSERT_TRUE(knot.ok()) << knot.error;
        const ChartLayout layout = chartLayout(knot, width, height, style);

        EXPECT_DOUBLE_EQ(layout.topRim.b.x - layout.topRim.a.x, width);
        EXPECT_DOUBLE_EQ(layout.bottomRim.b.x - layout.bottomRim.a.x, width);
        EXPECT_DOUBLE_EQ(layout.bottomRim.a.y - layout.topRim.a.y, height);

        // Asserted, not just expected, because the later checks mean little with the wrong pins.
        // There are B pins on each of the two rims.
        ASSERT_EQ(layout.pins.size(), std::size_t(2 * c.bights));
        for (Rim rim : {Rim::Top, Rim::Bottom}) {
            std::set<std::string> numbers;
            for (const ChartPinMark& pin : layout.pins)
                if (pin.pin.rim == rim) {
                    // A set drops repeats, so reaching B entries below proves that the numbers on
                    // a rim all differ.
                    numbers.insert(pin.text);
                    EXPECT_DOUBLE_EQ(pin.at.y, rim == Rim::Top ? 0 : height);
                    // The number outside the rims, clear of the strands.
                    EXPECT_TRUE(rim == Rim::Top ? pin.label.y < 0 : pin.label.y > height);
                }
            EXPECT_EQ(numbers.size(), std::size_t(c.bights));
            EXPECT_TRUE(numbers.count("1") && numbers.count(std::to_string(c.bights)));
        }

        // Each of the L - 1 inner rows has B crossings: 4 * 2 = 8 for 3 x 4, 3 * 4 = 12 for 5 x 3.
        ASSERT_EQ(layout.crossings.size(), std::size_t(c.bights * (c.leads - 1)));
        // One cut for each crossing, so none was left out for want of room.
        EXPECT_EQ(layout.gaps, c.bights * (c.leads - 1));
        for (const ChartCrossingMark& mark : layout.crossings) {
            // The over strand must pass through the crossing's very point, with only rounding
            // allowed for.
            EXPECT_LT(nearestPiece(layout, mark.over, mark.at), 1e-6) << "crossing " << mark.crossing;
            // The under strand's nearest ink must stay more than half the style's gap away, or the
            // crossing would not show which strand is on top.
            EXPECT_GT(nearestPiece(layout, mark.under, mark.at), style.gap * 0.5) << "crossing " << mark.crossing;
            EXPECT_EQ(crossingNear(layout, mark.at, 1), mark.crossing);
        }

        for (const ChartStrandPiece& piece : layout.strands)
            for (ChartPoint p : {piece.line.a, piece.line.b}) {
                // Pieces of the glue strip have a range of their own, from the right seam to
                // glueWidth beyond it; the others stay between the seams.
                const double left = piece.glue ? width : 0, right = piece.glue ? width + style.glueWidth : width;
                EXPECT_GE(p.x, left - 1e-9);
                EXPECT_LE(p.x, right + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, height + 1e-9);
            }

        ASSERT_EQ(layout.passes.size(), knot.traverses.size());
        ASSERT_EQ(layout.workingEnds.size(), knot.cords.size());
        int ringed = 0;
        // firstOfCord is negative on a pin where no cord starts, so this counts the starting pins,
        // one for each cord.
        for (const ChartPinMark& pin : layout.pins) ringed += pin.firstOfCord >= 0;
        EXPECT_EQ(ringed, int(knot.cords.size()));
        for (const ChartWorkingEnd& end : layout.workingEnds)
            EXPECT_NEAR(std::hypot(end.heading.x, end.heading.y), 1, 1e-9);
    }
}

// A strand that leaves at the right seam comes back at the left at the
// same height: the pieces meet across the seam, and the glue strip
// repeats what the chart has at its left edge.
TEST(ChartLayoutTest, StrandsCarryOnAcrossTheSeam) {
    const CylinderKnot knot = cylinderKnot(5, 4);
    const double width = 100, height = 50;
    ChartStyle style;
    style.glueWidth = 10;
    const ChartLayout layout = chartLayout(knot, width, height, style);
    // Counts the strand ends found on the right seam, so that the test cannot pass by finding
    // none.
    int seams = 0;
    for (const ChartStrandPiece& right : layout.strands) {
        if (right.glue) continue;
        for (ChartPoint end : {right.line.a, right.line.b}) {
            // Keeps only ends on the right seam strictly between the rims. An end at a rim is a
            // pin, where the traverse stops and nothing has to carry on.
            if (std::abs(end.x - width) > 1e-9 || end.y <= 0 || end.y >= height) continue;
            ++seams;
            bool met = false, glued = false;
            for (const ChartStrandPiece& other : layout.strands)
                for (ChartPoint p : {other.line.a, other.line.b}) {
                    // The partner must belong to the same traverse, since crossing the seam does
                    // not begin a new one; another strand at the same height does not count.
                    if (std::abs(p.y - end.y) > 1e-9 || other.traverse != right.traverse) continue;
                    // Collected over all the pieces: the partner at the left edge and its repeat
                    // at the start of the glue strip are separate pieces.
                    met |= !other.glue && std::abs(p.x) < 1e-9;
                    glued |= other.glue && std::abs(p.x - width) < 1e-9;
                }
            EXPECT_TRUE(met) << "at height " << end.y;
            EXPECT_TRUE(glued) << "at height " << end.y;
        }
    }
    EXPECT_GT(seams, 0);
}

// A refused knot, a width of 0 and a negative height each give an empty layout, so a caller may
// ask for a chart without checking first.
TEST(ChartLayoutTest, NothingForARefusedKnotOrNoSize) {
    EXPECT_TRUE(chartLayout(cylinderKnot(1, 4), 100, 50).strands.empty());
    EXPECT_TRUE(chartLayout(cylinderKnot(3, 4), 0, 50).strands.empty());
    EXPECT_TRUE(chartLayout(cylinderKnot(3, 4), 100, -1).pins.empty());
    const ChartLayout layout = chartLayout(cylinderKnot(3, 4), 100, 50);
    // The point is well outside the chart and farther than 5 from any crossing, so the answer is
    // -1 and not the nearest one.
    EXPECT_EQ(crossingNear(layout, {-50, -50}, 5), -1);
}

}  // namespace
}  // namespace zindle
