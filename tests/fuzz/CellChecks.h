#pragma once

#include <string>

#include "diagram/CellArray.h"

namespace zindle::fuzz {

// Codes 0 and below are never written into a notation, so a layer drawn
// again from its written form holds them as empty cells.
inline CellArray withoutUnwrittenCodes(CellArray cells) {
    for (auto& code : cells.cells)
        if (code < 0) code = 0;
    return cells;
}

inline bool holdsNegativeCode(const CellArray& cells) {
    for (auto code : cells.cells)
        if (code < 0) return true;
    return false;
}

inline bool isSignatureText(const std::string& text) {
    return text.find_first_not_of("01") == std::string::npos;
}

}  // namespace zindle::fuzz
