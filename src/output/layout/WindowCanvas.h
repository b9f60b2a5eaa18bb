#pragma once

#include "drawing/Canvas.h"
#include "output/layout/Picture.h"

namespace zindle {

// Forwards to another canvas, cutting fills and straight lines along an
// axis down to a little past `window` and leaving out those wholly beside
// it, so the pixels inside it come out the same. Qt's antialiased
// rectangle misses part of the last row it covers when the rectangle
// starts far above the device, as the backdrop of a band low in a picture
// does; a printed page need not write the grid of the whole picture.
class WindowCanvas final : public Canvas {
public:
    WindowCanvas(Canvas& canvas, PixelRect window) : canvas_(canvas), window_(window) {}

    void setPenColour(Colour colour) override { canvas_.setPenColour(colour); }
    void setPenWidth(int width) override {
        penWidth_ = width;
        canvas_.setPenWidth(width);
    }
    void setBrushColour(Colour colour) override { canvas_.setBrushColour(colour); }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        canvas_.arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void fillRect(int left, int top, int right, int bottom) override;

private:
    Canvas& canvas_;
    PixelRect window_;
    int penWidth_ = 1;
    int x_ = 0;
    int y_ = 0;
    bool synced_ = true;  // the canvas's current position is (x_, y_)
};

}  // namespace zindle
