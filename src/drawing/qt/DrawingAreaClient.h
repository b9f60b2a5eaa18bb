#pragma once

#include <QRect>
#include <Qt>

#include "drawing/PaintOrder.h"

// What the drawing area needs from its owner: the state to draw, and
// somewhere to send mouse presses.
class DrawingAreaClient {
public:
    // The state to draw, the drawing area reaching width x height diagram
    // pixels (cells of 48) from the grid's corner.
    virtual zindle::PaintInput paintInput(int width, int height) const = 0;
    // A button pressed over diagram pixel (x, y): the pixel of the grid at
    // 100 % under the pointer, whatever the zoom and scroll.
    virtual void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    // The pointer moved over diagram pixel (x, y), with `buttons` held.
    virtual void moveAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    virtual void releaseAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    // The pointer left the area.
    virtual void leftArea() = 0;
    // A frame to draw over the cells (a selection), in diagram pixels at
    // 100 %; empty for none.
    virtual QRect cellFrame() const = 0;

protected:
    ~DrawingAreaClient() = default;
};
