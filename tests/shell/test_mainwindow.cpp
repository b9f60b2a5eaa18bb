// The main window driven as a user drives it: layout, menus and shortcuts,
// palette and mouse editing, the label and menu commands, and which fields
// each of them refreshes.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <array>
#include <QtTest>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "shell/MainWindowFixture.h"
#include "shell/dialogs/AboutDialog.h"

using namespace shelltest;
using zindle::kWaitingMessage;

// Each test, and each row of a data-driven one, starts from a window of its own, so no test may
// count on what another left behind. The tests act through widgets and menu actions, with helpers
// from shelltest, then compare two things that can differ: the fields on screen and the document
// behind them. Several tests turn on that difference.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and again for every data row, so the spar,
    // tool, cord and cells are back at their start-up values each time.
    void init() { w = openWindow(); }
    // Destroys the window before the next init makes another, so timers and focus from one run
    // can't reach into the next.
    void cleanup() { w.reset(); }

    void startsEmpty();
    void controlsSitWhereDesigned();
    void resizingGrowsOnlyTheDrawingArea();
    void focusFollowsTheScreen_data();
    void focusFollowsTheScreen();
    void drawingAreaShowsItsFocus();
    void menusHoldTheCommands();
    void shortcutsWinOverFieldKeys_data();
    void shortcutsWinOverFieldKeys();

    void paletteSetsToolAndNothingElse();
    void clickInFieldChoosesCordButTabDoesNot();
    void leftClickPlacesAndRefreshesEverything();
    void clickBeforeAnyToolEmptiesTheCell();
    void dashesMoveTheSpar_data();
    void dashesMoveTheSpar();
    void placingEmptiesTheOtherLayers();
    void rightClickPicks_data();
    void rightClickPicks();
    void pressesOutsideTheGridChangeNothing();
    void middleButtonDoesNothing();
    void sparArrowsStepWithinRange();

    void typedNotationSurvivesPaintsButNotRefreshes();
    void drawCordLabelsRebuildOneCord();
    void oversIndexLabelOnlyRecomputes();
    void swapHandRefreshesSignature();
    void nudgesKeepTheSignature();
    void findFollowsTheSignatureField();
    void aboutBoxIsMadeForEachShowing();

private:
    // Owns the window between init and cleanup. The tests dereference it without a check, so it
    // must be set by the time one of them runs.
    std::unique_ptr<MainWindow> w;
};

// The start-up values checked here are the baseline for later tests: cord 0, tool 0 (which empties
// a cell), the spar at row position 12 and column position 0, and every field empty.
void MainWindowTest::startsEmpty() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Zindle 4.2"));
    QCOMPARE(fields(*w), Fields{});
    QCOMPARE(spar(*w), (zindle::SparPositions{12, 0}));
    QCOMPARE(w->document().currentCord(), 0);
    QCOMPARE(w->document().currentTile(), 0);
    // The timer has to be caught still running, which works because init has only just opened the
    // window and the interval is 300 ms. Slow work added before this line could let it fire first.
    QVERIFY(startupOpenTimer(*w)->isActive());
    QVERIFY(startupOpenTimer(*w)->isSingleShot());
    QCOMPARE(startupOpenTimer(*w)->interval(), 300);
    // The size is the sum of the parts checked in the next test: 137 + 927 = 1064 wide and 603 +
    // 118 = 721 high.
    QCOMPARE(w->centralWidget()->size(), QSize(1064, 721));
    QVERIFY(signatureField(*w)->isReadOnly());
}

// Positions within the control's parent (the palette or the panel).
void MainWindowTest::controlsSitWhereDesigned() {
    const MainWindow& m = *w;
    // The palette's two columns of nine pictures.
    const QPoint images[18] = {{18, 20},  {72, 20},  {18, 74},  {72, 74},  {18, 128}, {72, 128},
                               {18, 182}, {72, 182}, {18, 236}, {72, 236}, {18, 290}, {72, 290},
                               {18, 344}, {72, 344}, {18, 398}, {72, 398}, {18, 452}, {72, 452}};
    // Pictures are numbered from 1 and the table from 0, hence n - 1. The pictures are 48 pixels
    // square at a pitch of 54, so picture 4 sits at 18 + 54 = 72 across and 20 + 54 = 74 down.
    for (int n = 1; n <= 18; ++n)
        QCOMPARE(paletteImage(m, n)->geometry(), QRect(images[n - 1], QSize(48, 48)));
    const struct {
        const char* what;
        QWidget* control;
        QRect geometry;
    } controls[] = {
        {"palette", palettePanel(m), {0, 0, 137, 603}},
        {"drawing area", drawingArea(m), {137, 0, 927, 603}},
        {"field panel", fieldPanel(m), {0, 603, 1064, 118}},
        {"spar row arrows", sparRowControl(m), {62, 505, 16, 30}},
        {"spar column arrows", sparColumnControl(m), {85, 511, 34, 16}},
        {"name", nameField(m), {67, 6, 238, 21}},
        {"references", referencesField(m), {416, 6, 211, 21}},
        {"overs index", oversIndexField(m), {699, 6, 55, 21}},
        {"signature", signatureField(m), {760, 6, 244, 21}},
        {"Find", findButton(m), {1007, 6, 41, 25}},
        {"cord 1", cordField(m, 0), {92, 37, 954, 21}},
        {"cord 2", cordField(m, 1), {92, 64, 954, 21}},
        {"cord 3", cordField(m, 2), {92, 91, 954, 21}},
    };
    // The comparison goes through QVERIFY2 so that a failure names the control; the loop line
    // alone would not tell which row of the table was wrong.
    for (const auto& control : controls) QVERIFY2(control.control->geometry() == control.geometry, control.what);
    // Labels: only the top-left corner is designed.
    const struct {
        QLabel* label;
        QPoint at;
        const char* caption;
    } labels[] = {
        {sparLabel(m), {18, 508}, "Spar"},
        {nameLabel(m), {9, 11}, "Knot Name"},
        {referencesLabel(m), {311, 11}, "References and AKA"},
        {oversIndexLabel(m), {635, 11}, "Overs Index"},
        {drawCordButton(m, 0), {18, 43}, "Draw Cord #1"},
        {drawCordButton(m, 1), {18, 70}, "Draw Cord #2"},
        {drawCordButton(m, 2), {18, 97}, "Draw Cord #3"},
    };
    // The width is measured with the label's own font as it is on the running machine, so the size
    // of a label is not compared with fixed numbers, only with the room its caption needs.
    for (const auto& label : labels) {
        QCOMPARE(label.label->text(), QString::fromLatin1(label.caption));
        QVERIFY2(label.label->pos() == label.at, label.caption);
        // A caption must not run under the field after it.
        const int room = QFontMetrics(label.label->font()).horizontalAdvance(label.label->text());
        QVERIFY2(label.label->width() >= room, label.caption);
    }
}

// The extra 200 by 100 pixels must all go to the drawing area. The palette keeps its width, the
// field panel its height, and the controls inside them their places.
void MainWindowTest::resizingGrowsOnlyTheDrawingArea() {
    const QRect cord1 = cordField(*w, 0)->geometry();
    const QRect lastImage = paletteImage(*w, 18)->geometry();
    w->resize(w->width() + 200, w->height() + 100);
    // Polls instead of comparing at once, because the new layout may arrive only after events are
    // handled. The checks below rely on it having settled.
    QTRY_COMPARE(drawingArea(*w)->size(), QSize(927 + 200, 603 + 100));
    QCOMPARE(drawingArea(*w)->x(), 137);
    QCOMPARE(palettePanel(*w)->width(), 137);
    QCOMPARE(fieldPanel(*w)->height(), 118);
    QCOMPARE(cordField(*w, 0)->geometry(), cord1);
    QCOMPARE(paletteImage(*w, 18)->geometry(), lastImage);
}

// At each of the field panel's layouts Tab goes as the screen reads: the
// drawing area, the fields left to right and top to bottom, Find, then the
// Knot panel's list beside them.
void MainWindowTest::focusFollowsTheScreen_data() {
    // The first width is the one the window opens with, so that row resizes by nothing and tests
    // the designed layout itself.
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("as designed") << 1064;
    QTest::newRow("narrower") << 900;
    QTest::newRow("in two rows") << 600;
}

void MainWindowTest::focusFollowsTheScreen() {
    QFETCH(int, panelWidth);
    // A cord over and under one crossing enables Find, so it takes its turn.
    for (const auto& [column, row, tool] : {std::array{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}})
        place(*w, tool, column, row);
    QVERIFY(findButton(*w)->isEnabled());
    // Resizes the window by the difference the panel needs, so whatever else takes up width beside
    // the panel does not have to be known here. From 1064 to 600 the window shrinks by 464.
    w->resize(w->width() + panelWidth - fieldPanel(*w)->width(), w->height());
    QTRY_COMPARE(fieldPanel(*w)->width(), panelWidth);
    QWidget* const fields[] = {nameField(*w),     referencesField(*w), oversIndexField(*w), signatureField(*w),
                               cordField(*w, 0), cordField(*w, 1),    cordField(*w, 2)};
    for (std::size_t i = 1; i < std::size(fields); ++i) {
        const QPoint before = fields[i - 1]->mapTo(w.get(), QPoint(0, 0));
        const QPoint at = fields[i]->mapTo(w.get(), QPoint(0, 0));
        // Reading order means that a field is either lower than the one before it, or at exactly
        // the same height and further right. Fields that share a row must therefore be aligned to
        // the pixel.
        QVERIFY2(at.y() > before.y() || (at.y() == before.y() && at.x() > before.x()),
                 qPrintable(fields[i]->objectName()));
    }
    // The drawing area stands at both ends of the list, so the walk also proves that Tab wraps
    // round from the Knot panel's list to the start. Eleven entries make ten key presses.
    std::vector<QWidget*> order{drawingArea(*w)};
    order.insert(order.end(), std::begin(fields), std::end(fields));
    order.insert(order.end(), {findButton(*w), knotResults(*w), drawingArea(*w)});
    drawingArea(*w)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(drawingArea(*w)->hasFocus());
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, as a real key press
        // would. Sending it to a fixed widget would not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order[i], qPrintable(QString::number(i)));
    }
}

// Reached with Tab the drawing area draws a frame inside its edge, gone
// once the focus moves on; it takes the tools' keys meanwhile.
void MainWindowTest::drawingAreaShowsItsFocus() {
    // Takes a fresh picture at every call and reads the pixel one in from the left edge, half way
    // down, where the focus frame runs. On an empty grid nothing else there has the highlight
    // colour.
    const auto edge = [this] {
        const QImage picture = drawingAreaImage(*w);
        return picture.pixelColor(1, picture.height() / 2);
    };
    const QColor highlight = drawingArea(*w)->palette().color(QPalette::Highlight);
    QVERIFY(edge() != highlight);
    // The focus is put on the name field first so that Backtab brings it to the drawing area from
    // the keyboard, the field being the next stop after it.
    nameField(*w)->setFocus();
    QTest::keyClick(nameField(*w), Qt::Key_Backtab);
    QVERIFY(drawingArea(*w)->hasFocus());
    QCOMPARE(edge(), highlight);
    // A bare letter without Ctrl must reach the Erase command while the drawing area has the
    // focus; the checked action shows that the tool really changed.
    QTest::keyClick(drawingArea(*w), Qt::Key_E);
    QVERIFY(command(*w, "EraseTool")->isChecked());
    QTest::keyClick(drawingArea(*w), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nameField(*w));
    QVERIFY(edge() != highlight);
}

// Compares whole menus in order, so adding, moving or renaming a command means changing the lists
// here too. Captions include their ampersands, and the greying is that of an empty diagram without
// a selection.
void MainWindowTest::menusHoldTheCommands() {
    const QList<QAction*> menus = w->menuBar()->actions();
    QCOMPARE(menus.size(), 5);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Edit"));
    QCOMPARE(menus[2]->text(), QStringLiteral("Tools"));
    QCOMPARE(menus[3]->text(), QStringLiteral("View"));  // its items: test_zoom
    QCOMPARE(menus[4]->text(), QStringLiteral("Help"));

    struct Item {
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // Flattens a menu into rows that can be compared. Separators become "-", and since a separator
    // is an enabled action without a shortcut, their expected rows read none and true.
    auto items = [](QMenu* menu) {
        QList<Item> out;
        for (QAction* action : menu->actions())
            out.append({action->isSeparator() ? QStringLiteral("-") : action->text(), action->shortcut(),
                        action->isEnabled()});
        return out;
    };
    // QCOMPARE returns from the lambda alone, so a wrong menu is recorded as a failure while the
    // menus after it are still checked.
    auto check = [&](QMenu* menu, const QList<Item>& want) {
        const QList<Item> got = items(menu);
        // The sizes are compared first because the loop indexes both lists; a shorter menu would
        // otherwise be read past its end.
        QCOMPARE(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i) {
            QCOMPARE(got[i].caption, want[i].caption);
            QCOMPARE(got[i].shortcut, want[i].shortcut);
            QCOMPARE(got[i].enabled, want[i].enabled);
        }
    };
    const QKeySequence none;
    check(fileMenu(*w), {{"New", QKeySequence("Ctrl+N"), true},
                     {"New from Template...", QKeySequence("Ctrl+Shift+N"), true},
                     {"&Open...", QKeySequence("Ctrl+O"), true},
                     {"Open &Recent", none, true},
                     {"Save", QKeySequence("Ctrl+S"), true},
                     {"Save &As...", QKeySequence("Ctrl+Shift+S"), true},
                     {"&Export Image...", QKeySequence("Ctrl+E"), true},
                     {"&Print...", QKeySequence("Ctrl+P"), true},
                     {"Print &Mandrel...", none, true},
                     {"-", none, true},
                     {"E&xit", QKeySequence("Ctrl+Q"), true}});
    // Nothing to undo yet; the captions and greying as they follow the
    // history are tested with undo.
    check(editMenu(*w),
          {{"Undo", QKeySequence("Ctrl+Z"), false},
           {"Redo", QKeySequence("Ctrl+Shift+Z"), false},
           {"-", none, true},
           // Cut, Copy and Delete grey until there is a selection.
           {"Cut", QKeySequence::Cut, false},
           {"Copy", QKeySequence::Copy, false},
           {"Paste", QKeySequence::Paste, true},
           {"Delete", QKeySequence::Delete, false},
           {"-", none, true},
           // Greyed with the Find button.
           {"Find in Library", QKeySequence("Ctrl+F"), false},
           {"-", none, true},
           // The platform's key, or Ctrl+, where it has none.
           {"Preferences...", QKeySequence::keyBindings(QKeySequence::Preferences).value(0, QKeySequence("Ctrl+,")),
            true}});
    // The menu check sees just the first shortcut of an action. Redo has two, and their order
    // matters, since the first is the one that shortcut() returns.
    QCOMPARE(command(*w, "EditRedo")->shortcuts(),
             QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    // The two mirror commands and Rotate start greyed, while the nudges and Swap Hand are enabled
    // even on an empty diagram. The dash and degree sign are escaped here, so the captions do not
    // depend on the encoding of the source.
    check(toolsMenu(*w), {{"Place", QKeySequence("Q"), true},
                          {"Draw path", QKeySequence("P"), true},
                          {"Erase", QKeySequence("E"), true},
                          {"Flip crossing", QKeySequence("F"), true},
                          {"Select", QKeySequence("S"), true},
                          {"-", none, true},
                          {QString::fromUtf8("Mirror Left\u2013Right"), none, false},
                          {QString::fromUtf8("Mirror Top\u2013Bottom"), none, false},
                          {QString::fromUtf8("Rotate 90\u00b0"), none, false},
                          {"-", none, true},
                          {"Swap Hand", QKeySequence("Ctrl+W"), true},
                      {"Nudge Up", QKeySequence("Ctrl+U"), true},
                      {"Nudge Down", QKeySequence("Ctrl+D"), true},
                      {"Nudge Left", QKeySequence("Ctrl+L"), true},
                      {"Nudge Right", QKeySequence("Ctrl+R"), true},
                      {"-", {}, true},
                      {"Make Alternating", {}, true}});
    check(helpMenu(*w), {{"Zindle Manual", QKeySequence::HelpContents, true}, {"About...", none, true}});
}

// The Tools shortcuts work wherever the focus is, even in fields whose own
// key bindings would take the same keys (Ctrl+U and Ctrl+D on X11).
void MainWindowTest::shortcutsWinOverFieldKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Every row starts from a tile at column 3, row 3 and gives the cell it should move to: up
    // lowers the row to 2, left lowers the column to 2. Two fields times four keys make eight
    // rows.
    for (const char* field : {"cord 1", "name"}) {
        QTest::addRow("%s Ctrl+U", field) << field << int(Qt::Key_U) << 3 << 2;
        QTest::addRow("%s Ctrl+D", field) << field << int(Qt::Key_D) << 3 << 4;
        QTest::addRow("%s Ctrl+L", field) << field << int(Qt::Key_L) << 2 << 3;
        QTest::addRow("%s Ctrl+R", field) << field << int(Qt::Key_R) << 4 << 3;
    }
}

// Two results are needed together. The tile in its new cell shows that the command ran, and the
// unchanged name shows that the field did not act on the key as well.
void MainWindowTest::shortcutsWinOverFieldKeys() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, column);
    QFETCH(int, row);
    place(*w, zindle::kVertical, 3, 3);
    auto* target = textField(*w, field);
    // Filled in for the cord rows too. When the name field is itself the target, this is the text
    // that its own key binding could have altered.
    nameField(*w)->setBytes("knot");
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(w->document().cells().at(column, row, 0), zindle::kVertical);
    QCOMPARE(nameField(*w)->bytes(), std::string("knot"));
}

// A tile is placed first so that the fields have contents; a stray refresh or edit caused by a
// palette click could not be told from empty fields.
void MainWindowTest::paletteSetsToolAndNothingElse() {
    place(*w, zindle::kHorizontal, 2, 2);
    const Fields before = fields(*w);
    for (int image = 1; image <= 18; ++image) {
        QTest::mouseClick(paletteImage(*w, image), Qt::LeftButton);
        // Pictures 3 and 4 are crossed over: picture 3 chooses tool 4 and picture 4 chooses tool
        // 3. The other pictures choose the tool of their own number.
        const int want = image == 3 ? 4 : image == 4 ? 3 : image;
        QCOMPARE(w->document().currentTile(), want);
    }
    QCOMPARE(fields(*w), before);
    QCOMPARE(w->document().currentCord(), 0);
}

void MainWindowTest::clickInFieldChoosesCordButTabDoesNot() {
    QTest::mouseClick(cordField(*w, 1), Qt::LeftButton);
    QCOMPARE(w->document().currentCord(), 1);
    QTest::mouseClick(cordField(*w, 2), Qt::LeftButton);
    QCOMPARE(w->document().currentCord(), 2);
    QTest::mouseClick(cordField(*w, 0), Qt::LeftButton);
    QCOMPARE(w->document().currentCord(), 0);
    // Tab goes from the signature to the first cord field and from there to the second. The second
    // field ends up with the focus while the current cord is still 0, so choosing a cord hangs on
    // the mouse and not on the focus.
    signatureField(*w)->setFocus();
    QTest::keyClick(signatureField(*w), Qt::Key_Tab);
    QTest::keyClick(cordField(*w, 0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cordField(*w, 1));
    QCOMPARE(w->document().currentCord(), 0);
}

void MainWindowTest::leftClickPlacesAndRefreshesEverything() {
    // The typical edit: vertical straight at pixel (250, 160), column 5, row 3.
    chooseTool(*w, zindle::kVertical);
    // Cells are 48 pixels square, so 250 / 48 gives column 5 and 160 / 48 gives row 3, both
    // rounded down.
    QTest::mouseClick(drawingArea(*w), Qt::LeftButton, {}, QPoint(250, 160));
    QCOMPARE(w->document().currentCell().column, 5);
    QCOMPARE(w->document().currentCell().row, 3);
    // A written cell is a space and three letters: column, row, tile. With a standing for 0, f is
    // column 5 and d is row 3; the last f is the vertical straight.
    QCOMPARE(cordField(*w, 0)->bytes(), std::string(" fdf"));
    // A lone straight has no end to start walking from, so the signature field shows the waiting
    // message, the index stays at 0:0 and Find stays off.
    QCOMPARE(signatureField(*w)->bytes(), std::string(kWaitingMessage));
    QCOMPARE(oversIndexField(*w)->bytes(), std::string("0:0"));
    QVERIFY(!findButton(*w)->isEnabled());

    // The worked example of a cord walked over and under one crossing.
    const struct {
        int column, row, tool;
    } cord[] = {{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}};
    // The two ends are at (1, 0) and (0, 1). The cord passes the crossing at (1, 1) twice, once
    // each way, which gives the signature its two characters. The straight placed earlier at (5,
    // 3) is not joined to it and adds nothing.
    for (const auto& cell : cord) place(*w, cell.tool, cell.column, cell.row);
    QCOMPARE(signatureField(*w)->bytes(), std::string("01"));
    QCOMPARE(oversIndexField(*w)->bytes(), std::string(""));  // two characters: no index
    QVERIFY(findButton(*w)->isEnabled());
    QCOMPARE(cordField(*w, 0)->bytes(), zindle::writtenNotation(w->document().cells(), 0));
    QCOMPARE(w->document().signature(), std::string("01"));
}

// The label is used to fill the cell because it draws from typed text without choosing a tool. The
// tool is then still 0, and the click writes that 0 into all three layers.
void MainWindowTest::clickBeforeAnyToolEmptiesTheCell() {
    cordField(*w, 1)->setBytes(" eef");
    QTest::mouseClick(drawCordButton(*w, 1), Qt::LeftButton);
    QCOMPARE(w->document().cells().at(4, 4, 1), int(zindle::kVertical));
    QCOMPARE(cordField(*w, 1)->bytes(), std::string(" eef"));
    clickCell(*w, 4, 4);
    for (int k = 0; k < 3; ++k) QCOMPARE(w->document().cells().at(4, 4, k), 0);
    QCOMPARE(cordField(*w, 1)->bytes(), std::string());
    // The label had left the signature field as it was at start-up, empty. The click on the grid
    // recomputes it, and with no end in the diagram the waiting message appears.
    QCOMPARE(signatureField(*w)->bytes(), std::string(kWaitingMessage));
    QCOMPARE(oversIndexField(*w)->bytes(), std::string("0:0"));
}

// Horizontal dashes set the column position to the clicked column plus 1: column 5 gives 6, column
// 19 gives 20. Vertical dashes set the row position to 11 minus the row: row 3 gives 8, row 0
// gives 11, and row 12 would give -1 and is held at 0. The other position keeps its start-up
// value, 12 or 0.
void MainWindowTest::dashesMoveTheSpar_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("rowPosition");
    QTest::addColumn<int>("columnPosition");
    QTest::newRow("horizontal dashes at 250,160") << 17 << QPoint(250, 160) << 12 << 6;
    QTest::newRow("vertical dashes at 250,160") << 18 << QPoint(250, 160) << 8 << 0;
    QTest::newRow("vertical dashes in row 12") << 18 << QPoint(100, 12 * 48 + 5) << 0 << 0;
    QTest::newRow("vertical dashes in row 0") << 18 << QPoint(100, 5) << 11 << 0;
    QTest::newRow("horizontal dashes in column 19") << 17 << QPoint(19 * 48 + 5, 100) << 12 << 20;
}

void MainWindowTest::dashesMoveTheSpar() {
    QFETCH(int, tool);
    QFETCH(QPoint, pixel);
    QFETCH(int, rowPosition);
    QFETCH(int, columnPosition);
    chooseTool(*w, tool);
    QTest::mouseClick(drawingArea(*w), Qt::LeftButton, {}, pixel);
    QCOMPARE(spar(*w), (zindle::SparPositions{rowPosition, columnPosition}));
}

// The last argument of place is the cord, 0 when left out. Placing on cord 0 takes the tile of
// cord 1 out of the same cell, so a placed cell ends up with one layer filled.
void MainWindowTest::placingEmptiesTheOtherLayers() {
    place(*w, zindle::kVertical, 6, 2, 1);
    QCOMPARE(cordField(*w, 1)->bytes(), std::string(" gcf"));
    place(*w, zindle::kHorizontal, 6, 2, 0);
    QCOMPARE(w->document().cells().at(6, 2, 0), zindle::kHorizontal);
    QCOMPARE(w->document().cells().at(6, 2, 1), 0);
    QCOMPARE(cordField(*w, 0)->bytes(), std::string(" gce"));
    QCOMPARE(cordField(*w, 1)->bytes(), std::string());
}

// The highest filled layer wins: with 5 in layer 0 and 9 in layer 2 the pick is cord 2 and tool 9.
// An empty cell gives tool 0 and leaves the cord alone. Code 19 is picked as it stands, although
// the palette has just 18 pictures.
void MainWindowTest::rightClickPicks_data() {
    QTest::addColumn<QList<int>>("layers");
    QTest::addColumn<int>("cordbefore");
    QTest::addColumn<int>("cord");
    QTest::addColumn<int>("tool");
    QTest::newRow("layer 1 holds 6") << QList<int>{0, 6, 0} << 0 << 1 << 6;
    QTest::newRow("layers 0 and 2") << QList<int>{5, 0, 9} << 0 << 2 << 9;
    QTest::newRow("empty cell keeps the cord") << QList<int>{0, 0, 0} << 1 << 1 << 0;
    QTest::newRow("typed code 19") << QList<int>{19, 0, 0} << 2 << 0 << 19;
}

void MainWindowTest::rightClickPicks() {
    QFETCH(QList<int>, layers);
    QFETCH(int, cordbefore);
    QFETCH(int, cord);
    QFETCH(int, tool);
    place(*w, zindle::kLeftEnd, 8, 8);  // something to see in the fields
    // The layers are written into a copy of the cells and put in place whole, because placing them
    // one after another would empty the layers set before.
    zindle::CellArray cells = w->document().cells();
    for (int k = 0; k < 3; ++k) cells.at(3, 4, k) = layers[k];
    fillCells(*w, cells);
    chooseTool(*w, zindle::kVertical);
    chooseCord(*w, cordbefore);
    const Fields before = fields(*w);
    // The press gives the area the focus, and its frame, first.
    drawingArea(*w)->setFocus();
    // Taken after the focus has moved, since the frame would otherwise make the two pictures
    // differ. What is left to compare is whether picking draws anything.
    const QImage picture = drawingAreaImage(*w);
    clickCell(*w, 3, 4, Qt::RightButton);
    QCOMPARE(w->document().currentCord(), cord);
    QCOMPARE(w->document().currentTile(), tool);
    QCOMPARE(w->document().currentCell().column, 8);  // the cell of the last left click
    QCOMPARE(w->document().currentCell().row, 8);
    QCOMPARE(fields(*w), before);
    QCOMPARE(drawingAreaImage(*w), picture);
}

void MainWindowTest::pressesOutsideTheGridChangeNothing() {
    // Wider and taller than the 101 x 101 cells.
    w->resize(windowSizeFor(*w, QSize(4900, 4900)));
    // The grid ends at 101 x 48 = 4848 pixels, so the area must be larger than that both ways
    // before there is any room outside the grid to press on.
    QTRY_VERIFY(drawingArea(*w)->width() > 4848 && drawingArea(*w)->height() > 4848);
    // Column and row 100 are the last of the grid. The cell also becomes the current one, which
    // the last check uses to see that no press outside was taken for a cell.
    place(*w, zindle::kVertical, 100, 100);
    const zindle::CellArray cells = w->document().cells();
    const Fields before = fields(*w);
    // With the dashes chosen, a left press that was wrongly accepted would move the spar, and a
    // right press would replace the tool. Both are checked below.
    chooseTool(*w, zindle::kHorizontalDashes);
    // One point lies past the right edge, one past the bottom and one past both, so each limit is
    // tested without the help of the other.
    for (QPoint at : {QPoint(4850, 100), QPoint(100, 4850), QPoint(4880, 4880)}) {
        QTest::mouseClick(drawingArea(*w), Qt::LeftButton, {}, at);
        QTest::mouseClick(drawingArea(*w), Qt::RightButton, {}, at);
    }
    QVERIFY(w->document().cells() == cells);
    QCOMPARE(fields(*w), before);
    QCOMPARE(spar(*w), (zindle::SparPositions{12, 0}));
    QCOMPARE(w->document().currentTile(), int(zindle::kHorizontalDashes));
    QCOMPARE(w->document().currentCell().column, 100);
}

void MainWindowTest::middleButtonDoesNothing() {
    place(*w, zindle::kVertical, 2, 2);
    const zindle::CellArray cells = w->document().cells();
    const Fields before = fields(*w);
    // The tool differs from the tile at (2, 2), so a middle click that placed something would show
    // there as well as in the empty cell (5, 5).
    chooseTool(*w, zindle::kHorizontal);
    clickCell(*w, 2, 2, Qt::MiddleButton);
    clickCell(*w, 5, 5, Qt::MiddleButton);
    QVERIFY(w->document().cells() == cells);
    QCOMPARE(fields(*w), before);
    // Modifiers are ignored: a shifted left click places as usual.
    QTest::mouseClick(drawingArea(*w), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(w->document().cells().at(0, 0, 0), zindle::kHorizontal);
}

void MainWindowTest::sparArrowsStepWithinRange() {
    // Up raises sparRowControl, which moves the horizontal band up into view.
    QTest::mouseClick(sparRowControl(*w)->previousButton(), Qt::LeftButton);
    QCOMPARE(sparRowControl(*w)->position(), 11);
    QTest::mouseClick(sparRowControl(*w)->nextButton(), Qt::LeftButton);
    // The first click brings the position back from 11 to 12, and this second one finds it at the
    // top of its range, where it must stay.
    QTest::mouseClick(sparRowControl(*w)->nextButton(), Qt::LeftButton);
    QCOMPARE(sparRowControl(*w)->position(), 12);
    QTest::mouseClick(sparColumnControl(*w)->previousButton(), Qt::LeftButton);
    QCOMPARE(sparColumnControl(*w)->position(), 0);
    // Five clicks more than the range holds: the position stops at 20 and does not wrap round.
    // Values set from code are held to the same limits, -5 becoming 0 and 99 becoming 20.
    for (int i = 0; i < 25; ++i) QTest::mouseClick(sparColumnControl(*w)->nextButton(), Qt::LeftButton);
    QCOMPARE(sparColumnControl(*w)->position(), 20);
    setSpar(*w, {-5, 99});
    QCOMPARE(spar(*w), (zindle::SparPositions{0, 20}));
}

// A paint the platform asks for only draws; every refresh after an edit
// rebuilds the notation fields from the cells.
void MainWindowTest::typedNotationSurvivesPaintsButNotRefreshes() {
    place(*w, zindle::kVertical, 1, 1);
    // Kept for later: the typed text is never drawn into the cells, so the next refresh has to
    // bring back exactly this.
    const std::string written = cordField(*w, 0)->bytes();
    cordField(*w, 0)->setFocus();
    cordField(*w, 0)->selectAll();
    QTest::keyClicks(cordField(*w, 0), "aae aaf");
    QCOMPARE(cordField(*w, 0)->bytes(), std::string("aae aaf"));
    // The new size, the repaint and the short wait let both immediate and queued paints happen
    // while the typed text is in the field.
    w->resize(w->width() + 40, w->height() + 30);
    drawingArea(*w)->repaint();
    QTest::qWait(20);
    (void)drawingAreaImage(*w);
    QCOMPARE(cordField(*w, 0)->bytes(), std::string("aae aaf"));
    // Moving the spar counts as an edit although it changes no cell. It refreshes the fields, and
    // the typed text gives way to the notation of the cells.
    QTest::mouseClick(sparColumnControl(*w)->nextButton(), Qt::LeftButton);
    QCOMPARE(cordField(*w, 0)->bytes(), written);

    cordField(*w, 1)->setFocus();
    QTest::keyClicks(cordField(*w, 1), "bbe");
    // A click in a distant cell on cord 1 is enough to clear what was typed for cord 2: all the
    // notation fields are rebuilt, and cord 2 has no cells.
    clickCell(*w, 9, 9);
    QCOMPARE(cordField(*w, 1)->bytes(), std::string());
}

// A label reads just its own field into its own cord, then all three notation fields are written
// anew from the cells. The signature and the overs index are left as they were, even where the
// cord they came from has been replaced.
void MainWindowTest::drawCordLabelsRebuildOneCord() {
    place(*w, zindle::kLeftEnd, 0, 5);  // signature shown: the waiting message is gone
    const std::string signature = signatureField(*w)->bytes();
    const std::string oversIndex = oversIndexField(*w)->bytes();
    // The hand-typed example: only «aad» survives, in written form.
    cordField(*w, 1)->setText(QStringLiteral("aad aae Baf bb "));
    cordField(*w, 2)->setText(QStringLiteral("ccf"));  // typed, but its label is not clicked
    QTest::mouseClick(drawCordButton(*w, 1), Qt::LeftButton);
    // Both aad and aae name the cell at column 0, row 0; it keeps the bottom end from the first.
    // Baf and bb leave nothing behind.
    QCOMPARE(w->document().cells().at(0, 0, 1), int(zindle::kBottomEnd));
    QCOMPARE(cordField(*w, 1)->bytes(), std::string(" aad"));
    // The text ccf is lost, not drawn: its label was not clicked, so cord 3 still has no cells
    // when its field is rewritten.
    QCOMPARE(cordField(*w, 2)->bytes(), std::string());
    QCOMPARE(cordField(*w, 0)->bytes(), std::string(" afa"));
    QCOMPARE(signatureField(*w)->bytes(), signature);
    QCOMPARE(oversIndexField(*w)->bytes(), oversIndex);

    // Out of order and without separators, as cord 1.
    cordField(*w, 0)->setText(QStringLiteral("cbcxdbexebjxecfxedb"));
    QTest::mouseClick(drawCordButton(*w, 0), Qt::LeftButton);
    // The end at afa from the start of the test is gone, so a label replaces the whole cord and
    // does not add to it. The x between the groups is not taken as part of any of them.
    QCOMPARE(cordField(*w, 0)->bytes(), std::string(" cbc dbe ebj ecf edb"));
    QCOMPARE(cordField(*w, 1)->bytes(), std::string(" aad"));
    // An empty field empties its cord.
    cordField(*w, 2)->setText(QStringLiteral("aae"));
    QTest::mouseClick(drawCordButton(*w, 2), Qt::LeftButton);
    QCOMPARE(cordField(*w, 2)->bytes(), std::string(" aae"));
    cordField(*w, 2)->setText(QString());
    QTest::mouseClick(drawCordButton(*w, 2), Qt::LeftButton);
    QCOMPARE(cordField(*w, 2)->bytes(), std::string());
    QCOMPARE(w->document().cells().at(0, 0, 2), 0);
    // The first cord is a different one by now, yet the signature field still has its old text,
    // because none of the label clicks recomputed it.
    QCOMPARE(signatureField(*w)->bytes(), signature);
}

void MainWindowTest::oversIndexLabelOnlyRecomputes() {
    clickCell(*w, 0, 0);  // the waiting message, so that the end below changes it
    place(*w, zindle::kLeftEnd, 6, 6);
    QCOMPARE(signatureField(*w)->bytes(), std::string());
    command(*w, "NudgeUp")->trigger();
    // Cord 1 drawn from an empty notation: the next computation waits for
    // an end, while the fields still show the end's signature.
    cordField(*w, 0)->setBytes({});
    QTest::mouseClick(drawCordButton(*w, 0), Qt::LeftButton);
    QVERIFY(w->document().cells() == zindle::CellArray{});
    const Fields before = fields(*w);
    // This click brings the document's signature up to date but does not write to the fields. The
    // document now waits for an end while the field still shows the empty signature.
    QTest::mouseClick(oversIndexLabel(*w), Qt::LeftButton);
    QCOMPARE(w->document().signature(), std::string(kWaitingMessage));
    QCOMPARE(fields(*w), before);
    // Find goes by the field, not by the document. The change from the waiting message to an empty
    // signature had enabled it, and no field has changed since.
    QVERIFY(findButton(*w)->isEnabled());
}

// Swapping the hand exchanges over and under at the crossing, so 01 becomes 10. The key is sent to
// a cord field to go through the shortcut, and the name, which is not derived from the cells, must
// survive the refresh.
void MainWindowTest::swapHandRefreshesSignature() {
    const struct {
        int column, row, tool;
    } cord[] = {{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}};
    for (const auto& cell : cord) place(*w, cell.tool, cell.column, cell.row);
    nameField(*w)->setBytes("name");
    QCOMPARE(signatureField(*w)->bytes(), std::string("01"));
    QTest::keyClick(cordField(*w, 0), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(signatureField(*w)->bytes(), std::string("10"));
    QCOMPARE(w->document().cells().at(1, 1, 0), int(zindle::kVerticalOver));
    QCOMPARE(cordField(*w, 0)->bytes(), zindle::writtenNotation(w->document().cells(), 0));
    QCOMPARE(nameField(*w)->bytes(), std::string("name"));
}

// The cord leaves its end at column 5 to the left and goes over one crossing at column 4, hence
// the one-character signature 1.
void MainWindowTest::nudgesKeepTheSignature() {
    place(*w, zindle::kLeftEnd, 5, 5);
    place(*w, zindle::kHorizontalOver, 4, 5);
    place(*w, zindle::kHorizontal, 3, 5);
    const std::string signature = signatureField(*w)->bytes();
    const std::string oversIndex = oversIndexField(*w)->bytes();
    QCOMPARE(signature, std::string("1"));
    const struct {
        QAction* command;
        int column, row;
    } nudges[] = {{command(*w, "NudgeUp"), 5, 4},
                  {command(*w, "NudgeLeft"), 4, 4},
                  {command(*w, "NudgeDown"), 4, 5},
                  {command(*w, "NudgeRight"), 5, 5}};
    for (const auto& nudge : nudges) {
        nudge.command->trigger();
        QCOMPARE(w->document().cells().at(nudge.column, nudge.row, 0), int(zindle::kLeftEnd));
        QCOMPARE(cordField(*w, 0)->bytes(), zindle::writtenNotation(w->document().cells(), 0));
        QCOMPARE(signatureField(*w)->bytes(), signature);
        QCOMPARE(oversIndexField(*w)->bytes(), oversIndex);
    }
}

// The button reacts to changes of the signature text and not to the text itself. That is why the
// same empty signature finds it disabled at first and enabled later on.
void MainWindowTest::findFollowsTheSignatureField() {
    QVERIFY(!findButton(*w)->isEnabled());
    // Empty at start-up, and empty again for an end without crossings: no
    // change, so "Find" stays disabled.
    place(*w, zindle::kLeftEnd, 2, 2);
    QCOMPARE(signatureField(*w)->bytes(), std::string());
    QVERIFY(!findButton(*w)->isEnabled());
    clickCell(*w, 2, 2, Qt::RightButton);
    chooseTool(*w, zindle::kVertical);
    clickCell(*w, 2, 2);
    QCOMPARE(signatureField(*w)->bytes(), std::string(kWaitingMessage));
    chooseTool(*w, zindle::kLeftEnd);
    clickCell(*w, 2, 2);
    QCOMPARE(signatureField(*w)->bytes(), std::string());
    // The text went from the waiting message to empty, which is a change, so Find comes on
    // although the signature is as empty as it was at the start.
    QVERIFY(findButton(*w)->isEnabled());
    clickCell(*w, 2, 2);  // tool still the end: the same, no change
    QVERIFY(findButton(*w)->isEnabled());
    chooseTool(*w, 0 + zindle::kVertical);
    clickCell(*w, 2, 2);  // no end left: waiting again
    QCOMPARE(signatureField(*w)->bytes(), std::string(kWaitingMessage));
    QVERIFY(!findButton(*w)->isEnabled());
}

// Runs twice to show that the second box is a new one and that the first did not linger. The
// QPointer entries turn null by themselves when their box is destroyed.
void MainWindowTest::aboutBoxIsMadeForEachShowing() {
    QList<QPointer<AboutDialog>> shown;
    for (int i = 0; i < 2; ++i) {
        // Queued before the box is opened, because trigger does not return until the box has
        // closed. The timer fires inside the box's own event loop, where it can be found as the
        // active modal widget and dismissed.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown.append(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("About Zindle"));
            QCOMPARE(box->size(), QSize(378, 131));
            QCOMPARE(homePageLabel(*box)->text(), AboutDialog::homePage());
            QVERIFY(!homePageLabel(*box)->text().isEmpty());
            QCOMPARE(aboutOkButton(*box)->geometry(), QRect(152, 96, 75, 25));
            QTest::mouseClick(aboutOkButton(*box), Qt::LeftButton);
        });
        aboutAction(*w)->trigger();
        // Counts the entries to prove that the queued function ran and found the box; its checks
        // would otherwise be skipped unnoticed.
        QCOMPARE(shown.size(), i + 1);
        QVERIFY(shown.last().isNull());  // destroyed after it closed
    }
    QVERIFY(w->findChildren<AboutDialog*>().isEmpty());
}

// Supplies main with a QApplication and runs the private slots in the order of their declaration.
// The moc file must follow, as the class with its Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
