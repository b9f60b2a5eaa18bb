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
#include <QtTest>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "MainWindowFixture.h"
#include "shell/TfrmAbout.h"

using namespace gui;
using zindle::kWaitingMessage;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { w = openwindow(); }
    void cleanup() { w.reset(); }

    void startsEmpty();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void resizingGrowsOnlyTheDrawingArea();
    void focusMovesInDesignedOrder();
    void menusHoldTheCommands();
    void printStaysGreyed();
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
    std::unique_ptr<TForm5> w;
};

void MainWindowTest::startsEmpty() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Zindle 4.2"));
    QCOMPARE(fields(*w), Fields{});
    QCOMPARE(w->spar(), (zindle::SparPositions{12, 0}));
    QCOMPARE(w->diagram.currentcord, 0);
    QCOMPARE(w->diagram.currenttool, 0);
    QVERIFY(!w->diagram.sentfile);
    QVERIFY(w->Timer1->isActive());
    QVERIFY(w->Timer1->isSingleShot());
    QCOMPARE(w->Timer1->interval(), 300);
    QCOMPARE(w->centralWidget()->size(), QSize(1064, 721));
    QVERIFY(w->Edit7->isReadOnly());
}

// Positions within the control's parent (the palette or the panel).
void MainWindowTest::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    for (int n = 1; n <= 18; ++n)
        QTest::addRow("Image%d", n) << QStringLiteral("Image%1").arg(n)
                                    << QRect((n - 1) % 2 == 0 ? 18 : 72, 20 + 54 * ((n - 1) / 2), 48, 48);
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"ll", {0, 0, 137, 603}},          {"PaintBox1", {137, 0, 927, 603}}, {"Panel1", {0, 603, 1064, 118}},
        {"UpDown1", {62, 505, 16, 30}},    {"UpDown2", {85, 511, 34, 16}},    {"Edit2", {67, 6, 238, 21}},
        {"Edit3", {416, 6, 211, 21}},      {"Edit4", {699, 6, 55, 21}},       {"Edit7", {760, 6, 244, 21}},
        {"Button1", {1007, 6, 41, 25}},    {"Edit1", {92, 37, 954, 21}},      {"Edit5", {92, 64, 954, 21}},
        {"Edit6", {92, 91, 954, 21}},
    };
    for (const auto& control : controls) QTest::newRow(control.name) << control.name << control.geometry;
    // Labels: only the top-left corner is designed.
    const struct {
        const char* name;
        QPoint at;
        const char* caption;
    } labels[] = {
        {"Label8", {18, 508}, "Spar"},          {"Label2", {9, 11}, "Knot Name"},
        {"Label3", {311, 11}, "References and AKA"}, {"Label4", {635, 11}, "Overs Index"},
        {"Label7", {18, 43}, "Draw Cord #1"},   {"Label5", {18, 70}, "Draw Cord #2"},
        {"Label6", {18, 97}, "Draw Cord #3"},
    };
    for (const auto& label : labels)
        QTest::newRow(label.name) << label.name << QRect(label.at, QSize(-1, -1));
}

void MainWindowTest::controlsSitWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY(control);
    if (geometry.width() < 0) {
        QCOMPARE(control->pos(), geometry.topLeft());
        // A caption must not run under the field after it.
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label);
        const int room = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(label->width() >= room, qPrintable(label->text()));
        return;
    }
    QCOMPARE(control->geometry(), geometry);
}

void MainWindowTest::resizingGrowsOnlyTheDrawingArea() {
    const QRect edit1 = w->Edit1->geometry();
    const QRect image18 = w->Image[17]->geometry();
    w->resize(w->width() + 200, w->height() + 100);
    QTRY_COMPARE(w->PaintBox1->size(), QSize(927 + 200, 603 + 100));
    QCOMPARE(w->PaintBox1->x(), 137);
    QCOMPARE(w->ll->width(), 137);
    QCOMPARE(w->Panel1->height(), 118);
    QCOMPARE(w->Edit1->geometry(), edit1);
    QCOMPARE(w->Image[17]->geometry(), image18);
}

void MainWindowTest::focusMovesInDesignedOrder() {
    w->Edit7->setbytes("1");  // enables Find, so it takes its turn
    QVERIFY(w->Button1->isEnabled());
    const QWidget* order[] = {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5,
                              w->Edit6, w->Button1, w->Edit7, w->Edit1};
    w->Edit1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->Edit1->hasFocus());
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order[i], qPrintable(QString::number(i)));
    }
}

void MainWindowTest::menusHoldTheCommands() {
    const QList<QAction*> menus = w->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Tools"));
    QCOMPARE(menus[2]->text(), QStringLiteral("Help"));

    struct Item {
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    };
    auto items = [](QMenu* menu) {
        QList<Item> out;
        for (QAction* action : menu->actions())
            out.append({action->isSeparator() ? QStringLiteral("-") : action->text(), action->shortcut(),
                        action->isEnabled()});
        return out;
    };
    auto check = [&](QMenu* menu, const QList<Item>& want) {
        const QList<Item> got = items(menu);
        QCOMPARE(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i) {
            QCOMPARE(got[i].caption, want[i].caption);
            QCOMPARE(got[i].shortcut, want[i].shortcut);
            QCOMPARE(got[i].enabled, want[i].enabled);
        }
    };
    const QKeySequence none;
    check(w->File1, {{"New", QKeySequence("Ctrl+N"), true},
                     {"&Open...", QKeySequence("Ctrl+O"), true},
                     {"Save", none, true},
                     {"Save &As...", none, true},
                     {"&Print...", QKeySequence("Ctrl+P"), false},
                     {"-", none, true},
                     {"E&xit", none, true}});
    check(w->Tools1, {{"Swap Hand", QKeySequence("Ctrl+W"), true},
                      {"Nudge Up", QKeySequence("Ctrl+U"), true},
                      {"Nudge Down", QKeySequence("Ctrl+D"), true},
                      {"Nudge Left", QKeySequence("Ctrl+L"), true},
                      {"Nudge Right", QKeySequence("Ctrl+R"), true}});
    check(w->Help1, {{"About...", none, true}});
    QCOMPARE(w->PrintDlg1->property("category").toString(), QStringLiteral("Dialog"));
    QCOMPARE(w->FileNew1->property("category").toString(), QStringLiteral("File"));
}

void MainWindowTest::printStaysGreyed() {
    place(*w, zindle::kHorizontal, 1, 1);
    const Fields before = fields(*w);
    const QImage picture = drawingarea(*w);
    QTest::keyClick(w->Edit1, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(w->Edit2, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(fields(*w), before);
    QCOMPARE(drawingarea(*w), picture);
    QVERIFY(!w->PrintDlg1->isEnabled());
}

// The Tools shortcuts work wherever the focus is, even in fields whose own
// key bindings would take the same keys (Ctrl+U and Ctrl+D on X11).
void MainWindowTest::shortcutsWinOverFieldKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    for (const char* field : {"Edit1", "Edit2"}) {
        QTest::addRow("%s Ctrl+U", field) << field << int(Qt::Key_U) << 3 << 2;
        QTest::addRow("%s Ctrl+D", field) << field << int(Qt::Key_D) << 3 << 4;
        QTest::addRow("%s Ctrl+L", field) << field << int(Qt::Key_L) << 2 << 3;
        QTest::addRow("%s Ctrl+R", field) << field << int(Qt::Key_R) << 4 << 3;
    }
}

void MainWindowTest::shortcutsWinOverFieldKeys() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, column);
    QFETCH(int, row);
    place(*w, zindle::kVertical, 3, 3);
    auto* target = w->findChild<QWidget*>(field);
    w->Edit2->setbytes("knot");
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(w->diagram.cellarray.at(column, row, 0), zindle::kVertical);
    QCOMPARE(w->Edit2->bytes(), std::string("knot"));
}

void MainWindowTest::paletteSetsToolAndNothingElse() {
    place(*w, zindle::kHorizontal, 2, 2);
    const Fields before = fields(*w);
    for (int image = 1; image <= 18; ++image) {
        QTest::mouseClick(w->Image[image - 1], Qt::LeftButton);
        const int want = image == 3 ? 4 : image == 4 ? 3 : image;
        QCOMPARE(w->diagram.currenttool, want);
    }
    QCOMPARE(fields(*w), before);
    QCOMPARE(w->diagram.currentcord, 0);
}

void MainWindowTest::clickInFieldChoosesCordButTabDoesNot() {
    QTest::mouseClick(w->Edit5, Qt::LeftButton);
    QCOMPARE(w->diagram.currentcord, 1);
    QTest::mouseClick(w->Edit6, Qt::LeftButton);
    QCOMPARE(w->diagram.currentcord, 2);
    QTest::mouseClick(w->Edit1, Qt::LeftButton);
    QCOMPARE(w->diagram.currentcord, 0);
    w->Edit4->setFocus();
    QTest::keyClick(w->Edit4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Edit5);
    QCOMPARE(w->diagram.currentcord, 0);
}

void MainWindowTest::leftClickPlacesAndRefreshesEverything() {
    // The typical edit: vertical straight at pixel (250, 160), column 5, row 3.
    choosetool(*w, zindle::kVertical);
    QTest::mouseClick(w->PaintBox1, Qt::LeftButton, {}, QPoint(250, 160));
    QCOMPARE(w->diagram.currentcol, 5);
    QCOMPARE(w->diagram.currentrow, 3);
    QCOMPARE(w->Edit1->bytes(), std::string(" fdf"));
    QCOMPARE(w->Edit7->bytes(), std::string(kWaitingMessage));
    QCOMPARE(w->Edit4->bytes(), std::string("0:0"));
    QVERIFY(!w->Button1->isEnabled());

    // The worked example of a cord walked over and under one crossing.
    const struct {
        int column, row, tool;
    } cord[] = {{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}};
    for (const auto& cell : cord) place(*w, cell.tool, cell.column, cell.row);
    QCOMPARE(w->Edit7->bytes(), std::string("01"));
    QCOMPARE(w->Edit4->bytes(), std::string(""));  // two characters: no index
    QVERIFY(w->Button1->isEnabled());
    QCOMPARE(w->Edit1->bytes(), zindle::writtennotation(w->diagram.cellarray, 0));
    QCOMPARE(w->diagram.signature, std::string("01"));
}

void MainWindowTest::clickBeforeAnyToolEmptiesTheCell() {
    w->diagram.cellarray.at(4, 4, 1) = zindle::kVertical;
    w->UpDown1Click();  // shows the cell in the notation
    QCOMPARE(w->Edit5->bytes(), std::string(" eef"));
    clickcell(*w, 4, 4);
    for (int k = 0; k < 3; ++k) QCOMPARE(w->diagram.cellarray.at(4, 4, k), 0);
    QCOMPARE(w->Edit5->bytes(), std::string());
    QCOMPARE(w->Edit7->bytes(), std::string(kWaitingMessage));
    QCOMPARE(w->Edit4->bytes(), std::string("0:0"));
}

void MainWindowTest::dashesMoveTheSpar_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("updown1");
    QTest::addColumn<int>("updown2");
    QTest::newRow("horizontal dashes at 250,160") << 17 << QPoint(250, 160) << 12 << 6;
    QTest::newRow("vertical dashes at 250,160") << 18 << QPoint(250, 160) << 8 << 0;
    QTest::newRow("vertical dashes in row 12") << 18 << QPoint(100, 12 * 48 + 5) << 0 << 0;
    QTest::newRow("vertical dashes in row 0") << 18 << QPoint(100, 5) << 11 << 0;
    QTest::newRow("horizontal dashes in column 19") << 17 << QPoint(19 * 48 + 5, 100) << 12 << 20;
}

void MainWindowTest::dashesMoveTheSpar() {
    QFETCH(int, tool);
    QFETCH(QPoint, pixel);
    QFETCH(int, updown1);
    QFETCH(int, updown2);
    choosetool(*w, tool);
    QTest::mouseClick(w->PaintBox1, Qt::LeftButton, {}, pixel);
    QCOMPARE(w->spar(), (zindle::SparPositions{updown1, updown2}));
}

void MainWindowTest::placingEmptiesTheOtherLayers() {
    place(*w, zindle::kVertical, 6, 2, 1);
    QCOMPARE(w->Edit5->bytes(), std::string(" gcf"));
    place(*w, zindle::kHorizontal, 6, 2, 0);
    QCOMPARE(w->diagram.cellarray.at(6, 2, 0), zindle::kHorizontal);
    QCOMPARE(w->diagram.cellarray.at(6, 2, 1), 0);
    QCOMPARE(w->Edit1->bytes(), std::string(" gce"));
    QCOMPARE(w->Edit5->bytes(), std::string());
}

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
    for (int k = 0; k < 3; ++k) w->diagram.cellarray.at(3, 4, k) = layers[k];
    choosetool(*w, zindle::kVertical);
    choosecord(*w, cordbefore);
    const Fields before = fields(*w);
    const QImage picture = drawingarea(*w);
    clickcell(*w, 3, 4, Qt::RightButton);
    QCOMPARE(w->diagram.currentcord, cord);
    QCOMPARE(w->diagram.currenttool, tool);
    QCOMPARE(w->diagram.currentcol, 8);  // the cell of the last left click
    QCOMPARE(w->diagram.currentrow, 8);
    QCOMPARE(fields(*w), before);
    QCOMPARE(drawingarea(*w), picture);
}

void MainWindowTest::pressesOutsideTheGridChangeNothing() {
    // Wider and taller than the 101 x 101 cells.
    w->resize(137 + 4900, 4900 + 118 + w->menuBar()->height());
    QTRY_VERIFY(w->PaintBox1->width() > 4848 && w->PaintBox1->height() > 4848);
    place(*w, zindle::kVertical, 100, 100);
    const zindle::CellArray cells = w->diagram.cellarray;
    const Fields before = fields(*w);
    choosetool(*w, zindle::kHorizontalDashes);
    for (QPoint at : {QPoint(4850, 100), QPoint(100, 4850), QPoint(4880, 4880)}) {
        QTest::mouseClick(w->PaintBox1, Qt::LeftButton, {}, at);
        QTest::mouseClick(w->PaintBox1, Qt::RightButton, {}, at);
    }
    QVERIFY(w->diagram.cellarray == cells);
    QCOMPARE(fields(*w), before);
    QCOMPARE(w->spar(), (zindle::SparPositions{12, 0}));
    QCOMPARE(w->diagram.currenttool, int(zindle::kHorizontalDashes));
    QCOMPARE(w->diagram.currentcol, 100);
}

void MainWindowTest::middleButtonDoesNothing() {
    place(*w, zindle::kVertical, 2, 2);
    const zindle::CellArray cells = w->diagram.cellarray;
    const Fields before = fields(*w);
    choosetool(*w, zindle::kHorizontal);
    clickcell(*w, 2, 2, Qt::MiddleButton);
    clickcell(*w, 5, 5, Qt::MiddleButton);
    QVERIFY(w->diagram.cellarray == cells);
    QCOMPARE(fields(*w), before);
    // Modifiers are ignored: a shifted left click places as usual.
    QTest::mouseClick(w->PaintBox1, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(w->diagram.cellarray.at(0, 0, 0), zindle::kHorizontal);
}

void MainWindowTest::sparArrowsStepWithinRange() {
    // Up raises UpDown1, which moves the horizontal band up into view.
    QTest::mouseClick(w->UpDown1->previousbutton(), Qt::LeftButton);
    QCOMPARE(w->UpDown1->position(), 11);
    QTest::mouseClick(w->UpDown1->nextbutton(), Qt::LeftButton);
    QTest::mouseClick(w->UpDown1->nextbutton(), Qt::LeftButton);
    QCOMPARE(w->UpDown1->position(), 12);
    QTest::mouseClick(w->UpDown2->previousbutton(), Qt::LeftButton);
    QCOMPARE(w->UpDown2->position(), 0);
    for (int i = 0; i < 25; ++i) QTest::mouseClick(w->UpDown2->nextbutton(), Qt::LeftButton);
    QCOMPARE(w->UpDown2->position(), 20);
    w->setspar({-5, 99});
    QCOMPARE(w->spar(), (zindle::SparPositions{0, 20}));
}

// A paint the platform asks for only draws; every refresh after an edit
// rebuilds the notation fields from the cells.
void MainWindowTest::typedNotationSurvivesPaintsButNotRefreshes() {
    place(*w, zindle::kVertical, 1, 1);
    const std::string written = w->Edit1->bytes();
    w->Edit1->setFocus();
    w->Edit1->selectAll();
    QTest::keyClicks(w->Edit1, "aae aaf");
    QCOMPARE(w->Edit1->bytes(), std::string("aae aaf"));
    w->resize(w->width() + 40, w->height() + 30);
    w->PaintBox1->repaint();
    QTest::qWait(20);
    (void)drawingarea(*w);
    QCOMPARE(w->Edit1->bytes(), std::string("aae aaf"));
    QTest::mouseClick(w->UpDown2->nextbutton(), Qt::LeftButton);
    QCOMPARE(w->Edit1->bytes(), written);

    w->Edit5->setFocus();
    QTest::keyClicks(w->Edit5, "bbe");
    clickcell(*w, 9, 9);
    QCOMPARE(w->Edit5->bytes(), std::string());
}

void MainWindowTest::drawCordLabelsRebuildOneCord() {
    place(*w, zindle::kLeftEnd, 0, 5);  // signature shown: the waiting message is gone
    const std::string edit7 = w->Edit7->bytes();
    const std::string edit4 = w->Edit4->bytes();
    // The hand-typed example: only «aad» survives, in written form.
    w->Edit5->setText(QStringLiteral("aad aae Baf bb "));
    w->Edit6->setText(QStringLiteral("ccf"));  // typed, but its label is not clicked
    QTest::mouseClick(w->Label5, Qt::LeftButton);
    QCOMPARE(w->diagram.cellarray.at(0, 0, 1), int(zindle::kBottomEnd));
    QCOMPARE(w->Edit5->bytes(), std::string(" aad"));
    QCOMPARE(w->Edit6->bytes(), std::string());
    QCOMPARE(w->Edit1->bytes(), std::string(" afa"));
    QCOMPARE(w->Edit7->bytes(), edit7);
    QCOMPARE(w->Edit4->bytes(), edit4);

    // Out of order and without separators, as cord 1.
    w->Edit1->setText(QStringLiteral("cbcxdbexebjxecfxedb"));
    QTest::mouseClick(w->Label7, Qt::LeftButton);
    QCOMPARE(w->Edit1->bytes(), std::string(" cbc dbe ebj ecf edb"));
    QCOMPARE(w->Edit5->bytes(), std::string(" aad"));
    // An empty field empties its cord.
    w->Edit6->setText(QStringLiteral("aae"));
    QTest::mouseClick(w->Label6, Qt::LeftButton);
    QCOMPARE(w->Edit6->bytes(), std::string(" aae"));
    w->Edit6->setText(QString());
    QTest::mouseClick(w->Label6, Qt::LeftButton);
    QCOMPARE(w->Edit6->bytes(), std::string());
    QCOMPARE(w->diagram.cellarray.at(0, 0, 2), 0);
    QCOMPARE(w->Edit7->bytes(), edit7);
}

void MainWindowTest::oversIndexLabelOnlyRecomputes() {
    clickcell(*w, 0, 0);  // the waiting message, so that the end below changes it
    place(*w, zindle::kLeftEnd, 6, 6);
    QCOMPARE(w->Edit7->bytes(), std::string());
    w->NudgeUp->trigger();
    w->diagram.cellarray.clear();  // the next computation waits for an end
    const Fields before = fields(*w);
    QTest::mouseClick(w->Label4, Qt::LeftButton);
    QCOMPARE(w->diagram.signature, std::string(kWaitingMessage));
    QCOMPARE(fields(*w), before);
    QVERIFY(w->Button1->isEnabled());
}

void MainWindowTest::swapHandRefreshesSignature() {
    const struct {
        int column, row, tool;
    } cord[] = {{1, 0, 4}, {0, 1, 3}, {1, 1, 7}, {2, 1, 10}, {1, 2, 11}, {2, 2, 12}};
    for (const auto& cell : cord) place(*w, cell.tool, cell.column, cell.row);
    w->Edit2->setbytes("name");
    QCOMPARE(w->Edit7->bytes(), std::string("01"));
    QTest::keyClick(w->Edit1, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(w->Edit7->bytes(), std::string("10"));
    QCOMPARE(w->diagram.cellarray.at(1, 1, 0), int(zindle::kVerticalOver));
    QCOMPARE(w->Edit1->bytes(), zindle::writtennotation(w->diagram.cellarray, 0));
    QCOMPARE(w->Edit2->bytes(), std::string("name"));
}

void MainWindowTest::nudgesKeepTheSignature() {
    place(*w, zindle::kLeftEnd, 5, 5);
    place(*w, zindle::kHorizontalOver, 4, 5);
    place(*w, zindle::kHorizontal, 3, 5);
    const std::string edit7 = w->Edit7->bytes();
    const std::string edit4 = w->Edit4->bytes();
    QCOMPARE(edit7, std::string("1"));
    const struct {
        QAction* command;
        int column, row;
    } nudges[] = {{w->NudgeUp, 5, 4}, {w->NudgeLeft, 4, 4}, {w->NudgeDown, 4, 5}, {w->NudgeRight, 5, 5}};
    for (const auto& nudge : nudges) {
        nudge.command->trigger();
        QCOMPARE(w->diagram.cellarray.at(nudge.column, nudge.row, 0), int(zindle::kLeftEnd));
        QCOMPARE(w->Edit1->bytes(), zindle::writtennotation(w->diagram.cellarray, 0));
        QCOMPARE(w->Edit7->bytes(), edit7);
        QCOMPARE(w->Edit4->bytes(), edit4);
    }
}

void MainWindowTest::findFollowsTheSignatureField() {
    QVERIFY(!w->Button1->isEnabled());
    // Empty at start-up, and empty again for an end without crossings: no
    // change, so "Find" stays disabled.
    place(*w, zindle::kLeftEnd, 2, 2);
    QCOMPARE(w->Edit7->bytes(), std::string());
    QVERIFY(!w->Button1->isEnabled());
    clickcell(*w, 2, 2, Qt::RightButton);
    choosetool(*w, zindle::kVertical);
    clickcell(*w, 2, 2);
    QCOMPARE(w->Edit7->bytes(), std::string(kWaitingMessage));
    choosetool(*w, zindle::kLeftEnd);
    clickcell(*w, 2, 2);
    QCOMPARE(w->Edit7->bytes(), std::string());
    QVERIFY(w->Button1->isEnabled());
    clickcell(*w, 2, 2);  // tool still the end: the same, no change
    QVERIFY(w->Button1->isEnabled());
    choosetool(*w, 0 + zindle::kVertical);
    clickcell(*w, 2, 2);  // no end left: waiting again
    QCOMPARE(w->Edit7->bytes(), std::string(kWaitingMessage));
    QVERIFY(!w->Button1->isEnabled());
}

void MainWindowTest::aboutBoxIsMadeForEachShowing() {
    QList<QPointer<TfrmAbout>> shown;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown.append(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("About Zindle"));
            QCOMPARE(box->size(), QSize(378, 131));
            QCOMPARE(box->Label2->text(), TfrmAbout::homepage());
            QVERIFY(!box->Label2->text().isEmpty());
            QCOMPARE(box->OK->geometry(), QRect(152, 96, 75, 25));
            QTest::mouseClick(box->OK, Qt::LeftButton);
        });
        w->About1->trigger();
        QCOMPARE(shown.size(), i + 1);
        QVERIFY(shown.last().isNull());  // destroyed after it closed
    }
    QVERIFY(w->findChildren<TfrmAbout*>().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
