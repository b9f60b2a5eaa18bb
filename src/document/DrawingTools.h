#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/CellArray.h"
#include "diagram/Selection.h"
#include "diagram/Transform.h"
#include "document/DrawingTool.h"
#include "document/KnotDocument.h"

namespace zindle {

// The drawing tools over a document: presses, moves and releases in cells
// go to the current tool (drawingTools(), DrawingTool.h), whose drag is one
// document edit, worked on a copy of the cells meanwhile (shownCells() is
// what the drawing area draws). The selection and a paste waiting for its
// click live here too; none of it is work. It watches the document, so
// that a change from elsewhere drops a drag over cells no longer there.
class DrawingTools : private DocumentObserver, private ToolEnvironment {
public:
    explicit DrawingTools(KnotDocument& document);
    ~DrawingTools();
    DrawingTools(const DrawingTools&) = delete;
    DrawingTools& operator=(const DrawingTools&) = delete;

    const DrawingTool& tool() const { return *tool_; }
    // Ends a drag in progress as its release would, and drops a paste
    // waiting for its click. `tool` is one of drawingTools().
    void setTool(const DrawingTool& tool);

    // A left press: the current tool's click, or the start of its drag.
    void press(CellPosition cell);
    // The pointer over `cell`, the button held or not. `under` is Shift
    // held, for Draw path's crossings.
    void move(CellPosition cell, bool under);
    void release(CellPosition cell, bool under);
    // A release off the grid: the drag ends at the last cell it reached.
    void release();
    bool dragging() const { return drag_ != nullptr; }
    // Escape: the drag in progress ends with the cells and the history as
    // they were before its press.
    void cancelDrag();

    // The cells to draw: the document's, or those a drag or a paste would
    // leave.
    const CellArray& shownCells() const;
    // The frame to draw: the selection, or the cells a paste would cover.
    std::optional<CellRect> frame() const;
    // Why the last drag stopped or did nothing, or what its press chose;
    // empty when it went through.
    const std::string& message() const { return message_; }
    // What the status bar says: message(), or with none the current tool's
    // word on the palette's choice.
    std::string_view statusText() const;

    std::optional<CellRect> selection() const { return selection_; }
    // Drops the selection and a waiting paste.
    void dropSelection();
    // The selected cells; nothing without a selection.
    std::optional<CellBlock> copySelection() const;
    void cutSelection();
    void deleteSelection();
    void transformSelection(BlockTransform transform);
    // The block follows the pointer until a press places it.
    void startPaste(CellBlock block);
    bool pasting() const { return paste_.has_value(); }

private:
    // A change of the cells from elsewhere (undo, open, a menu's edit)
    // drops a drag, and a waiting paste is shown over the cells as they
    // now are.
    void documentChanged(const DocumentChange& change) override;

    const KnotDocument& document() const override { return document_; }
    bool placeTile(CellPosition cell) override;
    void commitCells(const CellArray& cells, std::optional<SparPositions> spar, bool joinLastStep) override;
    void setSelection(std::optional<CellRect> selection) override { selection_ = selection; }
    void selectCord(int cord) override { document_.selectCord(cord); }
    void showMessage(std::string message) override { message_ = std::move(message); }

    void finishDrag(CellPosition cell, bool under);
    // The drag in progress dropped, unmade.
    void dropDrag();
    // The cell layers of `cells` that differ from the document's.
    std::vector<CellEdit> differingCells(const CellArray& cells) const;
    // The document's cells become `cells` as one step named `edit`.
    void commit(Edit edit, const CellArray& cells);
    void updatePastePreview();

    KnotDocument& document_;
    const DrawingTool* tool_;
    std::unique_ptr<ToolDrag> drag_;
    // The last cell the pointer reached in the drag.
    CellPosition last_;
    std::optional<CellRect> selection_;
    std::optional<CellBlock> paste_;
    std::optional<CellPosition> pasteAt_;
    std::unique_ptr<CellArray> pastePreview_;
    std::string message_;
    // While this makes an edit of its own: whether the edit made a step.
    bool editing_ = false;
    bool stepMade_ = false;
};

}  // namespace zindle
