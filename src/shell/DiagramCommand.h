#pragma once

#include <QUndoCommand>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "diagram/CellChange.h"
#include "diagram/Editing.h"
#include "diagram/Transform.h"

// The edits of the diagram that the Edit menu undoes, with their captions.
struct DiagramEdit {
    enum class Kind { PlaceTile, DrawCord, SwapHand, Nudge, MoveSpar };
    Kind kind = Kind::PlaceTile;
    int cord = 0;  // of DrawCord
    zindle::Direction direction = zindle::Direction::Up;  // of Nudge

    // "Place Tile", "Draw Cord #2", "Nudge Up"...
    QString caption() const;
};

// What the window shows on one side of an edit, besides the cells.
// Texts that the refresh after the edit would give anyway are left out:
// a notation field is kept only while it holds a notation typed and not
// drawn, and the signature texts are shared between the steps that show
// the same one.
struct DiagramView {
    zindle::SparPositions spar;
    int cord = 0;
    int tool = 0;
    std::array<std::optional<std::string>, zindle::kCords> typedNotations;
    std::shared_ptr<const std::string> signature;       // of the last computation
    std::shared_ptr<const std::string> shownSignature;  // in the signature field
    std::string oversIndex;                            // in the overs index field
    // "Find", which follows the signature field but for its start greyed.
    bool findEnabled = false;
};

// What a history step needs of the window.
class DiagramHistoryClient {
public:
    // Puts the cells through `change` (forwards when `redo`), shows `view`
    // and runs the refresh of `edit`.
    virtual void restoreEdit(const DiagramEdit& edit, const zindle::CellChange& change, bool redo,
                             const DiagramView& view) = 0;

protected:
    ~DiagramHistoryClient() = default;
};

// One edit of the diagram in the window's history. The window makes the
// edit and then pushes its record, so the first redo, which QUndoStack
// runs on the push, changes nothing.
class DiagramCommand : public QUndoCommand {
public:
    DiagramCommand(DiagramHistoryClient& client, const DiagramEdit& edit, zindle::CellChange change,
                   DiagramView before, DiagramView after);

    void undo() override;
    void redo() override;

    // The memory this step holds, with each signature text counted by the
    // step that brought it in.
    std::size_t bytes() const;

private:
    DiagramHistoryClient& client_;
    DiagramEdit edit_;
    zindle::CellChange change_;
    DiagramView before_;
    DiagramView after_;
    bool pushed_ = true;
};
