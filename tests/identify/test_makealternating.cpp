/*
 * Puts the crossings of known alternating knots wrong, by random flips, by swapHand or by a
 * pattern that does not alternate, and checks that makeAlternating brings back the exact cells. An
 * alternating drawing has a twin with every crossing flipped; starting each piece over on its
 * lowest cord picks one of the two, which is why the results can be compared cell by cell.
 */
#include <gtest/gtest.h>

#include <random>

#include "diagram/Tiles.h"
#include "diagram/Transform.h"
#include "identify/LinkTrace.h"
#include "identify/MakeAlternating.h"
#include "templates/Templates.h"

namespace zindle {
namespace {

struct Named {
    std::string label;
    GeneratedKnot knot;
};

// Templates whose crossings alternate along every cord, cord 1 starting over.
std::vector<Named> alternatingTemplates() {
    std::vector<Named> all;
    for (bool closed : {false, true}) {
        const std::string how = closed ? " closed" : "";
        for (int n : {2, 3, 4, 7}) all.push_back({"T(2," + std::to_string(n) + ")" + how, torusKnot(n, closed)});
        for (int n : {1, 2, 5}) all.push_back({"twist " + std::to_string(n) + how, twistKnot(n, closed)});
        // Numbers with a common divisor, such as 4 and 6, give a Turk's head of more than one
        // cord.
        for (auto [l, b] : {std::pair{3, 4}, {5, 4}, {4, 6}, {2, 5}, {6, 9}, {7, 3}})
            all.push_back({"turks " + std::to_string(l) + "x" + std::to_string(b) + how,
                           turksHead(l, b, TurksHeadPattern::Over1Under1, closed)});
    }
    return all;
}

std::vector<CellPosition> crossingCells(const CellArray& cells) {
    std::vector<CellPosition> found;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kCords; ++k)
                if (cells.at(c, r, k) == kHorizontalOver || cells.at(c, r, k) == kVerticalOver) found.push_back({c, r});
    return found;
}

TEST(MakeAlternating, EveryRandomFlippingTurnsBackIntoTheTemplate) {
    // The fixed seed makes a failure repeat, as the standard lays down the numbers mt19937 gives.
    std::mt19937 random(20240527);
    for (const Named& t : alternatingTemplates()) {
        ASSERT_TRUE(t.knot.ok()) << t.label << ": " << t.knot.error;
        // Flipping swaps which strand is over and moves nothing, so the cells found once serve all
        // 6 rounds.
        const auto crossings = crossingCells(t.knot.cells);
        for (int round = 0; round < 6; ++round) {
            CellArray cells = t.knot.cells;
            for (CellPosition c : crossings)
                if (random() % 2) flipCrossing(cells, c.column, c.row);
            makeAlternating(cells);
            EXPECT_TRUE(cells == t.knot.cells) << t.label << ", round " << round;
        }
    }
}

TEST(MakeAlternating, ChangesNothingTheSecondTimeAndUndoesSwapHand) {
    for (const Named& t : alternatingTemplates()) {
        CellArray cells = t.knot.cells;
        EXPECT_FALSE(makeAlternating(cells)) << t.label;
        swapHand(cells);
        // After swapHand the crossings still alternate but begin under, so there is something to
        // change again.
        EXPECT_TRUE(makeAlternating(cells)) << t.label;
        EXPECT_TRUE(cells == t.knot.cells) << t.label;
        // From an O2U2 knot too: the first result, twice over.
        CellArray o2u2 = turksHead(5, 3, TurksHeadPattern::Over2Under2).cells;
        makeAlternating(o2u2);
        const CellArray first = o2u2;
        EXPECT_FALSE(makeAlternating(o2u2));
        swapHand(o2u2);
        makeAlternating(o2u2);
        EXPECT_TRUE(o2u2 == first);
        // The O2U2 knot differs from the plain one in its crossings alone, so once alternating it
        // has the same cells.
        EXPECT_TRUE(first == turksHead(5, 3).cells);
    }
}

// Two knots apart: each piece starts over on its own lowest cord.
TEST(MakeAlternating, SeparatePiecesAreDoneEachOnItsOwn) {
    const GeneratedKnot trefoil = torusKnot(3);
    CellArray cells = trefoil.cells;
    // A second trefoil to the right, in cord 2's layer, every crossing under first.
    for (int c = 0; c < trefoil.columns + 2; ++c)
        for (int r = 0; r < kRows; ++r)
            if (int code = trefoil.cells.at(c, r, 0)) cells.at(c + 40, r, 1) = code;
    for (CellPosition c : crossingCells(cells)) flipCrossing(cells, c.column, c.row);
    makeAlternating(cells);
    const LinkTrace trace = traceLink(cells);
    ASSERT_EQ(trace.cords.size(), 2u);
    for (const CordTrace& cord : trace.cords) {
        ASSERT_EQ(cord.passages.size(), 6u);
        // All crossings were flipped, so putting right only the first piece would leave cord 2
        // under at the even places.
        for (std::size_t i = 0; i < cord.passages.size(); ++i)
            EXPECT_EQ(cord.passages[i].over, i % 2 == 0) << "cord " << cord.cord + 1 << ", crossing " << i;
    }
}

}  // namespace
}  // namespace zindle
