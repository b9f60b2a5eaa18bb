/*
 * Checks the edits made by clicking on the diagram: finding the cell under a pixel, placing,
 * picking and erasing tiles, and naming them for the status bar. Tests that need cells start from
 * an empty grid, seed single layers with put, run the edit and compare the codes left behind. A
 * cell has three layers, one for each cord, and an edit may reach beyond the layer of the current
 * cord. Dashes also move the spar bands, whose two positions travel in a SparPositions beside the
 * cells.
 */
#include <gtest/gtest.h>

#include "diagram/Grid.h"
#include "diagram/Editing.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

// Cells are 48 pixels square and 101 to a side, so pixel 250 falls in column 5 (240 to 287) and
// 4847 is the last pixel of column 100. A plain integer division would turn -1 into column 0, so
// negative pixels have to be refused separately.
TEST(Editing, CellUnderThePixel) {
    struct Case {
        int x, y;
        bool inside;
        int column, row;
    };
    const Case cases[] = {
        {0, 0, true, 0, 0},       {47, 47, true, 0, 0},        {48, 0, true, 1, 0},
        {0, 48, true, 0, 1},      {250, 160, true, 5, 3},      {4847, 4847, true, 100, 100},
        {4848, 0, false, 0, 0},   {0, 4848, false, 0, 0},      {-1, 10, false, 0, 0},
        {10, -1, false, 0, 0},
    };
    for (const Case& t : cases) {
        // -7 is no cell index, so a cellAt that returned true without writing its results would
        // fail below.
        int column = -7, row = -7;
        ASSERT_EQ(cellAt(t.x, t.y, column, row), t.inside) << t.x << "," << t.y;
        if (t.inside) {
            EXPECT_EQ(column, t.column) << t.x;
            EXPECT_EQ(row, t.row) << t.y;
        }
    }
}

// Placing clears the three layers before it writes, so tiles of other cords go, and so do unknown
// codes such as 19 or -31. The second placement, for cord index 2, therefore also removes the tile
// just laid in layer 0.
TEST(Editing, PlaceEmptiesTheCellThenFillsTheCurrentCord) {
    auto cells = emptygrid();
    put(*cells, {{5, 3, 1, kVertical}, {5, 3, 2, 19}, {5, 3, 0, -31}, {6, 3, 1, kHorizontal}});
    SparPositions spar;
    placeTile(*cells, spar, 5, 3, kHorizontal, 0);
    EXPECT_EQ(cells->at(5, 3, 0), kHorizontal);
    EXPECT_EQ(cells->at(5, 3, 1), 0);
    EXPECT_EQ(cells->at(5, 3, 2), 0);
    EXPECT_EQ(cells->at(6, 3, 1), kHorizontal);  // neighbours untouched
    EXPECT_EQ(spar, SparPositions{});

    placeTile(*cells, spar, 5, 3, kRightBottomBend, 2);
    EXPECT_EQ(cells->at(5, 3, 0), 0);
    EXPECT_EQ(cells->at(5, 3, 2), kRightBottomBend);
}

TEST(Editing, ToolZeroLeavesTheCellEmpty) {
    auto cells = emptygrid();
    put(*cells, {{0, 0, 0, kLeftEnd}, {0, 0, 1, kTopEnd}, {0, 0, 2, kRightEnd}});
    SparPositions spar;
    // With tool 0 the clearing is all that shows: layers 0 and 2 are emptied although the current
    // cord is 1.
    placeTile(*cells, spar, 0, 0, 0, 1);
    EXPECT_EQ(*cells, CellArray{});
}

// Dashes bring a spar band onto the clicked cell, as far as the controls
// reach; every other tool leaves the bands where they are.
TEST(Editing, DashesMoveTheSparBand) {
    struct Case {
        int tool, column, row;
        int rowPosition, columnPosition;  // expected, starting from 12 and 0
    };
    // Vertical dashes set the row position to 11 minus the row, so row 3 gives 8 and rows from 11
    // on give 0. Horizontal dashes set the column position to the column plus 1, held at 20 from
    // column 19 on. The other position keeps its starting value.
    const Case cases[] = {
        {kVerticalDashes, 5, 3, 8, 0},     {kVerticalDashes, 5, 0, 11, 0},
        {kVerticalDashes, 5, 11, 0, 0},    {kVerticalDashes, 5, 12, 0, 0},
        {kVerticalDashes, 5, 100, 0, 0},   {kHorizontalDashes, 5, 3, 12, 6},
        {kHorizontalDashes, 0, 3, 12, 1},  {kHorizontalDashes, 19, 3, 12, 20},
        {kHorizontalDashes, 20, 3, 12, 20}, {kHorizontalDashes, 100, 3, 12, 20},
        {kVertical, 5, 3, 12, 0},          {kHorizontal, 5, 3, 12, 0},
        {0, 5, 3, 12, 0},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        SparPositions spar;
        placeTile(*cells, spar, t.column, t.row, t.tool, 0);
        EXPECT_EQ(spar.rowPosition, t.rowPosition) << t.tool << " at " << t.column << "," << t.row;
        EXPECT_EQ(spar.columnPosition, t.columnPosition) << t.tool << " at " << t.column << "," << t.row;
        // The dashes are laid as a tile too, even where the band stops short of the cell.
        EXPECT_EQ(cells->at(t.column, t.row, 0), t.tool);
    }
}

// Reads the positions back as cells: row 3 gives position 8, and the band is drawn on row 11 - 8 =
// 3. The starting positions 12 and 0 come out as -1.
TEST(Editing, BandIsDrawnWhereTheDashesWentWithinReach) {
    for (int row = 0; row <= 20; ++row) {
        auto cells = emptygrid();
        SparPositions spar;
        placeTile(*cells, spar, 0, row, kVerticalDashes, 0);
        EXPECT_EQ(sparBandRow(spar.rowPosition), row <= 11 ? row : 11) << row;
    }
    for (int column = 0; column <= 30; ++column) {
        auto cells = emptygrid();
        SparPositions spar;
        placeTile(*cells, spar, column, 0, kHorizontalDashes, 0);
        EXPECT_EQ(sparBandColumn(spar.columnPosition), column <= 19 ? column : 19) << column;
    }
    EXPECT_EQ(sparBandRow(kSparRowStart), -1);  // both hidden at start
    EXPECT_EQ(sparBandColumn(kSparColumnStart), -1);
}

TEST(Editing, SparPositionsClampToTheirRange) {
    EXPECT_EQ(clampSparPosition(-1, kSparRowMax), 0);
    EXPECT_EQ(clampSparPosition(13, kSparRowMax), 12);
    EXPECT_EQ(clampSparPosition(21, kSparColumnMax), 20);
    EXPECT_EQ(clampSparPosition(7, kSparColumnMax), 7);
    EXPECT_EQ(clampSparPosition(-2147483648LL, kSparRowMax), 0);
    EXPECT_EQ(clampSparPosition(2147483647LL, kSparColumnMax), 20);
}

// The highest layer with a code above 0 sets both cord and tool, whatever cord was current.
// Without one, the cord stays and the tool becomes the code in that cord's own layer, which may be
// 0 or negative.
TEST(Editing, PickTakesTheHighestFilledLayer) {
    struct Case {
        int l0, l1, l2;
        int cordbefore;
        int cord, tool;
    };
    const Case cases[] = {
        {0, kVertical, 0, 0, 1, kVertical},
        {kHorizontal, 0, kLeftTopBend, 1, 2, kLeftTopBend},
        {kHorizontal, kVertical, 0, 2, 1, kVertical},
        {0, 0, 0, 1, 1, 0},
        {0, 0, 0, 2, 2, 0},
        {0, 0, 19, 0, 2, 19},
        {kVerticalOver, -5, 0, 2, 0, kVerticalOver},  // below 0 is no pick
        {-31, 0, 0, 0, 0, -31},                       // nothing above 0: the cord's own value
        {0, -31, 0, 0, 0, 0},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        put(*cells, {{8, 9, 0, t.l0}, {8, 9, 1, t.l1}, {8, 9, 2, t.l2}});
        const CellArray before = *cells;
        int cord = t.cordbefore;
        // A value no case expects, so a pick that leaves the tool unwritten is noticed.
        int tool = 12345;
        pickTile(*cells, 8, 9, cord, tool);
        EXPECT_EQ(cord, t.cord) << t.l0 << " " << t.l1 << " " << t.l2;
        EXPECT_EQ(tool, t.tool) << t.l0 << " " << t.l1 << " " << t.l2;
        EXPECT_EQ(*cells, before);
    }
}

TEST(Editing, EraseEmptiesEveryCellPassedInEveryLayer) {
    auto cells = emptygrid();
    put(*cells, {{1, 1, 0, kHorizontal}, {1, 1, 2, 19}, {2, 1, 1, kLeftEnd}, {3, 1, 0, kRightEnd}});
    // A drag may pass a cell twice, cross empty cells or leave the grid. (101, 0) has to be
    // skipped: its index would be 101 * 303 = 30603, one past the last code.
    const CellPosition passed[] = {{1, 1}, {2, 1}, {2, 1}, {-1, 1}, {101, 0}, {4, 1}};
    eraseCells(*cells, passed);
    auto expected = emptygrid();
    put(*expected, {{3, 1, 0, kRightEnd}});
    EXPECT_EQ(*cells, *expected);
}

TEST(Editing, TileNamesForTheStatusBar) {
    auto cells = emptygrid();
    put(*cells, {{1, 0, 0, kLeftEnd}, {2, 0, 0, kHorizontal}, {2, 0, 1, kVertical}, {3, 0, 2, 19},
                 {4, 0, 1, -31}, {5, 0, 1, kHorizontalOver}});
    struct Case {
        int column;
        const char* names;
    };
    // Names follow layer order and count cords from 1. A code above the catalogue is shown by its
    // number.
    const Case cases[] = {
        {0, "empty"},
        {1, "cord 1 left end"},
        {2, "cord 1 horizontal straight, cord 2 vertical straight"},
        {3, "cord 3 code 19"},
        {4, "empty"},  // a code below 1 is drawn as nothing
        {5, "cord 2 horizontal-over crossing"},
    };
    for (const Case& t : cases) EXPECT_EQ(tileNames(*cells, t.column, 0), t.names);
}

}  // namespace
}  // namespace zindle
