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

// Turns a crossing held in `layer` of the cell over: the layer is emptied
// and the cord found under it receives the marker of the other kind.
void turnCrossing(CellArray& cells, int c, int r, int layer) {
    if (cells.at(c, r, layer) == kVerticalOver) {
        cells.at(c, r, layer) = 0;
        cells.at(c, r, underCordOfVerticalOver(cells, c, r, layer)) = kBecomesHorizontalOver;
    }
    if (cells.at(c, r, layer) == kHorizontalOver) {
        cells.at(c, r, layer) = 0;
        cells.at(c, r, underCordOfHorizontalOver(cells, c, r, layer)) = kBecomesVerticalOver;
    }
}

void settleMarker(std::int32_t& code) {
    if (code == kBecomesVerticalOver) code = kVerticalOver;
    if (code == kBecomesHorizontalOver) code = kHorizontalOver;
}

}  // namespace

void swapHand(CellArray& cells) {
    for (int layer = 0; layer < kCords; ++layer)
        for (int c = 0; c <= kLastIndex; ++c)
            for (int r = 0; r <= kLastIndex; ++r) turnCrossing(cells, c, r, layer);
    for (auto& code : cells.cells) settleMarker(code);
}

bool flipCrossing(CellArray& cells, int column, int row) {
    bool found = false;
    for (int layer = 0; layer < kCords; ++layer) {
        const int code = cells.at(column, row, layer);
        found = found || code == kHorizontalOver || code == kVerticalOver;
        turnCrossing(cells, column, row, layer);
    }
    for (int layer = 0; layer < kCords; ++layer) settleMarker(cells.at(column, row, layer));
    return found;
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
