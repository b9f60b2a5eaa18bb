/*
 * Checks how a pointer drag is turned into the tiles of a cord. A PathDrawing takes a start grid
 * and a cord, is pressed on one cell and then moved; it fills in the cells between pointer
 * positions, and cells() gives the grid that a release at that moment would leave. The expected
 * grids mostly come from placing the same tiles one by one with placeTile, so drawing and clicking
 * must agree code for code. A refused step returns false and leaves its reason in stopReason(),
 * while the path stays as far as it got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Adjacency.h"
#include "diagram/Editing.h"
#include "diagram/Grid.h"
#include "diagram/PathDrawing.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

// Drags cord `cord` from the first cell through the others, as the pointer
// reports them; the cells a release there leaves.
std::unique_ptr<CellArray> drag(const CellArray& start, int cord, std::vector<CellPosition> pointer,
                                bool under = false, std::string* reason = nullptr) {
    // The pointer list must hold at least the press position. Results of the moves are ignored
    // here, so a drag that stops early shows only in the returned cells or through reason.
    PathDrawing path(start, cord);
    EXPECT_TRUE(path.press(pointer[0].column, pointer[0].row)) << path.stopReason();
    for (std::size_t i = 1; i < pointer.size(); ++i) path.moveTo(pointer[i].column, pointer[i].row, under);
    if (reason) *reason = path.stopReason();
    // The path is local to this helper, so its grid is copied out before it goes away.
    return std::make_unique<CellArray>(path.cells());
}

struct Click {
    int column, row, tool;
};

// Since placeTile empties a cell in all layers first, a click on a cell of another cord removes
// that cord's tile there. The tests rely on this when they build a crossing.
std::unique_ptr<CellArray> clicked(const CellArray& start, int cord, std::vector<Click> clicks) {
    auto cells = std::make_unique<CellArray>(start);
    SparPositions spar;
    for (const Click& c : clicks) placeTile(*cells, spar, c.column, c.row, c.tool, cord);
    return cells;
}

TEST(PathDrawing, EqualsTheSameTilesPlacedOneByOne) {
    const auto empty = emptygrid();
    const auto dragged = drag(*empty, 1, {{2, 2}, {5, 2}, {5, 4}, {3, 4}});
    // An end is named after the side it joins, not the side it lies on: the path leaves (2, 2) to
    // the right, hence kRightEnd, and reaches (3, 4) from the right, hence kRightEnd again. At (5,
    // 2) it comes in from the left and goes down, which makes a left-bottom bend.
    const auto placed = clicked(*empty, 1,
                                {{2, 2, kRightEnd}, {3, 2, kHorizontal}, {4, 2, kHorizontal},
                                 {5, 2, kLeftBottomBend}, {5, 3, kVertical}, {5, 4, kLeftTopBend},
                                 {4, 4, kHorizontal}, {3, 4, kRightEnd}});
    EXPECT_EQ(*dragged, *placed);
    EXPECT_EQ(writtenNotation(*dragged, 1), " ccc dce ece fcj fdf dec eee fel");
    // The notation is written from one layer, so the cord that was not drawn gives an empty
    // string.
    EXPECT_EQ(writtenNotation(*dragged, 0), "");
}

// In both jumps the column is brought into line before the row: (2, 2) to (4, 3) passes (3, 2) and
// (4, 2), then goes down. The cell where one jump ends gets its final tile from the next: (4, 3)
// is entered from the top and left to the left, so it becomes a left-top bend.
TEST(PathDrawing, DiagonalStepsBecomeTwoMovesAlongTheAxes) {
    const auto empty = emptygrid();
    PathDrawing path(*empty, 0);
    ASSERT_TRUE(path.press(2, 2));
    EXPECT_TRUE(path.moveTo(4, 3, false));
    EXPECT_TRUE(path.moveTo(3, 4, false));  // one left, one down
    const std::vector<CellPosition> expected{{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 4}};
    EXPECT_EQ(path.path(), expected);
    EXPECT_EQ(path.cells().at(4, 3, 0), kLeftTopBend);
    EXPECT_EQ(path.cells().at(3, 3, 0), kRightBottomBend);
    EXPECT_EQ(path.cells().at(3, 4, 0), kTopEnd);
}

// An end tile needs a side to join, and a single cell gives none. Nothing is laid until the path
// has a second cell, and moving within the pressed cell does not count.
TEST(PathDrawing, APressWithoutADragChangesNothing) {
    const auto empty = emptygrid();
    PathDrawing path(*empty, 0);
    ASSERT_TRUE(path.press(7, 7));
    EXPECT_TRUE(path.moveTo(7, 7, false));
    EXPECT_FALSE(path.changed());
}

// Cord 2 (layer 1) running down column 5 from row 1 to row 5, and the same
// turned on its side along row 3 from column 3 to column 7.
std::unique_ptr<CellArray> verticalCord() {
    auto cells = emptygrid();
    put(*cells, {{5, 1, 1, kBottomEnd}, {5, 2, 1, kVertical}, {5, 3, 1, kVertical},
                 {5, 4, 1, kVertical}, {5, 5, 1, kTopEnd}});
    return cells;
}
std::unique_ptr<CellArray> horizontalCord() {
    auto cells = emptygrid();
    put(*cells, {{3, 3, 1, kRightEnd}, {4, 3, 1, kHorizontal}, {5, 3, 1, kHorizontal},
                 {6, 3, 1, kHorizontal}, {7, 3, 1, kLeftEnd}});
    return cells;
}

// The crossing is what a click with the crossing tile leaves, with the
// cord over current; the adjacency searches find the other cord under it.
TEST(PathDrawing, CrossesAStraightOverOrUnder) {
    struct Case {
        const char* name;
        bool verticalPath, under;
        int crossing, layer;  // the click that leaves the same cell
        const char* signature;
    };
    // The layer is that of the cord lying over, which holds the crossing tile for both. Going
    // across and under a vertical cord thus leaves kVerticalOver in layer 1, the other cord's
    // layer, and nothing of the drawn cord in that cell.
    const Case cases[] = {
        {"across, over", false, false, kHorizontalOver, 0, "10"},
        {"across, under", false, true, kVerticalOver, 1, "01"},
        {"down, over", true, false, kVerticalOver, 0, "10"},
        {"down, under", true, true, kHorizontalOver, 1, "01"},
    };
    for (const Case& t : cases) {
        const auto start = t.verticalPath ? horizontalCord() : verticalCord();
        const auto dragged = t.verticalPath ? drag(*start, 0, {{5, 1}, {5, 5}}, t.under)
                                            : drag(*start, 0, {{3, 3}, {7, 3}}, t.under);
        auto expected = t.verticalPath ? clicked(*start, 0, {{5, 1, kBottomEnd}, {5, 2, kVertical},
                                                            {5, 4, kVertical}, {5, 5, kTopEnd}})
                                       : clicked(*start, 0, {{3, 3, kRightEnd}, {4, 3, kHorizontal},
                                                            {6, 3, kHorizontal}, {7, 3, kLeftEnd}});
        SparPositions spar;
        // Placing the crossing clears the straight of the other cord from (5, 3), so one code is
        // left in the cell, as after the drag.
        placeTile(*expected, spar, 5, 3, t.crossing, t.layer);
        EXPECT_EQ(*dragged, *expected) << t.name;

        // The search to use depends on which strand lies over. It returns the layer of the cord
        // beneath: 0 when the drawn cord went under, 1 when it went over.
        const int under = t.crossing == kHorizontalOver ? underCordOfHorizontalOver(*dragged, 5, 3, t.layer)
                                                        : underCordOfVerticalOver(*dragged, 5, 3, t.layer);
        EXPECT_EQ(under, t.under ? 0 : 1) << t.name;
        EXPECT_EQ(computeSignature(*dragged), t.signature) << t.name;
    }
}

// A figure of eight: the path runs down across its own first straight.
TEST(PathDrawing, CrossesItsOwnStrand) {
    const auto empty = emptygrid();
    // The last run, from (4, 4) up to (4, 0), meets the horizontal laid by the first run at (4,
    // 2). Both strands belong to cord index 0, so a single crossing code in layer 0 has to stand
    // for the two. With under set, the older strand lies on top and the signature turns from 10 to
    // 01.
    const auto dragged = drag(*empty, 0, {{2, 2}, {6, 2}, {6, 4}, {4, 4}, {4, 0}});
    EXPECT_EQ(dragged->at(4, 2, 0), kVerticalOver);
    EXPECT_EQ(dragged->at(4, 4, 0), kTopRightBend);
    EXPECT_EQ(dragged->at(4, 0, 0), kBottomEnd);
    EXPECT_EQ(computeSignature(*dragged), "10");
    EXPECT_EQ(computeSignature(*drag(*empty, 0, {{2, 2}, {6, 2}, {6, 4}, {4, 4}, {4, 0}}, true)), "01");
}

TEST(PathDrawing, ContinuesFromAnEndAndClosesOnTheOther) {
    const auto empty = emptygrid();
    const auto first = drag(*empty, 0, {{2, 2}, {5, 2}});
    ASSERT_EQ(first->at(5, 2, 0), kLeftEnd);

    std::string reason;
    // Pressing on an end of the same cord picks it up: (5, 2) joined the left, and leaving it
    // downwards turns it into a left-bottom bend.
    const auto open = drag(*first, 0, {{5, 2}, {5, 4}, {2, 4}}, false, &reason);
    EXPECT_EQ(open->at(5, 2, 0), kLeftBottomBend);
    EXPECT_EQ(open->at(2, 4, 0), kRightEnd);
    EXPECT_EQ(reason, "");

    // (2, 2) holds the cord's other end, open to the right. Entering it from below joins the free
    // side, so it becomes a right-bottom bend and the cord is closed.
    const auto loop = drag(*first, 0, {{5, 2}, {5, 4}, {2, 4}, {2, 2}});
    const auto placed = clicked(*first, 0, {{5, 2, kLeftBottomBend}, {5, 3, kVertical}, {5, 4, kLeftTopBend},
                                            {4, 4, kHorizontal}, {3, 4, kHorizontal}, {2, 4, kTopRightBend},
                                            {2, 3, kVertical}, {2, 2, kRightBottomBend}});
    EXPECT_EQ(*loop, *placed);
    // The signature walk starts from an end, so a closed cord yields the waiting message instead.
    EXPECT_EQ(computeSignature(*loop), kWaitingMessage);  // no end left

    // Leaving an end the way its cord already runs is refused.
    PathDrawing back(*first, 0);
    ASSERT_TRUE(back.press(5, 2));
    EXPECT_FALSE(back.moveTo(4, 2, false));
    EXPECT_EQ(back.stopReason(), "The cord already runs that way");
    EXPECT_FALSE(back.changed());
}

// The start of a fresh path is itself an end that can be joined. Coming back to (2, 2) from below
// makes it a right-bottom bend; from then on the path is complete and refuses to go further,
// except back along its last step, which restores the end at (2, 2).
TEST(PathDrawing, AFreshPathBroughtBackToItsStartClosesALoop) {
    const auto empty = emptygrid();
    PathDrawing path(*empty, 2);
    ASSERT_TRUE(path.press(2, 2));
    path.moveTo(4, 2, false);
    path.moveTo(4, 4, false);
    path.moveTo(2, 4, false);
    EXPECT_TRUE(path.moveTo(2, 2, false));
    const auto placed = clicked(*empty, 2, {{2, 2, kRightBottomBend}, {3, 2, kHorizontal}, {4, 2, kLeftBottomBend},
                                            {4, 3, kVertical}, {4, 4, kLeftTopBend}, {3, 4, kHorizontal},
                                            {2, 4, kTopRightBend}, {2, 3, kVertical}});
    EXPECT_EQ(path.cells(), *placed);
    EXPECT_FALSE(path.moveTo(3, 2, false));
    EXPECT_EQ(path.stopReason(), "Release here to close the loop");
    EXPECT_EQ(path.cells(), *placed);
    EXPECT_TRUE(path.moveTo(2, 3, false));  // back off the start opens it again
    // Open again, (2, 2) joins just the cell to its right, and (2, 3) is now the last cell,
    // reached from below.
    EXPECT_EQ(path.cells().at(2, 2, 2), kRightEnd);
    EXPECT_EQ(path.cells().at(2, 3, 2), kBottomEnd);
}

// Moving onto cells the path already holds shortens it rather than crossing itself. A shortened
// path must equal one drawn no further than that cell, so the cells given up have to regain what
// they held in the start grid.
TEST(PathDrawing, DraggingBackTakesBackTheLastCells) {
    const auto start = verticalCord();
    PathDrawing path(*start, 0);
    ASSERT_TRUE(path.press(3, 3));
    path.moveTo(7, 3, false);
    path.moveTo(7, 6, false);
    ASSERT_EQ(path.cells().at(5, 3, 0), kHorizontalOver);

    EXPECT_TRUE(path.moveTo(7, 3, false));  // back up the last run, in one jump
    EXPECT_EQ(path.cells(), *drag(*start, 0, {{3, 3}, {7, 3}}));
    EXPECT_TRUE(path.moveTo(4, 3, false));  // back over the crossing: cord 2 whole again
    EXPECT_EQ(path.cells(), *drag(*start, 0, {{3, 3}, {4, 3}}));
    // While the crossing stood in layer 0, layer 1 was empty here; taking the crossing back has to
    // restore the straight.
    EXPECT_EQ(path.cells().at(5, 3, 1), kVertical);
    EXPECT_TRUE(path.moveTo(3, 3, false));
    // Back at the pressed cell the path has no second cell, which counts as no change.
    EXPECT_FALSE(path.changed());
}

// Each tile the path cannot enter, placed in (5, 3) across a path dragged
// from (3, 3) to (7, 3): the path stops in (4, 3) with the reason.
TEST(PathDrawing, StopsAtACellItCannotEnter) {
    struct Case {
        std::vector<test::Placed> tiles;
        const char* reason;
    };
    // An end can be joined from its free side only. kLeftEnd at (5, 3) already runs to the left,
    // where the path comes from, so even the drawn cord's own end blocks it. The arrow joins left
    // and right just as a straight does. A lone vertical could be crossed, but a third cord in the
    // same cell has no tile to show it.
    const Case cases[] = {
        {{{5, 3, 1, kRightBottomBend}}, "A bend is in the way"},
        {{{5, 3, 1, kLeftEnd}}, "An end is in the way"},
        {{{5, 3, 0, kLeftEnd}}, "An end is in the way"},  // the cord's own end, joined from the left
        {{{5, 3, 1, kHorizontalOver}}, "A crossing is in the way"},
        {{{5, 3, 2, kVerticalOver}}, "A crossing is in the way"},
        {{{5, 3, 1, kHorizontal}}, "A straight runs the same way"},
        {{{5, 3, 1, kRightArrow}}, "A straight runs the same way"},
        {{{5, 3, 1, kVertical}, {5, 3, 2, kHorizontal}}, "Two cords share that cell"},
        {{{5, 3, 1, 19}}, "An unknown tile is in the way"},
    };
    const auto empty = emptygrid();
    // What a stopped path leaves: (3, 3) and (4, 3) as its two ends. Adding the obstacle to a copy
    // gives the full expected grid, so the test also proves the obstacle untouched.
    const auto stopped = drag(*empty, 0, {{3, 3}, {4, 3}});
    for (const Case& t : cases) {
        auto start = emptygrid();
        for (const test::Placed& p : t.tiles) put(*start, {p});
        PathDrawing path(*start, 0);
        ASSERT_TRUE(path.press(3, 3));
        EXPECT_FALSE(path.moveTo(7, 3, false)) << t.reason;
        EXPECT_EQ(path.stopReason(), t.reason);
        auto expected = std::make_unique<CellArray>(*stopped);
        for (const test::Placed& p : t.tiles) put(*expected, {p});
        EXPECT_EQ(path.cells(), *expected) << t.reason;
    }
}

TEST(PathDrawing, ACrossingRunsStraightAndCannotEndThePath) {
    // The move onto the straight succeeds, yet cells() still shows the path ending at (4, 3). The
    // crossing is laid once the path has gone on to (6, 3), because until then it would have an
    // open side. A turn inside the cell is refused, and the path can still continue straight after
    // that.
    const auto start = verticalCord();
    PathDrawing path(*start, 0);
    ASSERT_TRUE(path.press(3, 3));
    EXPECT_TRUE(path.moveTo(5, 3, false));
    // Released on the straight, the path ends before it.
    EXPECT_EQ(path.cells(), *drag(*start, 0, {{3, 3}, {4, 3}}));
    EXPECT_FALSE(path.moveTo(5, 4, false));
    EXPECT_EQ(path.stopReason(), "A crossing runs straight across");
    EXPECT_TRUE(path.moveTo(6, 3, false));
    EXPECT_EQ(path.cells().at(5, 3, 0), kHorizontalOver);
}

TEST(PathDrawing, StartsOnlyOnAnEmptyCellOrAnEndOfTheCord) {
    auto start = emptygrid();
    put(*start, {{1, 1, 0, kVertical}, {2, 2, 1, kTopEnd}, {3, 3, 0, kTopEnd}, {3, 3, 2, kVertical}});
    struct Case {
        int column, row;
        const char* reason;
    };
    // (3, 3) holds an end of the drawn cord, which alone would be a valid start; the vertical in
    // layer 2 rules it out.
    const Case cases[] = {
        {1, 1, "A tile is already there"},
        {2, 2, "An end of another cord is there"},
        {3, 3, "Two cords share that cell"},
    };
    for (const Case& t : cases) {
        PathDrawing path(*start, 0);
        EXPECT_FALSE(path.press(t.column, t.row));
        EXPECT_EQ(path.stopReason(), t.reason);
        // After a refused press there is no path to extend, so a move fails too and the grid stays
        // as it was.
        EXPECT_FALSE(path.moveTo(t.column + 1, t.row, false));
        EXPECT_FALSE(path.changed());
    }
}

}  // namespace
}  // namespace zindle
