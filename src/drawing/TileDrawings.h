#pragma once

#include "diagram/CellArray.h"
#include "drawing/Canvas.h"

namespace zindle {

// How much of a tile's detail a picture can show. Shrunk below half size,
// the gaps on each side of a crossing's over strand close up and over and
// under look alike; there the under strand stops short, the gaps widen,
// and the small marks beside them go.
enum class TileDetail { Full, Shrunk };
// Zooms, in per cent, below this are drawn with TileDetail::Shrunk.
inline constexpr int kShrunkZoomBelow = 50;
constexpr TileDetail tileDetailAt(int percent) { return percent < kShrunkZoomBelow ? TileDetail::Shrunk : TileDetail::Full; }

// The picture of tile `code` of cord `cord` in cell (column, row), drawn at
// the cell's origin (48 column, 48 row). Codes outside 1..18 draw nothing.
// Expects the pen at width 2 and leaves it there. Crossings read `cells`
// to colour their under-strand by the cord the adjacency search finds.
void drawTile(Canvas& canvas, const CellArray& cells, int column, int row, int code, int cord,
              TileDetail detail = TileDetail::Full);

// One routine per tile, named by the palette image it stands behind.
void drawLeftEnd(Canvas& canvas, int column, int row, int cord);  // 1 left end
void drawTopEnd(Canvas& canvas, int column, int row, int cord);  // 2 top end
void drawBottomEnd(Canvas& canvas, int column, int row, int cord);  // 4 bottom end
void drawRightEnd(Canvas& canvas, int column, int row, int cord);  // 3 right end
void drawHorizontalStraight(Canvas& canvas, int column, int row, int cord);  // 5 horizontal straight
void drawVerticalStraight(Canvas& canvas, int column, int row, int cord);  // 6 vertical straight
void drawHorizontalOver(Canvas& canvas, const CellArray& cells, int column, int row, int cord,
                        TileDetail detail = TileDetail::Full);  // 7
void drawVerticalOver(Canvas& canvas, const CellArray& cells, int column, int row, int cord,
                      TileDetail detail = TileDetail::Full);  // 8
void drawRightBottomBend(Canvas& canvas, int column, int row, int cord);  // 9 right-bottom bend
void drawLeftBottomBend(Canvas& canvas, int column, int row, int cord);  // 10 left-bottom bend
void drawTopRightBend(Canvas& canvas, int column, int row, int cord);  // 11 top-right bend
void drawLeftTopBend(Canvas& canvas, int column, int row, int cord);  // 12 left-top bend
void drawLeftArrow(Canvas& canvas, int column, int row, int cord);  // 13 left arrow
void drawUpArrow(Canvas& canvas, int column, int row, int cord);  // 14 up arrow
void drawDownArrow(Canvas& canvas, int column, int row, int cord);  // 15 down arrow
void drawRightArrow(Canvas& canvas, int column, int row, int cord);  // 16 right arrow
void drawHorizontalDashes(Canvas& canvas, int column, int row, int cord);  // 17 horizontal dashes
void drawVerticalDashes(Canvas& canvas, int column, int row, int cord);  // 18 vertical dashes

}  // namespace zindle
