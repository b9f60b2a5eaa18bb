/*
 * Checks which layers a diagram is painted in and in what order, by comparing recorded canvas
 * calls as strings instead of looking at pixels. The parameterised suites pin the coordinates that
 * drawSpar and drawGrid produce. The paintDiagram test then builds on those functions: it records
 * each layer alone and expects the joined lists at the front of the full recording, with the tiles
 * after them. A change in call order or in the recorder's wording therefore fails here even when
 * the picture stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/RecordingCanvas.h"
#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"

namespace zindle {
namespace {

using test::RecordingCanvas;
using Calls = std::vector<std::string>;

struct Segment {
    int x1, y1, x2, y2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as coordinates
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// The move-then-line pairs of a run of calls.
std::vector<Segment> segments(const Calls& calls) {
    std::vector<Segment> out;
    // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size. Colour and
    // width calls are stepped over, and so is a line that continues from another line, since only
    // a move directly before a line makes a pair.
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].rfind("move ", 0) != 0 || calls[i + 1].rfind("line ", 0) != 0) continue;
        Segment s{};
        std::istringstream(calls[i].substr(5)) >> s.x1 >> s.y1;
        std::istringstream(calls[i + 1].substr(5)) >> s.x2 >> s.y2;
        out.push_back(s);
    }
    return out;
}

TEST(DrawingArea, ClearformWhitensTheClientRectangle) {
    RecordingCanvas canvas;
    clearBackground(canvas, 1100, 700);
    EXPECT_EQ(canvas.calls, (Calls{"brush 0xFFFFFF", "fill 0 0 1100 700"}));
}

struct SparCase {
    int rowPosition, columnPosition;
    // In the cases below firsty is 48 * (11 - rowPosition) + 2, counting up from the bottom, and
    // firstx is 48 * (columnPosition - 1) + 2. Row position 5 and column position 7 thus both give
    // 290.
    int firsty, firstx;  // centre of the first of the twelve lines
};

class SparBands : public testing::TestWithParam<SparCase> {};

std::string sparname(const testing::TestParamInfo<SparCase>& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so a negative
    // position would need another spelling.
    return "updown1_" + std::to_string(info.param.rowPosition) + "_updown2_" +
           std::to_string(info.param.columnPosition);
}

TEST_P(SparBands, TwelveShadedLinesAcrossTheArea) {
    const SparCase& c = GetParam();
    RecordingCanvas canvas;
    drawSpar(canvas, SparPositions{c.rowPosition, c.columnPosition}, 927, 603);

    Calls expected{"width 4"};
    for (int i = 0; i < 12; ++i) {
        int y = c.firsty + 4 * i;
        expected.push_back("colour " + RecordingCanvas::hex(kSparShades[i]));
        expected.push_back("move 0 " + std::to_string(y));
        expected.push_back("line 927 " + std::to_string(y));
    }
    // The vertical band comes second, so it lies on top where the two cross.
    expected.push_back("width 4");
    for (int i = 0; i < 12; ++i) {
        int x = c.firstx + 4 * i;
        expected.push_back("colour " + RecordingCanvas::hex(kSparShades[i]));
        expected.push_back("move " + std::to_string(x) + " 0");
        expected.push_back("line " + std::to_string(x) + " 603");
    }
    EXPECT_EQ(canvas.calls, expected);
}

// At start-up the last line of each band is centred at -46 + 44 = -2. With width 4 it covers -4 to
// -1, which ends just outside the area.
INSTANTIATE_TEST_SUITE_P(Positions, SparBands,
    testing::Values(SparCase{12, 0, -46, -46},   // start-up: both hidden
                    SparCase{0, 20, 530, 914},   // row 11, column 19
                    SparCase{11, 1, 2, 2},       // row 0, column 0
                    SparCase{5, 7, 290, 290}),   // row 6, column 6
    sparname);

struct GridCase {
    int width, height;
    std::vector<int> rows;     // y of the horizontal lines
    std::vector<int> columns;  // x of the vertical lines
};

class Grid : public testing::TestWithParam<GridCase> {};

std::string gridname(const testing::TestParamInfo<GridCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(Grid, LinesAtEveryCellEdgeButNoneAtTheLeft) {
    const GridCase& c = GetParam();
    RecordingCanvas canvas;
    drawGrid(canvas, c.width, c.height, 0);

    ASSERT_GE(canvas.calls.size(), 4u);
    EXPECT_EQ(canvas.calls[0], "colour 0xC0C0C0");
    EXPECT_EQ(canvas.calls[1], "width 1");
    std::vector<Segment> expected;
    // The comparison is ordered: the horizontal lines must be recorded from top to bottom before
    // the vertical ones from left to right.
    for (int y : c.rows) expected.push_back({0, y, c.width, y});
    for (int x : c.columns) expected.push_back({x, 0, x, c.height});
    EXPECT_EQ(segments(canvas.calls), expected);
}

std::vector<int> every48(int first, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; v += 48) out.push_back(v);
    return out;
}

// A line falling exactly on the far edge is still drawn: width 96 gives 48 and 96, while width 47
// gives no vertical line. The line at y = 0 is there even for an area of no size.
INSTANTIATE_TEST_SUITE_P(Sizes, Grid,
    testing::Values(GridCase{927, 603, every48(0, 576), every48(48, 912)},  // 13 and 19
                    GridCase{47, 47, {0}, {}},
                    GridCase{96, 50, {0, 48}, {48, 96}},
                    GridCase{0, 0, {0}, {}}),
    gridname);

// Tiles such as the vertical straight set no width themselves, so they depend on the width 2 left
// here.
TEST(DrawingArea, GridLeavesThePenAtWidthTwoInTheCurrentCordsColour) {
    for (int cord = 0; cord < kCords; ++cord) {
        RecordingCanvas canvas;
        drawGrid(canvas, 927, 603, cord);
        ASSERT_GE(canvas.calls.size(), 2u);
        Calls tail(canvas.calls.end() - 2, canvas.calls.end());
        EXPECT_EQ(tail, (Calls{"colour " + RecordingCanvas::hex(kCordColours[cord]), "width 2"}));
        EXPECT_EQ(canvas.penwidth, 2);
        EXPECT_EQ(canvas.pencolour, kCordColours[cord]);
    }
}

TEST(DrawingArea, PaintsBackgroundBandsGridThenCellsCordByCordRowByRow) {
    auto cells = std::make_unique<CellArray>();
    cells->at(5, 0, 0) = kVertical;
    cells->at(0, 1, 0) = kVertical;
    cells->at(3, 0, 1) = kVertical;
    cells->at(7, 7, 0) = kVertical;
    cells->at(7, 7, 2) = kVertical;  // drawn twice, cord 2 on top
    cells->at(99, 100, 2) = kVertical;  // off screen, still drawn
    cells->at(2, 2, 0) = 19;            // no picture
    cells->at(4, 4, 0) = -1;            // empty
    cells->at(6, 6, 1) = 100;

    RecordingCanvas canvas;
    // The area (200 by 150) and the client size (300 by 250) differ, so swapping them would show.
    // The current cord is 1, yet each tile must take the colour of the cord it is stored under.
    paintDiagram(canvas, PaintInput{*cells, SparPositions{12, 0}, 1, 200, 150, 300, 250});
    const Calls& calls = canvas.calls;

    RecordingCanvas background, bands, grid;
    clearBackground(background, 300, 250);
    drawSpar(bands, SparPositions{12, 0}, 200, 150);
    drawGrid(grid, 200, 150, 1);
    Calls layers = background.calls;
    layers.insert(layers.end(), bands.calls.begin(), bands.calls.end());
    layers.insert(layers.end(), grid.calls.begin(), grid.calls.end());
    ASSERT_GE(calls.size(), layers.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + layers.size()), layers);

    // Each vertical straight: its colour, then two lines; the first starts
    // at (48 column + 16, 48 row).
    Calls tiles(calls.begin() + layers.size(), calls.end());
    Calls firsts;
    // A vertical straight records five calls: colour, move, line, move, line. Stepping by five
    // lands on each tile's colour, which works only while every drawn cell here is that tile.
    for (size_t i = 0; i + 1 < tiles.size(); i += 5) firsts.push_back(tiles[i] + " " + tiles[i + 1]);
    // Cell (5, 0) starts at 48 * 5 + 16 = 256. Cell (7, 7) of cord 0 comes before (3, 0) of cord
    // 1, because the cord is the outermost order and the row comes next.
    EXPECT_EQ(firsts, (Calls{"colour 0xFF0000 move 256 0", "colour 0xFF0000 move 16 48",
                             "colour 0xFF0000 move 352 336", "colour 0x0000FF move 160 0",
                             "colour 0x000000 move 352 336", "colour 0x000000 move 4768 4800"}));
    // Six tiles of five calls each; codes 19, -1 and 100 add nothing.
    EXPECT_EQ(tiles.size(), 30u);
}

TEST(DrawingArea, WithoutAClientSizeTheBackgroundFillsTheArea) {
    auto cells = std::make_unique<CellArray>();
    RecordingCanvas canvas;
    paintDiagram(canvas, PaintInput{*cells, SparPositions{}, 0, 927, 603});
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[1], "fill 0 0 927 603");
}

}  // namespace
}  // namespace zindle
