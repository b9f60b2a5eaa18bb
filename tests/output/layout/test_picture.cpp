// What an exported picture holds: the crop and the window of tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/RecordingCanvas.h"
#include "output/layout/Picture.h"
#include "output/layout/WindowCanvas.h"

namespace {

using namespace zindle;

struct CropCase {
    const char* name;
    std::vector<std::array<int, 4>> tiles;  // column, row, cord, code
    bool wholeArea;
    PixelRect want;
};

class Crop : public ::testing::TestWithParam<CropCase> {};

TEST_P(Crop, CellsInUsePlusOneAllRoundClampedToTheGrid) {
    auto cells = std::make_unique<CellArray>();
    for (auto [column, row, cord, code] : GetParam().tiles) cells->at(column, row, cord) = code;
    EXPECT_EQ(pictureArea(*cells, GetParam().wholeArea), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Crop,
    ::testing::Values(
        CropCase{"EmptyIsTheVisibleArea", {}, false, {0, 0, 927, 603}},
        CropCase{"OneTile", {{5, 3, 0, kVertical}}, false, {4 * 48, 2 * 48, 3 * 48, 3 * 48}},
        CropCase{"AcrossCords", {{5, 3, 0, kVertical}, {9, 7, 2, kLeftEnd}}, false, {4 * 48, 2 * 48, 7 * 48, 7 * 48}},
        CropCase{"TopLeftCornerClamped", {{0, 0, 1, kTopEnd}}, false, {0, 0, 2 * 48, 2 * 48}},
        CropCase{"BottomRightCornerClamped", {{100, 100, 0, kTopEnd}}, false, {99 * 48, 99 * 48, 2 * 48, 2 * 48}},
        CropCase{"CodesThatDrawNothingAreNotInUse", {{50, 50, 0, 19}, {60, 60, 0, -3}}, false, {0, 0, 927, 603}},
        CropCase{"WholeAreaIgnoresTheTiles", {{50, 50, 0, kVertical}}, true, {0, 0, 927, 603}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tiles a page needs are those that can reach it, drawn in the paint
// order; cells beyond are left out, not drawn and clipped.
TEST(PictureTiles, WindowDrawsOnlyTheTilesThatCanReachItInPaintOrder) {
    auto cells = std::make_unique<CellArray>();
    for (int column = 0; column < kColumns; ++column) cells->at(column, 10, 1) = kHorizontal;
    cells->at(20, 9, 0) = kVertical;

    auto origins = [&](PixelRect window) {
        test::RecordingCanvas canvas;
        paintTiles(canvas, *cells, window);
        // Each horizontal straight starts with its backing line (0, 24)-(48, 24).
        std::vector<std::string> starts;
        for (std::size_t i = 0; i + 1 < canvas.calls.size(); ++i)
            if (canvas.calls[i] == "width 14") starts.push_back(canvas.calls[i + 1]);
        return std::pair(starts, canvas.calls);
    };
    const auto [starts, calls] = origins({48 * 30, 48 * 10, 48 * 2, 48});
    // Columns 29..32 at most: the neighbours whose strokes reach 7 pixels in.
    ASSERT_FALSE(starts.empty());
    EXPECT_LE(starts.size(), 6u);
    EXPECT_NE(std::find(starts.begin(), starts.end(), "move 1440 504"), starts.end());
    EXPECT_NE(std::find(starts.begin(), starts.end(), "move 1488 504"), starts.end());
    // The vertical straight far from the window is not drawn at all.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "move 976 432"), calls.end());

    // The whole area draws what paintDiagram's cell pass draws.
    test::RecordingCanvas whole, reference;
    paintTiles(whole, *cells, {0, 0, 48 * kColumns, 48 * kRows});
    drawCells(reference, *cells);
    EXPECT_EQ(whole.calls, reference.calls);
}

// Cut to a little past the window, fills and straight lines keep every
// pixel in it, whichever way they run; those beside it are left out, the
// rest pass unchanged.
TEST(WindowCanvas, CutsFillsAndStraightLinesToJustPastTheWindow) {
    test::RecordingCanvas canvas;
    WindowCanvas cut(canvas, {96, 480, 288, 100});
    cut.fillRect(0, 0, 4848, 4848);
    cut.setPenWidth(1);
    cut.moveTo(144, 0);
    cut.lineTo(144, 4848);
    cut.lineTo(144, 500);  // upwards, from past the window into it
    cut.moveTo(0, 10);
    cut.lineTo(4848, 10);  // wholly above the window
    cut.setPenWidth(4);
    cut.moveTo(0, 530);
    cut.lineTo(4848, 530);
    cut.moveTo(0, 0);
    cut.lineTo(10, 10);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"fill 95 479 385 581", "width 1", "move 144 0",
                                                      "move 144 478", "line 144 582", "move 144 582",
                                                      "line 144 500", "move 0 10", "width 4", "move 0 530", "move 91 530",
                                                      "line 389 530", "move 0 0", "line 10 10"}));
}

// A slanting line after a straight one that was cut or left out starts
// where it should, not where the cut line ended.
TEST(WindowCanvas, SlantingLineAfterACutOneStartsAtItsOwnStart) {
    test::RecordingCanvas canvas;
    WindowCanvas cut(canvas, {96, 480, 288, 100});
    cut.setPenWidth(1);
    cut.moveTo(144, 0);
    cut.lineTo(144, 4848);
    cut.lineTo(150, 500);
    cut.moveTo(0, 10);
    cut.lineTo(4848, 10);  // left out
    cut.lineTo(200, 520);
    cut.lineTo(210, 530);  // follows a drawn line: no move
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"width 1", "move 144 0", "move 144 478", "line 144 582",
                                                      "move 144 4848", "line 150 500", "move 0 10", "move 4848 10",
                                                      "line 200 520", "line 210 530"}));
}

TEST(PictureBackdrop, GridAndSparBandsCanBeLeftOut) {
    auto cells = std::make_unique<CellArray>();
    const PixelRect area{96, 96, 192, 192};
    auto backdrop = [&](PictureOptions options) {
        test::RecordingCanvas canvas;
        paintBackdrop(canvas, {*cells, {5, 3}, options, area});
        return canvas;
    };
    test::RecordingCanvas full = backdrop({});
    test::RecordingCanvas reference;
    clearBackground(reference, 288, 288);
    drawSpar(reference, {5, 3}, 288, 288);
    drawGrid(reference, 288, 288, 0);
    EXPECT_EQ(full.calls, reference.calls);

    test::RecordingCanvas bare = backdrop({false, false, false});
    EXPECT_EQ(bare.calls, (std::vector<std::string>{"brush 0xFFFFFF", "fill 0 0 288 288", "width 2"}));
    EXPECT_EQ(bare.penwidth, 2);
}

}  // namespace
