#pragma once

#include <string>

#include "diagram/CellArray.h"

namespace zindle::fuzz {

// A tile byte below "a" empties its cell, as a save would leave it, so no
// notation ever stores a code below 0.
inline bool holdsNegativeCode(const CellArray& cells) {
    for (auto code : cells.cells)
        if (code < 0) return true;
    return false;
}

inline bool isSignatureText(const std::string& text) {
    return text.find_first_not_of("01") == std::string::npos;
}

}  // namespace zindle::fuzz
