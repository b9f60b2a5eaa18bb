/*
 * Reads the knot's over/under text out of the cell layers and derives two further texts from such
 * a text. computeSignature finds all working ends in one pass, then walks the cords in layer
 * order, each walk beginning in the cell its end tile opens to. No state is kept between calls,
 * and the two text functions read only their argument.
 */
#include "cypher/Signature.h"

#include <array>
#include <vector>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

struct Start {
    bool found = false;
    int column = 0;
    int row = 0;
};

// Every layer's working end in one pass. Memory order is column by column,
// row by row, so searching from the back, the first end met in a layer is
// its rightmost, then lowest one.
std::array<Start, kCords> workingEnds(const CellArray& cells) {
    std::array<Start, kCords> starts;
    int missing = kCords;
    for (int i = CellArray::kSize - 1; i >= 0; --i) {
        if (!isEnd(cells.cells[i])) continue;
        Start& start = starts[i % kCords];
        if (start.found) continue;
        // Undoes the array layout: entry 622 is cord 622 % 3 = 1, column 622 / 303 = 2 and row 622
        // / 3 % 101 = 5.
        start = {true, i / (kRows * kCords), i / kCords % kRows};
        if (--missing == 0) break;
    }
    return starts;
}

std::string walkFromEnd(const CellArray& cells, int cord, Start start) {
    if (!start.found) return {};
    // An end tile's code doubles as the number of the side it joins, so it can index the step
    // tables directly.
    int e = cells.at(start.column, start.row, cord);
    int c = start.column + kStepColumn[e];
    int r = start.row + kStepRow[e];
    if (!inGrid(c, r)) return {};
    return walkCord(cells, c, r, entrySide(e), cord);
}

// The bit as one character, so the walk builds no text per cell.
constexpr char crossingChar(int code, int side, char bit) {
    bool across = side == kLeft || side == kRight;
    bool along = side == kTop || side == kBottom;
    if (code == kHorizontalOver) {
        if (across) return '1';
        if (along) return '0';
    } else if (code == kVerticalOver) {
        if (across) return '0';
        if (along) return '1';
    }
    return bit;
}

}  // namespace

void crossingBit(int code, int side, std::string& bit) {
    if (char b = crossingChar(code, side, 0)) bit.assign(1, b);
}

// The start cell must lie in the grid and `side` in 0..4, because the flag table is indexed before
// any check.
std::string walkCord(const CellArray& cells, int column, int row, int side, int cord) {
    std::string result;
    // One flag per cell and side entered; the walk visits each at most once.
    std::vector<unsigned char> entered(static_cast<std::size_t>(kColumns) * kRows * 5, 0);
    for (;;) {
        auto& seen = entered[(static_cast<std::size_t>(column) * kRows + row) * 5 + side];
        if (seen) return result;
        seen = 1;
        char bit = 0;
        int steering = 0;
        // Layers are read from the walked cord on, wrapping round, and the last non-empty one
        // steers: for cord 1 the order is 1, 2, 0. A bit set by one layer survives a later tile
        // that is no crossing.
        for (int i = 0; i < kCords; ++i) {
            int value = cells.at(column, row, (cord + i) % kCords);
            if (value != 0) {
                bit = crossingChar(value, side, bit);
                steering = value;
            }
        }
        if (!isTile(steering)) return result;
        int direction = exitDirection(steering, side);
        if (direction == 0) return result;
        int nc = column + kStepColumn[direction];
        int nr = row + kStepRow[direction];
        if (!inGrid(nc, nr)) return result;
        // Added only once the next cell is known to be in the grid, so a crossing that leads off
        // the edge leaves no bit.
        if (bit) result.push_back(bit);
        column = nc;
        row = nr;
        side = entrySide(direction);
    }
}

std::string computeSignature(const CellArray& cells) {
    const auto starts = workingEnds(cells);
    if (!starts[0].found) return std::string(kWaitingMessage);
    std::string signature;
    for (int k = 0; k < kCords; ++k) signature += walkFromEnd(cells, k, starts[k]);
    return signature;
}

std::string oversIndex(std::string_view text) {
    if (text.size() <= 3) return {};
    long long a = 0;
    for (char ch : text)
        if (ch == '1') ++a;
    long long b = 2 * a;
    char previous = text[0];
    for (std::size_t i = 1; i < text.size(); ++i) {
        // A dash leaves `previous` alone and so does not break a run: "11-1" has A = 3, and two
        // repeats lower B from 6 to 4, giving "3:4".
        if (text[i] == '-') continue;
        if (text[i] == previous) --b;
        previous = text[i];
    }
    return std::to_string(a) + ":" + std::to_string(b);
}

std::string canonicalSignature(std::string_view text) {
    if (text.empty()) return {};
    if (text[0] == '1') return std::string(text);
    std::string out(text.size(), '0');
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '0') out[i] = '1';
    return out;
}

}  // namespace zindle
