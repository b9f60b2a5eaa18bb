#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "diagram/Editing.h"
#include "diagram/Tiles.h"
#include "drawing/ViewGeometry.h"

namespace zindle {
namespace {

TEST(ZoomSteps, StepThroughEveryStepAndStopAtTheEnds) {
    const int up[] = {25, 50, 75, 100, 150, 200, 300, 400};
    int percent = 25;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(percent = zoomInStep(percent), up[i]);
    EXPECT_EQ(zoomInStep(400), 400);
    for (int i = 6; i >= 0; --i) EXPECT_EQ(percent = zoomOutStep(percent), up[i]);
    EXPECT_EQ(zoomOutStep(25), 25);
    // Off the steps, the next step in that direction.
    EXPECT_EQ(zoomInStep(110), 150);
    EXPECT_EQ(zoomOutStep(110), 100);
    EXPECT_EQ(zoomInStep(10), 25);
    EXPECT_EQ(zoomOutStep(1000), 400);
}

// At every step cells and the tiles' 8-pixel reach are whole pixels.
TEST(ZoomSteps, CellsAndTileReachAreWholePixels) {
    for (int percent : kZoomSteps) {
        EXPECT_EQ(kCellSize * percent % 100, 0) << percent;
        EXPECT_EQ(8 * percent % 100, 0) << percent;
    }
    EXPECT_EQ(gridSideAt(100), 4848);
    EXPECT_EQ(gridSideAt(25), 1212);
    EXPECT_EQ(gridSideAt(400), 19392);
}

struct PressCase {
    int percent, scroll, view;
    int cell;  // column (or row) under the press
};

class CellUnderPress : public testing::TestWithParam<PressCase> {};

TEST_P(CellUnderPress, LandsInTheCellDrawnThere) {
    const PressCase c = GetParam();
    int column = -1, row = -1;
    const int x = diagramPixel(c.view, c.scroll, c.percent);
    ASSERT_TRUE(cellAt(x, x, column, row));
    EXPECT_EQ(column, c.cell);
    EXPECT_EQ(row, c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, CellUnderPress,
    testing::Values(PressCase{100, 0, 47, 0}, PressCase{100, 0, 48, 1}, PressCase{100, 3935, 912, 100},
                    // 36-pixel cells: the last pixel of cell 0 and the first of cell 1.
                    PressCase{75, 0, 35, 0}, PressCase{75, 0, 36, 1},
                    PressCase{150, 100, 43, 1}, PressCase{150, 100, 44, 2},  // 72-pixel cells
                    PressCase{25, 300, 5, 25}, PressCase{25, 1200, 11, 100},  // 12-pixel cells
                    PressCase{400, 1920, 10, 10}, PressCase{400, 19392 - 913, 912, 100}),
    [](const testing::TestParamInfo<PressCase>& info) {
        return "at" + std::to_string(info.param.percent) + "_scroll" + std::to_string(info.param.scroll) + "_view" +
               std::to_string(info.param.view);
    });

TEST(CellUnderPress, PastTheGridsEndIsNoCell) {
    int column = -1, row = -1;
    EXPECT_FALSE(cellAt(diagramPixel(1212, 0, 25), 0, column, row));
    EXPECT_FALSE(cellAt(diagramPixel(100, 19392 - 100, 400), 0, column, row));
    EXPECT_TRUE(cellAt(diagramPixel(1211, 0, 25), 0, column, row));
}

// Zooming about a pointer leaves the same cell under it, at every pair of
// neighbouring steps and at every pixel within a cell.
TEST(ScrollKeeping, TheCellUnderThePointerStays) {
    for (size_t i = 0; i + 1 < kZoomSteps.size(); ++i)
        for (auto [from, to] : {std::pair{kZoomSteps[i], kZoomSteps[i + 1]}, std::pair{kZoomSteps[i + 1], kZoomSteps[i]}})
            for (int view = 300; view < 300 + atZoom(2 * kCellSize, from); ++view) {
                const int scroll = 517;
                const int before = diagramPixel(view, scroll, from) / kCellSize;
                const int after = diagramPixel(view, scrollKeeping(view, scroll, from, to), to) / kCellSize;
                ASSERT_EQ(after, before) << from << " to " << to << " at " << view;
            }
}

TEST(LayoutView, ScrollBarsOnlyWhereTheGridDoesNotFit) {
    // The opening area: both bars, the view ending at the grid's end.
    ViewLayout opening = layoutView(927, 603, 14, 100);
    EXPECT_TRUE(opening.horizontalBar && opening.verticalBar);
    EXPECT_EQ(opening.viewWidth, 913);
    EXPECT_EQ(opening.viewHeight, 589);
    EXPECT_EQ(opening.maxScrollX, 4848 - 913);
    EXPECT_EQ(opening.maxScrollY, 4848 - 589);

    // Room for the 1212-pixel grid at 25 %: no bars, nothing to scroll.
    ViewLayout roomy = layoutView(1300, 1300, 14, 25);
    EXPECT_FALSE(roomy.horizontalBar || roomy.verticalBar);
    EXPECT_EQ(roomy.maxScrollX, 0);
    EXPECT_EQ(roomy.viewWidth, 1300);

    // Wide enough, but the bar along the bottom is needed for the height,
    // and the one along the right then takes the room the width relied on.
    ViewLayout tall = layoutView(1220, 1000, 14, 25);
    EXPECT_TRUE(tall.verticalBar);
    EXPECT_TRUE(tall.horizontalBar);
    EXPECT_EQ(tall.maxScrollX, 1212 - 1206);
    // Only the height short: one bar.
    ViewLayout narrow = layoutView(1300, 1000, 14, 25);
    EXPECT_TRUE(narrow.verticalBar);
    EXPECT_FALSE(narrow.horizontalBar);
}

TEST(FitCells, LargestStepThatHoldsTheBoxCentred) {
    // Nine columns by four rows: 864 x 384 pixels at 200 %, in 913 x 589.
    EXPECT_EQ(fitCells(CellRect{2, 3, 9, 4}, 927, 603, 14), (ViewPlace{200, (96 * 13 - 913) / 2, (96 * 10 - 589) / 2}));
    // One cell: the largest step.
    EXPECT_EQ(fitCells(CellRect{50, 50, 1, 1}, 927, 603, 14).percent, 400);
    // Near the corner the centre is beyond the scroll range: held at 0.
    EXPECT_EQ(fitCells(CellRect{0, 0, 2, 2}, 927, 603, 14), (ViewPlace{400, 0, 0}));
    // And at the far end, at its end.
    const ViewPlace far = fitCells(CellRect{99, 99, 2, 2}, 927, 603, 14);
    EXPECT_EQ(far.scrollX, 19392 - 913);
    EXPECT_EQ(far.scrollY, 19392 - 589);
    // The whole grid fits at no step in the opening area: the smallest,
    // centred; in a large area it fits whole at 25 % without bars.
    EXPECT_EQ(fitCells(kWholeGrid, 927, 603, 14), (ViewPlace{25, (1212 - 913) / 2, (1212 - 589) / 2}));
    EXPECT_EQ(fitCells(kWholeGrid, 1500, 1300, 14), (ViewPlace{25, 0, 0}));
    // Exactly the view's size fits.
    EXPECT_EQ(fitCells(CellRect{0, 0, 19, 12}, 927, 603, 14).percent, 100);  // 912 x 576
    EXPECT_EQ(fitCells(CellRect{0, 0, 20, 12}, 927, 603, 14).percent, 75);   // 960 wide
}

TEST(CornerZoom, LargestStepUpTo100ThatShowsTheBoxFromTheCorner) {
    const struct {
        CellRect box;
        int percent;
    } cases[] = {
        {{1, 1, 3, 3}, 100},       // small: never zoomed in past actual size
        {{1, 1, 18, 11}, 100},     // 912 x 576 from the corner, the view's size
        {{1, 1, 19, 11}, 75},      // one column more
        {{5, 5, 15, 1}, 75},       // the cells left of the box count
        {{1, 1, 40, 10}, 25},      // 41 columns fit only at 25 %
        {{0, 0, 101, 101}, 25},    // none fits: the smallest
    };
    for (const auto& c : cases)
        EXPECT_EQ(cornerZoom(c.box, 927, 603, 14), c.percent) << c.box.right() << " x " << c.box.bottom();
}

}  // namespace
}  // namespace zindle
