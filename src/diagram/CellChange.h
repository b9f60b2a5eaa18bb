#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// The cell entries that differ between two cell arrays, each with its code
// before and after: a history step keeps this instead of a copy of the
// whole 122 KB block, so a click costs a few entries and even a change of
// every entry costs about as much as one copy.
class CellChange {
public:
    CellChange() = default;
    CellChange(const CellArray& before, const CellArray& after);

    // An entry as it was before an edit that touched only a few.
    struct Touched {
        int index = 0;  // into CellArray::cells
        std::int32_t before = 0;
    };
    // The change from the entries `touched` held (the first note of an
    // entry counts) to what `after` holds.
    CellChange(const CellArray& after, std::span<const Touched> touched);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // The memory the record holds beyond its own object.
    std::size_t heapBytes() const { return entries_.capacity() * sizeof(Entry); }

    // This change followed by `then`, as one: each entry keeps its first
    // code before and takes its last after; an entry back where it began
    // goes.
    void append(const CellChange& then);

    // `cells` must hold the state on the side the change leaves from.
    void undo(CellArray& cells) const;  // after -> before
    void redo(CellArray& cells) const;  // before -> after

private:
    struct Entry {
        std::uint16_t index;  // into CellArray::cells, below 30 603
        std::int32_t before;
        std::int32_t after;
    };
    static_assert(CellArray::kSize <= 0xFFFF);

    std::vector<Entry> entries_;
};

}  // namespace zindle
