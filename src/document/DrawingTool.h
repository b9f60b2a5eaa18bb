#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "diagram/CellArray.h"
#include "diagram/Selection.h"
#include "document/KnotDocument.h"

namespace zindle {

// What a drawing tool may reach while it works: the document to read, and
// the edits it may make. It never sees the window.
class ToolEnvironment {
public:
    virtual const KnotDocument& document() const = 0;
    // The palette's click in `cell`, as the document makes it; whether it
    // made a step.
    virtual bool placeTile(CellPosition cell) = 0;
    // The document's cells become `cells`, and the spar `spar`, as the
    // tool's step; with `joinLastStep`, joined to the last step instead
    // (the step the press made). Nothing when nothing differs.
    virtual void commitCells(const CellArray& cells, std::optional<SparPositions> spar = std::nullopt,
                             bool joinLastStep = false) = 0;
    virtual void setSelection(std::optional<CellRect> selection) = 0;
    // The document's current cord becomes `cord`; no step.
    virtual void selectCord(int cord) = 0;
    // The status bar's word on the gesture; empty clears it.
    virtual void showMessage(std::string message) = 0;

protected:
    ~ToolEnvironment() = default;
};

// A drag in progress, from its press to its release. Dropped unmade (the
// document changed under it), it is simply destroyed.
class ToolDrag {
public:
    virtual ~ToolDrag() = default;
    // The pointer went from cell `from` on to `to`, the button held;
    // `under` is Shift held.
    virtual void move(ToolEnvironment& environment, CellPosition from, CellPosition to, bool under) = 0;
    // The release: the drag's step made.
    virtual void finish(ToolEnvironment& environment) = 0;
    // Escape: what the press itself made is taken back, leaving no step;
    // the drag is then dropped.
    virtual void cancel(ToolEnvironment&) {}
    // The cells a release would leave, drawn meanwhile; null for the
    // document's own.
    virtual const CellArray* shownCells() const { return nullptr; }
};

// One tool of the tool strip, described once: the window makes its action
// on the strip and in the Tools menu, and its key, from this row.
struct DrawingTool {
    const char* caption;  // "Draw path", on the strip and in the Tools menu
    char key;             // the letter that chooses it while the drawing area has the focus
    const char* toolTip;
    const char* name;         // the action's object name, "DrawPathTool"
    const char* undoCaption;  // the Edit menu's name of its step, "Draw Path"; null when it makes none
    bool keepsSelection;      // the selection stays while it is chosen
    // The status bar's word while the palette has no tile chosen; null
    // when the tool does not use the palette.
    const char* noTileNote;
    // A left press in `cell`: the tool's click made, or the drag it starts.
    std::unique_ptr<ToolDrag> (*press)(ToolEnvironment& environment, CellPosition cell);
};

// Every drawing tool, in the tool strip's order; the first is chosen at
// the start.
std::span<const DrawingTool> drawingTools();

}  // namespace zindle
