/*
 * Keeps the difference between two cell states as a list of entries and writes one side or the
 * other back into a cell array. Both constructors leave the list sorted by index, one entry per
 * index, none with equal codes; the merge in append relies on that order and keeps it. Undo and
 * redo overwrite without checking the codes they replace.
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
    // Stable, so notes of one index stay in the order given and unique keeps the earliest: (5, 0)
    // then (5, 7) leaves before = 0.
    std::stable_sort(first.begin(), first.end(), [](const Touched& a, const Touched& b) { return a.index < b.index; });
    first.erase(std::unique(first.begin(), first.end(),
                            [](const Touched& a, const Touched& b) { return a.index == b.index; }),
                first.end());
    std::erase_if(first, [&after](const Touched& entry) { return after.cells[entry.index] == entry.before; });
    entries_.reserve(first.size());
    for (const Touched& entry : first)
        entries_.push_back({static_cast<std::uint16_t>(entry.index), entry.before, after.cells[entry.index]});
}

void CellChange::append(const CellChange& then) {
    // Both lists are in the order of their indexes.
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + then.entries_.size());
    auto first = entries_.begin();
    auto second = then.entries_.begin();
    while (first != entries_.end() || second != then.entries_.end()) {
        Entry entry;
        // The end tests come first, so neither iterator is read past its list.
        if (second == then.entries_.end() || (first != entries_.end() && first->index < second->index)) {
            entry = *first++;
        } else if (first == entries_.end() || second->index < first->index) {
            entry = *second++;
        } else {
            // 0 to 7 followed by 7 to 8 becomes 0 to 8; followed by 7 to 0 it becomes 0 to 0 and
            // is dropped below.
            entry = {first->index, first->before, second->after};
            ++first;
            ++second;
        }
        if (entry.before != entry.after) merged.push_back(entry);
    }
    // Shared indexes leave part of the reserved sum unused, which heapBytes would count.
    merged.shrink_to_fit();
    entries_ = std::move(merged);
}

void CellChange::undo(CellArray& cells) const {
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.before;
}

void CellChange::redo(CellArray& cells) const {
    for (const Entry& entry : entries_) cells.cells[entry.index] = entry.after;
}

}  // namespace zindle
