#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/Grid.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

TEST(CrossingBit, BySideEntered) {
    struct Case {
        int code, side;
        const char* expected;
    };
    const Case cases[] = {
        {kHorizontalOver, kLeft, "1"},  {kHorizontalOver, kRight, "1"}, {kHorizontalOver, kTop, "0"},
        {kHorizontalOver, kBottom, "0"}, {kVerticalOver, kLeft, "0"},   {kVerticalOver, kRight, "0"},
        {kVerticalOver, kTop, "1"},     {kVerticalOver, kBottom, "1"},  {kHorizontalOver, 0, "x"},
        {kVerticalOver, 5, "x"},        {kHorizontal, kLeft, "x"},      {99, kLeft, "x"},
        {100, kTop, "x"},
    };
    for (const Case& t : cases) {
        std::string bit = "x";
        crossingBit(t.code, t.side, bit);
        EXPECT_EQ(bit, t.expected) << t.code << " side " << t.side;
    }
}

TEST(Signature, WaitingWhileTheTopCordHasNoEnd) {
    EXPECT_EQ(kWaitingMessage.size(), 36u);
    EXPECT_EQ(kWaitingMessage.front(), ' ');
    auto cells = emptygrid();
    EXPECT_EQ(computeSignature(*cells), kWaitingMessage);
    // An end drawn while cord 2 was current is cord 2's.
    put(*cells, {{1, 1, 1, kRightEnd}, {2, 1, 0, kHorizontalOver}, {3, 1, 1, kLeftEnd}});
    EXPECT_EQ(computeSignature(*cells), kWaitingMessage);
}

TEST(Signature, WorkedExampleSelfCrossing) {
    auto cells = emptygrid();
    put(*cells, {{1, 0, 0, kBottomEnd}, {0, 1, 0, kRightEnd}, {1, 1, 0, kHorizontalOver},
                 {2, 1, 0, kLeftBottomBend}, {1, 2, 0, kTopRightBend}, {2, 2, 0, kLeftTopBend}});
    EXPECT_EQ(computeSignature(*cells), "01");
}

TEST(Signature, WorkedExampleJoinOrder) {
    auto cells = emptygrid();
    put(*cells, {{0, 1, 0, kRightEnd}, {2, 1, 0, kLeftEnd}, {1, 0, 1, kBottomEnd}, {1, 2, 1, kTopEnd},
                 {1, 1, 0, kHorizontalOver}});
    EXPECT_EQ(computeSignature(*cells), "10");
}

TEST(Signature, TwoEndsNoCrossingIsEmpty) {
    auto cells = emptygrid();
    put(*cells, {{1, 1, 0, kRightEnd}, {2, 1, 0, kHorizontal}, {3, 1, 0, kLeftEnd}});
    EXPECT_EQ(computeSignature(*cells), "");
}

// The two crossings are met in opposite orders from the two ends.
TEST(Signature, WorkingEndIsRightmostThenLowest) {
    auto cells = emptygrid();
    put(*cells, {{1, 5, 0, kRightEnd}, {2, 5, 0, kHorizontalOver}, {3, 5, 0, kVerticalOver}, {4, 5, 0, kLeftEnd}});
    EXPECT_EQ(computeSignature(*cells), "01");
    // Ends of other cords further right and lower change nothing for cord 1.
    put(*cells, {{90, 90, 1, kLeftEnd}, {100, 100, 2, kTopEnd}, {4, 6, 1, kRightEnd}});
    EXPECT_EQ(computeSignature(*cells), "01");

    cells = emptygrid();
    put(*cells, {{5, 1, 0, kBottomEnd}, {5, 2, 0, kHorizontalOver}, {5, 3, 0, kVerticalOver}, {5, 4, 0, kTopEnd}});
    EXPECT_EQ(computeSignature(*cells), "10");
}

TEST(Signature, CordsJoinInOrderAndEndlessCordsGiveNothing) {
    auto cells = emptygrid();
    const int codes[3] = {kHorizontalOver, kVerticalOver, kVerticalOver};
    for (int k = 0; k < 3; ++k) {
        const int r = 10 + 10 * k;
        put(*cells, {{1, r, k, kRightEnd}, {2, r, k, codes[k]}, {3, r, k, kLeftEnd}});
    }
    EXPECT_EQ(computeSignature(*cells), "100");
    cells->clearCell(1, 20);
    cells->clearCell(3, 20);
    EXPECT_EQ(computeSignature(*cells), "10");
}

TEST(Signature, CrossingBeforeAGapOrABlockKeepsItsBit) {
    auto cells = emptygrid();
    put(*cells, {{3, 5, 0, kLeftEnd}, {2, 5, 0, kHorizontalOver}});
    EXPECT_EQ(computeSignature(*cells), "1");
    cells->at(1, 5, 0) = kVertical;
    EXPECT_EQ(computeSignature(*cells), "1");
}

// A crossing the cord would leave the grid from gives nothing; the entries
// that the index of the missing cell would alias hold crossings that a
// walk stepping off the grid would pick up.
TEST(Signature, CrossingAtTheGridsEdgeGivesNoBit) {
    struct Case {
        const char* name;
        std::vector<test::Placed> tiles;
    };
    const std::vector<Case> cases = {
        {"left", {{2, 5, 0, kLeftEnd}, {1, 5, 0, kHorizontal}, {0, 5, 0, kHorizontalOver}}},
        {"right", {{98, 5, 0, kRightEnd}, {99, 5, 0, kHorizontal}, {100, 5, 0, kHorizontalOver}}},
        {"top",
         {{5, 2, 0, kTopEnd}, {5, 1, 0, kVertical}, {5, 0, 0, kHorizontalOver}, {4, 100, 0, kHorizontalOver},
          {4, 99, 0, kHorizontalOver}}},
        {"bottom",
         {{5, 98, 0, kBottomEnd}, {5, 99, 0, kVertical}, {5, 100, 0, kHorizontalOver}, {6, 0, 0, kHorizontalOver},
          {6, 1, 0, kHorizontalOver}}},
        {"end facing out left", {{0, 5, 0, kLeftEnd}}},
        {"end facing out top", {{5, 0, 0, kTopEnd}, {4, 100, 0, kHorizontalOver}, {4, 99, 0, kHorizontalOver}}},
        {"end facing out right", {{100, 5, 0, kRightEnd}}},
        {"end facing out bottom", {{5, 100, 0, kBottomEnd}, {6, 0, 0, kHorizontalOver}, {6, 1, 0, kHorizontalOver}}},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        for (const auto& p : t.tiles) cells->at(p.column, p.row, p.cord) = p.code;
        EXPECT_EQ(computeSignature(*cells), "") << t.name;
    }
}

// One cell of several layers entered from the left, with a crossing to its
// right that gives "1" when the walk gets there: the layers are read from
// the walking cord's own one on, the last non-zero one steers and the last
// crossing sets the bit; a code outside 1..18 that steers ends the walk.
TEST(WalkCord, LayersOfOneCell) {
    struct Case {
        int l0, l1, l2, cord;
        const char* expected;
    };
    const Case cases[] = {
        {kHorizontalOver, kVerticalOver, 0, 0, "01"},
        {kHorizontalOver, kVerticalOver, 0, 1, "11"},
        {kHorizontalOver, kVerticalOver, 0, 2, "01"},
        {kHorizontal, kVertical, 0, 0, ""},
        {kHorizontal, kVertical, 0, 1, "1"},
        {kHorizontal, kVertical, kHorizontalOver, 0, "11"},
        {kHorizontal, -31, 0, 0, ""},
        {kHorizontal, -31, 0, 1, "1"},
        {kHorizontalOver, 19, 0, 0, ""},
        {kHorizontalOver, 19, 0, 1, "11"},
        {0, 0, 0, 0, ""},
        {19, 0, 0, 0, ""},
        {99, 0, 0, 0, ""},
        {100, 0, 0, 0, ""},
        {159, 0, 0, 0, ""},
        {-96, 0, 0, 0, ""},
        {kLeftEnd, 0, 0, 0, ""},
        {kVertical, 0, 0, 0, ""},
        {kRightArrow, 0, 0, 0, "1"},
        {kHorizontalDashes, 0, 0, 0, "1"},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        put(*cells, {{5, 5, 0, t.l0}, {5, 5, 1, t.l1}, {5, 5, 2, t.l2}, {6, 5, 0, kHorizontalOver}});
        EXPECT_EQ(walkCord(*cells, 5, 5, kLeft, t.cord), t.expected)
            << t.l0 << " " << t.l1 << " " << t.l2 << " cord " << t.cord;
    }
}

TEST(WalkCord, TwoLayerStraightsStopBothCords) {
    auto cells = emptygrid();
    // Cord 1 across row 5 from its right end, cord 2 up column 2 from its
    // lower end; (2, 5) holds a straight of each and no crossing.
    put(*cells, {{4, 5, 0, kLeftEnd}, {3, 5, 0, kVerticalOver}, {2, 5, 0, kHorizontal}, {1, 5, 0, kHorizontalOver},
                 {0, 5, 0, kRightEnd}, {2, 7, 1, kTopEnd}, {2, 6, 1, kVerticalOver}, {2, 5, 1, kVertical},
                 {2, 4, 1, kHorizontalOver}, {2, 3, 1, kBottomEnd}});
    EXPECT_EQ(walkCord(*cells, 3, 5, kRight, 0), "0");
    EXPECT_EQ(walkCord(*cells, 2, 6, kBottom, 1), "1");
    EXPECT_EQ(computeSignature(*cells), "01");
}

// Layer 1 holds a ring of crossings and bends; cord 1's end sits on it, so
// its walk runs once round the ring and stops where it started.
TEST(WalkCord, ClosedPathThroughTheWorkingEndsCell) {
    auto cells = emptygrid();
    put(*cells, {{1, 1, 1, kRightBottomBend}, {2, 1, 1, kHorizontalOver}, {3, 1, 1, kLeftBottomBend},
                 {3, 2, 1, kVerticalOver}, {3, 3, 1, kLeftTopBend}, {2, 3, 1, kHorizontalOver},
                 {1, 3, 1, kTopRightBend}, {1, 2, 1, kVerticalOver}, {1, 1, 0, kRightEnd}});
    EXPECT_EQ(computeSignature(*cells), "1111");
    // The end's cell holding a crossing too: it gives its bit on the way round.
    cells->at(1, 1, 1) = 0;
    put(*cells, {{0, 1, 1, kRightBottomBend}, {0, 2, 1, kVertical}, {0, 3, 1, kTopRightBend}, {1, 3, 1, kHorizontal},
                 {1, 2, 1, 0}, {1, 1, 1, kHorizontalOver}});
    EXPECT_EQ(computeSignature(*cells), "1111");
}

// Layer 1: one closed cord through 101 x 100 cells, every straight a
// crossing; cord 1's end sits in the middle of it.
std::unique_ptr<CellArray> gridcycle(int& crossings) {
    auto cells = emptygrid();
    auto set = [&](int c, int r, int code) { cells->at(c, r, 1) = code; };
    set(0, 0, kRightBottomBend);
    for (int r = 1; r <= 98; ++r) set(0, r, kVerticalOver);
    set(0, 99, kTopRightBend);
    for (int r = 0; r <= 99; ++r) {
        for (int c = 2; c <= 99; ++c) set(c, r, kHorizontalOver);
        if (r % 2 == 0) {
            set(1, r, r == 0 ? kHorizontalOver : kTopRightBend);
            set(100, r, kLeftBottomBend);
        } else {
            set(100, r, kLeftTopBend);
            set(1, r, r == 99 ? kHorizontalOver : kRightBottomBend);
        }
    }
    crossings = 0;
    for (int c = 0; c <= 100; ++c)
        for (int r = 0; r <= 100; ++r)
            if (cells->at(c, r, 1) == kHorizontalOver || cells->at(c, r, 1) == kVerticalOver) ++crossings;
    cells->at(50, 50, 0) = kRightEnd;
    return cells;
}

TEST(WalkCord, LongClosedPathEndsAfterOneCircuit) {
    int crossings = 0;
    auto cells = gridcycle(crossings);
    ASSERT_GT(crossings, 9700);
    EXPECT_EQ(computeSignature(*cells), std::string(crossings, '1'));
}

// Layer 0: a boustrophedon through all 10 201 cells, ends at both corners;
// even rows crossed over, odd rows under.
TEST(WalkCord, SnakeThroughEveryCell) {
    auto cells = emptygrid();
    for (int r = 0; r <= 100; ++r) {
        const bool rightward = r % 2 == 0;
        for (int c = 1; c <= 99; ++c) cells->at(c, r, 0) = rightward ? kHorizontalOver : kVerticalOver;
        if (rightward) {
            cells->at(0, r, 0) = r == 0 ? kRightEnd : kTopRightBend;
            cells->at(100, r, 0) = r == 100 ? kLeftEnd : kLeftBottomBend;
        } else {
            cells->at(100, r, 0) = kLeftTopBend;
            cells->at(0, r, 0) = kRightBottomBend;
        }
    }
    std::string expected;
    for (int r = 100; r >= 0; --r) expected.append(99, r % 2 == 0 ? '1' : '0');
    EXPECT_EQ(computeSignature(*cells), expected);
}

TEST(OversIndex, Table) {
    struct Case {
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {"1010", "2:4"}, {"1100", "2:2"}, {"0110", "2:3"},     {"1101", "3:5"},  {"1111", "4:5"},
        {"0000", "0:-3"}, {"101", ""},    {"1-1-0", "2:3"},    {"-110", "2:3"},  {"", ""},
        {"1", ""},       {"11", ""},      {"0101", "2:4"},     {"--11", "2:3"},  {"1--1", "2:3"},
        {std::string(kWaitingMessage), "0:0"},
        {std::string(10000, '1'), "10000:10001"},
        {std::string(10000, '0'), "0:-9999"},
    };
    for (const Case& t : cases) EXPECT_EQ(oversIndex(t.text), t.expected) << t.text;
}

TEST(canonicalSignature, Table) {
    struct Case {
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {"", ""},           {"0110", "1001"}, {"1001", "1001"}, {"0", "1"}, {"1", "1"},
        {"00", "11"},       {"0a1", "100"},   {"-01", "010"},   {"10-", "10-"},
        {std::string(kWaitingMessage), std::string(36, '0')},
    };
    for (const Case& t : cases) EXPECT_EQ(canonicalSignature(t.text), t.expected) << t.text;
}

}  // namespace
}  // namespace zindle
