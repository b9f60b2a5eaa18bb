// The drawing tools, each a row of the list at the end: its gestures
// first, as a press function and the drag it starts.
#include "document/DrawingTool.h"

#include <array>

#include "diagram/Editing.h"
#include "diagram/PathDrawing.h"
#include "diagram/Transform.h"

namespace zindle {

namespace {

// `visit` for each cell after `from` up to `to`, one axis at a time.
template <typename Visit>
void passCells(CellPosition from, CellPosition to, Visit visit) {
    while (from != to) {
        if (from.column != to.column)
            from.column += to.column > from.column ? 1 : -1;
        else
            from.row += to.row > from.row ? 1 : -1;
        visit(from);
    }
}

// Place: the click is the palette's, as it always was; a drag on from it
// lays the tile in every cell passed, joined to the click's step.
class PlaceDrag final : public ToolDrag {
public:
    explicit PlaceDrag(bool pressMadeStep) : pressMadeStep_(pressMadeStep) {}
    void move(ToolEnvironment& environment, CellPosition from, CellPosition to, bool) override {
        const KnotDocument& document = environment.document();
        passCells(from, to, [&](CellPosition cell) {
            if (!cells_) {
                cells_ = std::make_unique<CellArray>(document.cells());
                spar_ = document.spar();
            }
            placeTile(*cells_, spar_, cell.column, cell.row, document.currentTile(), document.currentCord());
        });
    }
    void finish(ToolEnvironment& environment) override {
        if (cells_) environment.commitCells(*cells_, spar_, pressMadeStep_);
    }
    const CellArray* shownCells() const override { return cells_.get(); }

private:
    const bool pressMadeStep_;
    // Made at the first cell passed: a click alone needs no copy.
    std::unique_ptr<CellArray> cells_;
    SparPositions spar_;
};

std::unique_ptr<ToolDrag> pressPlace(ToolEnvironment& environment, CellPosition cell) {
    return std::make_unique<PlaceDrag>(environment.placeTile(cell));
}

class PathDrag final : public ToolDrag {
public:
    explicit PathDrag(std::unique_ptr<PathDrawing> path) : path_(std::move(path)) {}
    void move(ToolEnvironment& environment, CellPosition, CellPosition to, bool under) override {
        environment.showMessage(path_->moveTo(to.column, to.row, under) ? std::string() : path_->stopReason());
    }
    void finish(ToolEnvironment& environment) override {
        if (path_->changed()) environment.commitCells(path_->cells());
    }
    const CellArray* shownCells() const override { return &path_->cells(); }

private:
    std::unique_ptr<PathDrawing> path_;
};

std::unique_ptr<ToolDrag> pressDrawPath(ToolEnvironment& environment, CellPosition cell) {
    const KnotDocument& document = environment.document();
    auto path = std::make_unique<PathDrawing>(document.cells(), document.currentCord());
    if (!path->press(cell.column, cell.row)) {
        environment.showMessage(path->stopReason());
        return nullptr;
    }
    return std::make_unique<PathDrag>(std::move(path));
}

class EraseDrag final : public ToolDrag {
public:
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

std::unique_ptr<ToolDrag> pressFlipCrossing(ToolEnvironment& environment, CellPosition cell) {
    CellArray cells = environment.document().cells();
    if (flipCrossing(cells, cell.column, cell.row))
        environment.commitCells(cells);
    else
        environment.showMessage("no crossing to flip");
    return nullptr;
}

class SelectDrag final : public ToolDrag {
public:
    explicit SelectDrag(CellPosition anchor) : anchor_(anchor) {}
    void move(ToolEnvironment& environment, CellPosition, CellPosition to, bool) override {
        environment.setSelection(cellRectBetween(anchor_, to));
    }
    void finish(ToolEnvironment&) override {}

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
                .press = &pressPlace},
    DrawingTool{.caption = "Draw path",
                .key = 'P',
                .toolTip = "Drag to lay the current cord along the cells passed; with Shift it crosses under",
                .name = "DrawPathTool",
                .undoCaption = "Draw Path",
                .keepsSelection = false,
                .press = &pressDrawPath},
    DrawingTool{.caption = "Erase",
                .key = 'E',
                .toolTip = "Drag to empty the cells passed",
                .name = "EraseTool",
                .undoCaption = "Erase",
                .keepsSelection = false,
                .press = &pressErase},
    DrawingTool{.caption = "Flip crossing",
                .key = 'F',
                .toolTip = "Click a crossing to swap which strand runs over",
                .name = "FlipCrossingTool",
                .undoCaption = "Flip Crossing",
                .keepsSelection = false,
                .press = &pressFlipCrossing},
    DrawingTool{.caption = "Select",
                .key = 'S',
                .toolTip = "Drag to select cells to cut, copy, mirror or turn",
                .name = "SelectTool",
                .undoCaption = nullptr,
                .keepsSelection = true,
                .press = &pressSelect},
};

}  // namespace

std::span<const DrawingTool> drawingTools() { return kDrawingTools; }

}  // namespace zindle
