#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "diagram/PathDrawing.h"
#include "diagram/Selection.h"
#include "document/KnotDocument.h"

namespace zindle {

// The tools of the tool strip. Place is the palette's click.
enum class DrawingTool { Place, DrawPath, Erase, FlipCrossing, Select };

// The drawing tools over a document: presses, moves and releases in cells
// become document edits, one for each drag, worked on a copy of the cells
// meanwhile (shownCells() is what the drawing area draws). The selection
// and a paste waiting for its click live here too; none of it is work.
class DrawingTools {
public:
    explicit DrawingTools(KnotDocument& document);
    ~DrawingTools();

    DrawingTool tool() const { return tool_; }
    // Ends a drag in progress as its release would, and drops a paste
    // waiting for its click.
    void setTool(DrawingTool tool);

    // A left press: the current tool's click, or the start of its drag.
    void press(CellPosition cell);
    // The pointer over `cell`, the button held or not. `under` is Shift
    // held, for Draw path's crossings.
    void move(CellPosition cell, bool under);
    void release(CellPosition cell, bool under);
    // A release off the grid: the drag ends at the last cell it reached.
    void release();
    bool dragging() const { return drag_ != Drag::None; }

    // The cells to draw: the document's, or those a drag or a paste would
    // leave.
    const CellArray& shownCells() const;
    // The frame to draw: the selection, or the cells a paste would cover.
    std::optional<CellRect> frame() const;
    // Why the last drag stopped or did nothing; empty when it went through.
    const std::string& message() const { return message_; }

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

    // The document replaced its cells from elsewhere (undo, open): a
    // drag's copy is stale, and a selection past the grid is dropped.
    void documentReplaced();

private:
    enum class Drag { None, Path, Paint, Erase, Select };

    // The cells passed from the last one to `cell`, one axis at a time.
    void passTo(CellPosition cell);
    void paintCell(CellPosition cell);
    void finishDrag(CellPosition cell, bool under);
    // The document's cells become `cells` as one step named `edit`.
    void commit(Edit edit, const CellArray& cells, std::optional<SparPositions> spar = std::nullopt);
    void updatePastePreview();

    KnotDocument& document_;
    DrawingTool tool_ = DrawingTool::Place;
    Drag drag_ = Drag::None;
    std::unique_ptr<PathDrawing> path_;
    // A painting or erasing drag's cells and spar, and the last cell passed.
    std::unique_ptr<CellArray> preview_;
    SparPositions previewSpar_;
    CellPosition last_;
    bool pressRecorded_ = false;
    CellPosition anchor_;
    std::optional<CellRect> selection_;
    std::optional<CellBlock> paste_;
    std::optional<CellPosition> pasteAt_;
    std::string message_;
};

}  // namespace zindle
