#pragma once

#include <QPointF>
#include <QRectF>

#include "cylinder/CylinderKnot.h"

class QPainter;

namespace zindle {

// Where the rolled-out cylinder lies in a rectangle: the seam at `left`
// and again at `right`, the top rim at `top`, the bottom rim at `bottom`,
// with room around them for the pins' numbers and the seam's name.
struct ChartFrame {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    QPointF at(CylinderPoint point) const {
        return {left + point.x * (right - left), top + point.y * (bottom - top)};
    }
};
ChartFrame chartFrame(const QRectF& rect);

// The chart of `knot` in `rect`: the two rims with their pins numbered
// 1..B, the seam at both sides, every traverse in its cord's colour with
// a gap where it goes under, the pass numbers, the working end and the
// first pin. With `litTraverse` (an index into knot.traverses) that pass
// is drawn as it is and the rest pale. A knot with an error draws its
// reason.
void drawCylinderChart(QPainter& painter, const QRectF& rect, const CylinderKnot& knot, int litTraverse = -1);

// The crossing drawn nearest `point` in `rect` and within reach of it, or -1.
int chartCrossingAt(const QRectF& rect, const CylinderKnot& knot, QPointF point);

}  // namespace zindle
