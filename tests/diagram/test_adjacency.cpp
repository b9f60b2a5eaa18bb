#include <gtest/gtest.h>

#include "diagram/Grid.h"
#include "diagram/Adjacency.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

using SearchFn = int (*)(const CellArray&, int, int, int);

struct Direction {
    const char* name;
    SearchFn search;
    int dx, dy;
    int facing;  // the side of the neighbour that faces the searched cell
    int runon;   // the crossing the strand passes beneath
};

const Direction kDirections[] = {
    {"above", underCordAbove, 0, -1, kBottom, kHorizontalOver},
    {"below", underCordBelow, 0, 1, kTop, kHorizontalOver},
    {"left", underCordLeft, -1, 0, kRight, kVerticalOver},
    {"right", underCordRight, 1, 0, kLeft, kVerticalOver},
};

// A tile joins a search when its strand reaches the side facing the
// searched cell, unless it is the crossing that strand runs beneath.
bool joinsside(int code, int side) {
    if (isEnd(code)) return code == side;
    return exitDirection(code, side) != 0;
}

// Every code in the neighbour, with a deciding tile one cell further on:
// a joining code answers with its own layer, the run-on crossing with the
// far cell's, anything else with the default.
TEST(Adjacency, EveryCodeInTheNeighbourInEveryDirection) {
    const int codes[] = {-96, -31, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                         15, 16, 17, 18, 19, 99, 100, 159};
    for (const Direction& d : kDirections) {
        for (int code : codes) {
            auto cells = emptygrid();
            const int c = 50, r = 50;
            const int far = d.runon == kHorizontalOver ? kVertical : kHorizontal;
            put(*cells, {{c, r, 0, d.runon}, {c + d.dx, r + d.dy, 1, code}, {c + 2 * d.dx, r + 2 * d.dy, 2, far}});
            int expected = 0;
            if (code == d.runon)
                expected = 2;
            else if (isTile(code) && joinsside(code, d.facing))
                expected = 1;
            EXPECT_EQ(d.search(*cells, c, r, 0), expected) << d.name << " code " << code;
        }
    }
}

TEST(Adjacency, IsolatedCrossingGivesItsOwnLayer) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 2, kHorizontalOver}, {9, 9, 1, kVerticalOver}});
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 5, 5, 2), 2);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 5, 5, 2), 2);
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 9, 9, 1), 1);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 9, 9, 1), 1);
}

// Stepping off the grid must not read the entry that the index of the
// missing cell would alias: the neighbouring column's row 100 or row 0, or
// the bytes beyond the block.
TEST(Adjacency, GridEdgesGiveTheDefault) {
    auto cells = emptygrid();
    put(*cells, {{5, 0, 0, kHorizontalOver}, {4, 100, 1, kVertical}});
    EXPECT_EQ(underCordAbove(*cells, 5, 0, 0), 0);

    cells = emptygrid();
    put(*cells, {{5, 100, 0, kHorizontalOver}, {6, 0, 1, kVertical}});
    EXPECT_EQ(underCordBelow(*cells, 5, 100, 0), 0);

    cells = emptygrid();
    put(*cells, {{0, 5, 0, kVerticalOver}});
    EXPECT_EQ(underCordLeft(*cells, 0, 5, 0), 0);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 0, 5, 0), 0);

    cells = emptygrid();
    put(*cells, {{100, 5, 0, kVerticalOver}});
    EXPECT_EQ(underCordRight(*cells, 100, 5, 0), 0);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 100, 5, 0), 0);

    cells = emptygrid();
    put(*cells, {{0, 0, 1, kHorizontalOver}, {100, 100, 1, kVerticalOver}});
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 0, 0, 1), 1);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 0, 0, 1), 1);
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 100, 100, 1), 1);
    EXPECT_EQ(underCordOfVerticalOver(*cells, 100, 100, 1), 1);
}

// A run of crossings passed beneath up to the edge gives the default, in
// every direction, without stepping off the grid.
TEST(Adjacency, RunOfCrossingsToTheEdgeGivesTheDefault) {
    auto cells = emptygrid();
    for (int r = 0; r < 50; ++r) cells->at(50, r, 1) = kHorizontalOver;
    for (int r = 51; r <= 100; ++r) cells->at(50, r, 1) = kHorizontalOver;
    for (int c = 0; c < 50; ++c) cells->at(c, 50, 1) = kVerticalOver;
    for (int c = 51; c <= 100; ++c) cells->at(c, 50, 1) = kVerticalOver;
    cells->at(49, 100, 2) = kVertical;  // what row -1 of column 50 would alias
    cells->at(51, 0, 2) = kVertical;    // and row 101
    for (const Direction& d : kDirections) EXPECT_EQ(d.search(*cells, 50, 50, 0), 0) << d.name;
}

TEST(Adjacency, WorkedExample) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 0, kHorizontalOver}, {5, 4, 1, kVertical}, {5, 6, 2, kHorizontalOver}, {5, 7, 1, kVertical}});
    EXPECT_EQ(underCordAbove(*cells, 5, 5, 0), 1);
    EXPECT_EQ(underCordBelow(*cells, 5, 5, 0), 1);
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 5, 5, 0), 1);
}

TEST(Adjacency, SecondDirectionHasTheLastWord) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 0, kHorizontalOver}, {5, 4, 1, kVertical}, {5, 6, 2, kTopEnd}});
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 5, 5, 0), 2);
    cells->at(5, 6, 2) = 0;
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 5, 5, 0), 1);  // above counts when below says nothing

    cells = emptygrid();
    put(*cells, {{5, 5, 0, kVerticalOver}, {6, 5, 1, kLeftEnd}, {4, 5, 2, kRightEnd}});
    EXPECT_EQ(underCordOfVerticalOver(*cells, 5, 5, 0), 2);
    cells->at(4, 5, 2) = 0;
    EXPECT_EQ(underCordOfVerticalOver(*cells, 5, 5, 0), 1);
}

TEST(Adjacency, EndOnlyJoinsThroughItsOwnSide) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 0, kVerticalOver}, {6, 5, 2, kLeftEnd}});
    EXPECT_EQ(underCordOfVerticalOver(*cells, 5, 5, 0), 2);
    cells->at(6, 5, 2) = kBottomEnd;
    EXPECT_EQ(underCordOfVerticalOver(*cells, 5, 5, 0), 0);
}

TEST(Adjacency, StackedCrossingsArePassedBeneath) {
    auto cells = emptygrid();
    put(*cells, {{5, 5, 0, kHorizontalOver}, {5, 6, 0, kHorizontalOver}, {5, 4, 1, kVertical}, {5, 7, 2, kVertical}});
    EXPECT_EQ(underCordBelow(*cells, 5, 5, 0), 2);
    EXPECT_EQ(underCordAbove(*cells, 5, 6, 0), 1);
    EXPECT_EQ(underCordOfHorizontalOver(*cells, 5, 6, 0), 2);
}

// Two or three layers in one neighbour: read 0, 1, 2, the last decision
// wins, and a run-on crossing hands the answer to the far cell even when
// an earlier layer had decided.
TEST(Adjacency, SeveralLayersInTheNeighbour) {
    struct Case {
        int l0, l1, l2;
        int farcode;  // in layer 0 of the cell beyond, 0 for none
        int expected;
    };
    const Case cases[] = {
        {kVertical, 0, kVertical, 0, 2},
        {kVertical, kVertical, 0, 0, 1},
        {kHorizontalOver, kVertical, 0, 0, 1},
        {kVertical, kHorizontalOver, 0, 0, 7},  // no far cell: the default
        {kVertical, kHorizontalOver, 0, kVertical, 0},
        {kVertical, 0, kHorizontalOver, kVertical, 0},
        {0, kVertical, kHorizontal, 0, 1},
        {kVertical, 99, 100, 0, 0},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        put(*cells, {{5, 5, 2, kHorizontalOver}, {5, 4, 0, t.l0}, {5, 4, 1, t.l1}, {5, 4, 2, t.l2}, {5, 3, 0, t.farcode}});
        EXPECT_EQ(underCordAbove(*cells, 5, 5, 7), t.expected) << t.l0 << " " << t.l1 << " " << t.l2;
    }
}

}  // namespace
}  // namespace zindle
