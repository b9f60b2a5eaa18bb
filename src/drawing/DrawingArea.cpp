/*
 * Paints the knot diagram in layers, each over the one before: white ground, spar bands, grid,
 * then tiles. paintdiagram fixes that order. The canvas keeps its pen between calls, so each
 * function sets what it needs, and drawgrid leaves the current cord's colour and width 2 behind.
 */
#include "drawing/DrawingArea.h"

#include "diagram/Tiles.h"
#include "drawing/TileDrawings.h"

namespace zindle {

void clearform(Canvas& canvas, int clientwidth, int clientheight) {
    canvas.setbrushcolour(kWhite);
    canvas.FillRect(0, 0, clientwidth, clientheight);
}

void drawspar(Canvas& canvas, SparPositions spar, int width, int height) {
    // Each 4-pixel line is centred 2 pixels into its strip of the cell, so
    // the twelve together fill the band's row or column exactly.
    canvas.setpenwidth(4);
    // The last line is centred at 46 and covers 44 to 48, so an exact fill needs a cell size of
    // 48.
    for (int i = 0; i < 12; ++i) {
        int y = kCellSize * sparrow(spar.updown1) + 2 + 4 * i;
        canvas.setpencolour(sparshade[i]);
        canvas.MoveTo(0, y);
        canvas.LineTo(width, y);
    }
    canvas.setpenwidth(4);
    // Drawn second, the column band covers the row band where they cross.
    for (int i = 0; i < 12; ++i) {
        int x = kCellSize * sparcolumn(spar.updown2) + 2 + 4 * i;
        canvas.setpencolour(sparshade[i]);
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, height);
    }
}

void drawgrid(Canvas& canvas, int width, int height, int currentcord) {
    canvas.setpencolour(kGridColour);
    canvas.setpenwidth(1);
    // Both ends are included: a height of two cells gives three lines.
    for (int i = 0; i <= height / kCellSize; ++i) {
        canvas.MoveTo(0, kCellSize * i);
        canvas.LineTo(width, kCellSize * i);
    }
    // No line at x = 0, though there is one at y = 0.
    for (int i = 1; i <= width / kCellSize; ++i) {
        canvas.MoveTo(kCellSize * i, 0);
        canvas.LineTo(kCellSize * i, height);
    }
    // A cord out of range takes the first cord's colour instead of indexing past the table.
    canvas.setpencolour(currentcord >= 0 && currentcord < kCords ? cordcolour[currentcord] : cordcolour[0]);
    canvas.setpenwidth(2);
}

void drawcells(Canvas& canvas, const CellArray& cells) {
    // Cords form the outer loop, so a higher cord's tiles are painted after all those of lower
    // cords.
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                int code = cells.at(column, row, cord);
                if (code > 0) drawonecell(canvas, cells, column, row, code, cord);
            }
}

void paintdiagram(Canvas& canvas, const PaintInput& input) {
    // A client size that is zero or negative falls back to the diagram's own size, separately for
    // width and height.
    clearform(canvas, input.clientwidth > 0 ? input.clientwidth : input.width,
              input.clientheight > 0 ? input.clientheight : input.height);
    drawspar(canvas, input.spar, input.width, input.height);
    drawgrid(canvas, input.width, input.height, input.currentcord);
    drawcells(canvas, input.cells);
}

}  // namespace zindle
