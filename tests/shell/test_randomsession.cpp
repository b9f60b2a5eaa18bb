// A long random session on the real main window: palette choices, presses
// inside and outside the grid, the drawing tools' clicks and drags, a
// selection copied and pasted, spar arrows, typed and pasted notations with
// "Draw Cord", Swap Hand, nudges, New, Save and Open through their dialogs.
// After every step the fields must mirror the cells and a save and open
// must give the diagram back; a drag is one step that Undo takes back.
//
// ZINDLE_SESSION_STEPS sets the length, ZINDLE_SESSION_SEED replays a run;
// the seed is printed at the start and in every failure.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Editing.h"
#include "diagram/Selection.h"
#include "diagram/Transform.h"
#include "files/CypherDocument.h"
#include "files/CypherFile.h"
#include "files/qt/QtByteText.h"
#include "shell/MainWindowFixture.h"

using namespace shelltest;
using zindle::CellArray;
using zindle::kCords;
using zindle::SparPositions;

namespace {

constexpr int kDefaultSteps = 3000;
// The drawing area is made larger than the 101 x 101 cells, so that the
// last cell and the pixels past it can be pressed as a user would.
constexpr int kAreaSize = 4900;
constexpr int kGridPixels = zindle::kColumns * zindle::kCellSize;  // 4848
constexpr int kStepsKept = 30;  // the steps a failure lists

// The drawing tools, their keys and the names of their steps.
struct ToolCase {
    Tool tool;
    Qt::Key key;
    const char* name;
    const char* caption;  // null: it makes no step
};
constexpr ToolCase kToolCases[] = {
    {Tool::Place, Qt::Key_Q, "Place", "Place Tile"},
    {Tool::DrawPath, Qt::Key_P, "Draw path", "Draw Path"},
    {Tool::Erase, Qt::Key_E, "Erase", "Erase"},
    {Tool::FlipCrossing, Qt::Key_F, "Flip crossing", "Flip Crossing"},
    {Tool::Select, Qt::Key_S, "Select", nullptr},
};

// Portable across standard libraries, unlike the std distributions, so a
// seed replays the same session everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }

private:
    std::mt19937_64 engine_;
};

// Printable ASCII as it is, every other byte as \xNN; a long text is cut
// short, the seed replaying it whole.
std::string escaped(std::string_view bytes) {
    static const char hex[] = "0123456789abcdef";
    constexpr std::size_t kShown = 80;
    std::string out;
    for (unsigned char byte : bytes.substr(0, kShown)) {
        if (byte >= 32 && byte < 127 && byte != '\\' && byte != '"') {
            out += static_cast<char>(byte);
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    out = '"' + out + '"';
    if (bytes.size() > kShown) out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

// Any byte a notation field takes: all but the line breaks and byte 26.
char acceptedByte(Random& random) {
    for (;;) {
        const int byte = random.below(256);
        if (byte != '\n' && byte != '\r' && byte != 0x1a) return static_cast<char>(byte);
    }
}

char gridLetter(Random& random) {
    const int kind = random.below(100);
    if (kind < 75) return static_cast<char>('a' + random.below(8));  // a corner busy enough to meet itself
    if (kind < 90) return static_cast<char>(97 + random.below(zindle::kColumns));
    return acceptedByte(random);  // mostly outside 97..197: a skipped entry
}

char tileLetter(Random& random) {
    const int kind = random.below(100);
    if (kind < 80) return static_cast<char>('a' + random.below(18));
    if (kind < 84) return '`';                                    // code 0
    if (kind < 87) return ' ';                                    // no entry
    if (kind < 89) return static_cast<char>(random.percent(50) ? 0xc3 : 0xc4);  // codes 99 and 100
    if (kind < 94) return static_cast<char>(115 + random.below(141));          // codes 19..159
    for (;;) {                                                                 // codes below 1
        const char byte = acceptedByte(random);
        if (static_cast<unsigned char>(byte) < 96 && byte != ' ') return byte;
    }
}

// A notation as a user might type or paste it: mostly well-formed entries
// near the top left, sometimes out of step, sometimes plain garbage, now and
// then thousands of entries all over the grid.
std::string randomNotation(Random& random) {
    std::string text;
    const int kind = random.below(100);
    if (kind < 8) {
        const int length = random.below(16);
        for (int i = 0; i < length; ++i) text += acceptedByte(random);
        return text;
    }
    if (kind < 11) {
        const int entries = random.between(100, 2000);
        for (int i = 0; i < entries; ++i)
            zindle::appendNotationEntry(text, random.below(zindle::kColumns), random.below(zindle::kRows),
                                        1 + random.below(18));
        return text;
    }
    if (random.percent(10)) text += acceptedByte(random);  // a remainder too short to be an entry
    const int entries = random.below(10);
    for (int i = 0; i < entries; ++i) {
        text += random.percent(90) ? ' ' : acceptedByte(random);
        text += gridLetter(random);
        text += gridLetter(random);
        text += tileLetter(random);
    }
    if (random.percent(5) && !text.empty()) text.pop_back();  // out of step
    return text;
}

bool allPrintable(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

std::string firstDifference(const CellArray& actual, const CellArray& expected) {
    for (int column = 0; column <= zindle::kLastIndex; ++column)
        for (int row = 0; row <= zindle::kLastIndex; ++row)
            for (int k = 0; k < kCords; ++k)
                if (actual.at(column, row, k) != expected.at(column, row, k))
                    return "cell " + std::to_string(column) + "," + std::to_string(row) + " layer " +
                           std::to_string(k) + " holds " + std::to_string(actual.at(column, row, k)) +
                           ", expected " + std::to_string(expected.at(column, row, k));
    return {};
}

// What a step may change, taken before it.
struct Snapshot {
    CellArray cells;
    Fields fields;
    std::array<std::string, kCords> notations;
    SparPositions spar;
    int cord = 0;
    int tool = 0;
    int column = 0;
    int row = 0;
    QString fileName;
    std::string bytes;  // what Save would write
};

// How the boxes and dialogs of one step are to be answered.
struct Answers {
    QMessageBox::StandardButton unsavedChanges = QMessageBox::Discard;
    QString savePath;
    QString openPath;
};

// Answers every modal box and file dialog as it opens, from a timer, and
// records what was shown.
class ModalAnswerer {
public:
    ModalAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    void expect(const Answers& answers) {
        answers_ = answers;
        unsavedQuestions = saveDialogs = openDialogs = 0;
        unexpected.clear();
    }
    int unsavedQuestions = 0;
    int saveDialogs = 0;
    int openDialogs = 0;
    QStringList unexpected;  // any other box: an error or a warning

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->isHidden()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QAbstractButton* button = nullptr;
            if (box->button(QMessageBox::Discard)) {
                ++unsavedQuestions;
                button = box->button(answers_.unsavedChanges);
            } else if (box->button(QMessageBox::Yes) && qobject_cast<QFileDialog*>(box->parentWidget())) {
                button = box->button(QMessageBox::Yes);  // replace the file we chose
            } else {
                unexpected << box->text();
            }
            if (!button) button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            button->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog == answered_) return;
        answered_ = dialog;
        const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        ++(saving ? saveDialogs : openDialogs);
        chooseFile(dialog, saving ? answers_.savePath : answers_.openPath);
        // Accepted from the dialog's own loop: its question whether to replace
        // a file must find this timer free to answer it, and a timer is never
        // run again from inside its own handler.
        QMetaObject::invokeMethod(
            dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
    }

    Answers answers_;
    QPointer<QFileDialog> answered_;
    QTimer timer_;
};

class Session {
public:
    Session(std::uint64_t seed, const QTemporaryDir& folder) : seed_(seed), random_(seed), folder_(folder) {
        window_ = openWindow();
        window_->resize(windowSizeFor(*window_, QSize(kAreaSize, kAreaSize)));
        QCoreApplication::processEvents();
        markClean(window_->document().cypherBytes(), window_->document().cells());
        shownSignature_ = signatureField(*window_)->bytes();
        shownOversIndex_ = oversIndexField(*window_)->bytes();
    }

    // Nothing when every step held; otherwise the report.
    std::optional<QString> run(int steps) {
        const QWidget* area = drawingArea(*window_);
        if (area->width() <= kGridPixels + 20 || area->height() <= kGridPixels + 20)
            return QStringLiteral("the drawing area is only %1 x %2").arg(area->width()).arg(area->height());
        for (step_ = 1; step_ <= steps && failure_.empty(); ++step_) {
            takeStep();
            if (failure_.empty()) checkInvariants();
        }
        if (failure_.empty()) return std::nullopt;
        QString report = QStringLiteral("seed %1 (ZINDLE_SESSION_SEED=%1), step %2: %3\nlast steps:")
                             .arg(seed_)
                             .arg(step_ - 1)
                             .arg(QString::fromStdString(failure_));
        for (const std::string& taken : taken_) report += QStringLiteral("\n  ") + QString::fromStdString(taken);
        return report;
    }

private:
    MainWindow& w() { return *window_; }

    void expect(bool held, const std::string& what) {
        if (!held && failure_.empty()) failure_ = what;
    }
    void expectCells(const CellArray& expected, const std::string& what) {
        const CellArray& actual = w().document().cells();
        if (actual != expected) expect(false, what + ": " + firstDifference(actual, expected));
    }
    void expectBytes(const std::string& actual, const std::string& expected, const std::string& what) {
        if (actual != expected) expect(false, what + ": " + escaped(actual) + ", expected " + escaped(expected));
    }
    void log(const std::string& taken) {
        taken_.push_back(std::to_string(step_) + ": " + taken);
        if (taken_.size() > kStepsKept) taken_.pop_front();
    }

    Snapshot snapshot() {
        const zindle::KnotDocument& document = w().document();
        Snapshot s{document.cells(), fields(w()), {}, spar(w()), document.currentCord(), document.currentTile(),
                   document.currentCell().column, document.currentCell().row, w().fileName(), document.cypherBytes()};
        for (int k = 0; k < kCords; ++k) s.notations[k] = cordField(w(), k)->bytes();
        return s;
    }
    // The step changed nothing a user sees and nothing of the diagram.
    void expectNothingChanged(const Snapshot& before, const std::string& what) {
        expectCells(before.cells, what + " changed the cells");
        const Snapshot now = snapshot();
        expect(now.fields == before.fields, what + " changed a field");
        expect(now.spar == before.spar, what + " moved a spar band");
        expect(now.cord == before.cord && now.tool == before.tool, what + " changed the cord or the tool");
        expect(now.column == before.column && now.row == before.row, what + " changed the current cell");
        expect(now.fileName == before.fileName, what + " changed the file name");
    }
    bool anyTyped() const {
        return std::any_of(typed_.begin(), typed_.end(), [](const auto& typed) { return typed.has_value(); });
    }
    // The notation fields were rebuilt from the cells: typed text is gone.
    void notationsRebuilt() { typed_ = {}; }
    void signatureRecomputed() {
        const std::string signature = zindle::computeSignature(w().document().cells());
        // "Find" follows changes of the field's text; it starts disabled.
        if (signature != shownSignature_) findEnabled_ = signature != zindle::kWaitingMessage;
        shownSignature_ = signature;
        shownOversIndex_ = zindle::oversIndex(shownSignature_);
    }

    // What must hold after every step.
    void checkInvariants() {
        const CellArray& cells = w().document().cells();
        for (int k = 0; k < kCords; ++k) {
            const std::string& shown = cordField(w(), k)->bytes();
            if (typed_[k])
                expectBytes(shown, *typed_[k], "typed notation of cord " + std::to_string(k + 1));
            else
                expectBytes(shown, zindle::writtenNotation(cells, k),
                            "notation of cord " + std::to_string(k + 1) + " against its cells");
        }
        expectBytes(signatureField(w())->bytes(), shownSignature_, "signature field");
        expectBytes(oversIndexField(w())->bytes(), shownOversIndex_, "overs index field");
        expect(findButton(w())->isEnabled() == findEnabled_, "Find does not follow the signature field");

        // Save and open, through the core: the same fields, cells and
        // signature. Typed text not yet drawn is saved as typed, and opens as
        // its drawing.
        if (anyTyped()) return;
        const std::string bytes = w().document().cypherBytes();
        const zindle::OpenedCypher opened = zindle::openCypher(bytes, SparPositions{});
        const CellArray& expected = cells;
        if (opened.cells != expected)
            expect(false, "saved and opened, the cells differ: " + firstDifference(opened.cells, expected));
        expectBytes(opened.signature, zindle::computeSignature(expected), "signature after a save and open");
        for (int k = 0; k < kCords; ++k)
            expectBytes(opened.notations[k], cordField(w(), k)->bytes(),
                        "saved and opened, notation of cord " + std::to_string(k + 1));
        expect(opened.lines.name() == nameField(w())->bytes() &&
                   opened.lines.references() == referencesField(w())->bytes() &&
                   opened.lines.oversIndexLine() == oversIndexField(w())->bytes(),
               "saved and opened, name, references or overs index differ");
        expect(opened.spar == spar(w()) && opened.sparError.empty(), "saved and opened, the spar differs");
    }

    void takeStep() {
        const int pick = random_.below(1000);
        if (pick < 110) return chooseTool();
        if (pick < 140) return chooseDrawingTool();
        if (pick < 400) return press();
        if (pick < 460) return drag();
        if (pick < 480) return selectCopyAndPaste();
        if (pick < 540) return sparArrow();
        if (pick < 670) return typeNotation();
        if (pick < 700) return drawCordAlone(random_.below(kCords));
        if (pick < 730) return clickNotationField();
        if (pick < 790) return swapHand();
        if (pick < 870) return nudge();
        if (pick < 890) return computeSignatureByLabel();
        if (pick < 910) return letItPaint();
        if (pick < 935) return newFile();
        if (pick < 960) return saveFile();
        if (pick < 975) return openFile();
        if (pick < 990) return undoAndRedo();
        return saveAndOpen();
    }

    void chooseTool() {
        const int image = random_.between(1, 18);
        log("palette image " + std::to_string(image));
        Snapshot before = snapshot();
        QTest::mouseClick(paletteImage(w(), image), Qt::LeftButton);
        before.tool = zindle::paletteTile(image);
        expectNothingChanged(before, "a palette image");
    }

    QPoint pressPoint() {
        const int kind = random_.below(100);
        const auto inCell = [this](int column, int row) {
            return QPoint(column * 48 + random_.below(48), row * 48 + random_.below(48));
        };
        if (kind < 65) return inCell(random_.below(8), random_.below(8));
        if (kind < 80) return QPoint(random_.below(kAreaSize), random_.below(kAreaSize));
        if (kind < 88) return inCell(random_.percent(50) ? zindle::kLastIndex : random_.below(zindle::kColumns),
                                     random_.percent(50) ? zindle::kLastIndex : random_.below(zindle::kRows));
        // Past the last column or row.
        const int past = random_.between(kGridPixels, kAreaSize - 1);
        const int along = random_.below(kAreaSize);
        return random_.percent(50) ? QPoint(past, along) : QPoint(along, past);
    }

    void press() {
        const QPoint at = pressPoint();
        const int kind = random_.below(100);
        const Qt::MouseButton button = kind < 72 ? Qt::LeftButton : kind < 95 ? Qt::RightButton : Qt::MiddleButton;
        const Qt::KeyboardModifiers modifiers = random_.percent(5) ? Qt::ShiftModifier : Qt::NoModifier;
        const int column = at.x() / 48, row = at.y() / 48;
        const bool inGrid = zindle::inGrid(column, row);
        Snapshot before = snapshot();
        log(std::string(button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle") +
            " press at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " (cell " +
            std::to_string(column) + "," + std::to_string(row) + (inGrid ? "" : ", past the grid") + "), tool " +
            std::to_string(before.tool) + ", cord " + std::to_string(before.cord + 1));
        // QTest takes a null point for the widget's centre.
        QTest::mouseClick(drawingArea(w()), button, modifiers, at.isNull() ? QPoint(0, 1) : at);

        if (!inGrid || button == Qt::MiddleButton) return expectNothingChanged(before, "this press");
        if (button == Qt::LeftButton && tool_->tool != Tool::Place) return toolClick(before, {column, row});
        if (button == Qt::RightButton) {
            // The highest layer holding a tile becomes the cord, its code the
            // tool; an empty cell keeps the cord.
            for (int k = 0; k < kCords; ++k)
                if (before.cells.at(column, row, k) > 0) before.cord = k;
            before.tool = before.cells.at(column, row, before.cord);
            return expectNothingChanged(before, "a right press");
        }
        CellArray expected = before.cells;
        expected.clearCell(column, row);
        expected.at(column, row, before.cord) = before.tool;
        expectCells(expected, "a left press");
        SparPositions sparExpected = before.spar;
        if (before.tool == zindle::kHorizontalDashes) sparExpected.columnPosition = std::min(column + 1, 20);
        if (before.tool == zindle::kVerticalDashes) sparExpected.rowPosition = std::clamp(11 - row, 0, 12);
        expect(spar(w()) == sparExpected, "a left press put the spar bands elsewhere");
        expect(w().document().currentCell().column == column && w().document().currentCell().row == row,
               "a left press did not make its cell current");
        notationsRebuilt();
        signatureRecomputed();
    }

    // ---- the drawing tools ---------------------------------------------------

    // A tool from the Tools menu or by its key in the drawing area: nothing
    // of the work changes.
    void chooseDrawingTool() {
        const ToolCase& tool = kToolCases[random_.below(std::size(kToolCases))];
        const bool byKey = random_.percent(50);
        log(std::string("the ") + tool.name + " tool" + (byKey ? " by its key" : ""));
        const Snapshot before = snapshot();
        if (byKey) {
            // A file dialog may have left the window inactive, and its keys
            // act only in the drawing area of the active window.
            w().activateWindow();
            if (!QTest::qWaitForWindowActive(&w())) return expect(false, "the window cannot be made active");
            drawingArea(w())->setFocus();
            QTest::keyClick(drawingArea(w()), tool.key);
        } else {
            toolAction(w(), tool.tool)->trigger();
        }
        tool_ = &tool;
        expect(toolAction(w(), tool.tool)->isChecked(), std::string(tool.name) + " is not the checked tool");
        expectNothingChanged(before, "choosing a drawing tool");
    }

    // A left click with a tool other than Place.
    void toolClick(const Snapshot& before, zindle::CellPosition cell) {
        std::unique_ptr<CellArray> expected;
        if (tool_->tool == Tool::Erase) {
            expected = std::make_unique<CellArray>(before.cells);
            zindle::eraseCells(*expected, std::span<const zindle::CellPosition>(&cell, 1));
        } else if (tool_->tool == Tool::FlipCrossing) {
            expected = std::make_unique<CellArray>(before.cells);
            zindle::flipCrossing(*expected, cell.column, cell.row);
        } else if (tool_->tool == Tool::Select) {
            expected = std::make_unique<CellArray>(before.cells);
        }
        if (expected) expectCells(*expected, std::string("a click with ") + tool_->name);
        expectOneStep(before, tool_->caption, std::string("a click with ") + tool_->name);
    }

    // A cell near `from`, mostly in the busy corner.
    zindle::CellPosition nearbyCell(zindle::CellPosition from) {
        return {std::clamp(from.column + random_.between(-4, 4), 0, zindle::kLastIndex),
                std::clamp(from.row + random_.between(-4, 4), 0, zindle::kLastIndex)};
    }

    // A drag with the current tool through a few cells, Shift held now and
    // then, released on its last cell or past the grid.
    void drag() {
        const zindle::CellPosition start{random_.below(8), random_.below(8)};
        std::vector<zindle::CellPosition> cells{start};
        const int moves = random_.between(1, 4);
        for (int i = 0; i < moves; ++i) cells.push_back(nearbyCell(cells.back()));
        const bool under = random_.percent(20);
        const bool releasedOff = random_.percent(10);
        std::string taken = std::string("drag with ") + tool_->name + (under ? " and Shift" : "") + " through";
        for (const zindle::CellPosition& cell : cells)
            taken += " " + std::to_string(cell.column) + "," + std::to_string(cell.row);
        log(taken + (releasedOff ? ", released past the grid" : ""));

        const Snapshot before = snapshot();
        QWidget* area = drawingArea(w());
        const Qt::KeyboardModifiers modifiers = under ? Qt::ShiftModifier : Qt::NoModifier;
        // The pointer comes to the first cell before the press, as a hand's does.
        QTest::mouseMove(area, cellCentre(start.column, start.row));
        QTest::mousePress(area, Qt::LeftButton, modifiers, cellCentre(start.column, start.row));
        QPoint at = cellCentre(start.column, start.row);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            at = cellCentre(cells[i].column, cells[i].row);
            // QTest's move carries no modifiers.
            QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(area, &move);
        }
        if (releasedOff) at = QPoint(kGridPixels + 10, at.y());
        QTest::mouseRelease(area, Qt::LeftButton, modifiers, at);

        if (tool_->tool == Tool::Select) return expectNothingChanged(before, "a selection");
        if (tool_->tool == Tool::FlipCrossing) {
            // A click at the press's cell; the moves are no drag.
            auto expected = std::make_unique<CellArray>(before.cells);
            zindle::flipCrossing(*expected, start.column, start.row);
            expectCells(*expected, "a drag with Flip crossing");
        }
        if (tool_->tool == Tool::Erase) {
            // Every cell passed, one axis at a time, is empty.
            const CellArray& after = w().document().cells();
            zindle::CellPosition passed = start;
            for (std::size_t i = 1; i <= cells.size(); ++i) {
                for (;;) {
                    for (int k = 0; k < kCords; ++k)
                        expect(after.at(passed.column, passed.row, k) == 0,
                               "Erase left cell " + std::to_string(passed.column) + "," + std::to_string(passed.row));
                    if (i == cells.size() || passed == cells[i]) break;
                    if (passed.column != cells[i].column)
                        passed.column += cells[i].column > passed.column ? 1 : -1;
                    else
                        passed.row += cells[i].row > passed.row ? 1 : -1;
                }
            }
        }
        if (tool_->tool == Tool::Place) {
            expect(w().document().cells().at(start.column, start.row, before.cord) == before.tool,
                   "a Place drag did not place its tile where it began");
            expect(w().document().currentCell().column == start.column &&
                       w().document().currentCell().row == start.row,
                   "a Place drag did not make its first cell current");
        }
        expectOneStep(before, tool_->caption, std::string("a drag with ") + tool_->name, tool_->tool == Tool::Place);
    }

    // What changed the cells or the spar is one step named `caption`: Undo
    // gives back the work before it, Redo the work after. Place's press
    // writes the fields again even when it changes nothing.
    void expectOneStep(const Snapshot& before, const char* caption, const std::string& what,
                       bool pressWritesFields = false) {
        const auto after = std::make_unique<CellArray>(w().document().cells());
        const SparPositions sparAfter = spar(w());
        const bool changed = *after != before.cells || sparAfter != before.spar;
        if (!changed && !pressWritesFields) {
            expect(fields(w()) == before.fields, what + " that changed nothing changed a field");
            return;
        }
        notationsRebuilt();
        signatureRecomputed();
        if (!changed) return;
        expect(caption != nullptr, what + " changed the cells");
        if (!caption) return;
        QAction* undo = command(w(), "EditUndo");
        expect(undo->text() == QStringLiteral("Undo ") + QLatin1String(caption),
               what + " is not one step named " + caption + ": " + undo->text().toStdString());
        if (!random_.percent(50)) return;
        undo->trigger();
        expectCells(before.cells, "Undo of " + what);
        expect(spar(w()) == before.spar, "Undo of " + what + " left the spar moved");
        command(w(), "EditRedo")->trigger();
        expectCells(*after, "Redo of " + what);
        expect(spar(w()) == sparAfter, "Redo of " + what + " moved the spar elsewhere");
    }

    // A rectangle selected, copied, and pasted with a click elsewhere.
    void selectCopyAndPaste() {
        const zindle::CellPosition from{random_.below(8), random_.below(8)};
        const zindle::CellPosition to = nearbyCell(from);
        const zindle::CellPosition target{random_.below(12), random_.below(12)};
        log("select " + std::to_string(from.column) + "," + std::to_string(from.row) + " to " +
            std::to_string(to.column) + "," + std::to_string(to.row) + ", copy, paste at " +
            std::to_string(target.column) + "," + std::to_string(target.row));
        tool_ = &kToolCases[4];
        toolAction(w(), tool_->tool)->trigger();
        const Snapshot before = snapshot();
        QWidget* area = drawingArea(w());
        QTest::mouseMove(area, cellCentre(from.column, from.row));
        QTest::mousePress(area, Qt::LeftButton, {}, cellCentre(from.column, from.row));
        QTest::mouseMove(area, cellCentre(to.column, to.row));
        QTest::mouseRelease(area, Qt::LeftButton, {}, cellCentre(to.column, to.row));
        expect(command(w(), "EditCopy")->isEnabled(), "a selection left Copy greyed");
        command(w(), "EditCopy")->trigger();
        const zindle::CellBlock block = zindle::copyBlock(before.cells, zindle::cellRectBetween(from, to));
        command(w(), "EditPaste")->trigger();
        QTest::mouseMove(area, cellCentre(target.column, target.row));
        QTest::mouseClick(area, Qt::LeftButton, {}, cellCentre(target.column, target.row));
        auto expected = std::make_unique<CellArray>(before.cells);
        zindle::pasteBlock(*expected, block, target.column, target.row);
        expectCells(*expected, "the paste");
        expectOneStep(before, "Paste", "a paste");
    }

    void sparArrow() {
        const bool rowControl = random_.percent(50);
        const bool next = random_.percent(50);
        UpDown* control = rowControl ? sparRowControl(w()) : sparColumnControl(w());
        log(std::string(rowControl ? "row" : "column") + " spar arrow " + (next ? "up" : "down") + " from " +
            std::to_string(control->position()));
        const Snapshot before = snapshot();
        QTest::mouseClick(next ? control->nextButton() : control->previousButton(), Qt::LeftButton);
        SparPositions expected = before.spar;
        int& position = rowControl ? expected.rowPosition : expected.columnPosition;
        position = std::clamp(position + (next ? 1 : -1), 0, rowControl ? 12 : 20);
        expect(spar(w()) == expected, "a spar arrow stepped wrongly");
        expectCells(before.cells, "a spar arrow changed the cells");
        notationsRebuilt();
    }

    // A click in a cord's field makes that cord current and changes nothing
    // else.
    void selectCord(int cord, const std::string& what) {
        Snapshot before = snapshot();
        QTest::mouseClick(cordField(w(), cord), Qt::LeftButton);
        before.cord = cord;
        expectNothingChanged(before, what);
    }

    void clickNotationField() {
        const int cord = random_.below(kCords);
        log("click in the notation field of cord " + std::to_string(cord + 1));
        selectCord(cord, "a click in a notation field");
    }

    void typeNotation() {
        const int cord = random_.below(kCords);
        const bool replace = random_.percent(70);
        const std::string text = randomNotation(random_);
        const QString characters = zindle::toQString(text);
        const bool paste = !allPrintable(characters) || text.size() > 200 || random_.percent(20);
        const bool draw = random_.percent(75);
        log(std::string(paste ? "paste into" : "type into") + " cord " + std::to_string(cord + 1) +
            (replace ? " replacing " : " after ") + "its text: " + escaped(text) + (draw ? ", then Draw Cord" : ""));

        selectCord(cord, "a click into the field before typing");
        NotationField* field = cordField(w(), cord);
        const std::string expected = (replace ? std::string() : field->bytes()) + text;
        if (replace) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
        } else
            QTest::keyClick(field, Qt::Key_End);
        if (paste) {
            QGuiApplication::clipboard()->setText(characters);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(field, characters);
        }
        expectBytes(field->bytes(), expected, "the field after typing");
        if (field->bytes() == zindle::writtenNotation(w().document().cells(), cord))
            typed_[cord].reset();
        else
            typed_[cord] = field->bytes();
        if (draw) drawCord(cord);
    }

    // "Draw Cord" rebuilds its cord's layer from the field, whatever it holds.
    void drawCord(int cord) {
        const Snapshot before = snapshot();
        CellArray expected = before.cells;
        zindle::drawCord(expected, cord, before.notations[cord]);
        QTest::mouseClick(drawCordButton(w(), cord), Qt::LeftButton);
        expectCells(expected, "Draw Cord #" + std::to_string(cord + 1));
        notationsRebuilt();
    }

    void drawCordAlone(int cord) {
        log("Draw Cord #" + std::to_string(cord + 1));
        drawCord(cord);
    }

    void swapHand() {
        log("Swap Hand");
        const Snapshot before = snapshot();
        command(w(), "SwapHand")->trigger();
        // Only cells holding a crossing change.
        const CellArray& after = w().document().cells();
        for (int column = 0; column <= zindle::kLastIndex; ++column)
            for (int row = 0; row <= zindle::kLastIndex; ++row) {
                bool crossing = false, same = true;
                for (int k = 0; k < kCords; ++k) {
                    const int code = before.cells.at(column, row, k);
                    crossing = crossing || code == zindle::kHorizontalOver || code == zindle::kVerticalOver;
                    same = same && code == after.at(column, row, k);
                }
                if (!crossing && !same)
                    expect(false, "Swap Hand changed cell " + std::to_string(column) + "," + std::to_string(row) +
                                      ", which holds no crossing");
            }
        expect(spar(w()) == before.spar, "Swap Hand moved a spar band");
        notationsRebuilt();
        signatureRecomputed();
    }

    void nudge() {
        static const char* const names[] = {"NudgeUp", "NudgeDown", "NudgeLeft", "NudgeRight"};
        const char* name = names[random_.below(4)];
        log(name);
        const Snapshot before = snapshot();
        command(w(), name)->trigger();
        expect(spar(w()) == before.spar, std::string(name) + " moved a spar band");
        notationsRebuilt();
    }

    // Edit, Undo up to three times, then Redo as often: the user's work
    // comes back exactly as it was. The cord, the tool and the signature
    // fields come back as the last step left them: a pick, a palette choice
    // or a click that changed no cell since is no step, and is undone with
    // it.
    void undoAndRedo() {
        // Typed text not yet drawn is no step of the history either.
        if (anyTyped()) return;
        const int wanted = random_.between(1, 3);
        const Snapshot before = snapshot();
        int undone = 0;
        for (; undone < wanted && command(w(), "EditUndo")->isEnabled(); ++undone) command(w(), "EditUndo")->trigger();
        log("undo " + std::to_string(undone) + " of " + std::to_string(wanted) + ", then redo as often");
        for (int i = 0; i < undone; ++i) {
            expect(command(w(), "EditRedo")->isEnabled(), "Redo greyed after an undo");
            command(w(), "EditRedo")->trigger();
        }
        expect(!command(w(), "EditRedo")->isEnabled(), "Redo still offered after redoing all");
        const Snapshot now = snapshot();
        expectCells(before.cells, "undo and redo changed the cells");
        expect(now.notations == before.notations, "undo and redo changed a notation");
        expect(now.fields.name == before.fields.name && now.fields.references == before.fields.references,
               "undo and redo changed the name or the references");
        expect(now.spar == before.spar, "undo and redo moved a spar band");
        shownSignature_ = signatureField(w())->bytes();
        shownOversIndex_ = oversIndexField(w())->bytes();
        findEnabled_ = findButton(w())->isEnabled();
    }

    void computeSignatureByLabel() {
        log("Overs Index label");
        const Snapshot before = snapshot();
        QTest::mouseClick(shelltest::oversIndexLabel(w()), Qt::LeftButton);
        expectNothingChanged(before, "the Overs Index label");
        expectBytes(w().document().signature(), zindle::computeSignature(before.cells),
                    "the signature the Overs Index label computed");
    }

    // Paints draw the cells as they are and rebuild no field, so typed text
    // survives them.
    void letItPaint() {
        log("paint");
        const Snapshot before = snapshot();
        drawingArea(w())->update();
        QCoreApplication::processEvents();
        expectNothingChanged(before, "a paint");
    }

    // ---- the File menu -----------------------------------------------------

    QString pooledPath() { return folder_.filePath(QStringLiteral("knot%1.cyp").arg(random_.below(3))); }
    static std::string diskBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll().toStdString();
    }

    Answers answers() {
        Answers a;
        const int kind = random_.below(100);
        a.unsavedChanges = kind < 30 ? QMessageBox::Save : kind < 80 ? QMessageBox::Discard : QMessageBox::Cancel;
        a.savePath = pooledPath();
        return a;
    }
    static const char* answerName(QMessageBox::StandardButton answer) {
        return answer == QMessageBox::Save ? "Save" : answer == QMessageBox::Discard ? "Discard" : "Cancel";
    }

    // Runs a File command with its boxes answered; true when it went on past
    // the unsaved-changes question.
    bool runAsking(QAction* action, const Answers& a, const Snapshot& before) {
        modals_.expect(a);
        const std::string name = action->text().toStdString();
        action->trigger();
        expect(modals_.unexpected.isEmpty(),
               name + " showed " + modals_.unexpected.join(QStringLiteral("; ")).toStdString());
        // Asked exactly when the user's work differs from what was last
        // opened, saved or made new: everything Save writes but the overs
        // index line, which only follows the diagram, and the cells, which
        // a notation typed and not drawn hides from what Save writes.
        zindle::CypherLines now = zindle::readCypherLines(before.bytes), clean = zindle::readCypherLines(cleanBytes_);
        now.lines[3] = clean.lines[3];
        const bool changed = now.lines != clean.lines || before.cells != cleanCells_;
        expect(modals_.unsavedQuestions == (changed ? 1 : 0),
               std::string(name) + (changed ? " did not ask about" : " asked about") + " unsaved changes");
        if (modals_.unsavedQuestions == 0) return true;
        if (a.unsavedChanges == QMessageBox::Cancel) return false;
        if (a.unsavedChanges == QMessageBox::Save) {
            const QString saved = before.fileName.isEmpty() ? a.savePath : before.fileName;
            expect(modals_.saveDialogs == (before.fileName.isEmpty() ? 1 : 0), "Save asked for a name wrongly");
            expectBytes(diskBytes(saved), before.bytes, "the file saved before " + std::string(name));
        }
        return true;
    }

    void newFile() {
        const Answers a = answers();
        log("New, answering " + std::string(answerName(a.unsavedChanges)) + ", saving to " +
            a.savePath.toStdString());
        const Snapshot before = snapshot();
        if (!runAsking(newAction(w()), a, before)) return expectNothingChanged(before, "New, cancelled");
        expectCells(CellArray{}, "New");
        for (int k = 0; k < kCords; ++k) expect(cordField(w(), k)->bytes().empty(), "New left a notation");
        expect(nameField(w())->bytes().empty() && referencesField(w())->bytes().empty(), "New left a name");
        expect(spar(w()) == SparPositions{}, "New did not reset the spar");
        expect(w().fileName().isEmpty(), "New kept a file name");
        notationsRebuilt();
        // No signature, as at the start.
        shownSignature_.clear();
        shownOversIndex_.clear();
        findEnabled_ = false;
        markClean(w().document().cypherBytes(), w().document().cells());
    }

    void saveFile() {
        const bool saveAs = random_.percent(30);
        const Answers a = answers();
        const Snapshot before = snapshot();
        const bool asks = saveAs || before.fileName.isEmpty();
        const QString path = asks ? a.savePath : before.fileName;
        log(std::string(saveAs ? "Save As " : "Save ") + path.toStdString());
        modals_.expect(a);
        (saveAs ? saveAsAction(w()) : saveAction(w()))->trigger();
        expect(modals_.unexpected.isEmpty(),
               "Save showed " + modals_.unexpected.join(QStringLiteral("; ")).toStdString());
        expect(modals_.saveDialogs == (asks ? 1 : 0), "Save showed its dialog wrongly");
        expectBytes(diskBytes(path), before.bytes, "the saved file");
        Snapshot expected = before;
        expected.fileName = path;
        expectNothingChanged(expected, "Save");
        markClean(before.bytes, before.cells);
    }

    // Open through its dialog: the window then shows what the core reads
    // from the file.
    void openFrom(const QString& path, Answers a, const std::string& what) {
        a.openPath = path;
        const Snapshot before = snapshot();
        if (!runAsking(openAction(w()), a, before)) return expectNothingChanged(before, what + ", cancelled");
        expect(modals_.openDialogs == 1, what + " showed no open dialog");
        const std::string bytes = diskBytes(path);
        const zindle::OpenedCypher opened = zindle::openCypher(bytes, SparPositions{});
        expectCells(opened.cells, what);
        for (int k = 0; k < kCords; ++k)
            expectBytes(cordField(w(), k)->bytes(), opened.notations[k], what + ", cord " + std::to_string(k + 1));
        expectBytes(nameField(w())->bytes(), opened.lines.name(), what + ", name");
        expectBytes(referencesField(w())->bytes(), opened.lines.references(), what + ", references");
        expect(spar(w()) == opened.spar, what + ", spar");
        expect(w().fileName() == path, what + ", file name");
        notationsRebuilt();
        signatureRecomputed();
        markClean(w().document().cypherBytes(), w().document().cells());
    }

    void openFile() {
        const Answers a = answers();
        const QString path = pooledPath();
        if (!QFile::exists(path)) return saveFile();
        log("Open " + path.toStdString() + ", answering " + answerName(a.unsavedChanges) + ", saving to " +
            a.savePath.toStdString());
        openFrom(path, a, "Open");
    }

    // Save As, then Open of the same file: the same fields, cells and
    // signature.
    void saveAndOpen() {
        if (anyTyped()) return drawCordAlone(random_.below(kCords));
        Answers a = answers();
        const QString path = a.savePath;
        log("Save As " + path.toStdString() + ", then Open it");
        const Snapshot before = snapshot();
        modals_.expect(a);
        saveAsAction(w())->trigger();
        expect(modals_.saveDialogs == 1 && modals_.unexpected.isEmpty(), "Save As did not save quietly");
        markClean(before.bytes, before.cells);
        openFrom(path, a, "Open after Save As");
        const CellArray& expected = before.cells;
        expectCells(expected, "saved and opened through the window");
        for (int k = 0; k < kCords; ++k)
            expectBytes(cordField(w(), k)->bytes(), before.notations[k],
                        "saved and opened through the window, cord " + std::to_string(k + 1));
        expect(fields(w()).name == before.fields.name && fields(w()).references == before.fields.references,
               "saved and opened through the window, name or references");
        expect(spar(w()) == before.spar, "saved and opened through the window, spar");
        expectBytes(signatureField(w())->bytes(), zindle::computeSignature(expected),
                    "saved and opened through the window, signature");
    }

    const std::uint64_t seed_;
    Random random_;
    const QTemporaryDir& folder_;
    std::unique_ptr<MainWindow> window_;
    ModalAnswerer modals_;

    int step_ = 0;
    std::string failure_;
    const ToolCase* tool_ = &kToolCases[0];  // the drawing tool chosen
    std::deque<std::string> taken_;

    // Per cord, text typed or pasted and not yet drawn; the next rebuild of
    // the notation fields replaces it.
    std::array<std::optional<std::string>, kCords> typed_;
    std::string shownSignature_;  // what the signature field must show
    std::string shownOversIndex_;
    bool findEnabled_ = false;
    void markClean(const std::string& bytes, const CellArray& cells) {
        cleanBytes_ = bytes;
        cleanCells_ = cells;
    }
    std::string cleanBytes_;  // what was last opened, saved or made new
    CellArray cleanCells_;
};

}  // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void randomSession() {
        bool ok = true;
        int steps = kDefaultSteps;
        if (qEnvironmentVariableIsSet("ZINDLE_SESSION_STEPS"))
            steps = qEnvironmentVariable("ZINDLE_SESSION_STEPS").toInt(&ok);
        QVERIFY2(ok && steps >= 0, "ZINDLE_SESSION_STEPS is not a step count");
        std::uint64_t seed = std::random_device{}();
        if (qEnvironmentVariableIsSet("ZINDLE_SESSION_SEED"))
            seed = qEnvironmentVariable("ZINDLE_SESSION_SEED").toULongLong(&ok);
        QVERIFY2(ok, "ZINDLE_SESSION_SEED is not a number");
        qInfo("random session of %d steps with ZINDLE_SESSION_SEED=%llu", steps,
              static_cast<unsigned long long>(seed));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Session session(seed, folder);
        if (const auto failure = session.run(steps)) QFAIL(qPrintable(*failure));
    }
};

QTEST_MAIN(RandomSessionTest)
#include "test_randomsession.moc"
