/*
 * Places each part of the unrolled chart of a cylinder knot, scaled from the knot's fractions to
 * the chart's units. Each traverse is treated as a straight line with a parameter t from 0 to 1;
 * gaps are cut out of that range first, then what is left is split at the seam, and pieces near
 * the left edge are copied to the glue strip. Pins, crossing marks, working ends and the outer
 * bounds follow from the same width and height. The crossing marks are also what crossingNear
 * searches to turn a point back into a crossing.
 */
#include "cylinder/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zindle {
namespace {

// A traverse as a line on the unrolled chart, x as a fraction of the
// circumference (not wrapped), y as a fraction of the height.
struct Course {
    double x0 = 0, dx = 0;
    bool fromTop = true;
    double xAt(double t) const { return x0 + dx * t; }
    double yAt(double t) const { return fromTop ? t : 1 - t; }
    // The place along it of a crossing row.
    double tOfRow(int row, int leads) const {
        // Row r lies r / leads of the way down, so with 4 leads row 1 is at t = 0.25 on a falling
        // traverse and at t = 0.75 on a rising one.
        const double y = double(row) / leads;
        return fromTop ? y : 1 - y;
    }
};

// toX may lie outside 0..1, so the difference keeps both the direction and the full distance
// round.
Course courseOf(const CylinderTraverse& traverse) {
    return {traverse.fromX, traverse.toX - traverse.fromX, traverse.from.rim == Rim::Top};
}

}  // namespace

ChartLayout chartLayout(const CylinderKnot& knot, double width, double height, const ChartStyle& style) {
    // A refused knot or size returns with only the style set. The size tests are written as !(x >
    // 0) so that NaN is refused too.
    ChartLayout layout;
    layout.style = style;
    if (!knot.ok() || knot.bights <= 0 || knot.leads <= 0 || !(width > 0) || !(height > 0)) return layout;
    layout.width = width;
    layout.height = height;
    // At most one whole turn, since the strip repeats the chart and there is no more of it to
    // repeat.
    layout.glueWidth = std::clamp(style.glueWidth, 0.0, width);
    layout.topRim = {{0, 0}, {width, 0}};
    layout.bottomRim = {{0, height}, {width, height}};
    layout.leftSeam = {{0, 0}, {0, height}};
    layout.rightSeam = {{width, 0}, {width, height}};
    const double glueFraction = layout.glueWidth / width;

    // Collected apart so that the copies can follow every traverse's own pieces in `strands`.
    std::vector<ChartStrandPiece> glue;
    for (std::size_t t = 0; t < knot.traverses.size(); ++t) {
        const CylinderTraverse& traverse = knot.traverses[t];
        const Course course = courseOf(traverse);
        // The traverse's drawn length turns the gap from chart units into t. With 30 across and 40
        // down the length is 50, and a gap of 1.6 becomes 0.032. A positive height keeps this from
        // being a division by zero.
        const double length = std::hypot(course.dx * width, height);
        const double gapT = style.gap / length;
        // The stretches of t that are drawn: the whole traverse, less a
        // gap round each crossing where this strand goes under.
        std::vector<std::pair<double, double>> drawn{{0.0, 1.0}};
        for (int c : traverse.crossings) {
            const CylinderCrossing& crossing = knot.crossings[c];
            if (crossing.under != int(t)) continue;
            ++layout.gaps;
            const double at = course.tOfRow(crossing.row, knot.leads);
            std::vector<std::pair<double, double>> kept;
            // Each stretch keeps what lies before and after the gap. From 0..1 with the crossing
            // at 0.25 and gapT 0.032 come 0..0.218 and 0.282..1. A stretch clear of the gap passes
            // through unchanged, and one wholly inside it disappears.
            for (auto [a, b] : drawn) {
                if (at - gapT > a) kept.push_back({a, std::min(b, at - gapT)});
                if (at + gapT < b) kept.push_back({std::max(a, at + gapT), b});
            }
            drawn = std::move(kept);
        }
        for (auto [a, b] : drawn) {
            // Cut where the strand passes the seam, each piece brought
            // round into 0..1.
            std::vector<double> cuts{a};
            const double xa = course.xAt(a), xb = course.xAt(b);
            const double low = std::min(xa, xb), high = std::max(xa, xb);
            std::vector<double> seams;
            // Seams are the whole numbers strictly between the ends, so a stretch that merely
            // touches a seam is not cut. From x0 = 0.85 with dx = 0.4 the seam at 1 falls at t =
            // 0.375. When dx is 0 the loop does not run, so nothing is divided by it.
            for (double k = std::floor(low) + 1; k < high; ++k) seams.push_back((k - course.x0) / course.dx);
            // A traverse running towards -x meets the seams in falling order of k, so its cuts
            // come out backwards until sorted.
            std::sort(seams.begin(), seams.end());
            for (double s : seams)
                if (s > a && s < b) cuts.push_back(s);
            cuts.push_back(b);
            for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
                const double t0 = cuts[i], t1 = cuts[i + 1];
                // The midpoint decides which turn the piece is on, because an end may lie right on
                // a seam, where floor could pick either side. A piece from 1 to 1.25 has its
                // middle at 1.125 and moves to 0..0.25.
                const double shift = std::floor(course.xAt((t0 + t1) / 2));
                const double x0 = course.xAt(t0) - shift, x1 = course.xAt(t1) - shift;
                const double y0 = course.yAt(t0), y1 = course.yAt(t1);
                layout.strands.push_back({{{x0 * width, y0 * height}, {x1 * width, y1 * height}},
                                          traverse.cord, int(t), false});
                // The glue strip repeats the chart's left edge, so the
                // strands meet across the seam when it is glued.
                if (glueFraction > 0 && std::min(x0, x1) < glueFraction) {
                    auto clip = [&](double x) { return std::clamp(x, 0.0, glueFraction); };
                    const double c0 = clip(x0), c1 = clip(x1);
                    // Nothing of any width falls on the strip. Past this test x0 and x1 differ, so
                    // yOf doesn't divide by zero.
                    if (c0 == c1) continue;
                    auto yOf = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
                    // One is added to bring the copy just beyond the right seam: with a strip of
                    // 0.1, a piece from 0 to 0.25 is copied as 1 to 1.1, its height at the cut
                    // taken from the line.
                    glue.push_back({{{(1 + c0) * width, yOf(c0) * height}, {(1 + c1) * width, yOf(c1) * height}},
                                    traverse.cord,
                                    int(t),
                                    true});
                }
            }
        }
        // The pass number halfway from its first pin to its first crossing row.
        const double labelT = 0.5 / knot.leads;
        const double lx = course.xAt(labelT);
        layout.passes.push_back({int(t), traverse.cord,
                                 {(lx - std::floor(lx)) * width, course.yAt(labelT) * height},
                                 std::to_string(traverse.pass)});
    }
    layout.strands.insert(layout.strands.end(), glue.begin(), glue.end());

    // With the default style this is 1.5 + 0.8 x 3 = 3.9 from the rim to the number's centre.
    const double labelGap = style.pinTick + 0.8 * style.pinLabelHeight;
    for (Rim rim : {Rim::Top, Rim::Bottom})
        for (int n = 1; n <= knot.bights; ++n) {
            const CylinderPin pin{rim, n};
            const double x = knot.pinX(pin) * width;
            const bool top = rim == Rim::Top;
            const double y = top ? 0 : height;
            const double out = top ? -1 : 1;
            ChartPinMark mark{pin, {x, y}, {x, y + out * style.pinTick}, {x, y + out * labelGap}, std::to_string(n)};
            // Should two cords start at one pin, the first in the knot's order keeps the mark.
            for (std::size_t k = 0; k < knot.cords.size(); ++k)
                if (knot.cords[k].firstPin == pin && mark.firstOfCord < 0) mark.firstOfCord = int(k);
            layout.pins.push_back(std::move(mark));
        }

    for (std::size_t c = 0; c < knot.crossings.size(); ++c) {
        const CylinderCrossing& crossing = knot.crossings[c];
        layout.crossings.push_back(
            {int(c), {crossing.at.x * width, crossing.at.y * height}, crossing.over, crossing.under});
    }

    for (std::size_t k = 0; k < knot.cords.size(); ++k) {
        const CylinderCord& cord = knot.cords[k];
        if (cord.traverses.empty()) continue;
        const Course course = courseOf(knot.traverses[cord.traverses.front()]);
        // The heading is measured in chart units, not fractions, so it follows the slope as drawn
        // at this width and height.
        const double hx = course.dx * width, hy = (course.fromTop ? 1 : -1) * height;
        const double norm = std::hypot(hx, hy);
        layout.workingEnds.push_back(
            {int(k), {cord.workingEnd.x * width, cord.workingEnd.y * height}, {hx / norm, hy / norm}});
    }

    // Above and below, the bounds reach past the label's centre by 0.6 of its height, a little
    // more than half: 3.9 + 1.8 = 5.7 by default.
    layout.left = -style.pinLabelHeight;
    layout.right = width + layout.glueWidth;
    layout.top = -(labelGap + 0.6 * style.pinLabelHeight);
    layout.bottom = height + labelGap + 0.6 * style.pinLabelHeight;
    return layout;
}

// `reach` starts as the distance to beat and shrinks with each hit. A centre exactly at `reach`
// counts, and of two equally near the later one wins. An empty layout gives -1.
int crossingNear(const ChartLayout& layout, ChartPoint point, double reach) {
    int best = -1;
    double bestDistance = reach;
    for (const ChartCrossingMark& mark : layout.crossings) {
        const double d = std::hypot(mark.at.x - point.x, mark.at.y - point.y);
        if (d <= bestDistance) {
            best = mark.crossing;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace zindle
