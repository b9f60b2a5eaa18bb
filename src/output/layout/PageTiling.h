#pragma once

#include <string>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// Printing to scale: the picture at a given size of cell, cut into pages
// that overlap so they can be trimmed and taped together, each labelled
// with its place, page 1 carrying a ruler for checking the printer's scale.
// All lengths in millimetres, page positions from the paper's top-left.

inline constexpr double kPageMarginMm = 10;
inline constexpr double kPageOverlapMm = 5;
// The band at the foot of each page's printable area for the label and,
// on page 1, the ruler; the picture stays above it.
inline constexpr double kFooterMm = 12;
inline constexpr double kRulerMm = 100;
inline constexpr int kMaxPages = 500;

struct PaperSize {
    double width = 210;  // as it lies, orientation applied
    double height = 297;
};
inline constexpr PaperSize kA4{210, 297};
inline constexpr PaperSize kLetter{215.9, 279.4};
inline constexpr PaperSize landscape(PaperSize paper) { return {paper.height, paper.width}; }

// The cell size that makes `columns` columns wrap once round a spar of
// circumference `circumferenceMm`; 0 when either is not positive.
double cellMmForSpar(double circumferenceMm, int columns);

struct PrintedPage {
    int row = 0;  // from 0
    int column = 0;
    // The part of the picture on this page, in picture millimetres from
    // its top-left, and where that part's top-left lies on the paper.
    double sourceX = 0, sourceY = 0, width = 0, height = 0;
    double paperX = 0, paperY = 0;
    // Paper positions of the overlaps' edges, where alignment marks go:
    // vertical marks at the xs (in the top margin and above the footer),
    // horizontal marks at the ys (in the side margins).
    std::vector<double> markXs, markYs;
    bool ruler = false;  // page 1 only
    std::string label;   // "row 1, column 2 of 2 × 3": rows × columns, UTF-8
};

struct PageTiling {
    int rows = 0;
    int columns = 0;
    // The picture's printable window on every page and the footer band.
    double contentX = 0, contentY = 0, contentWidth = 0, contentHeight = 0;
    double footerY = 0;
    double rulerX = 0;  // the ruler's left end, on the footer's baseline
    std::vector<PrintedPage> pages;  // row by row, each row left to right
    std::string error;  // why there are no pages, empty when there are
};

// A picture of `pictureWidthMm` × `pictureHeightMm` tiled over pages of
// `paper`: as few as hold it, with `kPageOverlapMm` shared between
// neighbours. Refused (no pages, `error` set) when the paper has no room
// for the picture and the ruler, or the tiling would need more than
// kMaxPages.
PageTiling tilePages(double pictureWidthMm, double pictureHeightMm, PaperSize paper);

}  // namespace zindle
