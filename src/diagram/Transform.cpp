#include "diagram/Transform.h"

#include "diagram/Adjacency.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

// Held while swapping, so a crossing already turned neither joins nor is
// passed beneath by later searches, nor is turned twice. A notation's tile
// byte gives at most code 159, so no typed code is taken for a marker.
constexpr int kBecomesVerticalOver = 1 << 20;
constexpr int kBecomesHorizontalOver = kBecomesVerticalOver + 1;

}  // namespace

void swapHand(CellArray& cells) {
    for (int layer = 0; layer < kCords; ++layer)
        for (int c = 0; c <= kLastIndex; ++c)
            for (int r = 0; r <= kLastIndex; ++r) {
                if (cells.at(c, r, layer) == kVerticalOver) {
                    cells.at(c, r, layer) = 0;
                    cells.at(c, r, underCordOfVerticalOver(cells, c, r, layer)) = kBecomesHorizontalOver;
                }
                if (cells.at(c, r, layer) == kHorizontalOver) {
                    cells.at(c, r, layer) = 0;
                    cells.at(c, r, underCordOfHorizontalOver(cells, c, r, layer)) = kBecomesVerticalOver;
                }
            }
    for (auto& code : cells.cells) {
        if (code == kBecomesVerticalOver) code = kVerticalOver;
        if (code == kBecomesHorizontalOver) code = kHorizontalOver;
    }
}

void nudgeUp(CellArray& cells) {
    for (int c = 0; c <= kLastIndex; ++c) {
        for (int r = 1; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) cells.at(c, r - 1, k) = cells.at(c, r, k);
        cells.clearCell(c, kLastIndex);
    }
}

void nudgeDown(CellArray& cells) {
    for (int c = 0; c <= kLastIndex; ++c) {
        for (int r = kLastIndex; r >= 1; --r)
            for (int k = 0; k < kCords; ++k) cells.at(c, r, k) = cells.at(c, r - 1, k);
        cells.clearCell(c, 0);
    }
}

void nudgeLeft(CellArray& cells) {
    for (int c = 1; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) cells.at(c - 1, r, k) = cells.at(c, r, k);
    for (int r = 0; r <= kLastIndex; ++r) cells.clearCell(kLastIndex, r);
}

void nudgeRight(CellArray& cells) {
    for (int c = kLastIndex; c >= 1; --c)
        for (int r = 0; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) cells.at(c, r, k) = cells.at(c - 1, r, k);
    for (int r = 0; r <= kLastIndex; ++r) cells.clearCell(0, r);
}

void nudge(CellArray& cells, Direction direction) {
    switch (direction) {
        case Direction::Up: nudgeUp(cells); return;
        case Direction::Down: nudgeDown(cells); return;
        case Direction::Left: nudgeLeft(cells); return;
        case Direction::Right: nudgeRight(cells); return;
    }
}

}  // namespace zindle
