#include "document/DrawingTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/Tiles.h"
#include "document/KnotDocument.h"

using namespace zindle;

namespace {

const DrawingTool& toolNamed(std::string_view name) {
    for (const DrawingTool& tool : drawingTools())
        if (tool.name == name) return tool;
    ADD_FAILURE() << "no drawing tool " << name;
    return drawingTools().front();
}

struct Tools {
    KnotDocument document;
    DrawingTools tools{document};
    void drag(CellPosition from, CellPosition to) {
        tools.press(from);
        tools.move(to, false);
        tools.release(to, false);
    }
};

// Cord 1 along row 3 from column 1 to 5, cord 2 down column 3 from row 1
// to 5 over it.
std::unique_ptr<CellArray> cross() {
    auto cells = std::make_unique<CellArray>();
    for (const CellEdit& cell : std::vector<CellEdit>{{1, 3, 0, kRightEnd},
                                                      {2, 3, 0, kHorizontal},
                                                      {4, 3, 0, kHorizontal},
                                                      {5, 3, 0, kLeftEnd},
                                                      {3, 1, 1, kBottomEnd},
                                                      {3, 2, 1, kVertical},
                                                      {3, 3, 1, kVerticalOver},
                                                      {3, 4, 1, kVertical},
                                                      {3, 5, 1, kTopEnd}})
        cells->at(cell.column, cell.row, cell.cord) = cell.code;
    return cells;
}

// One thing the user does: a press, a move (with Shift: under), a release
// on or off the grid, a tool or a cord chosen, Escape, or Undo, in the
// middle of a gesture or not.
struct Op {
    enum Kind { Press, Move, MoveUnder, Release, ReleaseOff, Choose, Cord, Escape, Undo } kind;
    CellPosition cell{};
    const char* tool = nullptr;
    int cord = 0;
};
Op press(int column, int row) { return {Op::Press, {column, row}}; }
Op move(int column, int row) { return {Op::Move, {column, row}}; }
Op moveUnder(int column, int row) { return {Op::MoveUnder, {column, row}}; }
Op release(int column, int row) { return {Op::Release, {column, row}}; }
Op choose(const char* tool) { return {Op::Choose, {}, tool}; }
Op undo() { return {Op::Undo}; }
Op cord(int index) { return {Op::Cord, {}, nullptr, index}; }
Op escape() { return {Op::Escape}; }

void run(Tools& t, const Op& op) {
    switch (op.kind) {
    case Op::Press: return t.tools.press(op.cell);
    case Op::Move: return t.tools.move(op.cell, false);
    case Op::MoveUnder: return t.tools.move(op.cell, true);
    case Op::Release: return t.tools.release(op.cell, false);
    case Op::ReleaseOff: return t.tools.release();
    case Op::Choose: return t.tools.setTool(toolNamed(op.tool));
    case Op::Cord: return t.document.selectCord(op.cord);
    case Op::Escape: return t.tools.cancelDrag();
    case Op::Undo: return t.document.undo();
    }
}

}  // namespace

// Each tool's gestures over the cross: the cells they leave, the steps
// made and the Edit menu's caption, and one Undo giving the cross back.
TEST(DrawingTools, GesturesMakeTheirCellsAndOneStepEach) {
    const struct {
        const char* name;
        const char* tool;  // chosen first, with tile kVertical and cord 3 current
        std::vector<Op> gesture;
        std::vector<CellEdit> changed;  // the cells that then differ from the cross
        std::size_t steps;
        std::string caption;
        std::string message;
        int cord = 2;  // the current cord after
    } cases[] = {
        {"a Place click", "PlaceTool", {press(8, 8), release(8, 8)}, {{8, 8, 2, kVertical}}, 1, "Place Tile", ""},
        {"a Place drag",
         "PlaceTool",
         {press(8, 1), move(8, 3), release(8, 4)},
         {{8, 1, 2, kVertical}, {8, 2, 2, kVertical}, {8, 3, 2, kVertical}, {8, 4, 2, kVertical}},
         1,
         "Place Tile",
         ""},
        {"a path",
         "DrawPathTool",
         {press(0, 6), move(2, 6), release(2, 6)},
         {{0, 6, 2, kRightEnd}, {1, 6, 2, kHorizontal}, {2, 6, 2, kLeftEnd}},
         1,
         "Draw Path",
         ""},
        {"a path under the cross's strand",
         "DrawPathTool",
         {press(2, 4), moveUnder(4, 4), release(4, 4)},
         {{2, 4, 2, kRightEnd}, {3, 4, 1, kVerticalOver}, {4, 4, 2, kLeftEnd}},
         1,
         "Draw Path",
         ""},
        {"a path that cannot start", "DrawPathTool", {press(2, 3), move(2, 5), release(2, 5)}, {}, 0, "", "?"},
        {"an erasing drag released off the grid",
         "EraseTool",
         {press(1, 3), move(3, 3), {Op::ReleaseOff}},
         {{1, 3, 0, 0}, {2, 3, 0, 0}, {3, 3, 1, 0}},
         1,
         "Erase",
         ""},
        {"a flip", "FlipCrossingTool", {press(3, 3), release(3, 3)}, {{3, 3, 0, kHorizontalOver}, {3, 3, 1, 0}}, 1,
         "Flip Crossing", ""},
        {"a flip of no crossing", "FlipCrossingTool", {press(2, 3), release(2, 3)}, {}, 0, "", "no crossing to flip"},
        {"a selection", "SelectTool", {press(2, 2), move(4, 4), release(4, 4)}, {}, 0, "", ""},
        // Another tool ends the drag as its release would; the pointer
        // then moves with no drag.
        {"a tool chosen in the middle of an erasing drag",
         "EraseTool",
         {press(1, 3), move(2, 3), choose("SelectTool"), move(5, 3), release(5, 3)},
         {{1, 3, 0, 0}, {2, 3, 0, 0}},
         1,
         "Erase",
         ""},
        // Undo in the middle of a drag takes back the press's step and
        // drops the drag over cells no longer there.
        {"Undo in the middle of a Place drag",
         "PlaceTool",
         {press(8, 1), move(8, 2), undo(), move(8, 4), release(8, 4)},
         {},
         1,
         "",
         ""},
        {"Undo in the middle of a path",
         "DrawPathTool",
         {press(0, 6), move(2, 6), release(2, 6), press(2, 6), move(3, 6), undo(), move(4, 6), release(4, 6)},
         {},
         1,
         "",
         ""},
        // From an empty cell a path takes the next cord with no tiles, not
        // the current cord that has some; from the current cord's end it
        // goes on with it.
        {"a path from an empty cell with cord 1 laid",
         "DrawPathTool",
         {cord(0), press(0, 6), move(2, 6), release(2, 6)},
         {{0, 6, 2, kRightEnd}, {1, 6, 2, kHorizontal}, {2, 6, 2, kLeftEnd}},
         1,
         "Draw Path",
         "Cord 3",
         2},
        {"a click with Draw path in an empty cell with cord 1 laid",
         "DrawPathTool",
         {cord(0), press(0, 6), release(0, 6)},
         {},
         0,
         "",
         "",
         0},
        {"a path from the end of cord 1",
         "DrawPathTool",
         {cord(0), press(1, 3), move(0, 3), release(0, 3)},
         {{0, 3, 0, kRightEnd}, {1, 3, 0, kHorizontal}},
         1,
         "Draw Path",
         "",
         0},
        {"a path from an empty cell with all three cords laid",
         "PlaceTool",
         {press(8, 8), release(8, 8), choose("DrawPathTool"), cord(1), press(0, 6), move(2, 6), release(2, 6)},
         {{8, 8, 2, kVertical}},
         1,
         "Place Tile",
         "All three cords have tiles: go on with one from its end",
         1},
        // Escape leaves the cells and the history as before the press, and
        // the cord the press took goes back.
        {"Escape in the middle of a path on the next free cord",
         "DrawPathTool",
         {cord(0), press(0, 6), move(2, 6), escape(), move(3, 6), release(3, 6)},
         {},
         0,
         "",
         "",
         0},
        {"Escape in the middle of an erasing drag", "EraseTool", {press(1, 3), move(3, 3), escape(), release(3, 3)}, {}, 0,
         "", ""},
        {"Escape in the middle of a Place drag after a click",
         "PlaceTool",
         {press(8, 8), release(8, 8), press(0, 6), move(0, 8), escape(), move(0, 9), release(0, 9)},
         {{8, 8, 2, kVertical}},
         1,
         "Place Tile",
         ""},
        // The press changed nothing and made no step: the click's before it
        // stays.
        {"Escape in the middle of a Place drag from an unchanged cell",
         "PlaceTool",
         {press(8, 8), release(8, 8), press(8, 8), move(8, 9), escape(), release(8, 9)},
         {{8, 8, 2, kVertical}},
         1,
         "Place Tile",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tools t;
        const auto start = cross();
        t.document.newWork(*start, {}, {});
        t.document.selectCord(2);
        t.document.selectTile(kVertical);
        t.tools.setTool(toolNamed(c.tool));
        for (const Op& op : c.gesture) run(t, op);

        EXPECT_FALSE(t.tools.dragging());
        auto expected = cross();
        for (const CellEdit& cell : c.changed) expected->at(cell.column, cell.row, cell.cord) = cell.code;
        EXPECT_EQ(t.document.cells(), *expected);
        EXPECT_EQ(t.tools.shownCells(), *expected);
        EXPECT_EQ(t.document.historySteps(), c.steps);
        EXPECT_EQ(t.document.undoCaption(), c.caption);
        if (c.message == "?")
            EXPECT_FALSE(t.tools.message().empty());
        else
            EXPECT_EQ(t.tools.message(), c.message);
        EXPECT_EQ(t.document.currentCord(), c.cord);
        if (!t.document.canUndo()) continue;
        t.document.undo();
        EXPECT_EQ(t.document.cells(), *start);
        EXPECT_FALSE(t.document.canUndo());
        t.document.redo();
        EXPECT_EQ(t.document.cells(), *expected);
    }
}

// Escape in a Place drag whose dashes moved the spar at the press gives
// the spar back too.
TEST(DrawingTools, EscapeInAPlaceDragGivesTheSparBack) {
    Tools t;
    const SparPositions start = t.document.spar();
    t.document.selectTile(kHorizontalDashes);
    t.tools.press({2, 4});
    EXPECT_NE(t.document.spar(), start);
    t.tools.move({4, 4}, false);
    t.tools.cancelDrag();
    EXPECT_FALSE(t.tools.dragging());
    EXPECT_EQ(t.document.spar(), start);
    EXPECT_EQ(t.document.cells(), CellArray());
    EXPECT_EQ(t.tools.shownCells(), CellArray());
    EXPECT_FALSE(t.document.canUndo());
}

// While the palette has no tile chosen, Place says that a click empties a
// cell; a tile chosen, or another tool, and it says nothing.
TEST(DrawingTools, PlaceWithNoTileSaysAClickEmptiesTheCell) {
    Tools t;
    const std::string_view note = "Place: no tile chosen; a click empties the cell";
    EXPECT_EQ(t.tools.statusText(), note);
    t.tools.press({3, 3});
    t.tools.release({3, 3}, false);
    EXPECT_EQ(t.tools.statusText(), note);
    t.document.selectTile(kVertical);
    EXPECT_EQ(t.tools.statusText(), "");
    t.document.selectTile(0);
    t.tools.setTool(toolNamed("EraseTool"));
    EXPECT_EQ(t.tools.statusText(), "");
    // A drag's own word comes first.
    t.tools.setTool(toolNamed("FlipCrossingTool"));
    t.tools.press({3, 3});
    EXPECT_EQ(t.tools.statusText(), "no crossing to flip");
}

// A paste is one step, and its Undo gives the cells under it back while
// the pasted rectangle stays selected.
TEST(DrawingTools, PasteIsOneStepThatUndoTakesBack) {
    Tools t;
    const auto start = cross();
    t.document.newWork(*start, {}, {});
    t.tools.setTool(toolNamed("SelectTool"));
    t.drag({1, 1}, {5, 5});
    const std::optional<CellBlock> block = t.tools.copySelection();
    ASSERT_TRUE(block);
    t.tools.startPaste(*block);
    t.tools.move({3, 4}, false);
    t.tools.move({4, 5}, false);
    EXPECT_EQ(t.document.historySteps(), 0u);
    t.tools.press({4, 5});
    EXPECT_FALSE(t.tools.pasting());
    EXPECT_EQ(t.document.undoCaption(), "Paste");
    EXPECT_EQ(t.document.historySteps(), 1u);
    EXPECT_EQ(t.tools.selection(), (CellRect{4, 5, 5, 5}));
    // The block's empty cells leave what lay under them: cord 1's right
    // half stays beside the pasted cross.
    EXPECT_EQ(copyBlock(t.document.cells(), {4, 5, 5, 5}), *block);
    EXPECT_EQ(t.document.cells().at(4, 3, 0), kHorizontal);
    EXPECT_EQ(t.document.cells().at(6, 7, 1), kVerticalOver);

    t.document.undo();
    EXPECT_EQ(t.document.cells(), *start);
    EXPECT_EQ(t.tools.shownCells(), *start);
    EXPECT_EQ(t.document.redoCaption(), "Paste");
}

// A paste waiting for its click follows the document: an Undo under it
// shows it over the cells as they now are.
TEST(DrawingTools, WaitingPasteFollowsAnUndoUnderIt) {
    Tools t;
    t.document.selectTile(kVertical);
    t.document.placeTile(0, 0);
    CellBlock block(1, 1);
    block.at(0, 0, 1) = kHorizontal;
    t.tools.startPaste(block);
    t.tools.move({0, 1}, false);
    EXPECT_EQ(t.tools.shownCells().at(0, 0, 0), kVertical);
    t.document.undo();
    EXPECT_EQ(t.tools.shownCells().at(0, 0, 0), 0);
    EXPECT_EQ(t.tools.shownCells().at(0, 1, 1), kHorizontal);
    t.tools.press({0, 1});
    EXPECT_EQ(t.document.cells().at(0, 1, 1), kHorizontal);
    EXPECT_EQ(t.document.cells().at(0, 0, 0), 0);
}

// The press of a Place drag that changes nothing records nothing, so the
// drag must not take back the step before it.
TEST(DrawingTools, PlaceDragFromAnUnchangedCellKeepsTheStepBefore) {
    Tools t;
    t.document.selectTile(kVertical);
    t.document.placeTile(0, 0);
    t.drag({0, 0}, {0, 2});
    EXPECT_EQ(t.document.historySteps(), 2u);
    EXPECT_EQ(t.document.undoCaption(), "Place Tile");
    t.document.undo();
    EXPECT_EQ(t.document.cells().at(0, 0, 0), kVertical);
    EXPECT_EQ(t.document.cells().at(0, 1, 0), 0);
}

// Dashes move the spar band as they are laid; the whole drag, spar
// included, is one step.
TEST(DrawingTools, PlaceDragWithDashesIsOneStepWithTheSpar) {
    Tools t;
    const SparPositions start = t.document.spar();
    t.document.selectTile(kHorizontalDashes);
    t.drag({2, 4}, {5, 4});
    EXPECT_NE(t.document.spar(), start);
    for (int column = 2; column <= 5; ++column) EXPECT_EQ(t.document.cells().at(column, 4, 0), kHorizontalDashes);
    EXPECT_EQ(t.document.historySteps(), 1u);
    t.document.undo();
    EXPECT_EQ(t.document.spar(), start);
    EXPECT_EQ(t.document.cells(), CellArray());
}

// A waiting paste is only shown; changing the tool drops it.
TEST(DrawingTools, WaitingPasteIsShownNotMade) {
    Tools t;
    CellBlock block(1, 2);
    block.at(0, 0, 0) = kTopEnd;
    block.at(0, 1, 0) = kBottomEnd;
    t.tools.startPaste(block);
    t.tools.move({7, 8}, false);
    EXPECT_EQ(t.tools.shownCells().at(7, 9, 0), kBottomEnd);
    EXPECT_EQ(t.document.cells().at(7, 9, 0), 0);
    EXPECT_EQ(t.tools.frame(), (CellRect{7, 8, 1, 2}));
    t.tools.setTool(toolNamed("EraseTool"));
    EXPECT_FALSE(t.tools.pasting());
    EXPECT_FALSE(t.tools.frame());
    EXPECT_EQ(t.tools.shownCells(), t.document.cells());
}
