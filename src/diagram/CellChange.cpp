/*
 * Builds the list of differing entries, either by comparing two whole arrays or from notes taken
 * during an edit, and writes one side of it back on undo or redo.
 */
#include "diagram/CellChange.h"

#include <algorithm>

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

CellChange::CellChange(const CellArray& after, std::span<const Touched> touched) {
    std::vector<Touched> first(touched.begin(), touched.end());
    // The sort must be stable so that unique keeps the earliest note of each entry. Unchanged
    // entries may go only afterwards: with notes 0 then 4 for an entry that ends at 0, filtering
    // first would leave the 4 and record a false change.
    std::stable_sort(first.begin(), first.end(), [](const Touched& a, const Touched& b) { return a.index < b.index; });
    first.erase(std::unique(first.begin(), first.end(),
                            [](const Touched& a, const Touched& b) { return a.index == b.index; }),
                first.end());
    std::erase_if(first, [&after](const Touched& entry) { return after.cells[entry.index] == entry.before; });
    entries_.reserve(first.size());
    for (const Touched& entry : first)
        entries_.push_back({static_cast<std::uint16_t>(entry.index), entry.before, after.cells[entry.index]});
}

void CellChange::undo(CellArray& cells) const {
    // Each index occurs once, so the order of writing does not matter.
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.before;
}

void CellChange::redo(CellArray& cells) const {
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.after;
}

}  // namespace zindle
