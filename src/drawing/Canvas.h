#pragma once

#include "diagram/Tiles.h"

namespace zindle {

// The few drawing operations the diagram is made of, with the meaning of
// the classic GDI canvas: a current position moved by moveTo and lineTo, a
// pen (colour, width; wider than 1 pixel: centred, round ends and joins),
// a brush used only by fillRect (left and top edges in, right and bottom
// out), and arc taking the eight numbers of the GDI call.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColour(Colour colour) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setBrushColour(Colour colour) = 0;

    virtual void moveTo(int x, int y) = 0;
    // A 1-pixel line leaves out its end pixel.
    virtual void lineTo(int x, int y) = 0;
    // The part of the ellipse inscribed in (x1, y1)-(x2, y2) from the ray
    // through (x3, y3) counter-clockwise to the ray through (x4, y4); the
    // whole ellipse when the two points coincide. Does not move the
    // current position.
    virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
};

}  // namespace zindle
