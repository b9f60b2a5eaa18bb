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

    void colour(Colour c) { canvas.setpencolour(c); }
    void width(int w) { canvas.setpenwidth(w); }
    void line(int a, int b, int c, int d) {
        canvas.MoveTo(x0 + a, y0 + b);
        canvas.LineTo(x0 + c, y0 + d);
    }
    void path(const int (&p)[5][2]) {
        canvas.MoveTo(x0 + p[0][0], y0 + p[0][1]);
        for (int i = 1; i < 5; ++i) canvas.LineTo(x0 + p[i][0], y0 + p[i][1]);
    }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        canvas.Arc(x0 + x1, y0 + y1, x0 + x2, y0 + y2, x0 + x3, y0 + y3, x0 + x4, y0 + y4);
    }
};

Colour colourof(int cord) {
    return cord >= 0 && cord < kCords ? cordcolour[cord] : cordcolour[0];
}

void endring(Pen& p) { p.arc(18, 18, 30, 30, 18, 24, 18, 24); }

// The six dash spans along the centre line, 8 pixels apart.
constexpr int kDashes[6][2] = {{1, 3}, {9, 11}, {17, 20}, {25, 28}, {33, 36}, {41, 43}};

}  // namespace

void drawcella(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(0, 24, 18, 24);
    endring(p);
}

void drawcellb(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(24, 0, 24, 18);
    endring(p);
}

void drawcellc(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(24, 48, 24, 30);
    endring(p);
}

void drawcelld(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(48, 24, 30, 24);
    endring(p);
}

void drawcelle(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    // The broad backing hides band and grid between the two lines.
    p.colour(sparshade[5]);
    p.width(14);
    p.line(0, 24, 48, 24);
    p.width(2);
    p.colour(colourof(cord));
    p.line(0, 16, 48, 16);
    p.line(0, 32, 48, 32);
}

void drawcellf(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(16, 0, 16, 48);
    p.line(32, 0, 32, 48);
}

void drawcellg(Canvas& canvas, const CellArray& cells, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(0, 16, 48, 16);
    p.line(0, 32, 48, 32);
    p.colour(colourof(isajacentg(cells, column, row, cord)));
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

void drawcellh(Canvas& canvas, const CellArray& cells, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(16, 0, 16, 48);
    p.line(32, 0, 32, 48);
    p.colour(colourof(isajacenth(cells, column, row, cord)));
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

void drawcelli(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.arc(15, 15, 80, 80, 48, 15, 15, 48);
    p.arc(31, 31, 64, 64, 48, 31, 31, 48);
}

void drawcellj(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.arc(-32, 15, 33, 80, 33, 48, 0, 15);
    p.arc(-17, 31, 17, 64, 17, 48, 0, 31);
}

void drawcellk(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.arc(15, -32, 80, 33, 15, 0, 48, 33);
    p.arc(31, -15, 64, 17, 31, 0, 48, 17);
}

void drawcelll(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.arc(-16, -16, 17, 17, 0, 17, 17, 0);
    p.arc(-32, -32, 33, 33, 0, 33, 33, 0);
}

void drawcellm(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(0, 24, 48, 24);
    p.path({{32, 16}, {16, 21}, {0, 24}, {16, 27}, {32, 32}});
}

void drawcelln(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(24, 0, 24, 48);
    p.path({{32, 32}, {26, 16}, {24, 0}, {21, 16}, {16, 32}});
}

void drawcello(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(24, 0, 24, 48);
    p.path({{16, 16}, {21, 32}, {24, 48}, {26, 32}, {32, 16}});
}

void drawcellp(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.line(0, 24, 48, 24);
    p.path({{16, 16}, {32, 21}, {48, 24}, {32, 26}, {16, 32}});
}

void drawcellq(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.width(3);
    for (const auto& d : kDashes) p.line(d[0], 24, d[1], 24);
    p.width(2);
}

void drawcellr(Canvas& canvas, int column, int row, int cord) {
    Pen p(canvas, column, row);
    p.colour(colourof(cord));
    p.width(3);
    for (const auto& d : kDashes) p.line(24, d[0], 24, d[1]);
    p.width(2);
}

void drawonecell(Canvas& canvas, const CellArray& cells, int column, int row, int code, int cord) {
    switch (code) {
    case kLeftEnd: drawcella(canvas, column, row, cord); break;
    case kTopEnd: drawcellb(canvas, column, row, cord); break;
    case kRightEnd: drawcelld(canvas, column, row, cord); break;
    case kBottomEnd: drawcellc(canvas, column, row, cord); break;
    case kHorizontal: drawcelle(canvas, column, row, cord); break;
    case kVertical: drawcellf(canvas, column, row, cord); break;
    case kHorizontalOver: drawcellg(canvas, cells, column, row, cord); break;
    case kVerticalOver: drawcellh(canvas, cells, column, row, cord); break;
    case kRightBottomBend: drawcelli(canvas, column, row, cord); break;
    case kLeftBottomBend: drawcellj(canvas, column, row, cord); break;
    case kTopRightBend: drawcellk(canvas, column, row, cord); break;
    case kLeftTopBend: drawcelll(canvas, column, row, cord); break;
    case kLeftArrow: drawcellm(canvas, column, row, cord); break;
    case kUpArrow: drawcelln(canvas, column, row, cord); break;
    case kDownArrow: drawcello(canvas, column, row, cord); break;
    case kRightArrow: drawcellp(canvas, column, row, cord); break;
    case kHorizontalDashes: drawcellq(canvas, column, row, cord); break;
    case kVerticalDashes: drawcellr(canvas, column, row, cord); break;
    default: break;  // empty, or a typed code with no picture
    }
}

}  // namespace zindle
