/*
 * Turns a pointer drag into tiles for one cord. press checks the first cell and starts the path,
 * moveTo breaks each pointer move into single-cell steps, and step accepts or refuses each of
 * them. After a change to the path, relay rebuilds result_ from base_, which stays as it was at
 * construction. step examines result_ rather than base_, so the path also meets the tiles it has
 * laid itself. Until a press succeeds, moveTo does nothing and returns false.
 */
#include "diagram/PathDrawing.h"

#include <cstdlib>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

bool isHorizontal(int direction) { return direction == kLeft || direction == kRight; }

// Straights, arrows and dashes: what a path may cross.
bool runsHorizontally(int code) {
    return code == kHorizontal || code == kLeftArrow || code == kRightArrow || code == kHorizontalDashes;
}
bool runsVertically(int code) {
    return code == kVertical || code == kUpArrow || code == kDownArrow || code == kVerticalDashes;
}

// The direction of a step between two neighbouring cells; 0 when they are not.
int directionBetween(CellPosition from, CellPosition to) {
    // The same cell and a diagonal neighbour both give 0.
    const int dc = to.column - from.column, dr = to.row - from.row;
    for (int d = kLeft; d <= kBottom; ++d)
        if (kStepColumn[d] == dc && kStepRow[d] == dr) return d;
    return 0;
}

// The tile that joins sides a and b; with one of them 0, the end on the other.
int tileJoining(int a, int b) {
    // End tiles carry the number of the side they join, so the remaining side is itself the tile
    // code. Two non-zero sides must differ; left with top is what remains for the last line.
    if (a == 0) return b;
    if (b == 0) return a;
    const int low = a < b ? a : b, high = a < b ? b : a;
    if (low == kLeft && high == kRight) return kHorizontal;
    if (low == kTop && high == kBottom) return kVertical;
    if (low == kRight && high == kBottom) return kRightBottomBend;
    if (low == kLeft && high == kBottom) return kLeftBottomBend;
    if (low == kTop && high == kRight) return kTopRightBend;
    return kLeftTopBend;
}

CellPosition stepped(CellPosition cell, int direction) {
    return {cell.column + kStepColumn[direction], cell.row + kStepRow[direction]};
}

}  // namespace

PathDrawing::PathDrawing(const CellArray& cells, int cord)
    : base_(std::make_unique<CellArray>(cells)), result_(std::make_unique<CellArray>(cells)), cord_(cord) {}

PathDrawing::~PathDrawing() = default;

bool PathDrawing::refuse(const char* reason) {
    reason_ = reason;
    return false;
}

bool PathDrawing::press(int column, int row) {
    // Cleared before any refusal, so a refused press leaves no old path for moveTo to extend.
    path_.clear();
    closed_ = false;
    startSide_ = 0;
    *result_ = *base_;
    if (!inGrid(column, row)) return refuse("Outside the grid");
    int layer = -1, count = 0;
    for (int k = 0; k < kCords; ++k)
        if (base_->at(column, row, k) > 0) layer = k, ++count;
    if (count == 1) {
        const int code = base_->at(column, row, layer);
        if (layer != cord_ || !isEnd(code)) return refuse(isEnd(code) ? "An end of another cord is there"
                                                                      : "A tile is already there");
        // Remembers the side the cord already uses; relay joins it to the new direction, turning
        // the old end into a straight or a bend.
        startSide_ = code;
    } else if (count > 1) {
        return refuse("Two cords share that cell");
    }
    path_.push_back({{column, row}});
    reason_.clear();
    return true;
}

int PathDrawing::indexOnPath(CellPosition cell) const {
    // A path that crosses itself holds that cell twice; the first visit is the one found.
    for (std::size_t i = 0; i < path_.size(); ++i)
        if (path_[i].cell == cell) return static_cast<int>(i);
    return -1;
}

bool PathDrawing::moveTo(int column, int row, bool under) {
    if (path_.empty()) return false;
    reason_.clear();
    const CellPosition target{column, row};
    if (!inGrid(column, row)) return refuse("Outside the grid");
    if (closed_) {
        if (target == path_.front().cell) return true;
        if (target == path_.back().cell) {
            // Returning to the last cell reopens the loop without shortening the path.
            closed_ = false;
            relay();
            return true;
        }
        return refuse("Release here to close the loop");
    }
    const int onPath = indexOnPath(target);
    const auto takeBackTo = [&](int index) {
        path_.resize(static_cast<std::size_t>(index) + 1);
        relay();
        reason_.clear();
        return true;
    };
    // Back onto the path takes back what follows, except where the path
    // may be closing on its own first cell.
    const bool mayClose = onPath == 0 && startSide_ == 0 && path_.size() >= 3;
    // A neighbour of the last cell goes on to the loop instead, since stepping there may cross the
    // path's own straight; only if step refuses is the path cut back.
    if (onPath >= 0 && directionBetween(path_.back().cell, target) == 0 && !mayClose)
        return target == path_.back().cell || takeBackTo(onPath);
    while (!(path_.back().cell == target)) {
        const CellPosition here = path_.back().cell;
        const int dc = target.column - here.column, dr = target.row - here.row;
        const int across = dc < 0 ? kLeft : kRight, along = dr < 0 ? kTop : kBottom;
        // The longer distance goes first and a tie goes sideways: from (2,2) to (5,3) the path
        // takes (3,2), (4,2), (5,2), (5,3). Either choice brings the target one cell nearer, so
        // the loop ends, and cells between two grid cells need no grid check.
        const bool acrossFirst = std::abs(dc) >= std::abs(dr);
        const int first = acrossFirst ? across : along;
        const int second = (acrossFirst ? dr : dc) != 0 ? (acrossFirst ? along : across) : 0;
        if (!step(stepped(here, first), under)) {
            // The second try overwrites reason_, but the direction tried first is the one to
            // report.
            const std::string firstReason = reason_;
            if (second == 0 || !step(stepped(here, second), under)) {
                reason_ = firstReason;
                if (onPath >= 0 && !mayClose) return takeBackTo(onPath);
                return false;
            }
        }
        if (closed_) return target == path_.front().cell || refuse("Release here to close the loop");
    }
    return true;
}

bool PathDrawing::step(CellPosition next, bool under) {
    const Step& last = path_.back();
    const int direction = directionBetween(last.cell, next);
    const std::size_t n = path_.size();
    // Stepping back comes before the refusals, so that a path can also retreat from a joined end
    // or a crossing.
    if (n >= 2 && next == path_[n - 2].cell) {
        path_.pop_back();
        relay();
        reason_.clear();
        return true;
    }
    if (last.kind == Kind::Join) return refuse("Release here to join the end");
    // The cell before exists, because the pressed cell is never a crossing.
    if (last.kind == Kind::Cross && direction != directionBetween(path_[n - 2].cell, last.cell))
        return refuse("A crossing runs straight across");
    if (n == 1 && direction == startSide_) return refuse("The cord already runs that way");
    // The first cell is not added again; closed_ alone marks the loop. Entering by the side the
    // path left through is excluded, as one tile cannot join a side to itself.
    if (startSide_ == 0 && n >= 4 && next == path_.front().cell &&
        entrySide(direction) != directionBetween(path_[0].cell, path_[1].cell)) {
        closed_ = true;
        relay();
        reason_.clear();
        return true;
    }

    Step taken{next};
    int layer = -1, count = 0;
    for (int k = 0; k < kCords; ++k)
        if (result_->at(next.column, next.row, k) > 0) layer = k, ++count;
    if (count > 1) return refuse("Two cords share that cell");
    if (count == 1) {
        const int code = result_->at(next.column, next.row, layer);
        if (isEnd(code)) {
            // The end must belong to this cord, lie off the path and not already join the side the
            // path comes in by.
            if (layer != cord_ || indexOnPath(next) >= 0 || entrySide(direction) == code)
                return refuse("An end is in the way");
            taken.kind = Kind::Join;
        } else if (runsHorizontally(code) || runsVertically(code)) {
            if (runsHorizontally(code) == isHorizontal(direction)) return refuse("A straight runs the same way");
            taken.kind = Kind::Cross;
            taken.under = under;
            // This can be cord_ itself, when the path crosses its own straight.
            taken.crossedCord = layer;
        } else if (code == kHorizontalOver || code == kVerticalOver) {
            return refuse("A crossing is in the way");
        } else if (code >= kRightBottomBend && code <= kLeftTopBend) {
            return refuse("A bend is in the way");
        } else {
            return refuse("An unknown tile is in the way");
        }
    } else if (indexOnPath(next) >= 0) {
        return refuse("The path is already there");
    }
    path_.push_back(taken);
    relay();
    reason_.clear();
    return true;
}

// Lays the whole path again on the cells as pressed: simpler than undoing
// one cell, and a path is short beside the copy of the cells.
void PathDrawing::relay() {
    *result_ = *base_;
    std::size_t m = path_.size();
    // A path cannot end on a crossing: a release there ends it before.
    if (!closed_)
        while (m > 1 && path_[m - 1].kind == Kind::Cross) --m;
    // A path of one cell lays nothing, so a press without a move leaves the cells unchanged.
    if (m < 2) return;
    for (std::size_t i = 0; i < m; ++i) {
        const Step& s = path_[i];
        // Each cell is laid from the side it is entered by and the side it is left by. A loop
        // wraps round at both ends, a fresh start has 0 and so becomes an end tile, and a joined
        // end supplies the side it already had.
        const int from = i > 0 ? entrySide(directionBetween(path_[i - 1].cell, s.cell))
                         : closed_ ? entrySide(directionBetween(path_[m - 1].cell, s.cell))
                                   : startSide_;
        const int to = i + 1 < m ? directionBetween(s.cell, path_[i + 1].cell)
                       : closed_ ? directionBetween(s.cell, path_[0].cell)
                       : s.kind == Kind::Join ? base_->at(s.cell.column, s.cell.row, cord_)
                                              : 0;
        // Going in path order matters where the path crosses itself: the later visit clears the
        // straight laid earlier and puts the crossing there.
        result_->clearCell(s.cell.column, s.cell.row);
        if (s.kind == Kind::Cross) {
            // Moving right and over gives horizontal-over; moving right and under gives
            // vertical-over, stored in the crossed cord's layer because that cord is now on top.
            const bool horizontalOver = isHorizontal(to) != s.under;
            result_->at(s.cell.column, s.cell.row, s.under ? s.crossedCord : cord_) =
                horizontalOver ? kHorizontalOver : kVerticalOver;
        } else {
            result_->at(s.cell.column, s.cell.row, cord_) = tileJoining(from, to);
        }
    }
}

// Compares contents, so a path taken back to its start counts as no change.
bool PathDrawing::changed() const { return !(*result_ == *base_); }

std::vector<CellPosition> PathDrawing::path() const {
    std::vector<CellPosition> cells;
    cells.reserve(path_.size());
    // Includes crossings at the tail that relay leaves unlaid; a closed loop does not repeat its
    // first cell.
    for (const Step& s : path_) cells.push_back(s.cell);
    return cells;
}

}  // namespace zindle
