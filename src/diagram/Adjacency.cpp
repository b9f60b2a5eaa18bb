/*
 * Finds the layer of the strand that passes beneath a crossing by looking at the tiles in line
 * with it. One loop, search, serves all four directions; a constant per direction supplies the
 * step, the tiles that open towards the searcher and the crossing to pass beneath. The composed
 * functions chain two searches by handing the first answer to the second as its fallback.
 */
#include "diagram/Adjacency.h"

#include <initializer_list>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

// `joining` only refers to its codes. Brace-initialising the constants below as aggregates keeps
// those arrays alive as long as the constants; a constructor taking the list would end that.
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
        if (!inGrid(c, r)) return fallback;
        bool runon = false;
        int decided = -1;
        for (int k = 0; k < kCords; ++k) {
            int code = cells.at(c, r, k);
            // The highest layer with a say wins, since a joining tile cancels an earlier run-on
            // and a run-on overrides an earlier joining tile. Looking up, a vertical in layer 0
            // with a horizontal-over in layer 1 runs on; with the layers swapped, the answer is 1.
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

int underCordAbove(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kAbove);
}
int underCordBelow(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kBelow);
}
int underCordLeft(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kLeftward);
}
int underCordRight(const CellArray& cells, int column, int row, int fallback) {
    return search(cells, column, row, fallback, kRightward);
}

int underCordOfHorizontalOver(const CellArray& cells, int column, int row, int fallback) {
    // The inner search runs first: if above gives 2 and below finds nothing, the result is 2, but
    // if below finds 0, it is 0.
    return underCordBelow(cells, column, row, underCordAbove(cells, column, row, fallback));
}
int underCordOfVerticalOver(const CellArray& cells, int column, int row, int fallback) {
    return underCordLeft(cells, column, row, underCordRight(cells, column, row, fallback));
}

}  // namespace zindle
