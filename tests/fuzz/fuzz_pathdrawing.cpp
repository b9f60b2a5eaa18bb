// A path dragged over cells drawn from arbitrary notation text, and the
// clipboard's block bytes read back. Input: up to three notation lines
// (cords 1 to 3), then a line of pointer moves: the cord, the pressed
// column and row, then one byte a move (its low three bits a direction of
// the eight round the pointer, the next three how far, bit 6 Shift).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cypher/Notation.h"
#include "diagram/PathDrawing.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"

using namespace zindle;

namespace {

bool onPath(const std::vector<CellPosition>& path, int c, int r) {
    for (const CellPosition& p : path)
        if (p.column == c && p.row == r) return true;
    return false;
}

void checkPath(const CellArray& before, const PathDrawing& drawing) {
    const std::vector<CellPosition> path = drawing.path();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int dc = path[i].column - path[i - 1].column, dr = path[i].row - path[i - 1].row;
        ZINDLE_FUZZ_CHECK(dc * dc + dr * dr == 1, "the path moves one cell along one axis at a time");
    }
    const CellArray& after = drawing.cells();
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) {
            bool same = true;
            int layers = 0;
            for (int k = 0; k < kCords; ++k) {
                same = same && after.at(c, r, k) == before.at(c, r, k);
                layers += after.at(c, r, k) != 0;
                if (after.at(c, r, k) != before.at(c, r, k) && after.at(c, r, k) != 0)
                    ZINDLE_FUZZ_CHECK(after.at(c, r, k) >= 1 && after.at(c, r, k) <= kLeftTopBend,
                                      "a path lays ends, straights, crossings and bends only");
            }
            if (same) continue;
            ZINDLE_FUZZ_CHECK(onPath(path, c, r), "only the path's cells change");
            ZINDLE_FUZZ_CHECK(layers == 1, "a cell the path lays holds one tile, as a click leaves it");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (const auto block = decodeCellBlock(input, error))
        ZINDLE_FUZZ_CHECK(encodeCellBlock(*block) == input, "a block read back writes the same bytes");
    else
        ZINDLE_FUZZ_CHECK(!error.empty(), "a refused block says why");

    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (lines.size() < 3) {
        const std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) break;
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view moves = input.substr(start);
    if (moves.size() < 3) return 0;

    auto cells = std::make_unique<CellArray>();
    for (std::size_t k = 0; k < lines.size(); ++k) drawCord(*cells, static_cast<int>(k), lines[k]);
    PathDrawing drawing(*cells, static_cast<unsigned char>(moves[0]) % kCords);
    int column = static_cast<unsigned char>(moves[1]) % kColumns;
    int row = static_cast<unsigned char>(moves[2]) % kRows;
    if (!drawing.press(column, row)) {
        ZINDLE_FUZZ_CHECK(!drawing.stopReason().empty() && !drawing.changed(), "a refused press says why, changes nothing");
        return 0;
    }
    static constexpr int kDc[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int kDr[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    for (std::size_t i = 3; i < moves.size(); ++i) {
        const unsigned char move = static_cast<unsigned char>(moves[i]);
        const int far = 1 + ((move >> 3) & 7);
        column = std::clamp(column + kDc[move & 7] * far, 0, kLastIndex);
        row = std::clamp(row + kDr[move & 7] * far, 0, kLastIndex);
        const bool went = drawing.moveTo(column, row, (move & 0x40) != 0);
        ZINDLE_FUZZ_CHECK(went == drawing.stopReason().empty(), "a stopped path says why, and only then");
    }
    // Once, on release: a scan of the whole grid a move would slow the search.
    checkPath(*cells, drawing);
    return 0;
}
