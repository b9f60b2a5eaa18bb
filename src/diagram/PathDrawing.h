#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// One cord laid by dragging the pointer across cells, worked on a copy of
// the cells so that the whole drag is one edit. Feed it the pressed cell,
// then every cell the pointer reaches; cells() is at every moment what a
// release there leaves, and is what the drawing area shows meanwhile.
//
// The path moves along one axis at a time (a diagonal step of the pointer
// becomes two). Its first cell gets an end tile facing the path, straight
// runs straights, turns bends, its last cell an end tile. Running straight
// across a straight of any cord (arrows and dashes count as straights)
// makes a crossing with the new strand over, or under when the move is
// made with `under`; the crossing goes into the layer of the cord that runs
// over and is the only tile of its cell, as a click leaves it. A press on
// an end tile of the cord continues the cord from that end; a path that
// ends on an end tile of the cord joins it (its other end closes a loop),
// and so does a fresh path brought back to its own first cell. Moving back
// onto the path takes back the cells after that point. A cell the path
// cannot enter stops it, and stopReason() says why in a few words.
class PathDrawing {
public:
    PathDrawing(const CellArray& cells, int cord);
    ~PathDrawing();

    // The press. False, with a reason, when the cell can start no path: it
    // must be empty or hold an end tile of the cord alone.
    bool press(int column, int row);

    // The pointer is now over (column, row). Moves towards it cell by
    // cell; false when a cell on the way stopped the path (it then stays
    // at the last cell it could enter).
    bool moveTo(int column, int row, bool under);

    const CellArray& cells() const { return *result_; }
    bool changed() const;
    // Why the path stopped at the last move; empty after a move that went through.
    const std::string& stopReason() const { return reason_; }
    // The cells of the path in order, the pressed one first.
    std::vector<CellPosition> path() const;

private:
    enum class Kind { Free, Cross, Join };
    struct Step {
        CellPosition cell;
        Kind kind = Kind::Free;
        bool under = false;
        int crossedCord = 0;
    };

    bool step(CellPosition next, bool under);
    bool refuse(const char* reason);
    int indexOnPath(CellPosition cell) const;
    void relay();

    std::unique_ptr<CellArray> base_;
    std::unique_ptr<CellArray> result_;
    int cord_;
    int startSide_ = 0;  // the side the pressed end joins, when continuing
    bool closed_ = false;
    std::vector<Step> path_;
    std::string reason_;
};

}  // namespace zindle
