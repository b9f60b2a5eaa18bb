// The drawing tools, each a row of the list at the end: its gestures
// first, as a press function and the drag it starts.
#include "document/DrawingTool.h"

#include <array>
#include <cstdint>
#include <string>

#include "diagram/Editing.h"
#include "diagram/PathDrawing.h"
#include "diagram/Transform.h"

namespace zindle {

namespace {

// `visit` for each cell after `from` up to `to`, one axis at a time.
template <typename Visit>
void passCells(CellPosition from, CellPosition to, Visit visit) {
    // Columns are walked before rows, one cell at a time, so a fast pointer leaves no gap: from
    // (2,5) to (4,4) it visits (3,5), (4,5), then (4,4). Equal ends visit nothing.
    while (from != to) {
        if (from.column != to.column)
            from.column += to.column > from.column ? 1 : -1;
        else
            from.row += to.row > from.row ? 1 : -1;
        visit(from);
    }
}

// The pressed cell's three layers and the spar, as they were before a press.
struct PressedCell {
    CellPosition cell;
    std::array<std::int32_t, kCords> codes{};
    SparPositions spar;
};

// Place: the click is the palette's, as it always was; a drag on from it
// lays the tile in every cell passed, joined to the click's step.
class PlaceDrag final : public ToolDrag {
public:
    PlaceDrag(bool pressMadeStep, const PressedCell& before) : pressMadeStep_(pressMadeStep), before_(before) {}
    void move(ToolEnvironment& environment, CellPosition from, CellPosition to, bool) override {
        const KnotDocument& document = environment.document();
        passCells(from, to, [&](CellPosition cell) {
            // The copy is taken after the press, so it includes whatever the click changed, in the
            // cells and in the spar alike.
            if (!cells_) {
                cells_ = std::make_unique<CellArray>(document.cells());
                spar_ = document.spar();
            }
            placeTile(*cells_, spar_, cell.column, cell.row, document.currentTile(), document.currentCord());
        });
    }
    void finish(ToolEnvironment& environment) override {
        // With no cell passed there is nothing to add to the click. When the click made no step,
        // the tiles become a step of their own instead of joining an unrelated earlier one.
        if (cells_) environment.commitCells(*cells_, spar_, pressMadeStep_);
    }
    const CellArray* shownCells() const override { return cells_.get(); }
    // The click's step, given its cell and spar back, changes nothing and
    // goes.
    void cancel(ToolEnvironment& environment) override {
        if (!pressMadeStep_) return;
        // Starts from the document's cells and not from cells_, so tiles laid by the drag are left
        // out and just the pressed cell goes back.
        CellArray cells = environment.document().cells();
        const CellPosition cell = before_.cell;
        for (int cord = 0; cord < kCords; ++cord) cells.at(cell.column, cell.row, cord) = before_.codes[cord];
        environment.commitCells(cells, before_.spar, true);
    }

private:
    const bool pressMadeStep_;
    const PressedCell before_;
    // Made at the first cell passed: a click alone needs no copy.
    std::unique_ptr<CellArray> cells_;
    SparPositions spar_;
};

// Records the cell and the spar before making the click, since the click changes the document they
// are read from and cancel needs the old values.
std::unique_ptr<ToolDrag> pressPlace(ToolEnvironment& environment, CellPosition cell) {
    const KnotDocument& document = environment.document();
    PressedCell before{cell, {}, document.spar()};
    if (inGrid(cell.column, cell.row))
        for (int cord = 0; cord < kCords; ++cord) before.codes[cord] = document.cells().at(cell.column, cell.row, cord);
    const bool stepMade = environment.placeTile(cell);
    return std::make_unique<PlaceDrag>(stepMade, before);
}

// Feeds the cells passed to a PathDrawing and shows its cells meanwhile; until the release the
// document itself sees nothing but a change of current cord.
class PathDrag final : public ToolDrag {
public:
    // `note` is the press's word, kept while the path goes through;
    // `cordBefore` the cord current before the press.
    PathDrag(std::unique_ptr<PathDrawing> path, std::string note, int cordBefore)
        : path_(std::move(path)), note_(std::move(note)), cordBefore_(cordBefore) {}
    void move(ToolEnvironment& environment, CellPosition, CellPosition to, bool under) override {
        // Reflects the latest move alone: a later move that goes through clears the stop and
        // brings the note back.
        stopped_ = !path_->moveTo(to.column, to.row, under);
        environment.showMessage(stopped_ ? path_->stopReason() : note_);
    }
    // A path that laid nothing takes no cord either.
    void finish(ToolEnvironment& environment) override {
        // The path is a step of its own, not joined to the last, because the press changed no
        // cells.
        if (path_->changed()) {
            environment.commitCells(path_->cells());
            return;
        }
        cancel(environment);
        // After a stop the reason stays in the status bar, to explain why nothing was laid.
        if (!stopped_) environment.showMessage({});
    }
    void cancel(ToolEnvironment& environment) override {
        if (environment.document().currentCord() != cordBefore_) environment.selectCord(cordBefore_);
    }
    const CellArray* shownCells() const override { return &path_->cells(); }

private:
    std::unique_ptr<PathDrawing> path_;
    const std::string note_;
    const int cordBefore_;
    bool stopped_ = false;
};

bool hasTiles(const CellArray& cells, int cord) {
    for (int column = 0; column <= kLastIndex; ++column)
        for (int row = 0; row <= kLastIndex; ++row)
            if (cells.at(column, row, cord) > 0) return true;
    return false;
}

bool emptyCell(const CellArray& cells, CellPosition cell) {
    for (int cord = 0; cord < kCords; ++cord)
        if (cells.at(cell.column, cell.row, cord) != 0) return false;
    return true;
}

// Picks the cord, tries the press, and only then touches the document's current cord. A null
// return starts no drag, and the status bar says why.
std::unique_ptr<ToolDrag> pressDrawPath(ToolEnvironment& environment, CellPosition cell) {
    const KnotDocument& document = environment.document();
    const CellArray& cells = document.cells();
    const int current = document.currentCord();
    int cord = current;
    std::string note;
    // A path from an empty cell is a cord of its own: laid on a cord that
    // has tiles already, it would leave tiles on no cord's path.
    if (inGrid(cell.column, cell.row) && emptyCell(cells, cell) && hasTiles(cells, current)) {
        // Tries the other cords in turn, wrapping round: from cord index 1 it looks at 2, then 0.
        // The -1 means none found yet, and the loop ends once it is replaced.
        cord = -1;
        for (int step = 1; step < kCords && cord < 0; ++step)
            if (!hasTiles(cells, (current + step) % kCords)) cord = (current + step) % kCords;
        if (cord < 0) {
            environment.showMessage("All three cords have tiles: go on with one from its end");
            return nullptr;
        }
        note = "Cord " + std::to_string(cord + 1);
    }
    auto path = std::make_unique<PathDrawing>(cells, cord);
    // A refused press returns before selectCord, so it leaves the current cord alone.
    if (!path->press(cell.column, cell.row)) {
        environment.showMessage(path->stopReason());
        return nullptr;
    }
    if (cord != current) environment.selectCord(cord);
    environment.showMessage(note);
    // The note has to be shown before this line, which moves it into the drag.
    return std::make_unique<PathDrag>(std::move(path), std::move(note), current);
}

// Empties cells in a copy of its own, so they show as erased at once while the document changes
// only at the release. It needs no cancel, since the press makes no edit.
class EraseDrag final : public ToolDrag {
public:
    // The pressed cell is erased here because passCells leaves out its starting cell; a click
    // without a drag thus still erases one cell.
    EraseDrag(const CellArray& cells, CellPosition cell) : cells_(std::make_unique<CellArray>(cells)) { erase(cell); }
    void move(ToolEnvironment&, CellPosition from, CellPosition to, bool) override {
        passCells(from, to, [this](CellPosition cell) { erase(cell); });
    }
    void finish(ToolEnvironment& environment) override { environment.commitCells(*cells_); }
    const CellArray* shownCells() const override { return cells_.get(); }

private:
    void erase(CellPosition cell) { eraseCells(*cells_, std::span<const CellPosition>(&cell, 1)); }
    std::unique_ptr<CellArray> cells_;
};

std::unique_ptr<ToolDrag> pressErase(ToolEnvironment& environment, CellPosition cell) {
    return std::make_unique<EraseDrag>(environment.document().cells(), cell);
}

// The whole gesture happens on the press, with no drag to follow. Flipping works on a copy, which
// commitCells compares with the document to find the layers that changed.
std::unique_ptr<ToolDrag> pressFlipCrossing(ToolEnvironment& environment, CellPosition cell) {
    CellArray cells = environment.document().cells();
    if (flipCrossing(cells, cell.column, cell.row))
        environment.commitCells(cells);
    else
        environment.showMessage("no crossing to flip");
    return nullptr;
}

// Sets the selection as the pointer moves, so the release has nothing left to do. It makes no step
// and leaves the document's own cells on show.
class SelectDrag final : public ToolDrag {
public:
    explicit SelectDrag(CellPosition anchor) : anchor_(anchor) {}
    void move(ToolEnvironment& environment, CellPosition, CellPosition to, bool) override {
        // Measured from the anchor and not from the previous cell, so the rectangle shrinks again
        // when the pointer turns back.
        environment.setSelection(cellRectBetween(anchor_, to));
    }
    void finish(ToolEnvironment&) override {}
    // Clears the selection altogether; one that stood before the press is not brought back.
    void cancel(ToolEnvironment& environment) override { environment.setSelection(std::nullopt); }

private:
    const CellPosition anchor_;
};

std::unique_ptr<ToolDrag> pressSelect(ToolEnvironment& environment, CellPosition cell) {
    environment.setSelection(cellRectBetween(cell, cell));
    return std::make_unique<SelectDrag>(cell);
}

// A new tool is one more row. Undo captions are single-byte text.
constexpr std::array kDrawingTools{
    DrawingTool{.caption = "Place",
                .key = 'Q',
                .toolTip = "Place the palette's tile in a cell, or drag to place it in every cell passed",
                .name = "PlaceTool",
                .undoCaption = "Place Tile",
                .keepsSelection = false,
                .noTileNote = "Place: no tile chosen; a click empties the cell",
                .press = &pressPlace},
    DrawingTool{.caption = "Draw path",
                .key = 'P',
                .toolTip = "Drag to lay the current cord along the cells passed; with Shift it crosses under",
                .name = "DrawPathTool",
                .undoCaption = "Draw Path",
                .keepsSelection = false,
                .noTileNote = nullptr,
                .press = &pressDrawPath},
    DrawingTool{.caption = "Erase",
                .key = 'E',
                .toolTip = "Drag to empty the cells passed",
                .name = "EraseTool",
                .undoCaption = "Erase",
                .keepsSelection = false,
                .noTileNote = nullptr,
                .press = &pressErase},
    DrawingTool{.caption = "Flip crossing",
                .key = 'F',
                .toolTip = "Click a crossing to swap which strand runs over",
                .name = "FlipCrossingTool",
                .undoCaption = "Flip Crossing",
                .keepsSelection = false,
                .noTileNote = nullptr,
                .press = &pressFlipCrossing},
    DrawingTool{.caption = "Select",
                .key = 'S',
                .toolTip = "Drag to select cells to cut, copy, mirror or turn",
                .name = "SelectTool",
                .undoCaption = nullptr,
                .keepsSelection = true,
                .noTileNote = nullptr,
                .press = &pressSelect},
};

}  // namespace

// The rows have static storage, so pointers to them, such as the one DrawingTools keeps, stay
// valid for the whole run.
std::span<const DrawingTool> drawingTools() { return kDrawingTools; }

}  // namespace zindle
