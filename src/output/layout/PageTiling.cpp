#include "output/layout/PageTiling.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zindle {
namespace {

// How many windows of `window`, each overlapping the next by the overlap,
// cover `length`; a double, since a huge length needs more than an int.
double spans(double length, double window) {
    if (length <= window) return 1;
    // A hair of tolerance keeps rounding in the millimetres from adding a
    // page that would show nothing.
    return std::ceil((length - kPageOverlapMm) / (window - kPageOverlapMm) - 1e-9);
}

}  // namespace

double cellMmForSpar(double circumferenceMm, int columns) {
    if (!(circumferenceMm > 0) || columns <= 0) return 0;
    return circumferenceMm / columns;
}

PageTiling tilePages(double pictureWidthMm, double pictureHeightMm, PaperSize paper) {
    PageTiling tiling;
    tiling.contentX = kPageMarginMm;
    tiling.contentY = kPageMarginMm;
    tiling.contentWidth = paper.width - 2 * kPageMarginMm;
    tiling.contentHeight = paper.height - 2 * kPageMarginMm - kFooterMm;
    tiling.footerY = paper.height - kPageMarginMm - kFooterMm;
    tiling.rulerX = paper.width - kPageMarginMm - kRulerMm;
    if (tiling.contentWidth < kRulerMm + 2 * kPageOverlapMm || tiling.contentHeight < 4 * kPageOverlapMm) {
        tiling.error = "the paper is too small for the margins and the 100 mm ruler";
        return tiling;
    }
    if (!(pictureWidthMm > 0) || !(pictureHeightMm > 0) || !std::isfinite(pictureWidthMm) ||
        !std::isfinite(pictureHeightMm)) {
        tiling.error = "the picture has no size";
        return tiling;
    }
    const double columns = spans(pictureWidthMm, tiling.contentWidth);
    const double rows = spans(pictureHeightMm, tiling.contentHeight);
    const double pages = columns * rows;
    if (pages > kMaxPages) {
        // A count past a long long's range (or infinite) has no integer.
        tiling.error = pages < 1e18 ? "the picture would take " + std::to_string(static_cast<long long>(pages)) +
                                          " pages, more than " + std::to_string(kMaxPages)
                                    : "the picture would take far more than " + std::to_string(kMaxPages) + " pages";
        return tiling;
    }
    tiling.columns = static_cast<int>(columns);
    tiling.rows = static_cast<int>(rows);
    const double stepX = tiling.contentWidth - kPageOverlapMm;
    const double stepY = tiling.contentHeight - kPageOverlapMm;
    const std::string of = " of " + std::to_string(tiling.rows) + " \xC3\x97 " + std::to_string(tiling.columns);
    for (int row = 0; row < tiling.rows; ++row)
        for (int column = 0; column < tiling.columns; ++column) {
            PrintedPage page;
            page.row = row;
            page.column = column;
            page.sourceX = column * stepX;
            page.sourceY = row * stepY;
            page.width = std::min(tiling.contentWidth, pictureWidthMm - page.sourceX);
            page.height = std::min(tiling.contentHeight, pictureHeightMm - page.sourceY);
            page.paperX = tiling.contentX;
            page.paperY = tiling.contentY;
            const double right = tiling.contentX + tiling.contentWidth;
            const double bottom = tiling.contentY + tiling.contentHeight;
            if (column > 0) page.markXs.insert(page.markXs.end(), {tiling.contentX, tiling.contentX + kPageOverlapMm});
            if (column + 1 < tiling.columns) page.markXs.insert(page.markXs.end(), {right - kPageOverlapMm, right});
            if (row > 0) page.markYs.insert(page.markYs.end(), {tiling.contentY, tiling.contentY + kPageOverlapMm});
            if (row + 1 < tiling.rows) page.markYs.insert(page.markYs.end(), {bottom - kPageOverlapMm, bottom});
            page.ruler = row == 0 && column == 0;
            page.label = "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + of;
            tiling.pages.push_back(std::move(page));
        }
    return tiling;
}

}  // namespace zindle
