#include "diagram/CellChange.h"

namespace zindle {

CellChange::CellChange(const CellArray& before, const CellArray& after) {
    std::size_t count = 0;
    for (int i = 0; i < CellArray::kSize; ++i) count += before.cells[i] != after.cells[i];
    // Counted first so that the record holds no slack for a long history.
    entries_.reserve(count);
    for (int i = 0; i < CellArray::kSize; ++i)
        if (before.cells[i] != after.cells[i])
            entries_.push_back({static_cast<std::uint16_t>(i), before.cells[i], after.cells[i]});
}

void CellChange::undo(CellArray& cells) const {
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.before;
}

void CellChange::redo(CellArray& cells) const {
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.after;
}

}  // namespace zindle
