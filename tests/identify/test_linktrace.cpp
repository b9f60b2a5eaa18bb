#include <algorithm>

#include <gtest/gtest.h>

#include "BraidLayout.h"
#include "diagram/Grid.h"
#include "diagram/Tiles.h"
#include "identify/LinkTrace.h"
#include "identify/Tying.h"
#include "templates/Templates.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

TEST(LinkTrace, ClosedAndOpenBraidsGiveAPlanarLink) {
    for (bool open : {false, true}) {
        auto cells = emptygrid();
        test::layBraid(*cells, 3, {1, -2, 1, -2}, open);
        LinkTrace trace = traceLink(*cells);
        ASSERT_EQ(trace.cords.size(), 1u);
        const CordTrace& cord = trace.cords[0];
        EXPECT_EQ(cord.kind, open ? PathKind::EndsJoined : PathKind::ClosedLoop) << (cord.breakAt ? cord.breakAt->reason : "");
        // The cut lies outside everything, so the joining arc crosses nothing.
        EXPECT_EQ(trace.crossings.size(), 4u);
        EXPECT_EQ(cord.passages.size(), 8u);
        EXPECT_TRUE(trace.strayTiles.empty());
        EXPECT_TRUE(isPlanar(linkData(trace, {0})));
    }
}

TEST(LinkTrace, SignsFollowTheDirectionsOfTravel) {
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1});
    LinkTrace trace = traceLink(*cells);
    ASSERT_EQ(trace.crossings.size(), 3u);
    int sum = 0;
    for (const LinkCrossing& c : trace.crossings) sum += c.sign;
    EXPECT_EQ(std::abs(sum), 3);
    auto mirror = emptygrid();
    test::layBraid(*mirror, 2, {-1, -1, -1});
    int mirrored = 0;
    for (const LinkCrossing& c : traceLink(*mirror).crossings) mirrored += c.sign;
    EXPECT_EQ(mirrored, -sum);
}

// A cut inside the diagram: the arc over everything crosses strands.
TEST(LinkTrace, JoiningArcPassesOverAndStaysPlanar) {
    auto cells = emptygrid();
    // A horizontal cord crossed by a vertical one, the first's ends far apart.
    put(*cells, {{1, 5, 0, kRightEnd}, {2, 5, 0, kHorizontal}, {3, 5, 0, kHorizontalOver}, {4, 5, 0, kHorizontal},
                 {5, 5, 0, kLeftEnd}, {3, 3, 1, kBottomEnd}, {3, 4, 1, kVertical}, {3, 6, 1, kVertical},
                 {3, 7, 1, kTopEnd}});
    LinkTrace trace = traceLink(*cells);
    ASSERT_TRUE(trace.whole());
    int arcs = 0;
    for (const LinkCrossing& c : trace.crossings) arcs += c.onArc;
    EXPECT_GT(arcs, 0);
    EXPECT_TRUE(isPlanar(linkData(trace, {0, 1})));
}

TEST(LinkTrace, BreaksAreReportedWithCellAndReason) {
    struct Case {
        std::vector<test::Placed> tiles;
        CellPosition cell;
        const char* reason;
    };
    const Case cases[] = {
        {{{1, 1, 0, kRightEnd}, {2, 1, 0, kHorizontal}}, {3, 1}, "an empty cell"},
        {{{1, 1, 0, kRightEnd}, {2, 1, 0, 99}}, {2, 1}, "a code outside 1 to 18"},
        {{{1, 1, 0, kRightEnd}, {2, 1, 0, kVertical}}, {2, 1}, "a tile entered through a side it does not join"},
        {{{1, 1, 0, kRightEnd}, {2, 1, 0, kHorizontal}, {2, 1, 1, kVertical}, {3, 1, 0, kLeftEnd}},
         {2, 1},
         "two tiles in one cell without a crossing"},
        {{{1, 1, 0, kRightEnd}, {2, 1, 0, kHorizontalOver}, {3, 1, 0, kLeftEnd}},
         {2, 1},
         "a crossing with only one strand through it"},
        {{{0, 1, 0, kRightEnd}, {1, 1, 0, kHorizontal}}, {2, 1}, "an empty cell"},
        {{{100, 1, 0, kRightEnd}}, {100, 1}, "the path runs off the grid"},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        for (const auto& p : t.tiles) cells->at(p.column, p.row, p.cord) = p.code;
        LinkTrace trace = traceLink(*cells);
        ASSERT_FALSE(trace.cords.empty());
        const CordTrace& cord = trace.cords[0];
        EXPECT_EQ(cord.kind, PathKind::BreaksOff);
        ASSERT_TRUE(cord.breakAt);
        EXPECT_EQ(cord.breakAt->reason, t.reason);
        EXPECT_EQ(cord.breakAt->cell, t.cell) << t.reason;
    }
}

// Cord 1 is a single left end in the cell of cord 2's crossing with cord
// 3, pointing at cord 2's standing end.
TEST(LinkTrace, AnEndInAnotherCordsCrossingBreaksThereAlone) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 0, kLeftEnd}, {4, 5, 1, kRightEnd}, {5, 5, 1, kHorizontalOver}, {6, 5, 1, kLeftEnd},
                 {5, 4, 2, kBottomEnd}, {5, 6, 2, kTopEnd}});
    LinkTrace trace = traceLink(*cells);
    ASSERT_EQ(trace.cords.size(), 3u);
    const CordTrace& end = trace.cords[0];
    EXPECT_EQ(end.kind, PathKind::BreaksOff);
    ASSERT_TRUE(end.breakAt);
    EXPECT_EQ(end.breakAt->cell, (CellPosition{5, 5}));
    EXPECT_EQ(end.breakAt->reason, "an end tile in a cell with a crossing");
    for (CellPosition p : end.path) EXPECT_EQ(p, (CellPosition{5, 5})) << "traced into another cord's tile";
    for (int k : {1, 2}) {
        const CordTrace& t = trace.cords[k];
        EXPECT_EQ(t.kind, PathKind::EndsJoined) << k << ": " << (t.breakAt ? t.breakAt->reason : "");
    }
    ASSERT_EQ(trace.crossings.size() - std::count_if(trace.crossings.begin(), trace.crossings.end(),
                                                     [](const LinkCrossing& c) { return c.onArc; }),
              1u);
    EXPECT_TRUE(isPlanar(linkData(trace, {1, 2})));
}

// A cord drawn half in one layer, half in another: neither runs on along
// the other's tiles, both break where the layers meet.
TEST(LinkTrace, ACordStopsAtAnotherCordsTile) {
    auto cells = emptygrid();
    put(*cells, {{1, 1, 0, kRightEnd}, {2, 1, 0, kHorizontal}, {3, 1, 1, kHorizontal}, {4, 1, 1, kLeftEnd}});
    LinkTrace trace = traceLink(*cells);
    ASSERT_EQ(trace.cords.size(), 2u);
    const CellPosition at[] = {{3, 1}, {2, 1}};
    for (int k : {0, 1}) {
        const CordTrace& t = trace.cords[k];
        EXPECT_EQ(t.kind, PathKind::BreaksOff);
        ASSERT_TRUE(t.breakAt);
        EXPECT_EQ(t.breakAt->cell, at[k]);
        EXPECT_EQ(t.breakAt->reason, "a tile of another cord");
        EXPECT_EQ(t.path.size(), 2u);
    }
}

TEST(LinkTrace, StrayTilesAndEmptyDiagram) {
    auto cells = emptygrid();
    EXPECT_TRUE(traceLink(*cells).cords.empty());
    put(*cells, {{1, 1, 0, kRightEnd}, {2, 1, 0, kLeftEnd}, {9, 9, 0, kVertical}});
    LinkTrace trace = traceLink(*cells);
    ASSERT_EQ(trace.cords.size(), 1u);
    EXPECT_EQ(trace.cords[0].kind, PathKind::EndsJoined);
    ASSERT_EQ(trace.strayTiles.size(), 1u);
    EXPECT_EQ(trace.strayTiles[0], (CellPosition{9, 9}));
}

// A loop round the grid's very edge, with a stray tile inside its corner:
// the trace reaches every edge cell, and the stray one is found.
TEST(LinkTrace, LoopAlongTheGridsEdges) {
    auto cells = emptygrid();
    for (int i = 1; i < kLastIndex; ++i) {
        cells->at(i, 0, 0) = cells->at(i, kLastIndex, 0) = kHorizontal;
        cells->at(0, i, 0) = cells->at(kLastIndex, i, 0) = kVertical;
    }
    cells->at(0, 0, 0) = kRightBottomBend;
    cells->at(kLastIndex, 0, 0) = kLeftBottomBend;
    cells->at(0, kLastIndex, 0) = kTopRightBend;
    cells->at(kLastIndex, kLastIndex, 0) = kLeftTopBend;
    cells->at(kLastIndex - 1, kLastIndex - 1, 0) = kVertical;
    const LinkTrace trace = traceLink(*cells);
    ASSERT_EQ(trace.cords.size(), 1u);
    EXPECT_EQ(trace.cords[0].kind, PathKind::ClosedLoop);
    EXPECT_EQ(trace.cords[0].path.size(), std::size_t(4 * kLastIndex));
    ASSERT_EQ(trace.strayTiles.size(), 1u);
    EXPECT_EQ(trace.strayTiles[0], (CellPosition{kLastIndex - 1, kLastIndex - 1}));
}

TEST(Tying, RunsPassesAndLength) {
    EXPECT_EQ(overUnderRuns({true, false, false, true}), "O1 U2 O1");
    EXPECT_EQ(overUnderRuns({}), "");
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1}, true);
    LinkTrace trace = traceLink(*cells);
    auto tying = tyingOf(trace, 10.0, 0.1);
    ASSERT_EQ(tying.size(), 1u);
    EXPECT_DOUBLE_EQ(tying[0].lengthMm, trace.cords[0].path.size() * 11.0);
    // Along the strings twice; the returns over the top cross nothing and
    // go with the passes beside them.
    ASSERT_EQ(tying[0].passes.size(), 2u);
    EXPECT_EQ(tying[0].passes[0].runs, "O1 U1 O1");
    EXPECT_EQ(tying[0].passes[1].runs, "U1 O1 U1");
    for (const TyingPass& p : tying[0].passes)
        for (const TyingCrossing& c : p.crossings) EXPECT_EQ(c.otherCord, 0);
    EXPECT_EQ(tying[0].passes[0].crossings[0].otherPass, 1);
}

// Every pass ties something, a run never ends one pass and goes on into
// the next, and the passes share the cord's cells between them in order.
TEST(Tying, PassesKeepRunsWholeAndTakeEveryCell) {
    const std::pair<const char*, GeneratedKnot> knots[] = {
        {"3x4 O2U2", turksHead(3, 4, TurksHeadPattern::Over2Under2)},
        {"5x3 O2U2", turksHead(5, 3, TurksHeadPattern::Over2Under2)},
        {"7x5 O3U3", turksHead(7, 5, TurksHeadPattern::Over3Under3)},
        {"4x6", turksHead(4, 6)},
        {"T(2,5) closed", torusKnot(5, true)},
        {"twist 3", twistKnot(3)},
    };
    for (const auto& [label, knot] : knots) {
        ASSERT_TRUE(knot.ok()) << label;
        const LinkTrace trace = traceLink(knot.cells);
        const auto tying = tyingOf(trace);
        int crossings = 0;
        for (const CordTying& t : tying) {
            const CordTrace& cord = *trace.cord(t.cord);
            int next = 0;
            for (std::size_t p = 0; p < t.passes.size(); ++p) {
                const TyingPass& pass = t.passes[p];
                EXPECT_FALSE(pass.crossings.empty()) << label << ", pass " << p + 1;
                EXPECT_EQ(pass.firstPathIndex, next) << label;
                EXPECT_GE(pass.lastPathIndex, pass.firstPathIndex) << label;
                next = pass.lastPathIndex + 1;
                if (p > 0 && !pass.crossings.empty() && !t.passes[p - 1].crossings.empty())
                    EXPECT_NE(pass.crossings.front().over, t.passes[p - 1].crossings.back().over)
                        << label << ": a run split between passes " << p << " and " << p + 1;
                crossings += int(pass.crossings.size());
                for (const TyingCrossing& x : pass.crossings) {
                    const CordTying* other = nullptr;
                    for (const CordTying& o : tying)
                        if (o.cord == x.otherCord) other = &o;
                    ASSERT_TRUE(other);
                    EXPECT_LT(x.otherPass, int(other->passes.size()));
                }
            }
            EXPECT_EQ(next, int(cord.path.size())) << label;
        }
        EXPECT_EQ(crossings, 2 * knot.crossings) << label;
    }
}

}  // namespace
}  // namespace zindle
