// The tool strip's tools driven with real presses, moves and releases in
// the drawing area: each drag one undo step, the selection's commands,
// the clipboard, the keys that act only on the drawing area, the status
// bar and the window's sizes with the strip and the bar.

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "diagram/Selection.h"
#include "shell/MainWindowFixture.h"

using namespace shelltest;
using namespace zindle;

namespace {

// A snapshot that later comparisons are made against. It owns its own copy of the cells, so edits
// made after it is taken cannot reach it; the unique_ptr lets a State be moved but not copied. It
// holds neither the current cord nor the chosen tile, so a test that cares about those must record
// them separately.
struct State {
    std::unique_ptr<CellArray> cells;
    Fields fields;
    SparPositions spar;
};

State stateOf(const MainWindow& w) { return {std::make_unique<CellArray>(w.document().cells()), fields(w), spar(w)}; }

// The cells are compared through the pointers, by value: two snapshots own different arrays, so
// comparing the pointers themselves would report a difference even between equal diagrams. Both
// pointers must be set, as stateOf leaves them.
bool sameState(const State& a, const State& b) { return *a.cells == *b.cells && a.fields == b.fields && a.spar == b.spar; }

// The menu item's text carries the caption of the newest step, such as "Undo Draw Path", so the
// tests read it to learn which step an action recorded.
QString undoText(const MainWindow& w) { return command(w, "EditUndo")->text(); }

// Picks what a press in the drawing area does. This is separate from chooseTool(), which picks the
// tile code that the Place tool lays.
void chooseDrawingTool(MainWindow& w, Tool tool) { toolAction(w, tool)->trigger(); }

// Cord 1 along row 3 from column 1 to 5, cord 2 down column 3 from row 1
// to 5 over it: one crossing, at (3, 3).
void drawCross(MainWindow& w) {
    // Cord numbers passed to chooseCord start at 0, so 0 is cord 1. The order of the two drags
    // matters: the later strand lies over, which makes (3, 3) a vertical-over crossing held by
    // cord 2. Callers also inherit Draw Path as the tool and cord 2 as the current cord.
    chooseDrawingTool(w, Tool::DrawPath);
    chooseCord(w, 0);
    dragThrough(w, {{1, 3}, {5, 3}});
    chooseCord(w, 1);
    dragThrough(w, {{3, 1}, {3, 5}});
}

// The focus comes first because the diagram's shortcuts act only while the drawing area has it;
// with the focus left in a text field the keys would go to the field's own editing.
void pressKey(MainWindow& w, QKeySequence keys) {
    drawingArea(w)->setFocus();
    QTest::keySequence(drawingArea(w), keys);
}

}  // namespace

class DrawingToolsTest : public QObject {
    Q_OBJECT

private slots:
    // A new window for each test, so no history, selection or cord choice carries over. The
    // clipboard belongs to the application and does carry over.
    void init() { w = openWindow(); }
    void cleanup() { w.reset(); }

    void windowGrowsByTheStripAndTheStatusBar() {
        QCOMPARE(w->centralWidget()->size(), QSize(1064, 721));
        QCOMPARE(drawingArea(*w)->size(), QSize(927, 603));
        QVERIFY(toolStrip(*w)->isVisible() && statusBarOf(*w)->isVisible());
        const QRect central = w->centralWidget()->geometry();
        // QRect::bottom() is top + height - 1, so the strict comparison holds even when the two
        // touch: a strip at y 30 with height 40 has its bottom at 69, and the central widget may
        // start at 70.
        QVERIFY(toolStrip(*w)->geometry().bottom() < central.top());
        QVERIFY(statusBarOf(*w)->geometry().top() > central.bottom());
        // The parts must add up exactly; a gap, or a bar that took its height out of the central
        // widget instead of enlarging the window, would break the sum.
        QCOMPARE(w->height(), w->menuBar()->height() + toolStrip(*w)->height() + 721 + statusBarOf(*w)->height());
        QVERIFY(toolAction(*w, Tool::Place)->isChecked());
        QCOMPARE(zoomText(*w), QStringLiteral("100 %"));
    }

    void draggedPathIsTheTilesPlacedOneByOne() {
        // Taken before the drag, so that the single undo at the end must bring back the fields and
        // the spar as well as the cells.
        const State start = stateOf(*w);
        chooseDrawingTool(*w, Tool::DrawPath);
        chooseCord(*w, 0);
        // A diagonal step at the corner becomes two.
        dragThrough(*w, {{1, 1}, {2, 1}, {4, 1}, {5, 2}, {5, 4}});
        QCOMPARE(undoText(*w), QStringLiteral("Undo Draw Path"));
        const CellArray drawn = w->document().cells();
        QCOMPARE(drawn.at(1, 1, 0), int(kRightEnd));
        // Column 3 is not among the drag's points, which jump from 2 to 4; the skipped cell must
        // still get its tile.
        QCOMPARE(drawn.at(3, 1, 0), int(kHorizontal));
        // The jump from (4, 1) to (5, 2) is split by way of (5, 1), column first, so the bend
        // there joins left and bottom. Going row first would have put the corner at (4, 2).
        QCOMPARE(drawn.at(5, 1, 0), int(kLeftBottomBend));
        QCOMPARE(drawn.at(5, 4, 0), int(kTopEnd));

        // A second window gets the same codes one click at a time, with empty cells skipped. Equal
        // fields then show that a path leaves the same notations as single tiles do.
        auto placed = openWindow();
        for (int column = 0; column <= kLastIndex; ++column)
            for (int row = 0; row <= kLastIndex; ++row)
                if (const int code = drawn.at(column, row, 0)) place(*placed, code, column, row);
        QVERIFY(placed->document().cells() == drawn);
        QCOMPARE(fields(*placed), fields(*w));

        command(*w, "EditUndo")->trigger();
        QVERIFY(sameState(stateOf(*w), start));
    }

    // Released past the grid's edge, the drag still ends, at the last cell.
    void dragReleasedOffTheGridEnds() {
        chooseDrawingTool(*w, Tool::DrawPath);
        QWidget* area = drawingArea(*w);
        QTest::mousePress(area, Qt::LeftButton, {}, cellCentre(1, 8));
        QTest::mouseMove(area, cellCentre(0, 8));
        // Cells are 48 pixels wide and high, so 8 * 48 + 24 = 408 is the middle of row 8, while x
        // = -30 lies left of column 0. The move just before has already brought the path to (0,
        // 8), the last cell it can reach.
        QTest::mouseMove(area, QPoint(-30, 8 * 48 + 24));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(-30, 8 * 48 + 24));
        QCOMPARE(undoText(*w), QStringLiteral("Undo Draw Path"));
        QVERIFY(w->document().cells().at(0, 8, 0) != 0);
        // The next press starts afresh.
        clickCell(*w, 6, 6);
        // A click that stays within one cell lays no path. Had the earlier drag still been open,
        // moving here would have gone on laying cord 1's tiles.
        QCOMPARE(w->document().cells().at(6, 6, 0), 0);
    }

    void shiftDrawsTheNewStrandUnder() {
        drawCross(*w);
        // The last index is the cord. A crossing is one code kept with the cord that lies over,
        // here cord 2, since a plain drag puts the new strand on top.
        QCOMPARE(w->document().cells().at(3, 3, 1), int(kVerticalOver));
        chooseCord(*w, 2);
        dragThrough(*w, {{0, 4}, {6, 4}}, Qt::ShiftModifier);
        // Under cord 2's vertical at (3, 4): the crossing is cord 2's, horizontal under.
        QCOMPARE(w->document().cells().at(3, 4, 1), int(kVerticalOver));
        // Cord 3 passes under at this cell, so it has no code of its own here; the crossing code
        // held by cord 2 stands for both strands.
        QCOMPARE(w->document().cells().at(3, 4, 2), 0);
    }

    void pathStopsWithItsReasonInTheStatusBar() {
        drawCross(*w);
        chooseCord(*w, 2);
        const CellArray before = w->document().cells();
        // Up column 1 into cord 1's end at (1, 3).
        dragThrough(*w, {{1, 6}, {1, 4}, {1, 2}});
        // The drag aims for (1, 2), but cord 1's end at (1, 3) blocks the way. The checks below
        // expect the part before the obstacle to be kept, the end to be untouched and nothing to
        // be laid beyond it.
        QVERIFY(!statusBarOf(*w)->currentMessage().isEmpty());
        QCOMPARE(w->document().cells().at(1, 3, 0), before.at(1, 3, 0));
        QVERIFY(w->document().cells().at(1, 6, 2) != 0);
        QCOMPARE(w->document().cells().at(1, 2, 2), 0);
        QVERIFY(!(w->document().cells() == before));
    }

    // Every tool's change is one step with its caption, and undo gives the
    // document back exactly.
    void eachToolIsOneUndoStep() {
        const struct {
            const char* caption;
            // The functions return void because a failing QCOMPARE does a plain return. That
            // leaves just the function, unless Qt Test is set to throw, so the loop still goes on
            // to its undo checks with the failure recorded.
            std::function<void(MainWindow&)> run;
        } cases[] = {
            {"Erase",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::Erase);
                 dragThrough(m, {{1, 3}, {3, 3}});
                 // tileNames takes no cord, so "empty" covers the whole cell: erasing a crossing
                 // removes both strands, not just the current cord's.
                 QCOMPARE(tileNames(m.document().cells(), 3, 3), std::string("empty"));
             }},
            {"Flip Crossing",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::FlipCrossing);
                 clickCell(m, 3, 3);
                 // Flipping moves the crossing's code to the other cord: cord 2 held
                 // vertical-over, and now cord 1 holds horizontal-over, hence index 0 here.
                 QCOMPARE(m.document().cells().at(3, 3, 0), int(kHorizontalOver));
             }},
            {"Place Tile",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::Place);
                 // This is used to choose the tile and cord 3. Its own step is undone at once, so
                 // the drag that follows is the one step the loop sees, and it still has both
                 // choices.
                 place(m, kVertical, 8, 1, 2);
                 command(m, "EditUndo")->trigger();
                 dragThrough(m, {{8, 1}, {8, 4}});
                 for (int row = 1; row <= 4; ++row) QCOMPARE(m.document().cells().at(8, row, 2), int(kVertical));
             }},
            {"Delete",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::Select);
                 dragThrough(m, {{2, 2}, {4, 4}});
                 pressKey(m, QKeySequence::Delete);
                 QCOMPARE(tileNames(m.document().cells(), 3, 3), std::string("empty"));
             }},
            {"Mirror Top\u2013Bottom",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::Select);
                 dragThrough(m, {{0, 0}, {6, 5}});
                 command(m, "MirrorTopBottom")->trigger();
                 // The selection spans rows 0 to 5, so row r goes to 5 - r: cord 1's row 3 lands
                 // on row 2, and its horizontal tile at (2, 3) is found at (2, 2).
                 QCOMPARE(m.document().cells().at(2, 2, 0), int(kHorizontal));
             }},
            {"Rotate 90\u00b0",
             [](MainWindow& m) {
                 chooseDrawingTool(m, Tool::Select);
                 // A square selection centred on (3, 3), so the turn leaves the crossing in the
                 // same cell. Its code also stays with cord 2, whose strand now runs across.
                 dragThrough(m, {{1, 1}, {5, 5}});
                 command(m, "RotateClockwise")->trigger();
                 // The vertical-over crossing turned is a horizontal-over one.
                 QCOMPARE(m.document().cells().at(3, 3, 1), int(kHorizontalOver));
             }},
        };
        for (const auto& c : cases) {
            // Each case gets its own window, so the newest step and the one undone below can come
            // from that case or the cross, not from an earlier case.
            w = openWindow();
            drawCross(*w);
            const State before = stateOf(*w);
            c.run(*w);
            // The captions need fromUtf8 because two of them hold characters outside ASCII, the
            // dash and the degree sign. Passing the caption as the message names the failing case.
            QVERIFY2(undoText(*w) == QStringLiteral("Undo ") + QString::fromUtf8(c.caption), c.caption);
            command(*w, "EditUndo")->trigger();
            QVERIFY2(sameState(stateOf(*w), before), c.caption);
        }
    }

    void transformsGiveTheCellsBack() {
        drawCross(*w);
        chooseCord(*w, 2);
        // The cross alone is symmetric about column 3 and row 3, so a mirror within 0 to 6 would
        // put its tiles back on themselves. This third cord breaks the symmetry, and the check
        // that one mirror changes the cells depends on it.
        dragThrough(*w, {{0, 5}, {2, 5}, {2, 6}});
        const CellArray drawn = w->document().cells();
        chooseDrawingTool(*w, Tool::Select);
        dragThrough(*w, {{0, 0}, {6, 6}});
        for (const char* name : {"MirrorLeftRight", "MirrorTopBottom"}) {
            command(*w, name)->trigger();
            QVERIFY(!(w->document().cells() == drawn));
            // The command is repeated without selecting again, so the selection has to survive the
            // first mirror.
            command(*w, name)->trigger();
            QVERIFY2(w->document().cells() == drawn, name);
        }
        // Within the square 0 to 6 a clockwise turn takes (column, row) to (6 - row, column). Cord
        // 3's start goes (0, 5), (1, 0), (6, 1), (5, 6) and back to (0, 5), so four turns restore
        // the diagram.
        for (int turn = 0; turn < 4; ++turn) command(*w, "RotateClockwise")->trigger();
        QVERIFY(w->document().cells() == drawn);
        chooseDrawingTool(*w, Tool::FlipCrossing);
        clickCell(*w, 3, 3);
        clickCell(*w, 3, 3);
        QVERIFY(w->document().cells() == drawn);
    }

    void keysActOnlyWhileTheAreaHasTheFocus() {
        drawCross(*w);
        chooseDrawingTool(*w, Tool::Select);
        // The selection over the crossing is what gives the test its force: if Cut or Delete
        // leaked from the name field to the diagram, these cells would be emptied.
        dragThrough(*w, {{2, 2}, {4, 4}});
        const CellArray drawn = w->document().cells();
        nameField(*w)->setFocus();
        // These are the letters of the five tool keys. They must arrive as text and leave the
        // Select tool checked.
        typeText(nameField(*w), QStringLiteral("qpefs"));
        QTest::keyClick(nameField(*w), Qt::Key_E);
        QCOMPARE(nameField(*w)->text(), QStringLiteral("qpefse"));
        QVERIFY(toolAction(*w, Tool::Select)->isChecked());
        nameField(*w)->selectAll();
        QTest::keySequence(nameField(*w), QKeySequence::Cut);
        QTest::keyClick(nameField(*w), Qt::Key_Delete);
        QCOMPARE(nameField(*w)->text(), QString());
        // The clipboard holding the name shows that the field handled Cut, not the diagram's
        // command.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("qpefse"));
        QVERIFY(w->document().cells() == drawn);

        const struct {
            Qt::Key key;
            // Select is checked when the loop starts, so S must not come first. In this order
            // every key finds another tool checked and has to make a real change.
            Tool tool;
        } keys[] = {{Qt::Key_P, Tool::DrawPath}, {Qt::Key_E, Tool::Erase},
                    {Qt::Key_F, Tool::FlipCrossing}, {Qt::Key_S, Tool::Select},
                    {Qt::Key_Q, Tool::Place}};
        // Escape drops the selection.
        QVERIFY(command(*w, "EditCopy")->isEnabled());
        // Whether Copy is enabled serves as the sign that a selection exists.
        pressKey(*w, QKeySequence(Qt::Key_Escape));
        QVERIFY(!command(*w, "EditCopy")->isEnabled());
        drawingArea(*w)->setFocus();
        for (const auto& k : keys) {
            QTest::keyClick(drawingArea(*w), k.key);
            QVERIFY(toolAction(*w, k.tool)->isChecked());
        }
    }

    // The platform's Delete keys hold Ctrl+D on X11, which is Nudge Down.
    void ctrlDNudgesDownWhileDeleteEmptiesTheSelection() {
        drawCross(*w);
        chooseDrawingTool(*w, Tool::Select);
        dragThrough(*w, {{2, 2}, {4, 4}});
        QVERIFY(command(*w, "EditCopy")->isEnabled());
        // A copy, because the cells are compared with their places from before the nudge.
        const CellArray drawn = w->document().cells();
        pressKey(*w, QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(undoText(*w), QStringLiteral("Undo Nudge Down"));
        const CellArray& nudged = w->document().cells();
        QCOMPARE(nudged.at(3, 4, 1), int(kVerticalOver));
        for (int column = 1; column <= 5; ++column) QCOMPARE(nudged.at(column, 3, 0), 0);
        // (1, 3) lies outside the selection, which covers columns 2 to 4, yet its tile moves down
        // too: a nudge shifts the whole diagram, not just the selected part.
        QCOMPARE(nudged.at(1, 4, 0), drawn.at(1, 3, 0));
        QCOMPARE(nudged.at(3, 6, 1), drawn.at(3, 5, 1));

        // The cross is now at (3, 4), in the selection; its ends outside stay.
        QVERIFY(command(*w, "EditCopy")->isEnabled());
        // The key is named outright instead of using the platform's standard Delete, whose
        // bindings can include Ctrl+D.
        pressKey(*w, QKeySequence(Qt::Key_Delete));
        QCOMPARE(undoText(*w), QStringLiteral("Undo Delete"));
        for (const auto [column, row] : {std::pair{3, 4}, {3, 3}, {2, 4}, {4, 4}})
            QCOMPARE(tileNames(w->document().cells(), column, row), std::string("empty"));
        // (3, 5) keeping its tile shows that the selection stayed at rows 2 to 4 during the nudge.
        // Had it moved down with the tiles, that cell would have been emptied as well.
        for (const auto [column, row] : {std::pair{1, 4}, {5, 4}, {3, 5}, {3, 6}})
            QVERIFY(tileNames(w->document().cells(), column, row) != "empty");
    }

    // A key that two commands share does neither ("Ambiguous shortcut
    // overload"): the drawing area's commands and the menus' each have
    // their own.
    void everyKeyNamesOneCommand() {
        // An action can sit both on the drawing area and in a menu. The contains() test below
        // lists it once; otherwise its shortcut would be reported as clashing with itself.
        QList<QAction*> actions = drawingArea(*w)->actions();
        for (QMenu* menu : w->menuBar()->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && !actions.contains(action)) actions << action;
        QHash<QKeySequence, QString> owner;
        for (QAction* action : actions)
            for (const QKeySequence& keys : action->shortcuts()) {
                // value() gives an empty string for a key not seen yet, so empty means free. This
                // counts on actions having object names.
                const QString taken = owner.value(keys);
                QVERIFY2(taken.isEmpty(), qPrintable(keys.toString() + QLatin1String(": ") + taken +
                                                      QLatin1String(" and ") + action->objectName()));
                owner.insert(keys, action->objectName());
            }
        // Also guards against a hollow pass: the collected actions must really include Nudge Down
        // with its key.
        QCOMPARE(owner.value(QKeySequence(Qt::CTRL | Qt::Key_D)), QStringLiteral("NudgeDown"));
    }

    void clipboardHoldsCellsAndNotation() {
        drawCross(*w);
        chooseDrawingTool(*w, Tool::Select);
        dragThrough(*w, {{1, 1}, {5, 5}});
        // The last two numbers are a width and a height, so this is columns 1 to 5 and rows 1 to
        // 5, the same cells as the drag.
        const CellRect rect{1, 1, 5, 5};
        const CellBlock block = copyBlock(w->document().cells(), rect);
        pressKey(*w, QKeySequence::Copy);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QLatin1String(kCellBlockMimeType)));
        QCOMPARE(data->text(), QString::fromLatin1(blockNotationLines(block, 1, 1)));

        pressKey(*w, QKeySequence::Paste);
        // The block's top left goes to the pointer's cell, so the crossing, two cells in from that
        // corner, would land at (12, 4). That is the cell checked for still being empty before the
        // click.
        QTest::mouseMove(drawingArea(*w), cellCentre(10, 2));
        // The paste shows under the pointer until the click.
        QVERIFY(w->document().cells().at(12, 4, 1) == 0);
        QTest::mouseClick(drawingArea(*w), Qt::LeftButton, {}, cellCentre(10, 2));
        QCOMPARE(undoText(*w), QStringLiteral("Undo Paste"));
        QVERIFY(copyBlock(w->document().cells(), {10, 2, 5, 5}) == block);

        // Cut: the cells go to the clipboard and leave the grid.
        CellArray afterPaste = w->document().cells();
        // The click has finished the paste, so this drag selects again instead of placing another
        // copy.
        dragThrough(*w, {{1, 1}, {5, 5}});
        pressKey(*w, QKeySequence::Cut);
        QCOMPARE(undoText(*w), QStringLiteral("Undo Cut"));
        QCOMPARE(tileNames(w->document().cells(), 3, 3), std::string("empty"));
        std::string error;
        // The mime data is fetched anew because Cut has replaced the clipboard's contents. The
        // bytes are kept in a variable since the string_view only borrows them while decoding.
        const QByteArray bytes = QApplication::clipboard()->mimeData()->data(QLatin1String(kCellBlockMimeType));
        QVERIFY(decodeCellBlock(std::string_view(bytes.constData(), bytes.size()), error) == block);
        command(*w, "EditUndo")->trigger();
        QVERIFY(w->document().cells() == afterPaste);
    }

    // The three cords on the strip, in their colours, the current one
    // checked however it was chosen; keys 1 to 3 only in the drawing area.
    void cordSwatchesShowAndChooseTheCurrentCord() {
        for (int cord = 0; cord < kCords; ++cord) {
            QAction* swatch = cordAction(*w, cord);
            QVERIFY(toolStrip(*w)->actions().contains(swatch));
            QCOMPARE(swatch->text(), QStringLiteral("Cord %1").arg(cord + 1));
            const QImage icon = swatch->icon().pixmap(12, 12).toImage();
            // The middle is worked out from the image's own size because on a high-density screen
            // the pixmap can be larger than the 12 by 12 asked for.
            QCOMPARE(colourAt(icon, icon.width() / 2, icon.height() / 2), kCordColours[cord]);
            QCOMPARE(swatch->isChecked(), cord == 0);
            auto* button = qobject_cast<QToolButton*>(toolStrip(*w)->widgetForAction(swatch));
            QVERIFY(button && button->isVisible());
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        }
        auto* swatch = qobject_cast<QToolButton*>(toolStrip(*w)->widgetForAction(cordAction(*w, 1)));
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(w->document().currentCord(), 1);
        // The strip and the Draw Cord buttons both show the current cord, so a click on one must
        // update the other.
        QVERIFY(drawCordButton(*w, 1)->font().bold());
        chooseCord(*w, 2);
        QVERIFY(cordAction(*w, 2)->isChecked() && !cordAction(*w, 1)->isChecked());
        pressKey(*w, QKeySequence(Qt::Key_1));
        QCOMPARE(w->document().currentCord(), 0);
        QVERIFY(cordAction(*w, 0)->isChecked());
        QTest::keyClick(drawingArea(*w), Qt::Key_3);
        QCOMPARE(w->document().currentCord(), 2);
        nameField(*w)->setFocus();
        // Had the key acted as the cord shortcut, the current cord would have become index 1; it
        // must stay at 2 while the field gets the digit.
        QTest::keyClick(nameField(*w), Qt::Key_2);
        QCOMPARE(nameField(*w)->text(), QStringLiteral("2"));
        QCOMPARE(w->document().currentCord(), 2);
    }

    // A path from an empty cell takes the next cord with no tiles and says
    // so; with all three laid it is refused, and says why.
    void drawPathFromAnEmptyCellTakesTheNextFreeCord() {
        drawCross(*w);
        QCOMPARE(w->document().currentCord(), 1);
        // (0, 6) is empty and cords 1 and 2 have tiles, so the path switches to cord 3, index 2,
        // although cord 2 was current.
        dragThrough(*w, {{0, 6}, {2, 6}});
        QCOMPARE(w->document().cells().at(1, 6, 2), int(kHorizontal));
        QCOMPARE(w->document().currentCord(), 2);
        QVERIFY(cordAction(*w, 2)->isChecked());
        QCOMPARE(statusBarOf(*w)->currentMessage(), QStringLiteral("Cord 3"));
        QVERIFY(!cordField(*w, 2)->bytes().empty());

        const CellArray laid = w->document().cells();
        // All three cords now have tiles and (0, 8) is empty, so no cord is free for it. The undo
        // caption that follows is still that of the earlier path.
        dragThrough(*w, {{0, 8}, {2, 8}});
        QVERIFY(w->document().cells() == laid);
        QCOMPARE(undoText(*w), QStringLiteral("Undo Draw Path"));
        QCOMPARE(statusBarOf(*w)->currentMessage(),
                 QStringLiteral("All three cords have tiles: go on with one from its end"));
        // From the end of the current cord it goes on.
        dragThrough(*w, {{2, 6}, {2, 8}});
        QCOMPARE(w->document().cells().at(2, 8, 2), int(kTopEnd));
        QCOMPARE(statusBarOf(*w)->currentMessage(), QString());
    }

    // Escape in the middle of a drag: the cells as before the press, no
    // step, and the rest of the drag does nothing.
    void escapeTakesBackADragInProgress_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // The drag starts on a cell with a tile and goes on into empty ones, so both kinds must
        // come back. The tool travels as an int and is cast back in the test.
        QTest::newRow("Place") << int(Tool::Place) << QPoint(2, 3) << QPoint(2, 5);
        // On the next free cord, which goes back too.
        QTest::newRow("Draw path") << int(Tool::DrawPath) << QPoint(0, 6) << QPoint(2, 6);
        QTest::newRow("Erase") << int(Tool::Erase) << QPoint(2, 3) << QPoint(4, 3);
    }

    void escapeTakesBackADragInProgress() {
        QFETCH(int, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        drawCross(*w);
        // The tile is for the Place row. The drawing tool is chosen after it, so the row's own
        // tool is the one in force.
        chooseTool(*w, kVertical);
        chooseDrawingTool(*w, static_cast<Tool>(tool));
        QWidget* area = drawingArea(*w);
        area->setFocus();
        const State before = stateOf(*w);
        // A State holds neither the history's length nor the current cord, so both are recorded
        // beside it.
        const std::size_t steps = w->document().historySteps();
        const int cord = w->document().currentCord();
        const QImage picture = drawingAreaImage(*w);
        QTest::mousePress(area, Qt::LeftButton, {}, cellCentre(from.x(), from.y()));
        QTest::mouseMove(area, cellCentre(to.x(), to.y()));
        // Shows that the drag had a visible effect before Escape; without this a drag that did
        // nothing would pass the test.
        QVERIFY(drawingAreaImage(*w) != picture);
        QTest::keyClick(area, Qt::Key_Escape);
        // Two rows further on, so if the drag were still alive it would reach new cells and the
        // comparison below would fail.
        QTest::mouseMove(area, cellCentre(to.x(), to.y() + 2));
        QTest::mouseRelease(area, Qt::LeftButton, {}, cellCentre(to.x(), to.y() + 2));
        QVERIFY(sameState(stateOf(*w), before));
        QCOMPARE(w->document().historySteps(), steps);
        // The newest step is still the second drag of the cross, whichever tool the row used.
        QCOMPARE(undoText(*w), QStringLiteral("Undo Draw Path"));
        QCOMPARE(w->document().currentCord(), cord);
        QCOMPARE(drawingAreaImage(*w), picture);
    }

    // With no tile chosen a Place click empties its cell, and the status
    // bar says so for as long.
    void statusBarSaysAClickEmptiesTheCellWithNoTileChosen() {
        const QString note = QStringLiteral("Place: no tile chosen; a click empties the cell");
        QCOMPARE(statusBarOf(*w)->currentMessage(), note);
        chooseTool(*w, kVertical);
        QCOMPARE(statusBarOf(*w)->currentMessage(), QString());
        // Lays the tile that the last click of this test empties again.
        clickCell(*w, 4, 4);
        QCOMPARE(statusBarOf(*w)->currentMessage(), QString());
        // A right click on an empty cell picks no tile.
        clickCell(*w, 6, 6, Qt::RightButton);
        QCOMPARE(statusBarOf(*w)->currentMessage(), note);
        // The note belongs to the Place tool: with still no tile chosen, it goes when another tool
        // is taken and comes back with Place.
        chooseDrawingTool(*w, Tool::Erase);
        QCOMPARE(statusBarOf(*w)->currentMessage(), QString());
        chooseDrawingTool(*w, Tool::Place);
        clickCell(*w, 4, 4);
        QCOMPARE(w->document().cells().at(4, 4, 0), 0);
        QCOMPARE(statusBarOf(*w)->currentMessage(), note);
    }

    void statusBarNamesTheCellUnderThePointer() {
        drawCross(*w);
        QTest::mouseMove(drawingArea(*w), cellCentre(3, 3));
        QCOMPARE(pointerCellText(*w), QStringLiteral("(3, 3)"));
        QCOMPARE(pointerTilesText(*w), QString::fromLatin1(tileNames(w->document().cells(), 3, 3)));
        QTest::mouseMove(drawingArea(*w), cellCentre(9, 0));
        QCOMPARE(pointerTilesText(*w), QStringLiteral("empty"));
        command(*w, "ZoomIn")->trigger();
        QCOMPARE(zoomText(*w), QStringLiteral("150 %"));
    }

    void newAndOpenShowTheTopLeft() {
        command(*w, "ZoomIn")->trigger();
        auto* bar = horizontalScrollBar(*drawingArea(*w));
        bar->setValue(bar->maximum());
        verticalScrollBar(*drawingArea(*w))->setValue(500);
        // Makes sure the view really had moved, since otherwise the check after New would hold
        // without any scrolling back.
        QVERIFY(drawingArea(*w)->scrollPosition() != QPoint(0, 0));
        newAction(*w)->trigger();
        QCOMPARE(drawingArea(*w)->scrollPosition(), QPoint(0, 0));
        // New resets the scroll position but keeps the zoom.
        QCOMPARE(drawingArea(*w)->zoom(), 150);
    }

private:
    std::unique_ptr<MainWindow> w;
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(DrawingToolsTest)
#include "test_tools.moc"
