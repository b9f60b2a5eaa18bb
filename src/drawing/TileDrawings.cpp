#include "drawing/TileDrawings.h"

#include "diagram/Adjacency.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

// Points relative to one cell's origin.
struct Pen {
    Canvas& canvas;
    int x0;
    int y0;

    Pen(Canvas& c, int column, int row) : canvas(c), x0(kCellSize * column), y0(kCellSize * row) {}

    void colour(Colour c) { canvas.setPenColour(c); }
    void width(int w) { canvas.setPenWidth(w); }
    void line(int a, int b, int c, int d) {
        canvas.moveTo(x0 + a, y0 + b);
        canvas.lineTo(x0 + c, y0 + d);
    }
    void path(const int (&p)[5][2]) {
        canvas.moveTo(x0 + p[0][0], y0 + p[0][1]);
        for (int i = 1; i < 5; ++i) canvas.lineTo(x0 + p[i][0], y0 + p[i][1]);
    }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        canvas.arc(x0 + x1, y0 + y1, x0 + x2, y0 + y2, x0 + x3, y0 + y3, x0 + x4, y0 + y4);
    }
};

Colour colourOf(int cord) {
    return cord >= 0 && cord < kCords ? kCordColours[cord] : kCordColours[0];
}

void endRing(Pen& p) { p.arc(18, 18, 30, 30, 18, 24, 18, 24); }

// The six dash spans along the centre line, 8 pixels apart.
constexpr int kDashes[6][2] = {{1, 3}, {9, 11}, {17, 20}, {25, 28}, {33, 36}, {41, 43}};

}  // namespace

void drawLeftEnd(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(0, 24, 18, 24);
    endRing(p);
}

void drawTopEnd(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(24, 0, 24, 18);
    endRing(p);
}

void drawBottomEnd(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(24, 48, 24, 30);
    endRing(p);
}

void drawRightEnd(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(48, 24, 30, 24);
    endRing(p);
}

void drawHorizontalStraight(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    // The broad backing hides band and grid between the two lines.
    p.colour(kSparShades[5]);
    p.width(14);
    p.line(0, 24, 48, 24);
    p.width(2);
    p.colour(colourOf(cord));
    p.line(0, 16, 48, 16);
    p.line(0, 32, 48, 32);
}

void drawVerticalStraight(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(16, 0, 16, 48);
    p.line(32, 0, 32, 48);
}

// Where a shrunk crossing's under strand stops, from the cell's edge: 11
// pixels short of the over strand, 3 on the screen at a quarter size.
constexpr int kShrunkUnderReach = 5;

void drawHorizontalOver(Canvas& canvas, const CellArray& cells, int column, int row, int cord, TileDetail detail) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(0, 16, 48, 16);
    p.line(0, 32, 48, 32);
    p.colour(colourOf(underCordOfHorizontalOver(cells, column, row, cord)));
    if (detail == TileDetail::Shrunk) {
        constexpr int r = kShrunkUnderReach;
        p.line(16, 0, 16, r);
        p.line(32, 0, 32, r);
        p.line(16, 48 - r, 16, 48);
        p.line(32, 48 - r, 32, 48);
        return;
    }
    p.line(16, 0, 16, 13);
    p.line(32, 0, 32, 13);
    p.line(16, 34, 16, 48);
    p.line(32, 34, 32, 48);
    p.width(1);
    p.line(28, 10, 28, 13);
    p.line(25, 34, 25, 38);
    p.line(28, 34, 28, 45);
    p.width(2);
}

void drawVerticalOver(Canvas& canvas, const CellArray& cells, int column, int row, int cord, TileDetail detail) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(16, 0, 16, 48);
    p.line(32, 0, 32, 48);
    p.colour(colourOf(underCordOfVerticalOver(cells, column, row, cord)));
    if (detail == TileDetail::Shrunk) {
        constexpr int r = kShrunkUnderReach;
        p.line(0, 16, r, 16);
        p.line(0, 32, r, 32);
        p.line(48 - r, 16, 48, 16);
        p.line(48 - r, 32, 48, 32);
        return;
    }
    p.line(0, 16, 13, 16);
    p.line(35, 16, 48, 16);
    p.line(0, 32, 13, 32);
    p.line(35, 32, 48, 32);
    p.width(1);
    p.line(10, 28, 13, 28);
    p.line(35, 25, 38, 25);
    p.line(35, 28, 45, 28);
    p.width(2);
}

void drawRightBottomBend(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.arc(15, 15, 80, 80, 48, 15, 15, 48);
    p.arc(31, 31, 64, 64, 48, 31, 31, 48);
}

void drawLeftBottomBend(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.arc(-32, 15, 33, 80, 33, 48, 0, 15);
    p.arc(-17, 31, 17, 64, 17, 48, 0, 31);
}

void drawTopRightBend(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.arc(15, -32, 80, 33, 15, 0, 48, 33);
    p.arc(31, -15, 64, 17, 31, 0, 48, 17);
}

void drawLeftTopBend(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.arc(-16, -16, 17, 17, 0, 17, 17, 0);
    p.arc(-32, -32, 33, 33, 0, 33, 33, 0);
}

void drawLeftArrow(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(0, 24, 48, 24);
    p.path({{32, 16}, {16, 21}, {0, 24}, {16, 27}, {32, 32}});
}

void drawUpArrow(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(24, 0, 24, 48);
    p.path({{32, 32}, {26, 16}, {24, 0}, {21, 16}, {16, 32}});
}

void drawDownArrow(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(24, 0, 24, 48);
    p.path({{16, 16}, {21, 32}, {24, 48}, {26, 32}, {32, 16}});
}

void drawRightArrow(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.line(0, 24, 48, 24);
    p.path({{16, 16}, {32, 21}, {48, 24}, {32, 26}, {16, 32}});
}

void drawHorizontalDashes(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.width(3);
    for (const auto& d : kDashes) p.line(d[0], 24, d[1], 24);
    p.width(2);
}

void drawVerticalDashes(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourOf(cord));
    p.width(3);
    for (const auto& d : kDashes) p.line(24, d[0], 24, d[1]);
    p.width(2);
}

void drawTile(Canvas& canvas, const CellArray& cells, int column, int row, int code, int cord, TileDetail detail) {
    switch (code) {
    case kLeftEnd: drawLeftEnd(canvas, column, row, cord); break;
    case kTopEnd: drawTopEnd(canvas, column, row, cord); break;
    case kRightEnd: drawRightEnd(canvas, column, row, cord); break;
    case kBottomEnd: drawBottomEnd(canvas, column, row, cord); break;
    case kHorizontal: drawHorizontalStraight(canvas, column, row, cord); break;
    case kVertical: drawVerticalStraight(canvas, column, row, cord); break;
    case kHorizontalOver: drawHorizontalOver(canvas, cells, column, row, cord, detail); break;
    case kVerticalOver: drawVerticalOver(canvas, cells, column, row, cord, detail); break;
    case kRightBottomBend: drawRightBottomBend(canvas, column, row, cord); break;
    case kLeftBottomBend: drawLeftBottomBend(canvas, column, row, cord); break;
    case kTopRightBend: drawTopRightBend(canvas, column, row, cord); break;
    case kLeftTopBend: drawLeftTopBend(canvas, column, row, cord); break;
    case kLeftArrow: drawLeftArrow(canvas, column, row, cord); break;
    case kUpArrow: drawUpArrow(canvas, column, row, cord); break;
    case kDownArrow: drawDownArrow(canvas, column, row, cord); break;
    case kRightArrow: drawRightArrow(canvas, column, row, cord); break;
    case kHorizontalDashes: drawHorizontalDashes(canvas, column, row, cord); break;
    case kVerticalDashes: drawVerticalDashes(canvas, column, row, cord); break;
    default: break;  // empty, or a typed code with no picture
    }
}

}  // namespace zindle
