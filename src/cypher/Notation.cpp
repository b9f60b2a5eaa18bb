#include "cypher/Notation.h"

namespace zindle {
namespace {

constexpr unsigned char kFirstLetter = 97;
constexpr unsigned char kLastLetter = 97 + kLastIndex;  // 197

constexpr bool isgridletter(unsigned char b) { return b >= kFirstLetter && b <= kLastLetter; }

}  // namespace

void updatestringcypher(std::string& out, int column, int row, int code) {
    out.push_back(' ');
    out.push_back(static_cast<char>(97 + column));
    out.push_back(static_cast<char>(97 + row));
    out.push_back(static_cast<char>(96 + code));
}

std::string writtennotation(const CellArray& cells, int cord) {
    std::string out;
    int count = 0;
    for (int r = 0; r <= kLastIndex; ++r)
        for (int c = 0; c <= kLastIndex; ++c)
            if (cells.at(c, r, cord) > 0) ++count;
    out.reserve(static_cast<std::size_t>(count) * 4);
    for (int r = 0; r <= kLastIndex; ++r)
        for (int c = 0; c <= kLastIndex; ++c) {
            int code = cells.at(c, r, cord);
            if (code > 0) updatestringcypher(out, c, r, code);
        }
    return out;
}

void DrawCord(CellArray& cells, int cord, std::string_view text) {
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) cells.at(c, r, cord) = 0;
    std::size_t end = text.size();
    while (end > 0) {
        if (end >= 3) {
            auto column = static_cast<unsigned char>(text[end - 3]);
            auto row = static_cast<unsigned char>(text[end - 2]);
            auto tile = static_cast<unsigned char>(text[end - 1]);
            if (tile != ' ' && isgridletter(column) && isgridletter(row))
                cells.at(column - kFirstLetter, row - kFirstLetter, cord) = static_cast<int>(tile) - 96;
        }
        end = end < 4 ? 0 : end - 4;
    }
}

}  // namespace zindle
