// Printing to scale: pages, overlaps, marks, labels and the ruler.

#include <gtest/gtest.h>

#include <cmath>

#include "output/layout/PageTiling.h"

namespace {

using namespace zindle;

struct TilingCase {
    const char* name;
    double width, height;
    PaperSize paper;
    int rows, columns;
};

class Tiling : public ::testing::TestWithParam<TilingCase> {};

// Content area: A4 portrait 190 x 265 mm, A4 landscape 277 x 178, Letter
// portrait 195.9 x 247.4; each further page adds its window less 5 mm.
TEST_P(Tiling, AsFewPagesAsHoldThePicture) {
    const TilingCase& c = GetParam();
    const PageTiling tiling = tilePages(c.width, c.height, c.paper);
    EXPECT_EQ(tiling.error, "");
    EXPECT_EQ(tiling.rows, c.rows);
    EXPECT_EQ(tiling.columns, c.columns);
    EXPECT_EQ(tiling.pages.size(), std::size_t(c.rows * c.columns));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tiling,
    ::testing::Values(TilingCase{"SmallKnot", 60, 60, kA4, 1, 1},
                      TilingCase{"ExactlyOnePage", 190, 265, kA4, 1, 1},
                      TilingCase{"JustOverOnePage", 190.1, 60, kA4, 1, 2},
                      TilingCase{"TwoPagesExactly", 375, 60, kA4, 1, 2},
                      TilingCase{"JustOverTwoPages", 375.1, 60, kA4, 1, 3},
                      // The whole grid at 12.7 mm a cell.
                      TilingCase{"WholeGridA4", 101 * 12.7, 101 * 12.7, kA4, 5, 7},
                      TilingCase{"WholeGridA4Landscape", 101 * 12.7, 101 * 12.7, landscape(kA4), 8, 5},
                      TilingCase{"WholeGridLetter", 101 * 12.7, 101 * 12.7, kLetter, 6, 7},
                      // 101 columns at 5 mm: 505 mm wide.
                      TilingCase{"HundredAndOneColumnsAtFiveMm", 505, 30, kA4, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tiling, NeighboursShareFiveMillimetresAndTheLastPageEndsWithThePicture) {
    const PageTiling tiling = tilePages(505, 300, kA4);
    ASSERT_EQ(tiling.columns, 3);
    ASSERT_EQ(tiling.rows, 2);
    for (const PrintedPage& page : tiling.pages) {
        EXPECT_DOUBLE_EQ(page.sourceX, page.column * 185.0);
        EXPECT_DOUBLE_EQ(page.sourceY, page.row * 260.0);
        EXPECT_DOUBLE_EQ(page.paperX, 10);
        EXPECT_DOUBLE_EQ(page.paperY, 10);
        EXPECT_LE(page.paperY + page.height, tiling.footerY);
    }
    const PrintedPage& last = tiling.pages.back();
    EXPECT_DOUBLE_EQ(last.sourceX + last.width, 505);
    EXPECT_DOUBLE_EQ(last.sourceY + last.height, 300);
    // Page (1, 1) overlaps its left and right neighbours and the one above.
    const PrintedPage& middle = tiling.pages[4];
    EXPECT_EQ(middle.markXs, (std::vector<double>{10, 15, 195, 200}));
    EXPECT_EQ(middle.markYs, (std::vector<double>{10, 15}));
    EXPECT_TRUE(tiling.pages[0].markYs == (std::vector<double>{270, 275}));
}

TEST(Tiling, PagesAreLabelledRowByRowAndOnlyTheFirstHasTheRuler) {
    const PageTiling tiling = tilePages(400, 300, kA4);
    ASSERT_EQ(tiling.pages.size(), 6u);
    EXPECT_EQ(tiling.pages[0].label, "row 1, column 1 of 2 \xC3\x97 3");
    EXPECT_EQ(tiling.pages[1].label, "row 1, column 2 of 2 \xC3\x97 3");
    EXPECT_EQ(tiling.pages[5].label, "row 2, column 3 of 2 \xC3\x97 3");
    for (const PrintedPage& page : tiling.pages) EXPECT_EQ(page.ruler, &page == &tiling.pages[0]);
    // The ruler fits in the footer, right of the label, inside the margin.
    EXPECT_DOUBLE_EQ(tiling.rulerX + kRulerMm, 200);
    EXPECT_DOUBLE_EQ(tiling.footerY + kFooterMm, 287);
}

TEST(Tiling, RefusesWhatCannotBePrinted) {
    EXPECT_EQ(tilePages(4848, 4848, kA4).error, "the picture would take 513 pages, more than 500");
    EXPECT_TRUE(tilePages(4848, 4848, kA4).pages.empty());
    // More rows than an int holds, and more pages than a double does.
    EXPECT_EQ(tilePages(50, 1e300, kA4).error, "the picture would take far more than 500 pages");
    EXPECT_EQ(tilePages(1e300, 1e300, kA4).error, "the picture would take far more than 500 pages");
    EXPECT_EQ(tilePages(50, 50, PaperSize{100, 150}).error,
              "the paper is too small for the margins and the 100 mm ruler");
    EXPECT_EQ(tilePages(0, 50, kA4).error, "the picture has no size");
    EXPECT_EQ(tilePages(NAN, 50, kA4).error, "the picture has no size");
}

TEST(Tiling, SparCircumferenceGivesTheCellSize) {
    EXPECT_DOUBLE_EQ(cellMmForSpar(120, 12), 10);
    EXPECT_DOUBLE_EQ(cellMmForSpar(100, 0), 0);
    EXPECT_DOUBLE_EQ(cellMmForSpar(-5, 3), 0);
}

}  // namespace
