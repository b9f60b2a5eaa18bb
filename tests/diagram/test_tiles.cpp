/*
 * Pins the numeric layout that the diagram code is built on: where an entry sits in the flat cell
 * array, which coordinates lie on the grid, how sides pair up, and which sides a tile code
 * connects. The tile tests compare table lookups with a second, hand-written list of joined sides,
 * so a slip in the exit table shows as a mismatch for one tile and side. No test depends on state
 * left by another.
 */
#include <gtest/gtest.h>

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

TEST(CellArray, IndexRunsColumnRowCord) {
    // An entry lies at (column * 101 + row) * 3 + cord, so the last one, (100, 100, 2), is (10100
    // + 100) * 3 + 2 = 30602, one below the size.
    EXPECT_EQ(CellArray::index(1, 0, 0), 303);
    EXPECT_EQ(CellArray::index(0, 1, 0), 3);
    EXPECT_EQ(CellArray::index(0, 0, 2), 2);
    EXPECT_EQ(CellArray::index(100, 100, 2), 30602);
    EXPECT_EQ(CellArray::kSize, 30603);
}

TEST(CellArray, LayersOfACellAreIndependent) {
    CellArray cells;
    cells.at(7, 9, 0) = 5;
    cells.at(7, 9, 2) = 19;
    EXPECT_EQ(cells.cells[CellArray::index(7, 9, 0)], 5);
    EXPECT_EQ(cells.at(7, 9, 1), 0);
    EXPECT_EQ(cells.at(7, 9, 2), 19);
    cells.clearCell(7, 9);
    EXPECT_EQ(cells, CellArray{});
}

TEST(Grid, Bounds) {
    EXPECT_TRUE(inGrid(0, 0));
    EXPECT_TRUE(inGrid(100, 100));
    EXPECT_FALSE(inGrid(-1, 0));
    EXPECT_FALSE(inGrid(0, -1));
    EXPECT_FALSE(inGrid(101, 0));
    EXPECT_FALSE(inGrid(0, 101));
}

TEST(Directions, EntrySideIsTheOppositeSide) {
    EXPECT_EQ(entrySide(0), 0);
    EXPECT_EQ(entrySide(kLeft), kRight);
    EXPECT_EQ(entrySide(kTop), kBottom);
    EXPECT_EQ(entrySide(kRight), kLeft);
    EXPECT_EQ(entrySide(kBottom), kTop);
    // The steps over a side and over its opposite must cancel, or a walk leaving a cell would not
    // enter the neighbour through entrySide().
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(kStepColumn[d] + kStepColumn[entrySide(d)], 0) << d;
        EXPECT_EQ(kStepRow[d] + kStepRow[entrySide(d)], 0) << d;
    }
    EXPECT_EQ(kStepColumn[kLeft], -1);
    EXPECT_EQ(kStepRow[kTop], -1);
    EXPECT_EQ(kStepColumn[kRight], 1);
    EXPECT_EQ(kStepRow[kBottom], 1);
}

// The sides each tile joins, from the catalogue; the exit table must send a
// cord entering through one side of a pair out through the other.
struct Joins {
    int code;
    int a, b;  // the joined pair, b = 0 for an end
    int c, d;  // the second pair of a crossing
};

constexpr Joins kJoins[] = {
    {1, 1, 0, 0, 0},  {2, 2, 0, 0, 0},  {3, 3, 0, 0, 0},  {4, 4, 0, 0, 0},  {5, 1, 3, 0, 0},
    {6, 2, 4, 0, 0},  {7, 1, 3, 2, 4},  {8, 1, 3, 2, 4},  {9, 3, 4, 0, 0},  {10, 1, 4, 0, 0},
    {11, 2, 3, 0, 0}, {12, 1, 2, 0, 0}, {13, 1, 3, 0, 0}, {14, 2, 4, 0, 0}, {15, 2, 4, 0, 0},
    {16, 1, 3, 0, 0}, {17, 1, 3, 0, 0}, {18, 2, 4, 0, 0},
};

TEST(Tiles, ExitTableJoinsTheCataloguedSides) {
    for (const Joins& j : kJoins) {
        for (int side = 0; side <= 4; ++side) {
            // Whatever is not joined must give 0: side 0, an end's sides and sides the tile does
            // not touch. Tile 9 turns 3 into 4 and 4 into 3, but 1 and 2 into 0.
            int expected = 0;
            if (j.b != 0 && side == j.a) expected = j.b;
            if (j.b != 0 && side == j.b) expected = j.a;
            if (j.d != 0 && side == j.c) expected = j.d;
            if (j.d != 0 && side == j.d) expected = j.c;
            EXPECT_EQ(exitDirection(j.code, side), expected) << "tile " << j.code << " side " << side;
        }
    }
}

TEST(Tiles, LetterIs96PlusCode) {
    for (int code = 1; code <= kTileCount; ++code)
        EXPECT_EQ(static_cast<unsigned char>(kTiles[code].letter), 96 + code);
}

TEST(Tiles, CodesOutsideTheCatalogueHaveNoWayThrough) {
    for (int code : {-96, -31, -1, 0, 19, 99, 100, 159})
        for (int side = 0; side <= 4; ++side) EXPECT_EQ(exitDirection(code, side), 0) << code;
    // The side is range-checked as well as the code.
    EXPECT_EQ(exitDirection(kHorizontal, 5), 0);
    EXPECT_EQ(exitDirection(kHorizontal, -1), 0);
}

TEST(Tiles, PaletteShowsEndsLeftTopBottomRight) {
    EXPECT_EQ(paletteTile(1), kLeftEnd);
    EXPECT_EQ(paletteTile(2), kTopEnd);
    EXPECT_EQ(paletteTile(3), kBottomEnd);
    EXPECT_EQ(paletteTile(4), kRightEnd);
    for (int image = 5; image <= 18; ++image) EXPECT_EQ(paletteTile(image), image);
    // The two mappings must be inverses, for the four reordered ends too.
    for (int image = 1; image <= 18; ++image) EXPECT_EQ(paletteImageFor(paletteTile(image)), image);
}

}  // namespace
}  // namespace zindle
