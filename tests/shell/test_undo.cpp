// Undo and redo through the Edit menu, the keys of the fields against the
// diagram's, the history's start on New and Open, and the unsaved-changes
// question, driven through the real main window.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "shell/MainWindowFixture.h"

using namespace shelltest;
using namespace zindle;

namespace {

const QString kQuestion = QStringLiteral("The knot has changed. Save the changes?");

// Everything an undo step must give back, as the user sees it or as
// "Find" and the next click would use it.
struct State {
    std::unique_ptr<CellArray> cells;
    Fields fields;
    SparPositions spar;
    int cord = 0;
    int tool = 0;
    std::string signature;
};

State stateOf(const MainWindow& w) {
    return {std::make_unique<CellArray>(w.document().cells()), fields(w), spar(w), w.document().currentCord(),
            w.document().currentTile(), w.document().signature()};
}

// The parts of `got` that differ from `want`, empty when none do.
QString difference(const State& got, const State& want) {
    QStringList parts;
    if (!(*got.cells == *want.cells)) parts << QStringLiteral("cells");
    const Fields& g = got.fields;
    const Fields& f = want.fields;
    if (g.cord1 != f.cord1 || g.cord2 != f.cord2 || g.cord3 != f.cord3) parts << QStringLiteral("notations");
    if (g.name != f.name || g.references != f.references) parts << QStringLiteral("name or references");
    if (g.oversIndex != f.oversIndex) parts << QStringLiteral("overs index field");
    if (g.signature != f.signature || g.find != f.find) parts << QStringLiteral("signature field or Find");
    if (got.spar != want.spar) parts << QStringLiteral("spar");
    if (got.cord != want.cord || got.tool != want.tool) parts << QStringLiteral("cord or tool");
    if (got.signature != want.signature) parts << QStringLiteral("signature");
    return parts.join(QStringLiteral(", "));
}

QAction* undoAction(const MainWindow& w) { return command(w, "EditUndo"); }
QAction* redoAction(const MainWindow& w) { return command(w, "EditRedo"); }

std::string entries(std::initializer_list<std::array<int, 3>> cells) {
    std::string notation;
    for (const auto& [column, row, code] : cells) appendNotationEntry(notation, column, row, code);
    return notation;
}

// A cord across row 2 with a crossing at column 4, and a second cord down
// column 4 through it.
const std::string kAcross = entries({{2, 2, kRightEnd}, {3, 2, kHorizontal}, {4, 2, kHorizontalOver},
                                     {5, 2, kHorizontal}, {6, 2, kLeftEnd}});
const std::string kDown = entries({{4, 1, kBottomEnd}, {4, 3, kTopEnd}});

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

}  // namespace

class UndoTest;
Q_DECLARE_METATYPE(std::function<void(UndoTest&, MainWindow&)>)

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void init() { w = openWindow(); }
    void cleanup() {
        // Nothing is asked when the window goes.
        answerBoxes(QMessageBox::Discard, [this] { w.reset(); });
    }

    void sessionUndoesAndRedoesStateByState();
    void newEditDropsTheUndoneSteps();
    void typedNotationsSurviveUndoAndRedo();
    void fieldsKeepTheirKeysTheAreaTakesThem_data();
    void fieldsKeepTheirKeysTheAreaTakesThem();
    void newAndOpenStartANewHistory_data();
    void newAndOpenStartANewHistory();
    void noQuestionWithoutRealChange_data();
    void noQuestionWithoutRealChange();
    void questionAfterEachRealChange_data();
    void questionAfterEachRealChange();

private:
    std::unique_ptr<MainWindow> w;
    QTemporaryDir dir_;

    QString writeKnot(const QString& name) const {
        CypherRecord record;
        record.name = "Turk";
        record.cords[0] = kAcross;
        record.cords[1] = kDown;
        const std::string bytes = writeCypher(record);
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    }
    // The boxes that New opens, answered with Cancel.
    QStringList questionsOnNew() {
        return answerBoxes(QMessageBox::Cancel, [this] { newAction(*w)->trigger(); });
    }
};

// A session with an edit of every kind, and in between the things that
// are no edit but that a step must give back: notations typed and not
// drawn, a stale signature, a recomputation by "Overs Index", a typed overs
// index, a pick. Undone to the start and redone to the end, each step
// lands on the state recorded on the way and names itself in the menu.
void UndoTest::sessionUndoesAndRedoesStateByState() {
    MainWindow& form = *w;
    struct Step {
        const char* caption;  // null: no edit, only set-up for the next
        std::function<void()> run;
    };
    const std::vector<Step> session = {
        {nullptr, [&] { typeText(cordField(form, 0), QString::fromLatin1(kAcross)); }},
        {"Draw Cord #1", [&] { click(drawCordButton(form, 0)); }},
        {nullptr, [&] { typeText(cordField(form, 1), QString::fromLatin1(kDown)); }},
        // Rebuilds the notations, so cord 2's typed text goes.
        {nullptr, [&] { chooseTool(form, kVertical); }},
        {"Place Tile", [&] { clickCell(form, 8, 5); }},
        {nullptr, [&] { typeText(cordField(form, 1), QString::fromLatin1(kDown)); }},
        // The signature field keeps the older signature.
        {"Draw Cord #2", [&] { click(drawCordButton(form, 1)); }},
        {nullptr, [&] { click(oversIndexLabel(form)); }},
        {"Swap Hand", [&] { command(form, "SwapHand")->trigger(); }},
        {"Nudge Down", [&] { command(form, "NudgeDown")->trigger(); }},
        {"Nudge Right", [&] { command(form, "NudgeRight")->trigger(); }},
        {nullptr, [&] { clickCell(form, 5, 2, Qt::RightButton); }},  // picks cord 2's end
        {"Move Spar", [&] { click(sparRowControl(form)->previousButton()); }},
        {"Move Spar", [&] { click(sparColumnControl(form)->nextButton()); }},
        {nullptr, [&] { chooseTool(form, kVerticalDashes); }},
        {"Place Tile", [&] { clickCell(form, 10, 4); }},  // and the spar band to row 4
        {nullptr, [&] { typeText(oversIndexField(form), QStringLiteral("9")); }},
        {"Nudge Up", [&] { command(form, "NudgeUp")->trigger(); }},
        {nullptr, [&] { clickCell(form, 0, 11, Qt::RightButton); }},  // an empty cell: no tool
        {"Place Tile", [&] { clickCell(form, 4, 2); }},                // empties a cell of cord 1
        {"Nudge Left", [&] { command(form, "NudgeLeft")->trigger(); }},
    };

    std::vector<State> before, after;
    std::vector<QString> captions;
    for (const Step& step : session) {
        if (!step.caption) {
            step.run();
            continue;
        }
        before.push_back(stateOf(form));
        step.run();
        after.push_back(stateOf(form));
        captions.push_back(QLatin1String(step.caption));
        QVERIFY2(difference(after.back(), before.back()) != QString(), step.caption);
        QCOMPARE(undoAction(form)->text(), QStringLiteral("Undo ") + captions.back());
        QVERIFY(undoAction(form)->isEnabled());
        QCOMPARE(redoAction(form)->text(), QStringLiteral("Redo"));
        QVERIFY(!redoAction(form)->isEnabled());
    }

    const QImage picture = drawingAreaImage(form);

    for (std::size_t i = captions.size(); i-- > 0;) {
        undoAction(form)->trigger();
        const QString diff = difference(stateOf(form), before[i]);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("undo of step %1, %2: %3").arg(i).arg(captions[i], diff)));
        QCOMPARE(redoAction(form)->text(), QStringLiteral("Redo ") + captions[i]);
    }
    QVERIFY(!undoAction(form)->isEnabled());
    QCOMPARE(undoAction(form)->text(), QStringLiteral("Undo"));

    for (std::size_t i = 0; i < captions.size(); ++i) {
        QVERIFY(redoAction(form)->isEnabled());
        redoAction(form)->trigger();
        const QString diff = difference(stateOf(form), after[i]);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("redo of step %1, %2: %3").arg(i).arg(captions[i], diff)));
        QCOMPARE(undoAction(form)->text(), QStringLiteral("Undo ") + captions[i]);
    }
    QVERIFY(!redoAction(form)->isEnabled());
    QCOMPARE(drawingAreaImage(form), picture);
}

// A new edit after undoing takes the place of the steps undone; a click
// that changes nothing is no step and keeps them.
void UndoTest::newEditDropsTheUndoneSteps() {
    place(*w, kHorizontal, 1, 1);
    place(*w, kVertical, 2, 1);
    undoAction(*w)->trigger();
    QCOMPARE(redoAction(*w)->text(), QStringLiteral("Redo Place Tile"));

    clickCell(*w, 9, 9, Qt::RightButton);  // empty: no tool
    clickCell(*w, 9, 8);                   // empties an empty cell
    QVERIFY(redoAction(*w)->isEnabled());

    command(*w, "NudgeDown")->trigger();
    QVERIFY(!redoAction(*w)->isEnabled());
    QCOMPARE(redoAction(*w)->text(), QStringLiteral("Redo"));
    QCOMPARE(undoAction(*w)->text(), QStringLiteral("Undo Nudge Down"));
    undoAction(*w)->trigger();
    undoAction(*w)->trigger();
    QVERIFY(!undoAction(*w)->isEnabled());
    QCOMPARE(w->document().cells().at(1, 1, 0), 0);
}

// A notation typed and not drawn is work of the user's: walking the
// history away and back gives it back.
void UndoTest::typedNotationsSurviveUndoAndRedo() {
    place(*w, kHorizontal, 1, 1);
    NotationField* field = cordField(*w, 1);
    QVERIFY(field->setText(QStringLiteral(" cce")));
    undoAction(*w)->trigger();
    QCOMPARE(field->bytes(), std::string());
    redoAction(*w)->trigger();
    QCOMPARE(field->bytes(), std::string(" cce"));

    // And typed after an undo, back again after a redo and an undo.
    undoAction(*w)->trigger();
    QVERIFY(field->setText(QStringLiteral(" dde")));
    redoAction(*w)->trigger();
    QCOMPARE(field->bytes(), std::string(" cce"));
    undoAction(*w)->trigger();
    QCOMPARE(field->bytes(), std::string(" dde"));
}

// While a text field has the focus, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are
// its own (a read-only field does nothing with them); a press of any
// button in the drawing area takes the focus, and then they act on the
// diagram. The Edit menu's items act on the diagram wherever the focus is.
void UndoTest::fieldsKeepTheirKeysTheAreaTakesThem_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("button");  // the press that takes the focus
    QTest::newRow("notation field, left button") << "cord 2" << int(Qt::LeftButton);
    QTest::newRow("knot name, right button") << "name" << int(Qt::RightButton);
    QTest::newRow("overs index, middle button") << "overs index" << int(Qt::MiddleButton);
    QTest::newRow("read-only signature") << "signature" << int(Qt::RightButton);
}

void UndoTest::fieldsKeepTheirKeysTheAreaTakesThem() {
    QFETCH(QString, field);
    QFETCH(int, button);
    place(*w, kHorizontal, 1, 1);
    place(*w, kVertical, 2, 1);
    QWidget* edit = textField(*w, field);
    click(edit);
    QTRY_VERIFY(edit->hasFocus());
    auto text = [edit] {
        if (auto* notation = qobject_cast<NotationField*>(edit)) return notation->bytes();
        return static_cast<ByteLineEdit*>(edit)->bytes();
    };
    const std::string untyped = text();
    const bool readOnly = field == QLatin1String("signature");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("x"));
    const std::string typed = text();
    QCOMPARE(typed == untyped, readOnly);

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), untyped);
    QCOMPARE(w->document().cells().at(2, 1, 0), kVertical);
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text(), typed);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text(), typed);
    QCOMPARE(w->document().cells().at(2, 1, 0), kVertical);
    QVERIFY(undoAction(*w)->isEnabled());
    QVERIFY(!redoAction(*w)->isEnabled());

    // The menu's item, with the focus still in the field.
    undoAction(*w)->trigger();
    QCOMPARE(w->document().cells().at(2, 1, 0), 0);
    QVERIFY(edit->hasFocus());

    QTest::mousePress(drawingArea(*w), Qt::MouseButton(button), {}, QPoint(48 * 9 + 20, 48 * 9 + 20));
    QTest::mouseRelease(drawingArea(*w), Qt::MouseButton(button), {}, QPoint(48 * 9 + 20, 48 * 9 + 20));
    QTRY_VERIFY(drawingArea(*w)->hasFocus());
    // A left press placed a tile of its own; the keys take the newest step.
    const QString newest = undoAction(*w)->text().mid(5);
    QCOMPARE(newest, QStringLiteral("Place Tile"));
    QTest::keyClick(drawingArea(*w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(redoAction(*w)->text(), QStringLiteral("Redo ") + newest);
    const State undone = stateOf(*w);
    QTest::keyClick(drawingArea(*w), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(undoAction(*w)->text(), QStringLiteral("Undo ") + newest);
    const State redone = stateOf(*w);
    QVERIFY(difference(redone, undone) != QString());
    QTest::keyClick(drawingArea(*w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(difference(stateOf(*w), undone), QString());
    QTest::keyClick(drawingArea(*w), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(difference(stateOf(*w), redone), QString());
}

// New, Open and the library's open replace the document, so nothing of
// the old one can be undone; an open that fails leaves the document and
// its history.
void UndoTest::newAndOpenStartANewHistory_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"New", "Open", "library open", "unreadable file"}) QTest::newRow(how) << how;
}

void UndoTest::newAndOpenStartANewHistory() {
    QFETCH(QString, how);
    place(*w, kHorizontal, 1, 1);
    const QString knot = writeKnot(QStringLiteral("knot.cyp"));
    const QString folder = dir_.filePath(QStringLiteral("folder.cyp"));
    QDir().mkpath(folder);  // a folder cannot be read as a file

    const QStringList boxes = answerBoxes(QMessageBox::Discard, [&] {
        if (how == QLatin1String("New")) newAction(*w)->trigger();
        if (how == QLatin1String("Open"))
            QVERIFY(answerFileDialog(knot, [&] { openAction(*w)->trigger(); }));
        if (how == QLatin1String("library open") && w->maybeSave()) w->openFile(knot);
        if (how == QLatin1String("unreadable file") && w->maybeSave()) w->openFile(folder);
    });
    QVERIFY(boxes.contains(kQuestion));
    const bool kept = how == QLatin1String("unreadable file");
    QCOMPARE(undoAction(*w)->isEnabled(), kept);
    QCOMPARE(undoAction(*w)->text(), QLatin1String(kept ? "Undo Place Tile" : "Undo"));

    command(*w, "NudgeDown")->trigger();
    undoAction(*w)->trigger();
    QCOMPARE(undoAction(*w)->isEnabled(), kept);
}

// The question is for the user's work only: what follows the diagram (the
// overs index line, the signature), a click that changes nothing, and a
// diagram brought back to what was saved or opened ask nothing.
void UndoTest::noQuestionWithoutRealChange_data() {
    QTest::addColumn<std::function<void(UndoTest&, MainWindow&)>>("run");
    using Run = std::function<void(UndoTest&, MainWindow&)>;
    QTest::newRow("click with no tool") << Run([](UndoTest&, MainWindow& f) { clickCell(f, 3, 3); });
    QTest::newRow("place, undo") << Run([](UndoTest&, MainWindow& f) {
        place(f, kVerticalDashes, 3, 3);  // moves the spar too
        undoAction(f)->trigger();
    });
    QTest::newRow("place, empty again") << Run([](UndoTest&, MainWindow& f) {
        place(f, kHorizontal, 3, 3);
        clickCell(f, 9, 9, Qt::RightButton);
        clickCell(f, 3, 3);
    });
    QTest::newRow("spar arrow at its end, pick, overs index") << Run([](UndoTest&, MainWindow& f) {
        click(sparRowControl(f)->nextButton());
        clickCell(f, 3, 3, Qt::RightButton);
        click(oversIndexLabel(f));
    });
    QTest::newRow("overs index typed") << Run([](UndoTest&, MainWindow& f) {
        typeText(oversIndexField(f), QStringLiteral("4:2"));
    });
    QTest::newRow("notation typed and erased") << Run([](UndoTest&, MainWindow& f) {
        typeText(cordField(f, 1), QStringLiteral(" ab"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(cordField(f, 1), Qt::Key_Backspace);
    });
    QTest::newRow("open") << Run([](UndoTest& t, MainWindow& f) { f.openFile(t.writeKnot("open.cyp")); });
    QTest::newRow("open, swap hand twice") << Run([](UndoTest& t, MainWindow& f) {
        f.openFile(t.writeKnot("swapped.cyp"));
        command(f, "SwapHand")->trigger();
        command(f, "SwapHand")->trigger();
    });
    QTest::newRow("save, undo, redo") << Run([](UndoTest& t, MainWindow& f) {
        place(f, kHorizontal, 3, 3);
        QVERIFY(saveAsFile(f, t.dir_.filePath(QStringLiteral("saved.cyp"))));
        undoAction(f)->trigger();
        redoAction(f)->trigger();
    });
}

void UndoTest::noQuestionWithoutRealChange() {
    QFETCH(std::function<void(UndoTest&, MainWindow&)>, run);
    run(*this, *w);
    QCOMPARE(questionsOnNew(), QStringList());
}

// Each part of the user's work asks, alone; a step undone past the save
// asks too.
void UndoTest::questionAfterEachRealChange_data() {
    QTest::addColumn<std::function<void(UndoTest&, MainWindow&)>>("run");
    using Run = std::function<void(UndoTest&, MainWindow&)>;
    QTest::newRow("a tile") << Run([](UndoTest&, MainWindow& f) { place(f, kHorizontal, 3, 3); });
    QTest::newRow("knot name") << Run([](UndoTest&, MainWindow& f) { typeText(nameField(f), QStringLiteral("Turk")); });
    QTest::newRow("references") << Run([](UndoTest&, MainWindow& f) {
        typeText(referencesField(f), QStringLiteral("ABOK"));
    });
    QTest::newRow("spar") << Run([](UndoTest&, MainWindow& f) { click(sparColumnControl(f)->nextButton()); });
    QTest::newRow("notation typed, not drawn") << Run([](UndoTest&, MainWindow& f) {
        typeText(cordField(f, 2), QString::fromLatin1(kDown));
    });
    QTest::newRow("opened knot nudged") << Run([](UndoTest& t, MainWindow& f) {
        f.openFile(t.writeKnot("nudged.cyp"));
        command(f, "NudgeRight")->trigger();
    });
    QTest::newRow("saved, then undone") << Run([](UndoTest& t, MainWindow& f) {
        place(f, kHorizontal, 3, 3);
        QVERIFY(saveAsFile(f, t.dir_.filePath(QStringLiteral("undone.cyp"))));
        undoAction(f)->trigger();
    });
}

void UndoTest::questionAfterEachRealChange() {
    QFETCH(std::function<void(UndoTest&, MainWindow&)>, run);
    run(*this, *w);
    QCOMPARE(questionsOnNew(), QStringList({kQuestion}));
}

QTEST_MAIN(UndoTest)
#include "test_undo.moc"
