#pragma once

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "drawing/Canvas.h"

namespace zindle {

// The drawing area at the main window's opening size, the "visible area"
// where there is no window.
inline constexpr int kDesignAreaWidth = 927;
inline constexpr int kDesignAreaHeight = 603;

// A rectangle of drawing-area pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What goes into an exported or printed picture besides the tiles.
struct PictureOptions {
    bool wholeArea = false;  // the visible area rather than the crop
    bool grid = true;
    bool spar = true;
};

// The drawing area's opening view: 100 %, unscrolled.
inline constexpr PixelRect kDesignArea{0, 0, kDesignAreaWidth, kDesignAreaHeight};

// The cells in use (codes 1..18) plus one cell all round, clamped to the
// grid; `visible`, the diagram pixels in view, when there are none or when
// `wholeArea` is asked.
PixelRect pictureArea(const CellArray& cells, bool wholeArea, PixelRect visible = kDesignArea);

struct PictureInput {
    const CellArray& cells;
    SparPositions spar;
    PictureOptions options;
    PixelRect area;  // from pictureArea
};

// Background, spar bands and grid as the drawing area paints them, as if
// the area ended at `input.area`'s far edges; drawing-area coordinates.
// Leaves the pen at width 2, ready for the tiles.
void paintBackdrop(Canvas& canvas, const PictureInput& input);

// The tiles whose strokes can reach `window`, in the paint order: the rest
// would be clipped away whole.
void paintTiles(Canvas& canvas, const CellArray& cells, PixelRect window);

}  // namespace zindle
