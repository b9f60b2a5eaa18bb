#include "cypher/Notation.h"

#include <algorithm>
#include <memory>

namespace zindle {
namespace {

constexpr unsigned char kFirstLetter = 97;
constexpr unsigned char kLastLetter = 97 + kLastIndex;  // 197

constexpr bool isGridLetter(unsigned char b) { return b >= kFirstLetter && b <= kLastLetter; }

char* writeEntry(char* p, int column, int row, int code) {
    p[0] = ' ';
    p[1] = static_cast<char>(97 + column);
    p[2] = static_cast<char>(97 + row);
    p[3] = static_cast<char>(96 + code);
    return p + 4;
}

}  // namespace

void appendNotationEntry(std::string& out, int column, int row, int code) {
    out.resize(out.size() + 4);
    writeEntry(out.data() + out.size() - 4, column, row, code);
}

std::string writtenNotation(const CellArray& cells, int cord) {
    // Counted in memory order, which the count does not depend on, so the
    // text is sized once and the entries written straight into it.
    int count = 0;
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            if (cells.at(c, r, cord) > 0) ++count;
    std::string out(static_cast<std::size_t>(count) * 4, ' ');
    char* p = out.data();
    for (int r = 0; r <= kLastIndex; ++r)
        for (int c = 0; c <= kLastIndex; ++c) {
            int code = cells.at(c, r, cord);
            if (code > 0) p = writeEntry(p, c, r, code);
        }
    return out;
}

void drawCord(CellArray& cells, int cord, std::string_view text) {
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) cells.at(c, r, cord) = 0;
    std::size_t end = text.size();
    while (end > 0) {
        if (end >= 3) {
            auto column = static_cast<unsigned char>(text[end - 3]);
            auto row = static_cast<unsigned char>(text[end - 2]);
            auto tile = static_cast<unsigned char>(text[end - 1]);
            // A tile byte below "a" gives no tile and is never written back,
            // so it empties its cell as the next save and open would.
            if (tile != ' ' && isGridLetter(column) && isGridLetter(row))
                cells.at(column - kFirstLetter, row - kFirstLetter, cord) = std::max(0, static_cast<int>(tile) - 96);
        }
        end = end < 4 ? 0 : end - 4;
    }
}

std::string blockNotationLines(const CellBlock& block, int column, int row) {
    auto cells = std::make_unique<CellArray>();
    for (int c = 0; c < block.columns; ++c)
        for (int r = 0; r < block.rows; ++r)
            for (int k = 0; k < kCords; ++k)
                if (inGrid(column + c, row + r)) cells->at(column + c, row + r, k) = block.at(c, r, k);
    std::string lines;
    for (int k = 0; k < kCords; ++k) {
        const std::string notation = writtenNotation(*cells, k);
        if (notation.empty()) continue;
        lines += notation;
        lines += '\n';
    }
    return lines;
}

}  // namespace zindle
