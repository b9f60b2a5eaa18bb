#pragma once

#include <QUndoCommand>
#include <cstddef>

#include "diagram/CellChange.h"
#include "shell/DiagramEdit.h"
#include "shell/DiagramHistoryClient.h"

// One edit of the diagram in the window's history. The window makes the
// edit and then pushes its record, so the first redo, which QUndoStack
// runs on the push, changes nothing.
class DiagramCommand : public QUndoCommand {
public:
    DiagramCommand(DiagramHistoryClient& client, const DiagramEdit& edit, zindle::CellChange change,
                   DiagramView before, DiagramView after);

    void undo() override;
    void redo() override;

    // Notations typed and not drawn on one side of the step. Typed while
    // that side was shown, they are the user's work, and the side keeps
    // them for when the history comes back to it.
    using TypedNotations = std::array<std::optional<std::string>, zindle::kCords>;
    const TypedNotations& typedNotations(bool afterSide) const;
    void keepTypedNotations(bool afterSide, const TypedNotations& typed);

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
