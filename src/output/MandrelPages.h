#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "cylinder/ChartLayout.h"
#include "cylinder/CordLength.h"
#include "cylinder/CylinderKnot.h"
#include "cylinder/CylinderTying.h"
#include "output/layout/PageTiling.h"

class QPagedPaintDevice;

namespace zindle {

// A mandrel: the cylinder chart printed at the spar's real size, to be
// cut out, wrapped round the spar and glued, with pins set at its numbers.
// Its rims are exactly pi x the spar's diameter long, and a glue strip
// beyond the seam repeats the chart's left edge in grey.

struct MandrelInput {
    CylinderKnot knot;
    std::string name;  // single-byte, as the knot name field holds it
    SparSizes sizes;   // height 0 for square crossings
};

inline constexpr double kMandrelGlueMm = 10;

// One line of the pin-to-pin instructions, where it is printed.
struct MandrelTextLine {
    int page = 0;      // from 0
    double y = 0;      // its baseline, from the paper's top, mm
    double x = 0;      // from the paper's left, mm
    QString text;
    bool heading = false;
};

// Everything the pages hold and where, before anything is painted.
struct MandrelPlan {
    std::string error;  // why nothing can be printed; then nothing else is set
    CordLength length;
    ChartLayout chart;  // in millimetres
    std::vector<CylinderPassTying> tying;
    std::vector<std::string> checks;
    PaperSize paper;     // as it lies: the orientation that takes fewer pages
    PageTiling tiling;   // the chart's pages
    double pictureWidth = 0, pictureHeight = 0;  // the chart with its heading and crop marks, mm
    double chartX = 0, chartY = 0;               // the left seam's top in the picture
    std::vector<QString> heading;                // the name, then the sizes
    std::vector<MandrelTextLine> text;
    int pages = 0;  // the chart's and the instructions'

    bool ok() const { return error.empty(); }
};

// The mandrel of `input` on `paper` (upright; turned when that takes
// fewer pages). Needs a QGuiApplication, for the text's measures.
MandrelPlan planMandrel(const MandrelInput& input, PaperSize paper);

// Prints the mandrel over the device's paper as it lies (a printer in
// full-page mode, a PDF writer without margins): the chart tiled at its
// real size with crop marks, every page labelled "page 1 of 3", page 1
// with the 100 mm ruler, then the instructions. False with `error` set
// when it cannot.
bool paintMandrelPages(QPagedPaintDevice& device, const MandrelInput& input, QString& error);

// The mandrel as a PDF file's bytes on `paper` (upright or turned, as
// planMandrel chooses); empty with `error` set on failure.
QByteArray mandrelPdfBytes(const MandrelInput& input, PaperSize paper, QString& error);

// The mandrel as one SVG picture at its real size (width and height in
// millimetres, one unit 0.1 mm): the chart, the ruler and the
// instructions, untiled.
QByteArray mandrelSvgBytes(const MandrelInput& input, QString& error);

}  // namespace zindle
