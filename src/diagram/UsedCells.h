#pragma once

#include <optional>

#include "diagram/CellArray.h"

namespace zindle {

// Columns left..right and rows top..bottom, inclusive.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = kLastIndex;
    int bottom = kLastIndex;
    friend bool operator==(const CellBox&, const CellBox&) = default;
};

// The smallest box holding every tile (codes 1..18); nothing when empty.
// Pictures crop to it and Fit Diagram shows it.
std::optional<CellBox> usedCells(const CellArray& cells);

}  // namespace zindle
