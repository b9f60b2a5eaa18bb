#include "drawing/ViewGeometry.h"

#include <algorithm>

#include "diagram/Tiles.h"

namespace zindle {

int zoomInStep(int percent) {
    for (int step : kZoomSteps)
        if (step > percent) return step;
    return kZoomSteps.back();
}

int zoomOutStep(int percent) {
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
        if (*step < percent) return *step;
    return kZoomSteps.front();
}

namespace {

// Rounds towards minus infinity, where / rounds towards zero.
int floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

int diagramPixel(int view, int scroll, int percent) {
    return floorDiv((static_cast<long long>(view) + scroll) * 100, percent);
}

int diagramReach(int length, int scroll, int percent) {
    return -floorDiv(-(static_cast<long long>(length) + scroll) * 100, percent);
}

// Rounding down keeps the point in its cell: the cell's first pixel at the
// new zoom is a whole number no greater than the exact point.
int scrollKeeping(int anchor, int scroll, int from, int to) {
    return floorDiv((static_cast<long long>(anchor) + scroll) * to, from) - anchor;
}

ViewLayout layoutView(int width, int height, int barExtent, int percent) {
    const int side = gridSideAt(percent);
    ViewLayout layout;
    layout.horizontalBar = side > width;
    layout.verticalBar = side > height;
    // One bar's room can make the other needed.
    if (layout.horizontalBar && !layout.verticalBar) layout.verticalBar = side > height - barExtent;
    if (layout.verticalBar && !layout.horizontalBar) layout.horizontalBar = side > width - barExtent;
    layout.viewWidth = std::max(0, width - (layout.verticalBar ? barExtent : 0));
    layout.viewHeight = std::max(0, height - (layout.horizontalBar ? barExtent : 0));
    layout.maxScrollX = std::max(0, side - layout.viewWidth);
    layout.maxScrollY = std::max(0, side - layout.viewHeight);
    return layout;
}

ViewPlace fitCells(const CellRect& box, int width, int height, int barExtent) {
    const int columns = box.columns;
    const int rows = box.rows;
    int percent = kZoomSteps.front();
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
        const ViewLayout layout = layoutView(width, height, barExtent, *step);
        if (atZoom(kCellSize * columns, *step) <= layout.viewWidth &&
            atZoom(kCellSize * rows, *step) <= layout.viewHeight) {
            percent = *step;
            break;
        }
    }
    const ViewLayout layout = layoutView(width, height, barExtent, percent);
    // The box's middle, doubled to stay in whole pixels.
    const int middleX = atZoom(kCellSize * (box.column + box.right() + 1), percent);
    const int middleY = atZoom(kCellSize * (box.row + box.bottom() + 1), percent);
    return {percent, std::clamp((middleX - layout.viewWidth) / 2, 0, layout.maxScrollX),
            std::clamp((middleY - layout.viewHeight) / 2, 0, layout.maxScrollY)};
}

int cornerZoom(const CellRect& box, int width, int height, int barExtent) {
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
        if (*step > kActualSize) continue;
        const ViewLayout layout = layoutView(width, height, barExtent, *step);
        if (atZoom(kCellSize * (box.right() + 1), *step) <= layout.viewWidth &&
            atZoom(kCellSize * (box.bottom() + 1), *step) <= layout.viewHeight)
            return *step;
    }
    return kZoomSteps.front();
}

}  // namespace zindle
