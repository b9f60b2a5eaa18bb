#pragma once

#include <string>

#include "output/layout/Picture.h"

namespace zindle {

// The picture as an SVG document, the same pixels as svgBytes (a
// drawing-area pixel a user unit, the view box the area), written here
// rather than by QSvgGenerator, which writes every paint call out in full
// with its style: here each distinct tile is drawn once, in <defs>, and
// every cell places it with <use>, so a site's picture of a typical knot
// takes a few kilobytes rather than tens. Free of Qt.
std::string svgPicture(const PictureInput& input);

}  // namespace zindle
