#pragma once

#include "diagram/Tiles.h"

namespace zindle {

// The few drawing operations the diagram is made of, with the meaning of
// the classic GDI canvas: a current position moved by MoveTo and LineTo, a
// pen (colour, width; wider than 1 pixel: centred, round ends and joins),
// a brush used only by FillRect (left and top edges in, right and bottom
// out), and Arc taking the eight numbers of the GDI call.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setpencolour(Colour colour) = 0;
    virtual void setpenwidth(int width) = 0;
    virtual void setbrushcolour(Colour colour) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // A 1-pixel line leaves out its end pixel.
    virtual void LineTo(int x, int y) = 0;
    // The part of the ellipse inscribed in (x1, y1)-(x2, y2) from the ray
    // through (x3, y3) counter-clockwise to the ray through (x4, y4); the
    // whole ellipse when the two points coincide. Does not move the
    // current position.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
};

}  // namespace zindle
