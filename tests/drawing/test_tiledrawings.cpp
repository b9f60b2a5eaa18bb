/*
 * Pins the exact canvas calls that drawTile makes for the tile codes, as strings in coordinates
 * relative to the cell. The helper drawn() sets the recorder's origin to the cell's corner, runs
 * drawTile and returns the recording, which the tests compare with tables or pick single calls
 * from. Most tiles depend only on code and cord. The two crossings also read neighbouring cells to
 * colour their under-strand, so their tests fill in a grid step by step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/RecordingCanvas.h"
#include "diagram/CellArray.h"
#include "diagram/Tiles.h"
#include "drawing/TileDrawings.h"

namespace zindle {
namespace {

using test::RecordingCanvas;
using Calls = std::vector<std::string>;

// Colours are written with blue in the high byte and red in the low one, so 0xFF0000 is blue.
const std::string kBlue = "colour 0xFF0000";
const std::string kRed = "colour 0x0000FF";
const std::string kBlack = "colour 0x000000";
const std::string kWhiteLine = "colour 0xFFFFFF";

// The calls for one tile at (column, row), read relative to its cell.
Calls drawn(const CellArray& cells, int column, int row, int code, int cord) {
    RecordingCanvas canvas;
    canvas.originx = kCellSize * column;
    canvas.originy = kCellSize * row;
    drawTile(canvas, cells, column, row, code, cord);
    return canvas.calls;
}

// For tiles that need no neighbours. The empty grid is static and shared by all calls, and the
// default cell (4, 3) lies away from the edges.
Calls drawn(int code, int cord, int column = 4, int row = 3) {
    static const auto empty = std::make_unique<CellArray>();
    return drawn(*empty, column, row, code, cord);
}

struct TileCase {
    int code;
    Calls calls;
};

class TilePicture : public testing::TestWithParam<TileCase> {};

// Codes must not repeat within one suite, or the test names would clash.
std::string tilename(const testing::TestParamInfo<TileCase>& info) {
    return "code" + std::to_string(info.param.code);
}

TEST_P(TilePicture, DrawsItsTableInCordColour) {
    const TileCase& c = GetParam();
    EXPECT_EQ(drawn(c.code, 0), c.calls) << "code " << c.code;
}

// Ends: the stub, then a whole ring (start and end of the arc coincide).
INSTANTIATE_TEST_SUITE_P(Ends, TilePicture,
    testing::Values(
        TileCase{1, {kBlue, "move 0 24", "line 18 24", "arc 18 18 30 30 18 24 18 24"}},
        TileCase{2, {kBlue, "move 24 0", "line 24 18", "arc 18 18 30 30 18 24 18 24"}},
        TileCase{3, {kBlue, "move 48 24", "line 30 24", "arc 18 18 30 30 18 24 18 24"}},
        TileCase{4, {kBlue, "move 24 48", "line 24 30", "arc 18 18 30 30 18 24 18 24"}}),
    tilename);

// The horizontal straight first lays a white line of width 14 centred on y = 24. It blanks rows 17
// to 30, so a band below is interrupted between the two strands, whose own rows are 15-16 and
// 31-32. Cord colour and width 2 must follow it, or the strands would come out white and wide. The
// vertical straight has no such backing.
INSTANTIATE_TEST_SUITE_P(Straights, TilePicture,
    testing::Values(
        TileCase{5, {kWhiteLine, "width 14", "move 0 24", "line 48 24", "width 2", kBlue,
                     "move 0 16", "line 48 16", "move 0 32", "line 48 32"}},
        TileCase{6, {kBlue, "move 16 0", "line 16 48", "move 32 0", "line 32 48"}}),
    tilename);

// An arc lists its bounding box, then a start and an end point, and runs counterclockwise on
// screen. In code 9 the box 15 to 80 has its centre at 47.5 and a radius of 32.5, and the arc goes
// from the top (48, 15) to the left (15, 48). Swapping the two points would draw the other three
// quarters of the circle.
INSTANTIATE_TEST_SUITE_P(Bends, TilePicture,
    testing::Values(
        TileCase{9, {kBlue, "arc 15 15 80 80 48 15 15 48", "arc 31 31 64 64 48 31 31 48"}},
        TileCase{10, {kBlue, "arc -32 15 33 80 33 48 0 15", "arc -17 31 17 64 17 48 0 31"}},
        TileCase{11, {kBlue, "arc 15 -32 80 33 15 0 48 33", "arc 31 -15 64 17 31 0 48 17"}},
        TileCase{12, {kBlue, "arc -16 -16 17 17 0 17 17 0", "arc -32 -32 33 33 0 33 33 0"}}),
    tilename);

// The shaft crosses the whole cell, then the head is one open stroke: a single move and four
// lines, each going on from the last point. The tip is the middle point, on the cell's edge. The
// heads are not mirror images (code 13 passes through 21 and 27, code 16 through 21 and 26), so
// one table cannot be derived from another.
INSTANTIATE_TEST_SUITE_P(Arrows, TilePicture,
    testing::Values(
        TileCase{13, {kBlue, "move 0 24", "line 48 24",
                      "move 32 16", "line 16 21", "line 0 24", "line 16 27", "line 32 32"}},
        TileCase{14, {kBlue, "move 24 0", "line 24 48",
                      "move 32 32", "line 26 16", "line 24 0", "line 21 16", "line 16 32"}},
        TileCase{15, {kBlue, "move 24 0", "line 24 48",
                      "move 16 16", "line 21 32", "line 24 48", "line 26 32", "line 32 16"}},
        TileCase{16, {kBlue, "move 0 24", "line 48 24",
                      "move 16 16", "line 32 21", "line 48 24", "line 32 26", "line 16 32"}}),
    tilename);

// Dashes start every 8 pixels, from 1 to 41, and are 2 or 3 long. They use width 3, so width 2 has
// to be restored for the tiles drawn next.
INSTANTIATE_TEST_SUITE_P(Dashes, TilePicture,
    testing::Values(
        TileCase{17, {kBlue, "width 3", "move 1 24", "line 3 24", "move 9 24", "line 11 24",
                      "move 17 24", "line 20 24", "move 25 24", "line 28 24", "move 33 24",
                      "line 36 24", "move 41 24", "line 43 24", "width 2"}},
        TileCase{18, {kBlue, "width 3", "move 24 1", "line 24 3", "move 24 9", "line 24 11",
                      "move 24 17", "line 24 20", "move 24 25", "line 24 28", "move 24 33",
                      "line 24 36", "move 24 41", "line 24 43", "width 2"}}),
    tilename);

TEST(TileDrawings, RoutinesAreNamedByPaletteImageNotCode) {
    static const auto empty = std::make_unique<CellArray>();
    auto direct = [](void (*routine)(Canvas&, int, int, int)) {
        RecordingCanvas canvas;
        routine(canvas, 0, 0, 1);
        return canvas.calls;
    };
    // Both sides use cell (0, 0), where absolute and relative points are the same, so the
    // recordings can be compared directly.
    EXPECT_EQ(direct(drawRightEnd), drawn(*empty, 0, 0, kRightEnd, 1));
    EXPECT_EQ(direct(drawBottomEnd), drawn(*empty, 0, 0, kBottomEnd, 1));
    EXPECT_EQ(direct(drawLeftEnd), drawn(*empty, 0, 0, kLeftEnd, 1));
    EXPECT_EQ(direct(drawTopEnd), drawn(*empty, 0, 0, kTopEnd, 1));
}

TEST(TileDrawings, CoordinatesAreOffsetByTheCellOrigin) {
    RecordingCanvas canvas;  // absolute points
    CellArray cells{};
    drawTile(canvas, cells, 3, 2, kLeftBottomBend, 0);
    drawTile(canvas, cells, 100, 100, kHorizontal, 0);
    // The bend records 3 calls and the straight 10, so index 5 is the move of the straight's white
    // backing. Cell (3, 2) has its origin at (144, 96), which turns the table's -32 and 15 into
    // 112 and 111.
    ASSERT_EQ(canvas.calls.size(), 13u);
    EXPECT_EQ(canvas.calls[1], "arc 112 111 177 176 177 144 144 111");
    EXPECT_EQ(canvas.calls[2], "arc 127 127 161 160 161 144 144 127");
    EXPECT_EQ(canvas.calls[5], "move 4800 4824");
    EXPECT_EQ(canvas.calls[6], "line 4848 4824");
}

TEST(TileDrawings, EveryTileSetsItsColourFirstAndLeavesWidthTwo) {
    auto cells = std::make_unique<CellArray>();
    for (int code = 1; code <= kTileCount; ++code) {
        for (int cord = 0; cord < kCords; ++cord) {
            RecordingCanvas canvas;
            drawTile(canvas, *cells, 10, 10, code, cord);
            ASSERT_FALSE(canvas.calls.empty()) << "code " << code;
            // Only the kind of call is checked, since the horizontal straight starts with white
            // and not with the cord's colour.
            EXPECT_EQ(canvas.calls.front().rfind("colour ", 0), 0u) << "code " << code;
            // Ends, bends and arrows record no width call, so for them this holds through the
            // recorder's starting width.
            EXPECT_EQ(canvas.penwidth, 2) << "code " << code;
            // For the crossings this relies on the empty grid: the under-strand is drawn last, and
            // with a neighbour in another cord the pen would end in that cord's colour.
            EXPECT_EQ(canvas.pencolour, kCordColours[cord]) << "code " << code;
        }
    }
}

TEST(TileDrawings, CodesWithoutAPictureDrawNothing) {
    for (int code : {0, -1, -18, 19, 99, 100, 1000}) {
        EXPECT_TRUE(drawn(code, 0).empty()) << "code " << code;
    }
}

TEST(TileDrawings, CordPicksTheColour) {
    EXPECT_EQ(drawn(kVertical, 1).front(), kRed);
    EXPECT_EQ(drawn(kVertical, 2).front(), kBlack);
    // Index 5 is the cord colour, after the five calls of the white backing.
    EXPECT_EQ(drawn(kHorizontal, 2)[5], kBlack);
}

// Horizontal-over: over lines in the crossing's cord, stubs and ticks in
// the cord found above and below.
Calls horizontalover(const std::string& over, const std::string& under) {
    return {over, "move 0 16", "line 48 16", "move 0 32", "line 48 32",
            under, "move 16 0", "line 16 13", "move 32 0", "line 32 13",
            "move 16 34", "line 16 48", "move 32 34", "line 32 48",
            "width 1", "move 28 10", "line 28 13", "move 25 34", "line 25 38",
            "move 28 34", "line 28 45", "width 2"};
}

// Not simply the other table with x and y swapped: here the stubs resume at 35 instead of 34.
Calls verticalover(const std::string& over, const std::string& under) {
    return {over, "move 16 0", "line 16 48", "move 32 0", "line 32 48",
            under, "move 0 16", "line 13 16", "move 35 16", "line 48 16",
            "move 0 32", "line 13 32", "move 35 32", "line 48 32",
            "width 1", "move 10 28", "line 13 28", "move 35 25", "line 38 25",
            "move 35 28", "line 45 28", "width 2"};
}

TEST(TileDrawings, HorizontalOverCrossingColoursItsUnderStrandByTheCordAboveOrBelow) {
    auto cells = std::make_unique<CellArray>();
    cells->at(5, 5, 0) = kHorizontalOver;
    EXPECT_EQ(drawn(*cells, 5, 5, kHorizontalOver, 0), horizontalover(kBlue, kBlue)) << "isolated";

    cells->at(5, 4, 2) = kVertical;
    EXPECT_EQ(drawn(*cells, 5, 5, kHorizontalOver, 0), horizontalover(kBlue, kBlack)) << "above";

    // Below has the last word; found beyond a second crossing of the same kind.
    cells->at(5, 6, 2) = kHorizontalOver;
    cells->at(5, 7, 1) = kTopEnd;
    // Red can only come from row 7: the crossing in row 6 is in cord 2 and is passed over, and the
    // cord found there replaces the black found above.
    EXPECT_EQ(drawn(*cells, 5, 5, kHorizontalOver, 0), horizontalover(kBlue, kRed)) << "below";
}

TEST(TileDrawings, VerticalOverCrossingColoursItsUnderStrandByTheCordLeftOrRight) {
    auto cells = std::make_unique<CellArray>();
    cells->at(5, 5, 1) = kVerticalOver;
    EXPECT_EQ(drawn(*cells, 5, 5, kVerticalOver, 1), verticalover(kRed, kRed)) << "isolated";

    cells->at(6, 5, 2) = kLeftEnd;
    EXPECT_EQ(drawn(*cells, 5, 5, kVerticalOver, 1), verticalover(kRed, kBlack)) << "right";

    cells->at(4, 5, 0) = kRightBottomBend;
    // The right neighbour is still in place, so blue shows that the left one takes precedence.
    EXPECT_EQ(drawn(*cells, 5, 5, kVerticalOver, 1), verticalover(kRed, kBlue)) << "left wins";
}

// Cell (0, 0) has no row above it and (100, 100) no column to its right, so the search has to stop
// at the grid's edge.
TEST(TileDrawings, CrossingOnTheGridEdgeKeepsItsOwnCord) {
    auto cells = std::make_unique<CellArray>();
    cells->at(0, 0, 2) = kHorizontalOver;
    cells->at(100, 100, 2) = kVerticalOver;
    EXPECT_EQ(drawn(*cells, 0, 0, kHorizontalOver, 2), horizontalover(kBlack, kBlack));
    EXPECT_EQ(drawn(*cells, 100, 100, kVerticalOver, 2), verticalover(kBlack, kBlack));
}

}  // namespace
}  // namespace zindle
