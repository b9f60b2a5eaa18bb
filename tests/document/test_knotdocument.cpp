#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"
#include "document/KnotDocument.h"
#include "files/CypherFile.h"

namespace zindle {
namespace {

// Records every notification.
struct Recorder : DocumentObserver {
    std::vector<DocumentChange> changes;
    void documentChanged(const DocumentChange& change) override { changes.push_back(change); }
};

// A cord walked over and under one crossing: signature "01".
void placeCrossing(KnotDocument& document) {
    const struct {
        int column, row, tool;
    } cord[] = {{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}};
    for (const auto& cell : cord) {
        document.selectTile(cell.tool);
        document.placeTile(cell.column, cell.row);
    }
}

std::unique_ptr<KnotDocument> makeDocument() { return std::make_unique<KnotDocument>(); }

TEST(KnotDocument, StartsEmptyAndUnmodified) {
    auto document = makeDocument();
    EXPECT_EQ(document->cells(), CellArray{});
    EXPECT_EQ(document->spar(), SparPositions{});
    EXPECT_FALSE(document->isModified());
    EXPECT_FALSE(document->findable());
    EXPECT_FALSE(document->canUndo());
    EXPECT_FALSE(document->hasDrawnCord());
    EXPECT_EQ(document->historyBytes(), 0u);
}

TEST(KnotDocument, PlaceTileIsOneStepThatUndoAndRedoReplay) {
    auto document = makeDocument();
    Recorder recorder;
    document->addObserver(&recorder);
    document->selectCord(1);
    document->selectTile(kHorizontalDashes);
    recorder.changes.clear();
    document->placeTile(4, 7);

    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].edit, Edit::PlaceTile);
    EXPECT_TRUE(recorder.changes[0].parts & kCellsPart);
    EXPECT_TRUE(recorder.changes[0].parts & kHistoryPart);
    EXPECT_EQ(document->cells().at(4, 7, 1), kHorizontalDashes);
    EXPECT_EQ(document->spar().columnPosition, 5);  // the dashes move the band
    EXPECT_EQ(document->notation(1), writtenNotation(document->cells(), 1));
    EXPECT_EQ(document->currentCell(), (CellPosition{4, 7}));
    EXPECT_EQ(document->signature(), std::string(kWaitingMessage));  // cord 1 has no end
    EXPECT_EQ(document->undoCaption(), "Place Tile");
    EXPECT_TRUE(document->isModified());

    document->undo();
    EXPECT_EQ(document->cells(), CellArray{});
    EXPECT_EQ(document->spar(), SparPositions{});
    EXPECT_EQ(document->notation(1), "");
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(document->redoCaption(), "Place Tile");
    EXPECT_EQ(recorder.changes.back().edit, Edit::PlaceTile);

    document->redo();
    EXPECT_EQ(document->cells().at(4, 7, 1), kHorizontalDashes);
    EXPECT_EQ(document->spar().columnPosition, 5);
    EXPECT_FALSE(document->canRedo());
    document->removeObserver(&recorder);
}

// An edit that changes nothing of the work is no step.
TEST(KnotDocument, EditsThatChangeNothingAreNoStep) {
    auto document = makeDocument();
    document->placeTile(3, 3);                  // tool 0 on an empty cell
    document->moveSpar({kSparRowMax + 5, -1});  // both already at their ends
    document->drawCord(0);                      // an empty notation drawn again
    document->nudge(Direction::Up);             // nothing to move
    EXPECT_FALSE(document->canUndo());
    document->placeTile(kLastIndex + 1, 0);  // past the grid: nothing at all
    EXPECT_EQ(document->currentCell(), (CellPosition{3, 3}));
}

TEST(KnotDocument, CaptionsNameEachStep) {
    auto document = makeDocument();
    placeCrossing(*document);
    const struct {
        std::function<void()> edit;
        const char* caption;
    } cases[] = {
        {[&] { document->nudge(Direction::Up); }, "Nudge Up"},
        {[&] { document->nudge(Direction::Down); }, "Nudge Down"},
        {[&] { document->nudge(Direction::Right); }, "Nudge Right"},
        {[&] { document->nudge(Direction::Left); }, "Nudge Left"},
        {[&] { document->swapHand(); }, "Swap Hand"},
        {[&] { document->moveSpar({3, 4}); }, "Move Spar"},
        {[&] {
             document->setNotation(1, " aae");
             document->drawCord(1);
         },
         "Draw Cord #2"},
        {[&] { document->editCells(Edit::PlaceTile, std::vector<CellEdit>{{9, 9, 2, kVertical}}); }, "Place Tile"},
    };
    for (const auto& c : cases) {
        c.edit();
        EXPECT_EQ(document->undoCaption(), c.caption);
    }
}

TEST(KnotDocument, SignatureIsComputedShownOrKeptAsEachEditSays) {
    auto document = makeDocument();
    placeCrossing(*document);
    EXPECT_EQ(document->signature(), "01");
    EXPECT_EQ(document->shownSignature(), "01");
    EXPECT_TRUE(document->findable());

    // Both ends gone: the waiting message, which Find cannot look up.
    document->editCells(Edit::PlaceTile, std::vector<CellEdit>{{1, 0, 0, 0}, {0, 1, 0, 0}});
    EXPECT_EQ(document->shownSignature(), std::string(kWaitingMessage));
    EXPECT_FALSE(document->findable());
    document->undo();
    EXPECT_EQ(document->shownSignature(), "01");
    EXPECT_TRUE(document->findable());
    // Draw Cord keeps the texts shown; the label computes without showing.
    document->setNotation(0, "");
    document->drawCord(0);
    EXPECT_EQ(document->signature(), "01");  // kept until the next computation
    document->computeSignature();
    EXPECT_EQ(document->signature(), std::string(kWaitingMessage));
    EXPECT_EQ(document->shownSignature(), "01");
}

// Typed and not drawn, a notation is the user's work: the side of the
// history it was typed on keeps it.
TEST(KnotDocument, TypedNotationGoesWithTheSideItWasTypedOn) {
    auto document = makeDocument();
    document->selectTile(kVertical);
    document->placeTile(1, 1);
    document->setNotation(2, " bbe");
    EXPECT_TRUE(document->isTyped(2));
    EXPECT_TRUE(document->isModified());

    document->undo();
    EXPECT_EQ(document->notation(2), "");
    document->setNotation(0, " ccf");  // typed on the side before
    document->redo();
    EXPECT_EQ(document->notation(2), " bbe");
    EXPECT_EQ(document->notation(0), " bbf");
    document->undo();
    EXPECT_EQ(document->notation(0), " ccf");

    // An edit that rebuilds the notations drops typed text, and so is a step.
    document->redo();
    document->moveSpar(document->spar());
    EXPECT_EQ(document->undoCaption(), "Move Spar");
    EXPECT_FALSE(document->isTyped(2));
}

TEST(KnotDocument, IsModifiedComparesTheWorkWithWhatWasLastSaved) {
    const struct {
        const char* what;
        std::function<void(KnotDocument&)> change;
        bool modified;
    } cases[] = {
        {"name", [](KnotDocument& d) { d.setName("Turk's head"); }, true},
        {"references", [](KnotDocument& d) { d.setReferences("ABOK 1305"); }, true},
        {"spar", [](KnotDocument& d) { d.moveSpar({11, 0}); }, true},
        {"cells", [](KnotDocument& d) { d.editCells(Edit::PlaceTile, std::vector<CellEdit>{{0, 0, 0, 9}}); }, true},
        {"typed notation", [](KnotDocument& d) { d.setNotation(1, " aae"); }, true},
        {"overs index line alone", [](KnotDocument& d) { d.setOversIndexLine("3:2"); }, false},
        {"current tool and cord", [](KnotDocument& d) { d.selectTile(5), d.selectCord(2); }, false},
        {"changed and back", [](KnotDocument& d) { d.setName("x"), d.setName(""); }, false},
        {"edit then undo", [](KnotDocument& d) { d.swapHand(), d.nudge(Direction::Left), d.undo(), d.undo(); }, false},
    };
    for (const auto& c : cases) {
        auto document = makeDocument();
        placeCrossing(*document);
        document->markSaved("knot.cyp");
        EXPECT_FALSE(document->isModified()) << c.what;
        c.change(*document);
        EXPECT_EQ(document->isModified(), c.modified) << c.what;
    }
}

TEST(KnotDocument, GeneralCellEditIsOneStepAndTheFirstNoteOfACellCounts) {
    auto document = makeDocument();
    document->editCells(Edit::PlaceTile, std::vector<CellEdit>{{5, 5, 0, kVertical}});
    const std::vector<CellEdit> edits = {
        {5, 5, 0, kHorizontal}, {5, 5, 0, 0}, {6, 5, 1, kVertical}, {kLastIndex + 1, 0, 0, 7}, {0, 0, 3, 7}};
    document->editCells(Edit::PlaceTile, edits, SparPositions{2, 30});
    EXPECT_EQ(document->cells().at(5, 5, 0), 0);
    EXPECT_EQ(document->cells().at(6, 5, 1), kVertical);
    EXPECT_EQ(document->spar(), (SparPositions{2, kSparColumnMax}));
    EXPECT_EQ(document->notation(1), writtenNotation(document->cells(), 1));
    EXPECT_EQ(document->historySteps(), 2u);

    document->undo();
    EXPECT_EQ(document->cells().at(5, 5, 0), kVertical);
    EXPECT_EQ(document->cells().at(6, 5, 1), 0);
    EXPECT_EQ(document->spar(), SparPositions{});
}

TEST(KnotDocument, NewFromCellsReplacesTheWorkAndStartsANewHistory) {
    auto source = makeDocument();
    placeCrossing(*source);
    const CellArray cells = source->cells();

    auto document = makeDocument();
    document->open(writeCypher(CypherRecord{}), "old.cyp");
    document->moveSpar({3, 3});
    document->selectTile(kVertical);
    document->placeTile(60, 60);
    Recorder recorder;
    document->addObserver(&recorder);
    document->newWork(cells, "Template", "ABOK #1");
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].edit, Edit::NewFromTemplate);
    EXPECT_TRUE(recorder.changes[0].parts & kHistoryPart);
    EXPECT_EQ(document->cells(), cells);
    EXPECT_EQ(document->spar(), SparPositions{});
    EXPECT_EQ(document->fileName(), "");
    EXPECT_EQ(document->name(), "Template");
    EXPECT_EQ(document->references(), "ABOK #1");
    EXPECT_EQ(document->notation(0), writtenNotation(cells, 0));
    EXPECT_EQ(document->shownSignature(), "01");
    EXPECT_TRUE(document->findable());
    EXPECT_FALSE(document->canUndo());
    EXPECT_FALSE(document->isModified());
}

TEST(KnotDocument, OpenReadsTheFileAndStartsANewHistory) {
    CypherRecord record;
    record.name = "Carrick mat";
    record.references = "ABOK #2208";
    record.oversIndex = "9:9";  // replaced by the computed overs index
    record.cords[0] = " bae bbg caj cbk aba bbc";
    record.rowPosition = 4;
    record.columnPosition = 9;
    std::string bytes = writeCypher(record);

    auto document = makeDocument();
    document->selectTile(kVertical);
    document->placeTile(30, 30);
    ASSERT_TRUE(document->canUndo());
    Recorder recorder;
    document->addObserver(&recorder);
    const CypherRead read = document->open(bytes, "mat.cyp");
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].edit, Edit::OpenFile);
    EXPECT_TRUE(read.headerOk);
    EXPECT_EQ(document->header(), std::string(kCypherHeader));
    EXPECT_EQ(document->fileName(), "mat.cyp");
    EXPECT_EQ(document->name(), "Carrick mat");
    EXPECT_EQ(document->spar(), (SparPositions{4, 9}));
    EXPECT_EQ(document->cells().at(30, 30, 0), 0);
    EXPECT_EQ(document->notation(0), writtenNotation(document->cells(), 0));
    EXPECT_EQ(document->signature(), computeSignature(document->cells()));
    EXPECT_EQ(document->oversIndexLine(), oversIndex(document->signature()));
    EXPECT_FALSE(document->canUndo());
    EXPECT_FALSE(document->isModified());

    // What Save writes opens as the same work.
    auto again = makeDocument();
    again->open(document->cypherBytes(), "again.cyp");
    EXPECT_EQ(again->cells(), document->cells());
    EXPECT_EQ(again->cypherBytes(), document->cypherBytes());

    // A bad spar line: reported, the rest read.
    bytes = "Zindle Version 4.x\r\nn\r\n\r\n\r\n aae\r\n\r\n\r\n5a\r\n";
    const CypherRead bad = again->open(bytes, "bad.cyp");
    EXPECT_EQ(bad.sparError, "'5a' is not a valid integer value.");
    EXPECT_EQ(again->cells().at(0, 0, 0), kHorizontal);
    document->removeObserver(&recorder);
}

// The old knot's signature would have Find look it up for an empty grid.
TEST(KnotDocument, NewEmptiesTheWorkAndItsSignature) {
    auto document = makeDocument();
    placeCrossing(*document);
    document->setName("knot");
    document->moveSpar({3, 3});
    ASSERT_EQ(document->shownSignature(), "01");
    ASSERT_TRUE(document->findable());
    Recorder recorder;
    document->addObserver(&recorder);
    document->newWork();
    document->removeObserver(&recorder);
    EXPECT_EQ(document->cells(), CellArray{});
    EXPECT_EQ(document->name(), "");
    EXPECT_EQ(document->spar(), SparPositions{});
    EXPECT_EQ(document->shownSignature(), "");
    EXPECT_EQ(document->signature(), "");
    EXPECT_EQ(document->oversIndexLine(), "");
    EXPECT_FALSE(document->findable());
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(recorder.changes[0].parts & kSignaturePart);
    EXPECT_EQ(document->currentTile(), 12);
    EXPECT_FALSE(document->canUndo());
    EXPECT_FALSE(document->isModified());
}

// Step `step` of a session that sets every entry of the grid anew, each
// step to other tiles than the one before.
int wholeGridCode(int index, int step) { return 1 + (index + step) % 16; }

std::vector<CellEdit> wholeGridEdit(int step) {
    std::vector<CellEdit> edits;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                edits.push_back({column, row, cord, wholeGridCode(CellArray::index(column, row, cord), step)});
    return edits;
}

std::unique_ptr<CellArray> wholeGridCells(int step) {
    auto cells = std::make_unique<CellArray>();
    for (int index = 0; index < CellArray::kSize; ++index) cells->cells[index] = wholeGridCode(index, step);
    return cells;
}

TEST(KnotDocument, HistoryIsBoundedByBytesButKeepsTheLastHundredSteps) {
    constexpr auto kKept = static_cast<std::size_t>(KnotDocument::kHistoryKeptSteps);
    auto document = makeDocument();
    // Clicks first, far below the bound.
    constexpr std::size_t kClicks = 300;
    for (std::size_t i = 0; i < kClicks; ++i) {
        document->selectTile(i % 2 ? kHorizontal : kVertical);
        document->placeTile(static_cast<int>(i) % kColumns, 1 + static_cast<int>(i) / kColumns);
    }
    ASSERT_EQ(document->historySteps(), kClicks);

    constexpr int kWholeGridSteps = KnotDocument::kHistoryKeptSteps + 20;
    std::size_t made = kClicks;
    std::size_t wholeStep = 0;  // the largest whole-grid step kept whole
    int firstDrop = 0;
    for (int step = 1; step <= kWholeGridSteps; ++step) {
        const std::size_t before = document->historyBytes();
        document->editCells(Edit::Paste, wholeGridEdit(step));
        ++made;
        const std::size_t steps = document->historySteps();
        const std::size_t bytes = document->historyBytes();
        if (steps == made) {
            ASSERT_LE(bytes, KnotDocument::kHistoryBytes) << "step " << step;
            wholeStep = std::max(wholeStep, bytes - before);
            continue;
        }
        // Nothing goes before the bound is passed.
        if (!firstDrop) {
            firstDrop = step;
            EXPECT_GT(before + wholeStep, KnotDocument::kHistoryBytes) << "step " << step;
        }
        ASSERT_GE(steps, kKept) << "step " << step;
        if (steps > kKept) {
            EXPECT_LE(bytes, KnotDocument::kHistoryBytes) << "step " << step;
        }
    }
    // Every entry's code before and after.
    EXPECT_GE(wholeStep, CellArray::kSize * 2 * sizeof(std::int32_t));
    ASSERT_GT(kKept * wholeStep, KnotDocument::kHistoryBytes);
    EXPECT_GT(firstDrop, 1);
    // Over the bound with the last hundred alone: those are kept.
    EXPECT_EQ(document->historySteps(), kKept);
    EXPECT_GT(document->historyBytes(), KnotDocument::kHistoryBytes);

    document->undo();
    EXPECT_EQ(document->cells(), *wholeGridCells(kWholeGridSteps - 1));
    std::size_t undone = 1;
    while (document->canUndo()) document->undo(), ++undone;
    EXPECT_EQ(undone, kKept);
    EXPECT_EQ(document->cells(), *wholeGridCells(kWholeGridSteps - KnotDocument::kHistoryKeptSteps));
    while (document->canRedo()) document->redo();
    EXPECT_EQ(document->cells(), *wholeGridCells(kWholeGridSteps));

    document->newWork();
    EXPECT_EQ(document->historyBytes(), 0u);
}

TEST(KnotDocument, HistoryKeepsTheLastThousandStepsAndMeasuresThem) {
    auto document = makeDocument();
    document->selectTile(kVertical);
    document->placeTile(0, 0);
    const std::size_t oneStep = document->historyBytes();
    EXPECT_GT(oneStep, sizeof(CellChange));
    for (int i = 1; i <= KnotDocument::kHistorySteps + 10; ++i) {
        document->selectTile(i % 2 ? kHorizontal : kVertical);
        document->placeTile(i % kColumns, 0);
    }
    EXPECT_EQ(document->historySteps(), static_cast<std::size_t>(KnotDocument::kHistorySteps));
    // A click's step holds a few entries and no signature text of its own
    // once the signature repeats.
    EXPECT_LT(document->historyBytes(), KnotDocument::kHistorySteps * 2 * oneStep);
    int undone = 0;
    while (document->canUndo()) document->undo(), ++undone;
    EXPECT_EQ(undone, KnotDocument::kHistorySteps);

    // A step after an undo drops the steps that could be redone.
    document->redo();
    document->nudge(Direction::Down);
    EXPECT_FALSE(document->canRedo());
    EXPECT_EQ(document->historySteps(), 2u);
}

// The last step amended is still one step, from before the first change
// to after the last, named by its caption, and counted as the same step
// made at once would be.
TEST(KnotDocument, AmendedStepIsOneStepCountedWhole) {
    auto amended = makeDocument();
    Recorder recorder;
    amended->addObserver(&recorder);
    amended->selectTile(kVertical);
    amended->placeTile(4, 1);
    const std::vector<CellEdit> rest{{4, 2, 0, kVertical}, {4, 3, 0, kVertical}};
    amended->amendLastStep("Place Tile", rest);
    EXPECT_EQ(amended->historySteps(), 1u);
    EXPECT_EQ(amended->undoCaption(), "Place Tile");
    ASSERT_FALSE(recorder.changes.empty());
    EXPECT_TRUE(recorder.changes.back().parts & kHistoryPart);

    auto atOnce = makeDocument();
    atOnce->toolEdit("Place Tile", std::vector<CellEdit>{{4, 1, 0, kVertical}, {4, 2, 0, kVertical}, {4, 3, 0, kVertical}});
    EXPECT_EQ(amended->cells(), atOnce->cells());
    EXPECT_EQ(amended->historyBytes(), atOnce->historyBytes());

    amended->undo();
    EXPECT_EQ(amended->cells(), CellArray{});
    EXPECT_FALSE(amended->canUndo());
    amended->redo();
    EXPECT_EQ(amended->cells(), atOnce->cells());
    amended->removeObserver(&recorder);
}

// With the last step undone there is nothing to amend: the change is a
// step of its own. A step amended back to nothing goes.
TEST(KnotDocument, AmendWithoutTheLastStepShownMakesOrDropsSteps) {
    auto document = makeDocument();
    document->selectTile(kVertical);
    document->placeTile(0, 0);
    document->undo();
    document->amendLastStep("Erase", std::vector<CellEdit>{{1, 1, 0, kHorizontal}});
    EXPECT_EQ(document->historySteps(), 1u);
    EXPECT_EQ(document->undoCaption(), "Erase");
    EXPECT_FALSE(document->canRedo());

    document->amendLastStep("Erase", std::vector<CellEdit>{{1, 1, 0, 0}});
    EXPECT_EQ(document->historySteps(), 0u);
    EXPECT_EQ(document->historyBytes(), 0u);
    EXPECT_FALSE(document->canUndo());
    EXPECT_EQ(document->cells(), CellArray{});
}

// A step amended to a change of the whole grid is counted at its new size,
// and pushes the oldest steps out past the bound.
TEST(KnotDocument, AmendedStepCountsTowardsTheBoundOnBytes) {
    auto document = makeDocument();
    // Clicks first, the oldest steps, then whole-grid steps up to one
    // short of the bound.
    for (int i = 0; i < 2 * KnotDocument::kHistoryKeptSteps; ++i) {
        document->selectTile(i % 2 ? kHorizontal : kVertical);
        document->placeTile(i % kColumns, 1);
    }
    std::size_t wholeStep = 0;
    int step = 1;
    for (;; ++step) {
        const std::size_t before = document->historyBytes();
        document->editCells(Edit::Paste, wholeGridEdit(step));
        wholeStep = document->historyBytes() - before;
        if (document->historyBytes() + wholeStep > KnotDocument::kHistoryBytes) break;
    }
    const std::size_t made = document->historySteps();
    ASSERT_EQ(made, static_cast<std::size_t>(2 * KnotDocument::kHistoryKeptSteps + step));
    document->selectTile(kVertical);
    document->placeTile(0, 0);
    const std::size_t beforeAmend = document->historyBytes();
    ASSERT_EQ(document->historySteps(), made + 1);
    document->amendLastStep("Place Tile", wholeGridEdit(step + 1));
    EXPECT_LT(document->historySteps(), made + 1);
    EXPECT_LE(document->historyBytes(), KnotDocument::kHistoryBytes);
    EXPECT_GT(document->historyBytes() + wholeStep, beforeAmend);
    document->undo();
    EXPECT_EQ(document->cells(), *wholeGridCells(step));
}

}  // namespace
}  // namespace zindle
