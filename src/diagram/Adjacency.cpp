#include "diagram/Adjacency.h"

#include <initializer_list>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

struct Search {
    int dx, dy;
    std::initializer_list<int> joining;
    int runon;
};

constexpr bool contains(std::initializer_list<int> codes, int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

// Iterative: a run of crossings is passed beneath cell by cell. Every
// level of the search starts from the caller's default, so when the last
// deciding layer of a cell runs on, the answer is simply the next cell's.
int search(const CellArray& cells, int column, int row, int fallback, const Search& s) {
    int c = column + s.dx;
    int r = row + s.dy;
    for (;;) {
        if (!ingrid(c, r)) return fallback;
        bool runon = false;
        int decided = -1;
        for (int k = 0; k < kCords; ++k) {
            int code = cells.at(c, r, k);
            if (contains(s.joining, code)) {
                decided = k;
                runon = false;
            } else if (code == s.runon) {
                runon = true;
            }
        }
        if (!runon) return decided >= 0 ? decided : fallback;
        c += s.dx;
        r += s.dy;
    }
}

const Search kAbove{0, -1, {kBottomEnd, kVertical, kVerticalOver, kRightBottomBend, kLeftBottomBend,
                            kUpArrow, kDownArrow, kVerticalDashes},
                    kHorizontalOver};
const Search kBelow{0, 1, {kTopEnd, kVertical, kVerticalOver, kTopRightBend, kLeftTopBend, kUpArrow,
                           kDownArrow, kVerticalDashes},
                    kHorizontalOver};
const Search kLeftward{-1, 0, {kRightEnd, kHorizontal, kHorizontalOver, kRightBottomBend, kTopRightBend,
                               kLeftArrow, kRightArrow, kHorizontalDashes},
                       kVerticalOver};
const Search kRightward{1, 0, {kLeftEnd, kHorizontal, kHorizontalOver, kLeftBottomBend, kLeftTopBend,
                               kLeftArrow, kRightArrow, kHorizontalDashes},
                        kVerticalOver};

}  // namespace

int IsAjacentgAbove(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kAbove);
}
int IsAjacentgBelow(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kBelow);
}
int IsAjacenthLeft(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kLeftward);
}
int IsAjacenthRight(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kRightward);
}

int isajacentg(const CellArray& cells, int column, int row, int fallback) {
    return IsAjacentgBelow(cells, column, row, IsAjacentgAbove(cells, column, row, fallback));
}
int isajacenth(const CellArray& cells, int column, int row, int fallback) {
    return IsAjacenthLeft(cells, column, row, IsAjacenthRight(cells, column, row, fallback));
}

}  // namespace zindle
