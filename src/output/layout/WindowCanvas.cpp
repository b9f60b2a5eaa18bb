#include "output/layout/WindowCanvas.h"

#include <algorithm>

namespace zindle {

void WindowCanvas::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    canvas_.moveTo(x, y);
    synced_ = true;
}

void WindowCanvas::lineTo(int x, int y) {
    const int fromX = x_, fromY = y_;
    x_ = x;
    y_ = y;
    if (fromX != x && fromY != y) {
        // After a straight line cut or left out, the canvas stands
        // elsewhere than this line's start.
        if (!synced_) canvas_.moveTo(fromX, fromY);
        canvas_.lineTo(x, y);
        synced_ = true;
        return;
    }
    // Past the window by more than the pen's width, a round end stays
    // outside it; a 1-pixel line keeps its pixels in the window whichever
    // way it runs.
    const int margin = std::max(penWidth_, 1) + 1;
    auto cutX = [&](int v) { return std::clamp(v, window_.x - margin, window_.x + window_.width + margin); };
    auto cutY = [&](int v) { return std::clamp(v, window_.y - margin, window_.y + window_.height + margin); };
    // A line wholly beside the window draws nothing in it.
    if ((fromY == y && cutY(y) != y) || (fromX == x && cutX(x) != x)) {
        synced_ = false;
        return;
    }
    canvas_.moveTo(cutX(fromX), cutY(fromY));
    canvas_.lineTo(cutX(x), cutY(y));
    synced_ = cutX(x) == x && cutY(y) == y;
}

void WindowCanvas::fillRect(int left, int top, int right, int bottom) {
    const int x0 = window_.x - 1, x1 = window_.x + window_.width + 1;
    const int y0 = window_.y - 1, y1 = window_.y + window_.height + 1;
    canvas_.fillRect(std::clamp(left, x0, x1), std::clamp(top, y0, y1), std::clamp(right, x0, x1),
                     std::clamp(bottom, y0, y1));
}

}  // namespace zindle
