#include <gtest/gtest.h>

#include "diagram/Grid.h"
#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "diagram/PathDrawing.h"
#include "files/CypherDocument.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

// A different value in every layer of every cell, codes outside 1..18
// included, so that any misplaced copy shows.
std::unique_ptr<CellArray> patterned() {
    auto cells = emptygrid();
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) cells->at(c, r, k) = 1 + c * 10000 + r * 10 + k - 5000 * (k == 1);
    return cells;
}

struct Nudge {
    const char* name;
    Direction direction;
    int dx, dy;
};

// Up and Left empty the row or column they leave behind, as Down and Right
// do, rather than leaving a second copy of row or column 100 beside it.
TEST(Nudge, EveryCellMovesOneStepAndTheEdgeLeftBehindIsEmpty) {
    const Nudge nudges[] = {
        {"up", Direction::Up, 0, -1},
        {"down", Direction::Down, 0, 1},
        {"left", Direction::Left, -1, 0},
        {"right", Direction::Right, 1, 0},
    };
    for (const Nudge& n : nudges) {
        const auto before = patterned();
        auto cells = patterned();
        nudge(*cells, n.direction);
        int wrong = 0;
        for (int c = 0; c <= kLastIndex; ++c)
            for (int r = 0; r <= kLastIndex; ++r)
                for (int k = 0; k < kCords; ++k) {
                    const int sc = c - n.dx, sr = r - n.dy;
                    const int expected = inGrid(sc, sr) ? before->at(sc, sr, k) : 0;
                    if (cells->at(c, r, k) != expected && ++wrong <= 5)
                        ADD_FAILURE() << n.name << ": cell " << c << "," << r << " layer " << k << " holds "
                                      << cells->at(c, r, k) << ", expected " << expected;
                }
        EXPECT_EQ(wrong, 0) << n.name;
    }
}

TEST(Nudge, EdgeTiles) {
    auto cells = emptygrid();
    put(*cells, {{7, 100, 1, kVertical}, {7, 0, 0, kHorizontal}});
    nudgeUp(*cells);
    EXPECT_EQ(cells->at(7, 99, 1), kVertical);
    EXPECT_EQ(cells->at(7, 100, 1), 0);
    EXPECT_EQ(test::occupied(*cells, 0), 0);  // row 0 lost

    cells = emptygrid();
    put(*cells, {{100, 7, 2, kVertical}, {0, 7, 0, kHorizontal}});
    nudgeLeft(*cells);
    EXPECT_EQ(cells->at(99, 7, 2), kVertical);
    EXPECT_EQ(cells->at(100, 7, 2), 0);
    EXPECT_EQ(test::occupied(*cells, 0), 0);

    cells = emptygrid();
    put(*cells, {{100, 0, 0, kLeftEnd}, {3, 100, 1, kTopEnd}});
    nudgeDown(*cells);
    EXPECT_EQ(cells->at(100, 1, 0), kLeftEnd);
    EXPECT_EQ(cells->at(100, 0, 0), 0);
    EXPECT_EQ(test::occupied(*cells, 1), 0);

    cells = emptygrid();
    put(*cells, {{0, 100, 0, kLeftEnd}, {100, 3, 1, kTopEnd}});
    nudgeRight(*cells);
    EXPECT_EQ(cells->at(1, 100, 0), kLeftEnd);
    EXPECT_EQ(cells->at(0, 100, 0), 0);
    EXPECT_EQ(test::occupied(*cells, 1), 0);
}

// Cord 1 alone: bottom end, a crossing and a loop of bends.
std::unique_ptr<CellArray> firstexample() {
    auto cells = emptygrid();
    put(*cells, {{1, 0, 0, kBottomEnd}, {0, 1, 0, kRightEnd}, {1, 1, 0, kHorizontalOver},
                 {2, 1, 0, kLeftBottomBend}, {1, 2, 0, kTopRightBend}, {2, 2, 0, kLeftTopBend}});
    return cells;
}

// Cord 1 across, cord 2 down, the crossing placed while cord 1 was current.
std::unique_ptr<CellArray> secondexample() {
    auto cells = emptygrid();
    put(*cells, {{0, 1, 0, kRightEnd}, {2, 1, 0, kLeftEnd}, {1, 0, 1, kBottomEnd}, {1, 2, 1, kTopEnd},
                 {1, 1, 0, kHorizontalOver}});
    return cells;
}

TEST(SwapHand, TurnsTheSignatureOfTheSelfCrossingCord) {
    auto cells = firstexample();
    ASSERT_EQ(computeSignature(*cells), "01");
    swapHand(*cells);
    EXPECT_EQ(cells->at(1, 1, 0), kVerticalOver);
    EXPECT_EQ(computeSignature(*cells), "10");
}

TEST(SwapHand, CrossingMovesToTheCordNowOverAndBackAgain) {
    auto cells = secondexample();
    ASSERT_EQ(computeSignature(*cells), "10");
    swapHand(*cells);
    EXPECT_EQ(cells->at(1, 1, 0), 0);
    EXPECT_EQ(cells->at(1, 1, 1), kVerticalOver);
    EXPECT_EQ(computeSignature(*cells), "01");
    swapHand(*cells);
    EXPECT_EQ(*cells, *secondexample());
    EXPECT_EQ(computeSignature(*cells), "10");
}

TEST(SwapHand, CrossingWithNoJoiningNeighbourOnlyChangesKind) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 2, kHorizontalOver}, {9, 9, 1, kVerticalOver}, {0, 0, 0, kVerticalOver},
                 {100, 100, 2, kHorizontalOver}});
    swapHand(*cells);
    auto expected = emptygrid();
    put(*expected, {{5, 5, 2, kVerticalOver}, {9, 9, 1, kHorizontalOver}, {0, 0, 0, kHorizontalOver},
                    {100, 100, 2, kVerticalOver}});
    EXPECT_EQ(*cells, *expected);
}

// The lower crossing is searched after the upper one has become a marker:
// it finds the vertical strand's cord below it, not through the marker.
TEST(SwapHand, StackedCrossingsBothMoveToTheVerticalStrandsCord) {
    auto cells = emptygrid();
    put(*cells, {{5, 4, 1, kVertical}, {5, 5, 0, kHorizontalOver}, {5, 6, 0, kHorizontalOver}, {5, 7, 1, kVertical}});
    swapHand(*cells);
    auto expected = emptygrid();
    put(*expected, {{5, 4, 1, kVertical}, {5, 5, 1, kVerticalOver}, {5, 6, 1, kVerticalOver}, {5, 7, 1, kVertical}});
    EXPECT_EQ(*cells, *expected);
}

TEST(SwapHand, HorizontalStrandDecidesForVerticalOver) {
    auto cells = emptygrid();
    put(*cells, {{4, 5, 2, kHorizontal}, {5, 5, 0, kVerticalOver}, {6, 5, 1, kLeftEnd}});
    swapHand(*cells);
    EXPECT_EQ(cells->at(5, 5, 0), 0);
    EXPECT_EQ(cells->at(5, 5, 1), 0);
    EXPECT_EQ(cells->at(5, 5, 2), kHorizontalOver);  // the left neighbour has the last word
}

TEST(SwapHand, LeavesNoMarkersAndOtherTilesAlone) {
    auto cells = emptygrid();
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) cells->at(c, r, k) = (c * 7 + r * 3 + k) % 20;
    const CellArray before = *cells;
    swapHand(*cells);
    for (int i = 0; i < CellArray::kSize; ++i) {
        const int was = before.cells[i], now = cells->cells[i];
        ASSERT_TRUE(now >= 0 && now < 20) << i << ": " << now;  // no marker left
        if (was != kHorizontalOver && was != kVerticalOver && now != kHorizontalOver && now != kVerticalOver) {
            ASSERT_EQ(now, was) << i;
        }
    }
}

// Every code a cell can hold, the typed ones included, stays as it is;
// only the crossings change. Codes 99 and 100 (tile bytes 0xC3 and 0xC4)
// once were taken for the swap's own markers and came out as crossings.
TEST(SwapHand, OnlyTheCrossingsChange) {
    auto cells = emptygrid();
    drawCord(*cells, 0, " aa\xc3 ab\xc4 acz");
    swapHand(*cells);
    EXPECT_EQ(writtenNotation(*cells, 0), " aa\xc3 ab\xc4 acz");

    cells = emptygrid();
    for (int code = -96, n = 0; code <= 159; ++code, ++n)
        if (code != kHorizontalOver && code != kVerticalOver) cells->at(n % 101, 2 * (n / 101), 0) = code;
    put(*cells, {{10, 20, 1, kHorizontalOver}, {12, 20, 2, kVerticalOver}});
    auto expected = std::make_unique<CellArray>(*cells);
    put(*expected, {{10, 20, 1, kVerticalOver}, {12, 20, 2, kHorizontalOver}});
    swapHand(*cells);
    EXPECT_EQ(*cells, *expected);
}

// Two cords woven through each other: cord 1 along rows 3 and 5, cord 2
// down column 3 and up column 6, over and under by turns.
std::unique_ptr<CellArray> wovenMat() {
    auto cells = emptygrid();
    PathDrawing first(*cells, 0);
    first.press(1, 3);
    first.moveTo(8, 3, false);
    first.moveTo(8, 5, false);
    first.moveTo(1, 5, false);
    *cells = first.cells();
    PathDrawing second(*cells, 1);
    second.press(3, 1);
    second.moveTo(3, 3, false);
    second.moveTo(3, 5, true);
    second.moveTo(3, 7, false);
    second.moveTo(6, 7, false);
    second.moveTo(6, 5, false);
    second.moveTo(6, 3, true);
    second.moveTo(6, 1, false);
    *cells = second.cells();
    return cells;
}

std::vector<std::unique_ptr<CellArray>> realKnots() {
    std::vector<std::unique_ptr<CellArray>> knots;
    knots.push_back(wovenMat());
    for (const auto& entry : std::filesystem::directory_iterator(ZINDLE_EXAMPLES_DIR)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        knots.push_back(std::make_unique<CellArray>(rebuildCypher(bytes.str(), SparPositions{}).cells));
    }
    return knots;
}

std::unique_ptr<CellArray> swappedCopy(const CellArray& cells) {
    auto copy = std::make_unique<CellArray>(cells);
    swapHand(*copy);
    return copy;
}

std::vector<CellPosition> crossings(const CellArray& cells) {
    std::vector<CellPosition> found;
    for (int r = 0; r <= kLastIndex; ++r)
        for (int c = 0; c <= kLastIndex; ++c)
            for (int k = 0; k < kCords; ++k)
                if (cells.at(c, r, k) == kHorizontalOver || cells.at(c, r, k) == kVerticalOver) {
                    found.push_back({c, r});
                    break;
                }
    return found;
}

TEST(FlipCrossing, FlippingEveryCrossingInTurnIsSwapHandAndTwiceGivesTheCellsBack) {
    const auto knots = realKnots();
    ASSERT_EQ(knots.size(), 4u);
    ASSERT_EQ(crossings(*knots[0]).size(), 4u);
    ASSERT_EQ(computeSignature(*knots[0]), "1010" "0101");
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const CellArray& knot = *knots[i];
        auto swapped = std::make_unique<CellArray>(knot);
        swapHand(*swapped);
        auto forwards = std::make_unique<CellArray>(knot);
        auto backwards = std::make_unique<CellArray>(knot);
        const auto at = crossings(knot);
        if (at.empty()) continue;  // single-cord.cyp
        for (const CellPosition& p : at) EXPECT_TRUE(flipCrossing(*forwards, p.column, p.row)) << i;
        for (auto p = at.rbegin(); p != at.rend(); ++p) flipCrossing(*backwards, p->column, p->row);
        EXPECT_EQ(*forwards, *swapped) << i;
        EXPECT_EQ(*backwards, *swapped) << i;

        auto twice = std::make_unique<CellArray>(knot);
        flipCrossing(*twice, at[0].column, at[0].row);
        EXPECT_NE(*twice, knot) << i;
        flipCrossing(*twice, at[0].column, at[0].row);
        EXPECT_EQ(*twice, knot) << i;
    }
    EXPECT_EQ(computeSignature(*swappedCopy(*knots[0])), "0101" "1010");
}

TEST(FlipCrossing, ACellWithoutACrossingIsLeftAlone) {
    const auto knot = wovenMat();
    auto cells = std::make_unique<CellArray>(*knot);
    EXPECT_FALSE(flipCrossing(*cells, 2, 3));  // a straight
    EXPECT_FALSE(flipCrossing(*cells, 0, 0));  // empty
    EXPECT_EQ(*cells, *knot);
}

}  // namespace
}  // namespace zindle
