#pragma once

#include <string>
#include <string_view>

#include "diagram/CellArray.h"

namespace zindle {

// Shown in place of a signature while cord 1 has no working end.
inline constexpr std::string_view kWaitingMessage = " Waiting for Working End in top cord";

// The knot's over/under sequence: each cord walked from its working end
// (the rightmost, then lowest, end tile of its layer), "1" for every
// crossing passed over and "0" for every one passed under, cords joined in
// order. The waiting message when layer 0 has no end tile.
std::string computeSignature(const CellArray& cells);

// The bits met from (column, row), entered through `side`, along cord k.
// Iterative; a closed path ends the first time a cell would be entered
// through a side already used.
std::string walkCord(const CellArray& cells, int column, int row, int side, int cord);

// Sets `bit` for crossings 7 and 8 by the side entered; leaves it otherwise.
void crossingBit(int code, int side, std::string& bit);

// "A:B": A the count of "1", B twice A less each repeat of the previous
// character ("-" passed over); empty for texts of three or fewer bytes.
std::string oversIndex(std::string_view text);

// The canonical signature: unchanged when it begins with "1", else every
// "0" becomes "1" and every other byte "0".
std::string canonicalSignature(std::string_view text);

}  // namespace zindle
