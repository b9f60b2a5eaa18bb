#pragma once

// Whether a diagram's cords are whole: each walked from its working end
// reaches the other end tile of its layer (or comes round to where it
// began, for a loop), and every crossing tile is passed twice, once along
// each strand.

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"

namespace templatetest {

using namespace zindle;

struct CordWalk {
    std::vector<std::pair<int, int>> cells;  // from the working end on
    bool reachedEnd = false;                 // stopped on an end tile of its layer
    bool closedLoop = false;
};

// The steering tile of a cell for cord k, as the signature walk reads it.
inline int steering(const CellArray& cells, int c, int r, int k) {
    int tile = 0;
    for (int i = 0; i < kCords; ++i)
        if (int v = cells.at(c, r, (k + i) % kCords)) tile = v;
    return tile;
}

inline CordWalk walkFrom(const CellArray& cells, int c, int r, int direction, int k) {
    CordWalk walk;
    walk.cells.push_back({c, r});
    const int startC = c, startR = r, startDirection = direction;
    for (int steps = 0; steps < 4 * kColumns * kRows; ++steps) {
        c += kStepColumn[direction];
        r += kStepRow[direction];
        if (!inGrid(c, r)) return walk;
        const int side = entrySide(direction);
        walk.cells.push_back({c, r});
        const int tile = steering(cells, c, r, k);
        if (isEnd(tile)) {
            walk.reachedEnd = tile == cells.at(c, r, k) && side == tile;
            return walk;
        }
        direction = exitDirection(tile, side);
        if (direction == 0) return walk;
        if (c == startC && r == startR && direction == startDirection) {
            walk.closedLoop = true;
            walk.cells.pop_back();
            return walk;
        }
    }
    return walk;
}

// Every cord with tiles, walked; the problems found, empty when whole.
inline std::string cordProblems(const CellArray& cells, bool loops = false) {
    std::map<std::pair<int, int>, int> crossingPasses;
    std::string problems;
    for (int k = 0; k < kCords; ++k) {
        int ends = 0, endC = -1, endR = -1, anyC = -1, anyR = -1;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const int v = cells.at(c, r, k);
                if (isEnd(v)) {
                    ++ends;
                    endC = c;
                    endR = r;
                } else if (v == kHorizontal && anyC < 0) {
                    anyC = c;
                    anyR = r;
                }
            }
        CordWalk walk;
        if (ends == 2) {
            walk = walkFrom(cells, endC, endR, cells.at(endC, endR, k), k);
            if (!walk.reachedEnd) problems += "cord " + std::to_string(k + 1) + " does not reach its standing end; ";
        } else if (ends == 0 && loops && anyC >= 0) {
            walk = walkFrom(cells, anyC, anyR, kRight, k);
            if (!walk.closedLoop) problems += "cord " + std::to_string(k + 1) + " is not a closed loop; ";
        } else if (ends != 0) {
            problems += "cord " + std::to_string(k + 1) + " has " + std::to_string(ends) + " ends; ";
        }
        for (auto [c, r] : walk.cells)
            if (steering(cells, c, r, k) == kHorizontalOver || steering(cells, c, r, k) == kVerticalOver)
                ++crossingPasses[{c, r}];
    }
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kCords; ++k) {
                const int v = cells.at(c, r, k);
                if ((v == kHorizontalOver || v == kVerticalOver) && crossingPasses[{c, r}] != 2)
                    problems += "crossing at " + std::to_string(c) + "," + std::to_string(r) + " passed " +
                                std::to_string(crossingPasses[{c, r}]) + " times; ";
            }
    return problems;
}

inline int crossingCells(const CellArray& cells) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kCords; ++k) {
                const int v = cells.at(c, r, k);
                n += v == kHorizontalOver || v == kVerticalOver;
            }
    return n;
}

// The determinant of the knot or link the cells draw, each cord's ends
// joined (they sit side by side, so the join crosses nothing): |det| of the
// colouring matrix less a row and a column, over the arcs between
// undercrossings. A wrong over or under shows as another knot's number.
inline long long determinant(const CellArray& cells) {
    struct Passage {
        std::pair<int, int> cell;
        bool over;
    };
    std::vector<std::vector<Passage>> cords;
    for (int k = 0; k < kCords; ++k) {
        int endC = -1, endR = -1, anyC = -1, anyR = -1;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const int v = cells.at(c, r, k);
                if (isEnd(v)) endC = c, endR = r;
                if (v == kHorizontal && anyC < 0) anyC = c, anyR = r;
            }
        CordWalk walk = endC >= 0 ? walkFrom(cells, endC, endR, cells.at(endC, endR, k), k)
                        : anyC >= 0 ? walkFrom(cells, anyC, anyR, kRight, k)
                                    : CordWalk{};
        std::vector<Passage> passages;
        for (std::size_t i = 1; i < walk.cells.size(); ++i) {
            const auto [c, r] = walk.cells[i];
            const int tile = steering(cells, c, r, k);
            if (tile != kHorizontalOver && tile != kVerticalOver) continue;
            const bool horizontal = walk.cells[i - 1].second == r;
            passages.push_back({{c, r}, horizontal == (tile == kHorizontalOver)});
        }
        if (!walk.cells.empty()) cords.push_back(std::move(passages));
    }
    // Arcs: each starts after an under passage; a cord without one is one arc.
    std::map<std::pair<int, int>, int> crossingIndex;
    struct Crossing {
        int over = -1, in = -1, out = -1;
    };
    std::vector<Crossing> crossings;
    int arcs = 0;
    for (const auto& passages : cords) {
        int unders = 0;
        for (const Passage& p : passages) unders += !p.over;
        const int first = arcs;
        const int count = std::max(unders, 1);
        // The arc a passage lies on: the one after the last under before it,
        // cyclically (passages before the first under are on the last arc).
        int seen = 0;
        for (const Passage& p : passages) {
            if (!crossingIndex.count(p.cell)) {
                crossingIndex[p.cell] = static_cast<int>(crossings.size());
                crossings.emplace_back();
            }
            Crossing& x = crossings[crossingIndex[p.cell]];
            const int arc = first + (seen + count - 1) % count;
            if (p.over) {
                x.over = arc;
            } else {
                x.in = arc;
                x.out = first + seen % count;
                ++seen;
            }
        }
        arcs += count;
    }
    const int n = static_cast<int>(crossings.size());
    if (n == 0) return 1;
    std::vector<std::vector<long double>> m(n, std::vector<long double>(arcs, 0));
    for (int i = 0; i < n; ++i) {
        m[i][crossings[i].over] += 2;
        m[i][crossings[i].in] -= 1;
        m[i][crossings[i].out] -= 1;
    }
    // Drop the last row and column; Gaussian elimination.
    const int size = n - 1;
    long double det = 1;
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int row = col + 1; row < size; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        if (std::fabs(m[pivot][col]) < 1e-9) return 0;
        if (pivot != col) std::swap(m[pivot], m[col]), det = -det;
        det *= m[col][col];
        for (int row = col + 1; row < size; ++row) {
            const long double f = m[row][col] / m[col][col];
            for (int j = col; j < size; ++j) m[row][j] -= f * m[col][j];
        }
    }
    return std::llabs(std::llround(det));
}

}  // namespace templatetest
