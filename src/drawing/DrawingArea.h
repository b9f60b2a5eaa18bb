#pragma once

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "drawing/Canvas.h"

namespace zindle {

// The drawing area's paint order, from the current state only:
// clearform, drawspar, drawgrid, then the cells cord by cord.

// Whitens the client rectangle (the canvas clips it to the area).
void clearform(Canvas& canvas, int clientwidth, int clientheight);
// The horizontal band in row 11 - updown1, then the vertical band in
// column updown2 - 1, twelve 4-pixel shaded lines each, across the area.
void drawspar(Canvas& canvas, SparPositions spar, int width, int height);
// Silver 1-pixel grid; leaves the pen at width 2 in the current cord's colour.
void drawgrid(Canvas& canvas, int width, int height, int currentcord);
// Every cell with a code above 0: cord 0 first, row by row, each row left
// to right. The drawing half of drawarray; the notation half is the
// window's.
void drawcells(Canvas& canvas, const CellArray& cells);

struct PaintInput {
    const CellArray& cells;
    SparPositions spar;
    int currentcord = 0;
    int width = 0;   // drawing area
    int height = 0;
    int clientwidth = 0;  // the window's client area; 0: the drawing area's
    int clientheight = 0;
};

// A full rendering: the four steps above in order.
void paintdiagram(Canvas& canvas, const PaintInput& input);

}  // namespace zindle
