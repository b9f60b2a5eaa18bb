#include "document/DrawingTools.h"

#include <cstdlib>

#include "diagram/Transform.h"

namespace zindle {

DrawingTools::DrawingTools(KnotDocument& document) : document_(document) {}
DrawingTools::~DrawingTools() = default;

void DrawingTools::setTool(DrawingTool tool) {
    if (dragging()) finishDrag(last_, false);
    paste_.reset();
    pasteAt_.reset();
    preview_.reset();
    if (tool != DrawingTool::Select) selection_.reset();
    tool_ = tool;
    message_.clear();
}

const CellArray& DrawingTools::shownCells() const {
    if (drag_ == Drag::Path) return path_->cells();
    if (preview_) return *preview_;
    return document_.cells();
}

std::optional<CellRect> DrawingTools::frame() const {
    if (paste_) {
        if (!pasteAt_) return std::nullopt;
        const CellRect rect = cellRectBetween(*pasteAt_, {pasteAt_->column + paste_->columns - 1,
                                                          pasteAt_->row + paste_->rows - 1});
        return rect;
    }
    return selection_;
}

void DrawingTools::press(CellPosition cell) {
    message_.clear();
    if (paste_) {
        pasteAt_ = cell;
        updatePastePreview();
        const CellRect placed = *frame();
        const CellArray cells = *preview_;
        paste_.reset();
        pasteAt_.reset();
        preview_.reset();
        commit(Edit::Paste, cells);
        selection_ = placed;
        return;
    }
    last_ = cell;
    switch (tool_) {
    case DrawingTool::Place: {
        // The click itself is the palette's, as it always was; only a drag
        // on from it makes the cells passed one step.
        const CellArray before = document_.cells();
        const SparPositions sparBefore = document_.spar();
        document_.placeTile(cell.column, cell.row);
        pressRecorded_ = document_.cells() != before || document_.spar() != sparBefore;
        drag_ = Drag::Paint;
        break;
    }
    case DrawingTool::DrawPath:
        path_ = std::make_unique<PathDrawing>(document_.cells(), document_.currentCord());
        if (!path_->press(cell.column, cell.row)) {
            message_ = path_->stopReason();
            path_.reset();
            return;
        }
        drag_ = Drag::Path;
        break;
    case DrawingTool::Erase:
        preview_ = std::make_unique<CellArray>(document_.cells());
        eraseCells(*preview_, std::span<const CellPosition>(&cell, 1));
        drag_ = Drag::Erase;
        break;
    case DrawingTool::FlipCrossing: {
        CellArray cells = document_.cells();
        if (flipCrossing(cells, cell.column, cell.row))
            commit(Edit::FlipCrossing, cells);
        else
            message_ = "no crossing to flip";
        break;
    }
    case DrawingTool::Select:
        anchor_ = cell;
        selection_ = cellRectBetween(cell, cell);
        drag_ = Drag::Select;
        break;
    }
}

void DrawingTools::move(CellPosition cell, bool under) {
    if (paste_) {
        if (pasteAt_ && *pasteAt_ == cell) return;
        pasteAt_ = cell;
        updatePastePreview();
        return;
    }
    if (!dragging() || cell == last_) return;
    switch (drag_) {
    case Drag::Path:
        message_ = path_->moveTo(cell.column, cell.row, under) ? std::string() : path_->stopReason();
        last_ = cell;
        break;
    case Drag::Paint:
    case Drag::Erase:
        passTo(cell);
        break;
    case Drag::Select:
        selection_ = cellRectBetween(anchor_, cell);
        last_ = cell;
        break;
    case Drag::None:
        break;
    }
}

void DrawingTools::release(CellPosition cell, bool under) {
    if (dragging()) finishDrag(cell, under);
}

void DrawingTools::release() {
    if (dragging()) finishDrag(last_, false);
}

void DrawingTools::finishDrag(CellPosition cell, bool under) {
    move(cell, under);
    const Drag drag = drag_;
    drag_ = Drag::None;
    switch (drag) {
    case Drag::Path: {
        const std::unique_ptr<PathDrawing> path = std::move(path_);
        if (path->changed()) commit(Edit::DrawPath, path->cells());
        break;
    }
    case Drag::Paint:
        if (preview_) {
            const std::unique_ptr<CellArray> cells = std::move(preview_);
            // The press's own step is taken back, so that the whole drag
            // is one.
            if (pressRecorded_) document_.undo();
            commit(Edit::PlaceTile, *cells, previewSpar_);
        }
        break;
    case Drag::Erase: {
        const std::unique_ptr<CellArray> cells = std::move(preview_);
        commit(Edit::Erase, *cells);
        break;
    }
    case Drag::Select:
    case Drag::None:
        break;
    }
}

void DrawingTools::passTo(CellPosition cell) {
    while (last_ != cell) {
        if (last_.column != cell.column)
            last_.column += cell.column > last_.column ? 1 : -1;
        else
            last_.row += cell.row > last_.row ? 1 : -1;
        paintCell(last_);
    }
}

void DrawingTools::paintCell(CellPosition cell) {
    if (drag_ == Drag::Erase) {
        eraseCells(*preview_, std::span<const CellPosition>(&cell, 1));
        return;
    }
    if (!preview_) {
        preview_ = std::make_unique<CellArray>(document_.cells());
        previewSpar_ = document_.spar();
    }
    placeTile(*preview_, previewSpar_, cell.column, cell.row, document_.currentTool(), document_.currentCord());
}

void DrawingTools::commit(Edit edit, const CellArray& cells, std::optional<SparPositions> spar) {
    const CellArray& now = document_.cells();
    std::vector<CellEdit> edits;
    for (int column = 0; column <= kLastIndex; ++column)
        for (int row = 0; row <= kLastIndex; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                if (cells.at(column, row, cord) != now.at(column, row, cord))
                    edits.push_back({column, row, cord, cells.at(column, row, cord)});
    if (spar && *spar == document_.spar()) spar.reset();
    if (edits.empty() && !spar) return;
    document_.editCells(edit, edits, spar);
}

void DrawingTools::updatePastePreview() {
    if (!preview_)
        preview_ = std::make_unique<CellArray>(document_.cells());
    else
        *preview_ = document_.cells();
    pasteBlock(*preview_, *paste_, pasteAt_->column, pasteAt_->row);
}

void DrawingTools::dropSelection() {
    selection_.reset();
    paste_.reset();
    pasteAt_.reset();
    preview_.reset();
}

std::optional<CellBlock> DrawingTools::copySelection() const {
    if (!selection_) return std::nullopt;
    return copyBlock(document_.cells(), *selection_);
}

void DrawingTools::cutSelection() {
    if (!selection_) return;
    CellArray cells = document_.cells();
    deleteCells(cells, *selection_);
    commit(Edit::Cut, cells);
}

void DrawingTools::deleteSelection() {
    if (!selection_) return;
    CellArray cells = document_.cells();
    deleteCells(cells, *selection_);
    commit(Edit::Delete, cells);
}

void DrawingTools::transformSelection(BlockTransform transform) {
    if (!selection_) return;
    CellArray cells = document_.cells();
    const CellRect next = transformCells(cells, *selection_, transform);
    const Edit edit = transform == BlockTransform::MirrorLeftRight   ? Edit::MirrorLeftRight
                      : transform == BlockTransform::MirrorTopBottom ? Edit::MirrorTopBottom
                                                                     : Edit::RotateClockwise;
    commit(edit, cells);
    selection_ = next;
}

void DrawingTools::startPaste(CellBlock block) {
    if (dragging()) finishDrag(last_, false);
    paste_ = std::move(block);
    pasteAt_.reset();
    preview_.reset();
}

void DrawingTools::documentReplaced() {
    // A drag over cells that are no longer there is dropped, not applied.
    drag_ = Drag::None;
    path_.reset();
    if (paste_) {
        if (pasteAt_) updatePastePreview();
    } else {
        preview_.reset();
    }
}

}  // namespace zindle
