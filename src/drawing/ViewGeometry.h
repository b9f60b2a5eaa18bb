#pragma once

#include <array>
#include <optional>

#include "diagram/CellArray.h"
#include "diagram/UsedCells.h"

namespace zindle {

// The drawing area's zoom and scrolling, in whole pixels. A view pixel is
// one of the area on screen; a diagram pixel is one of the grid at 100 %,
// counted from the corner of cell (0, 0).

// The zoom steps, in per cent. At each of them a cell (48 pixels) and a
// tile's reach past its cell (8 pixels) come to whole view pixels, so cell
// edges fall on pixel edges and tile pictures can be copied.
inline constexpr std::array<int, 8> kZoomSteps{25, 50, 75, 100, 150, 200, 300, 400};
inline constexpr int kActualSize = 100;

// The next step above or below `percent`; the last step stays where it is.
int zoomInStep(int percent);
int zoomOutStep(int percent);

// `length` diagram pixels in view pixels at `percent`, rounded down; exact
// for whole cells at every step.
constexpr int atZoom(int length, int percent) { return length * percent / 100; }
// The side of the 101 x 101 cells.
constexpr int gridSideAt(int percent) { return atZoom(kColumns * kCellSize, percent); }

// The diagram pixel under view pixel `view` of a view scrolled by `scroll`
// view pixels, rounded down, so that it lies in the cell drawn under it.
int diagramPixel(int view, int scroll, int percent);
// Past the last diagram pixel that view pixels [0, `length`) show in part
// or whole: the first pixel of what they do not reach.
int diagramReach(int length, int scroll, int percent);

// The scroll that keeps the cell under view pixel `anchor` there when the
// zoom goes from `from` to `to`; not yet held within the scroll range.
int scrollKeeping(int anchor, int scroll, int from, int to);

// How an area of width x height shows the grid at `percent`: a scroll bar,
// `barExtent` thick, along the bottom when the grid is wider than the room
// left for it and along the right when it is taller, each taking its room
// from the view.
struct ViewLayout {
    int viewWidth = 0;
    int viewHeight = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
    int maxScrollX = 0;
    int maxScrollY = 0;
};
ViewLayout layoutView(int width, int height, int barExtent, int percent);


struct ViewPlace {
    int percent = kActualSize;
    int scrollX = 0;
    int scrollY = 0;
    friend bool operator==(const ViewPlace&, const ViewPlace&) = default;
};
// The largest step at which `box` fits in the view of an area of width x
// height, the smallest when none does, scrolled to centre the box as far
// as the scroll range allows.
ViewPlace fitCells(const CellRect& box, int width, int height, int barExtent);
// The largest step of at most 100 % at which the view, scrolled to the
// grid's top-left corner, shows the whole of `box`; the smallest when
// none does. A new template is shown so, beside the corner it is laid from.
int cornerZoom(const CellRect& box, int width, int height, int barExtent);

}  // namespace zindle
