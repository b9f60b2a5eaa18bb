#pragma once

#include <QByteArray>
#include <QImage>

namespace zindle {

// An opaque image as an 8-bit RGB PNG, quickly: each row filtered by its
// left neighbour, the rows deflated in bands on every core at zlib's
// fastest level and joined into one stream. A picture of the whole grid
// is 23 million pixels, where Qt's encoder takes most of a second.
QByteArray encodePng(const QImage& image);

}  // namespace zindle
