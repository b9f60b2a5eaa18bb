#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

namespace zindle {

// An opaque image as an 8-bit RGB PNG, quickly: each row filtered by its
// left neighbour, the rows deflated in bands on every core at zlib's
// fastest level and joined into one stream. A picture of the whole grid
// is 23 million pixels, where Qt's encoder takes most of a second.
// Empty when the image is null or cannot be encoded (zlib fails, memory
// runs out).
QByteArray encodePng(const QImage& image);

// Paints the rows of the picture from `top` down onto `band`, an RGB32
// image as wide as the picture and as high as the band.
using PaintBand = std::function<void(QImage& band, int top)>;

// The same PNG for a picture `width` × `height` pixels that is never made
// whole: bands of `bandRows` rows (the last may be fewer) are painted and
// deflated on every core at once, each thread painting with its own
// function from `makePainter`, so what a painter keeps (tile pictures) is
// never shared between threads. Empty when a band cannot be painted or
// encoded, a painter's exception among the causes.
QByteArray encodePng(int width, int height, int bandRows, const std::function<PaintBand()>& makePainter);

}  // namespace zindle
