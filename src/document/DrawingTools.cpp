#include "document/DrawingTools.h"

#include "diagram/Transform.h"

namespace zindle {

namespace {

// Marks the edits a DrawingTools makes itself, which drop no drag.
class OwnEdit {
public:
    explicit OwnEdit(bool& editing) : editing_(editing), was_(editing) { editing_ = true; }
    ~OwnEdit() { editing_ = was_; }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

private:
    bool& editing_;
    const bool was_;
};

}  // namespace

DrawingTools::DrawingTools(KnotDocument& document) : document_(document), tool_(&drawingTools().front()) {
    document_.addObserver(this);
}

DrawingTools::~DrawingTools() { document_.removeObserver(this); }

void DrawingTools::setTool(const DrawingTool& tool) {
    if (dragging()) finishDrag(last_, false);
    paste_.reset();
    pasteAt_.reset();
    pastePreview_.reset();
    if (!tool.keepsSelection) selection_.reset();
    tool_ = &tool;
    message_.clear();
}

const CellArray& DrawingTools::shownCells() const {
    if (drag_)
        if (const CellArray* cells = drag_->shownCells()) return *cells;
    if (pastePreview_) return *pastePreview_;
    return document_.cells();
}

std::optional<CellRect> DrawingTools::frame() const {
    if (paste_) {
        if (!pasteAt_) return std::nullopt;
        return cellRectBetween(*pasteAt_, {pasteAt_->column + paste_->columns - 1, pasteAt_->row + paste_->rows - 1});
    }
    return selection_;
}

void DrawingTools::press(CellPosition cell) {
    message_.clear();
    if (paste_) {
        pasteAt_ = cell;
        updatePastePreview();
        const CellRect placed = *frame();
        const std::unique_ptr<CellArray> cells = std::move(pastePreview_);
        paste_.reset();
        pasteAt_.reset();
        commit(Edit::Paste, *cells);
        selection_ = placed;
        return;
    }
    last_ = cell;
    drag_ = tool_->press(*this, cell);
}

void DrawingTools::move(CellPosition cell, bool under) {
    if (paste_) {
        if (pasteAt_ && *pasteAt_ == cell) return;
        pasteAt_ = cell;
        updatePastePreview();
        return;
    }
    if (!dragging() || cell == last_) return;
    const CellPosition from = last_;
    last_ = cell;
    drag_->move(*this, from, cell, under);
}

void DrawingTools::release(CellPosition cell, bool under) {
    if (dragging()) finishDrag(cell, under);
}

void DrawingTools::release() {
    if (dragging()) finishDrag(last_, false);
}

void DrawingTools::finishDrag(CellPosition cell, bool under) {
    move(cell, under);
    // Gone before its step is made, so the step's notice finds no drag.
    const std::unique_ptr<ToolDrag> drag = std::move(drag_);
    drag->finish(*this);
}

void DrawingTools::dropDrag() { drag_.reset(); }

void DrawingTools::cancelDrag() {
    if (!drag_) return;
    message_.clear();
    // Gone before it takes its press back, as in finishDrag.
    const std::unique_ptr<ToolDrag> drag = std::move(drag_);
    drag->cancel(*this);
}

std::string_view DrawingTools::statusText() const {
    if (!message_.empty()) return message_;
    if (tool_->noTileNote && document_.currentTile() == 0) return tool_->noTileNote;
    return {};
}

void DrawingTools::documentChanged(const DocumentChange& change) {
    if (editing_) stepMade_ = (change.parts & kHistoryPart) != 0;
    if (!(change.parts & kCellsPart)) return;
    // A drag over cells that are no longer there is dropped, not made.
    if (!editing_) dropDrag();
    if (paste_ && pasteAt_) updatePastePreview();
}

bool DrawingTools::placeTile(CellPosition cell) {
    const OwnEdit own(editing_);
    stepMade_ = false;
    document_.placeTile(cell.column, cell.row);
    return stepMade_;
}

std::vector<CellEdit> DrawingTools::differingCells(const CellArray& cells) const {
    const CellArray& now = document_.cells();
    std::vector<CellEdit> edits;
    for (int column = 0; column <= kLastIndex; ++column)
        for (int row = 0; row <= kLastIndex; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                if (cells.at(column, row, cord) != now.at(column, row, cord))
                    edits.push_back({column, row, cord, cells.at(column, row, cord)});
    return edits;
}

void DrawingTools::commitCells(const CellArray& cells, std::optional<SparPositions> spar, bool joinLastStep) {
    const std::vector<CellEdit> edits = differingCells(cells);
    if (spar && *spar == document_.spar()) spar.reset();
    if (edits.empty() && !spar) return;
    const OwnEdit own(editing_);
    if (joinLastStep)
        document_.amendLastStep(tool_->undoCaption, edits, spar);
    else
        document_.toolEdit(tool_->undoCaption, edits, spar);
}

void DrawingTools::commit(Edit edit, const CellArray& cells) {
    const std::vector<CellEdit> edits = differingCells(cells);
    if (edits.empty()) return;
    const OwnEdit own(editing_);
    document_.editCells(edit, edits);
}

void DrawingTools::updatePastePreview() {
    if (!pastePreview_)
        pastePreview_ = std::make_unique<CellArray>(document_.cells());
    else
        *pastePreview_ = document_.cells();
    pasteBlock(*pastePreview_, *paste_, pasteAt_->column, pasteAt_->row);
}

void DrawingTools::dropSelection() {
    selection_.reset();
    paste_.reset();
    pasteAt_.reset();
    pastePreview_.reset();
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
    const Edit edit = [transform] {
        switch (transform) {
        case BlockTransform::MirrorLeftRight: return Edit::MirrorLeftRight;
        case BlockTransform::MirrorTopBottom: return Edit::MirrorTopBottom;
        case BlockTransform::RotateClockwise: break;
        }
        return Edit::RotateClockwise;
    }();
    commit(edit, cells);
    selection_ = next;
}

void DrawingTools::startPaste(CellBlock block) {
    if (dragging()) finishDrag(last_, false);
    paste_ = std::move(block);
    pasteAt_.reset();
    pastePreview_.reset();
}

}  // namespace zindle
