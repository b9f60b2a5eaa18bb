#pragma once

#include "diagram/CellChange.h"
#include "shell/DiagramEdit.h"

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
