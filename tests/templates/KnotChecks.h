#pragma once

// Whether a diagram's cords are whole: each walked from its working end
// reaches the other end tile of its layer (or comes round to where it
// began, for a loop), and every crossing tile is passed twice, once along
// each strand.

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

}  // namespace templatetest
