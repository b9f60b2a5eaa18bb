#pragma once

#include <optional>

#include "diagram/CellArray.h"

namespace zindle {

// The smallest box holding every tile (codes 1..18); nothing when empty.
// Pictures crop to it and Fit Diagram shows it.
std::optional<CellRect> usedCells(const CellArray& cells);

}  // namespace zindle
