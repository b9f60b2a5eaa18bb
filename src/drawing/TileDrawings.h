#pragma once

#include "diagram/CellArray.h"
#include "drawing/Canvas.h"

namespace zindle {

// The picture of tile `code` of cord `cord` in cell (column, row), drawn at
// the cell's origin (48 column, 48 row). Codes outside 1..18 draw nothing.
// Expects the pen at width 2 and leaves it there. Crossings read `cells`
// to colour their under-strand by the cord the adjacency search finds.
void drawonecell(Canvas& canvas, const CellArray& cells, int column, int row, int code, int cord);

// One routine per tile, named by the palette image it stands behind.
void drawcella(Canvas& canvas, int column, int row, int cord);  // 1 left end
void drawcellb(Canvas& canvas, int column, int row, int cord);  // 2 top end
void drawcellc(Canvas& canvas, int column, int row, int cord);  // 4 bottom end
void drawcelld(Canvas& canvas, int column, int row, int cord);  // 3 right end
void drawcelle(Canvas& canvas, int column, int row, int cord);  // 5 horizontal straight
void drawcellf(Canvas& canvas, int column, int row, int cord);  // 6 vertical straight
void drawcellg(Canvas& canvas, const CellArray& cells, int column, int row, int cord);  // 7
void drawcellh(Canvas& canvas, const CellArray& cells, int column, int row, int cord);  // 8
void drawcelli(Canvas& canvas, int column, int row, int cord);  // 9 right-bottom bend
void drawcellj(Canvas& canvas, int column, int row, int cord);  // 10 left-bottom bend
void drawcellk(Canvas& canvas, int column, int row, int cord);  // 11 top-right bend
void drawcelll(Canvas& canvas, int column, int row, int cord);  // 12 left-top bend
void drawcellm(Canvas& canvas, int column, int row, int cord);  // 13 left arrow
void drawcelln(Canvas& canvas, int column, int row, int cord);  // 14 up arrow
void drawcello(Canvas& canvas, int column, int row, int cord);  // 15 down arrow
void drawcellp(Canvas& canvas, int column, int row, int cord);  // 16 right arrow
void drawcellq(Canvas& canvas, int column, int row, int cord);  // 17 horizontal dashes
void drawcellr(Canvas& canvas, int column, int row, int cord);  // 18 vertical dashes

}  // namespace zindle
