#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "drawing/qt/QPainterCanvas.h"
#include "output/layout/Picture.h"

class QPainter;

namespace zindle {

// A PNG's size: `factor` device pixels a drawing-area pixel, or, when
// `width` is above 0, whatever factor makes the picture that many pixels
// wide.
struct PngScale {
    int factor = 1;
    int width = 0;
};

// The largest picture made in memory, in pixels: past it the image alone
// would take more than 400 MB.
inline constexpr qint64 kMaxImagePixels = 100'000'000;

// The picture as the drawing area paints it, tiles copied from the same
// tile pictures where the factor allows, on opaque white. A null image,
// with `error` set, when it would be too large.
QImage renderImage(const PictureInput& input, PngScale scale, QString& error);

// The same picture as a PNG file's bytes, made without the whole image at
// a whole factor: bands of `bandRows` device rows (0: a few for every
// core) painted and deflated on all cores at once. Empty, with `error`
// set, when the picture would be too large or could not be encoded.
QByteArray renderPng(const PictureInput& input, PngScale scale, QString& error, int bandRows = 0);

// The picture in lines and arcs, each tile drawn in place, in drawing-area
// coordinates: the painter maps them wherever the picture goes. Only the
// tiles that can reach `window` are drawn. A PDF gathers runs of one pen
// into one path, and the backdrop cut to the window, which it writes and
// compresses far faster; an SVG keeps an element a stroke.
void paintVector(QPainter& painter, const PictureInput& input, PixelRect window,
                 QPainterCanvas::Gathering gathering);

// An SVG document whose view box is the area, a drawing-area pixel a user
// unit (so a cell is 48), sized for 96 dots an inch. GatherRuns makes a
// far smaller file, a path a run of one pen, for pages that show many.
QByteArray svgBytes(const PictureInput& input,
                    QPainterCanvas::Gathering gathering = QPainterCanvas::DrawEach);
// One PDF page the size of the area, a drawing-area pixel a point.
QByteArray picturePdfBytes(const PictureInput& input);

}  // namespace zindle
