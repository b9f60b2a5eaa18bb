#pragma once

#include <string>
#include <vector>

#include "cylinder/CylinderKnot.h"

namespace zindle {

// Where everything of a cylinder chart goes, in the units the chart is
// drawn in (millimetres on a mandrel, pixels on screen): x from the left
// seam along the top rim, y down from the top rim. The painter only draws
// what this says, so the chart on screen and on paper are one drawing.

struct ChartPoint {
    double x = 0;
    double y = 0;
};

struct ChartLine {
    ChartPoint a, b;
};

// Sizes of the chart's parts, in the chart's units.
struct ChartStyle {
    double strandWidth = 1.2;
    double gap = 1.6;            // the under strand's gap each side of the over strand, along it
    double glueWidth = 10;       // the strip beyond the right seam; 0 for none
    double pinTick = 1.5;        // a pin's mark, outward from its rim
    double pinLabelHeight = 3;   // text heights
    double passLabelHeight = 2.4;
};

// A straight piece of a traverse, between the seams, its gaps and its ends.
struct ChartStrandPiece {
    ChartLine line;
    int cord = 0;
    int traverse = 0;
    bool glue = false;  // a copy of the chart's left edge on the glue strip, drawn grey
};

struct ChartPinMark {
    CylinderPin pin;
    ChartPoint at;         // on its rim
    ChartPoint tickEnd;    // the mark's outer end
    ChartPoint label;      // the centre of its number
    std::string text;      // "1".."B"
    int firstOfCord = -1;  // the cord whose pass 1 starts here, or -1
};

struct ChartPassLabel {
    int traverse = 0;
    int cord = 0;
    ChartPoint at;  // the centre of the number, on the strand
    std::string text;
};

struct ChartWorkingEnd {
    int cord = 0;
    ChartPoint at;
    ChartPoint heading;  // unit vector along pass 1
};

struct ChartCrossingMark {
    int crossing = 0;  // index into CylinderKnot::crossings
    ChartPoint at;
    int over = 0;  // traverses
    int under = 0;
};

struct ChartLayout {
    double width = 0;   // the rims' length: round the spar once
    double height = 0;  // from rim to rim
    double glueWidth = 0;
    ChartStyle style;
    ChartLine topRim, bottomRim;
    ChartLine leftSeam, rightSeam;
    std::vector<ChartStrandPiece> strands;  // traverse by traverse, then the glue strip's
    std::vector<ChartPinMark> pins;         // top rim 1..B, then bottom rim 1..B
    std::vector<ChartPassLabel> passes;     // one a traverse, in the knot's order
    std::vector<ChartCrossingMark> crossings;  // in the knot's order
    std::vector<ChartWorkingEnd> workingEnds;  // one a cord
    int gaps = 0;  // crossings whose under strand was cut
    // Everything drawn lies within these, labels included.
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The chart of `knot` with rims `width` long, `height` apart. An empty
// layout (no strands) for a knot that is not ok or a size that is not
// positive.
ChartLayout chartLayout(const CylinderKnot& knot, double width, double height, const ChartStyle& style = {});

// The crossing whose centre lies nearest `point` and within `reach`, or
// -1: what a click on the chart flips.
int crossingNear(const ChartLayout& layout, ChartPoint point, double reach);

}  // namespace zindle
