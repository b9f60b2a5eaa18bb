#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "diagram/CellChange.h"
#include "diagram/Editing.h"
#include "diagram/Grid.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

int differing(const CellArray& a, const CellArray& b) {
    int n = 0;
    for (int i = 0; i < CellArray::kSize; ++i) n += a.cells[i] != b.cells[i];
    return n;
}

// A short cord with two crossings under a second cord, and codes from
// outside the tiles (above 18, and any other value a cell may hold) that a
// change must carry as they are.
void knot(CellArray& cells) {
    put(cells, {{2, 1, 0, kRightEnd}, {3, 1, 0, kHorizontalOver}, {4, 1, 0, kHorizontal},
                {5, 1, 0, kVerticalOver}, {6, 1, 0, kLeftEnd}, {3, 0, 1, kBottomEnd},
                {3, 2, 1, kTopEnd}, {5, 0, 1, kBottomEnd}, {5, 2, 1, kTopEnd},
                {9, 9, 2, -7}, {10, 9, 2, 1000}});
}

struct Edit {
    const char* name;
    std::function<void(CellArray&)> start;
    std::function<void(CellArray&)> change;
};

// Each kind of edit, from a click to a change of every entry, and the two
// ends of the block: undo gives back the cells before, bit for bit, redo
// the cells after, and the record holds one entry per changed code.
TEST(CellChange, UndoAndRedoGiveBackBothSidesOfEveryKindOfEdit) {
    const Edit edits[] = {
        {"place into a filled cell", knot,
         [](CellArray& c) {
             SparPositions spar;
             placeTile(c, spar, 3, 1, kVertical, 2);
         }},
        {"swap hand", knot, [](CellArray& c) { swapHand(c); }},
        {"nudge", knot, [](CellArray& c) { nudge(c, Direction::Down); }},
        {"first and last entry", knot,
         [](CellArray& c) {
             c.cells.front() = kLeftEnd;
             c.cells.back() = -1;
         }},
        {"every entry", [](CellArray& c) { c.cells.fill(kHorizontal); },
         [](CellArray& c) { c.cells.fill(kVertical); }},
        {"nothing", knot, [](CellArray&) {}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const auto before = emptygrid();
        edit.start(*before);
        const auto after = std::make_unique<CellArray>(*before);
        edit.change(*after);

        const CellChange change(*before, *after);
        EXPECT_EQ(change.size(), static_cast<std::size_t>(differing(*before, *after)));
        EXPECT_EQ(change.empty(), *before == *after);
        EXPECT_LE(change.heapBytes(), change.size() * 12);

        auto cells = std::make_unique<CellArray>(*after);
        change.undo(*cells);
        EXPECT_TRUE(*cells == *before);
        change.redo(*cells);
        EXPECT_TRUE(*cells == *after);
    }
}

// A history is undone newest first and redone oldest first; each record
// touches only its own entries, so the walk lands on every state on the way.
TEST(CellChange, AChainOfChangesWalksBackAndForthThroughEveryState) {
    std::vector<std::unique_ptr<CellArray>> states;
    states.push_back(emptygrid());
    knot(*states.back());
    const std::function<void(CellArray&)> steps[] = {
        [](CellArray& c) { swapHand(c); },
        [](CellArray& c) { nudge(c, Direction::Right); },
        [](CellArray& c) {
            SparPositions spar;
            placeTile(c, spar, 4, 1, 0, 0);
        },
        [](CellArray& c) { nudge(c, Direction::Up); },  // row 0 falls off
    };
    std::vector<CellChange> changes;
    for (const auto& step : steps) {
        states.push_back(std::make_unique<CellArray>(*states.back()));
        step(*states.back());
        changes.emplace_back(*states[states.size() - 2], *states.back());
    }
    auto cells = std::make_unique<CellArray>(*states.back());
    for (std::size_t i = changes.size(); i-- > 0;) {
        changes[i].undo(*cells);
        EXPECT_TRUE(*cells == *states[i]) << "undo to state " << i;
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].redo(*cells);
        EXPECT_TRUE(*cells == *states[i + 1]) << "redo to state " << i + 1;
    }
}

// Two changes appended are one: the first before and the last after of
// each entry, and an entry the second put back gone.
TEST(CellChange, AppendedChangesAreOne) {
    auto start = std::make_unique<CellArray>();
    knot(*start);
    auto middle = std::make_unique<CellArray>(*start);
    put(*middle, {{3, 1, 0, kHorizontal}, {7, 7, 1, kVertical}});
    auto end = std::make_unique<CellArray>(*middle);
    put(*end, {{3, 1, 0, kHorizontalOver}, {7, 7, 1, kLeftEnd}, {0, 0, 2, 1000}, {100, 100, 2, kTopEnd}});

    CellChange change(*start, *middle);
    change.append(CellChange(*middle, *end));
    EXPECT_EQ(change.size(), 3u);  // (3, 1) is back as it began
    EXPECT_EQ(change.heapBytes(), CellChange(*start, *end).heapBytes());
    auto cells = std::make_unique<CellArray>(*end);
    change.undo(*cells);
    EXPECT_EQ(*cells, *start);
    change.redo(*cells);
    EXPECT_EQ(*cells, *end);

    CellChange undone(*start, *middle);
    undone.append(CellChange(*middle, *start));
    EXPECT_TRUE(undone.empty());
}

}  // namespace
}  // namespace zindle
