#pragma once

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "drawing/Canvas.h"
#include "drawing/TileDrawings.h"

namespace zindle {

// The drawing area's paint order, from the current state only:
// clearBackground, drawSpar, drawGrid, then the cells cord by cord.

// Whitens the client rectangle (the canvas clips it to the area).
void clearBackground(Canvas& canvas, int clientWidth, int clientHeight);
// The horizontal band in row 11 - rowPosition, then the vertical band in
// column columnPosition - 1, twelve 4-pixel shaded lines each, across the area.
void drawSpar(Canvas& canvas, SparPositions spar, int width, int height);
// Silver 1-pixel grid; leaves the pen at width 2 in the current cord's colour.
void drawGrid(Canvas& canvas, int width, int height, int currentCord);
// Every cell with a code above 0: cord 0 first, row by row, each row left
// to right. The cells' pass; the window builds the notations from the same cells.
void drawCells(Canvas& canvas, const CellArray& cells, TileDetail detail = TileDetail::Full);

struct PaintInput {
    const CellArray& cells;
    SparPositions spar;
    int currentCord = 0;
    int width = 0;   // drawing area
    int height = 0;
    int clientWidth = 0;  // the window's client area; 0: the drawing area's
    int clientHeight = 0;
    TileDetail detail = TileDetail::Full;  // Shrunk for a picture shown small
};

// A full rendering: the four steps above in order.
void paintDiagram(Canvas& canvas, const PaintInput& input);

}  // namespace zindle
