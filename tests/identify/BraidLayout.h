#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"

namespace zindle::test {

// Lays the closure of a braid word (+g is sigma_g, -g its inverse) in
// tiles: strings left to right on every other row, each letter three
// columns wide, the strings brought back round the top, nested. Each
// component of the closure goes in its own cord's layer, in order. With
// `open`, the outermost return is cut once between two neighbouring cells
// and the cut ends get end tiles.
inline void layBraid(CellArray& cells, int strands, const std::vector<int>& word, bool open = false,
                     int columnShift = 0) {
    const int n = strands;
    const int top = n + 2;
    const int start = n + 2 + columnShift;
    const int end = start + 1 + 3 * int(word.size());
    auto y = [&](int i) { return top + 2 * i; };
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    for (int g : word) std::swap(perm[std::abs(g) - 1], perm[std::abs(g)]);
    // Component of each string: the cycles of the closing permutation.
    std::vector<int> component(n, -1);
    for (int s = 0, next = 0; s < n; ++s) {
        if (component[s] >= 0) continue;
        for (int at = s; component[at] < 0; at = perm[at]) component[at] = next;
        ++next;
    }
    auto put = [&](int c, int r, int string, int code) { cells.at(c, r, std::min(component[string], 2)) = code; };
    std::iota(perm.begin(), perm.end(), 0);
    for (int i = 0; i < n; ++i) {
        put(start, y(i), i, kHorizontal);
        put(end, y(i), i, kHorizontal);
    }
    for (std::size_t j = 0; j < word.size(); ++j) {
        const int g = std::abs(word[j]);
        const int c = start + 1 + 3 * int(j);
        const int r = y(g - 1);
        for (int i = 0; i < n; ++i)
            if (i != g - 1 && i != g)
                for (int k = 0; k < 3; ++k) put(c + k, y(i), perm[i], kHorizontal);
        const int a = perm[g - 1], b = perm[g];
        put(c, r, a, kHorizontal);
        put(c + 1, r, a, kLeftBottomBend);
        put(c + 1, r + 1, a, word[j] > 0 ? kVerticalOver : kHorizontalOver);
        put(c + 1, r + 2, a, kTopRightBend);
        put(c + 2, r + 2, a, kHorizontal);
        put(c, r + 2, b, kLeftTopBend);
        put(c, r + 1, b, kRightBottomBend);
        put(c + 2, r + 1, b, kLeftTopBend);
        put(c + 2, r, b, kRightBottomBend);
        std::swap(perm[g - 1], perm[g]);
    }
    for (int i = 0; i < n; ++i) {
        const int s = perm[i];  // arrives at the right in place i, leaves again from the left in place i
        const int right = end + 1 + i, left = start - 1 - i, back = top - 1 - i;
        put(right, y(i), s, kLeftTopBend);
        put(right, back, s, kLeftBottomBend);
        put(left, back, s, kRightBottomBend);
        put(left, y(i), s, kTopRightBend);
        for (int r = back + 1; r < y(i); ++r) {
            put(right, r, s, kVertical);
            put(left, r, s, kVertical);
        }
        for (int c = left + 1; c < right; ++c) put(c, back, s, kHorizontal);
        for (int c = left + 1; c < start; ++c) put(c, y(i), s, kHorizontal);
        for (int c = end + 1; c < right; ++c) put(c, y(i), s, kHorizontal);
    }
    if (open) {
        const int back = top - n;
        const int s = perm[n - 1];
        put(start, back, s, kLeftEnd);
        put(start + 1, back, s, kRightEnd);
    }
}

}  // namespace zindle::test
