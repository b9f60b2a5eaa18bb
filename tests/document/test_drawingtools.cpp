#include "document/DrawingTools.h"

#include <gtest/gtest.h>

#include <memory>

#include "diagram/Tiles.h"
#include "document/KnotDocument.h"

using namespace zindle;

namespace {

struct Tools {
    KnotDocument document;
    DrawingTools tools{document};
    void drag(CellPosition from, CellPosition to) {
        tools.press(from);
        tools.move(to, false);
        tools.release(to, false);
    }
};

}  // namespace

// The press of a Place drag that changes nothing records nothing, so the
// drag must not take back the step before it.
TEST(DrawingTools, PlaceDragFromAnUnchangedCellKeepsTheStepBefore) {
    Tools t;
    t.document.selectTool(kVertical);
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
    t.document.selectTool(kHorizontalDashes);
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
    t.tools.setTool(drawingTools()[2]);
    EXPECT_FALSE(t.tools.pasting());
    EXPECT_FALSE(t.tools.frame());
    EXPECT_EQ(t.tools.shownCells(), t.document.cells());
}
