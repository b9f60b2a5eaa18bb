#pragma once

#include <initializer_list>
#include <memory>

#include "diagram/CellArray.h"

namespace zindle::test {

// On the heap, so that a read just past either end of the block lands in
// a sanitizer's red zone instead of a neighbouring variable.
inline std::unique_ptr<CellArray> emptygrid() { return std::make_unique<CellArray>(); }

struct Placed {
    int column;
    int row;
    int cord;
    int code;
};

inline void put(CellArray& cells, std::initializer_list<Placed> tiles) {
    for (const Placed& t : tiles) cells.at(t.column, t.row, t.cord) = t.code;
}

// Every non-empty entry of one layer, for comparing a whole layer at once.
inline int occupied(const CellArray& cells, int cord) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (cells.at(c, r, cord) != 0) ++n;
    return n;
}

}  // namespace zindle::test
