/*
 * Tests a single-line text editing model through its public calls: they apply edits, then read
 * back the text, cursor, selection and history. The undo cases are table rows run through one
 * parameterized test, which undoes a row's steps and redoes them again, so a row fails when its
 * steps are split or joined differently. The other tests cover the history's limits, word moves,
 * clamped selections and refused bytes. Setting a different text puts the cursor at 0 and clears
 * the history, so a case that edits elsewhere must first move the cursor or select.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "text/LineEditModel.h"

namespace zindle {
namespace {

using Kind = LineEditModel::EditKind;
using Refusal = LineEditModel::Refusal;

// Sends the bytes one at a time, so joining them into one undo step is left to the model.
// ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not the calling
// test.
void type(LineEditModel& model, const std::string& bytes) {
    for (char byte : bytes) ASSERT_TRUE(model.replaceSelection(std::string(1, byte), Kind::Typing));
}

// ---- undo steps --------------------------------------------------------------

struct HistoryCase {
    const char* name;
    std::string start;
    // Runs after start is set. Setting it is not an undo step, so the last entry of undone equals
    // start.
    std::function<void(LineEditModel&)> edit;
    std::string edited;
    // The text after each undo, newest first; then nothing is left to undo.
    std::vector<std::string> undone;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in HistoryCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }

class History : public testing::TestWithParam<HistoryCase> {};

TEST_P(History, UndoesStepByStepAndRedoesBack) {
    const HistoryCase& c = GetParam();
    LineEditModel model;
    model.setText(c.start);
    c.edit(model);
    ASSERT_EQ(model.text(), c.edited);
    for (const std::string& text : c.undone) {
        ASSERT_TRUE(model.undo());
        EXPECT_EQ(model.text(), text);
    }
    EXPECT_FALSE(model.canUndo());
    // An undo with nothing left must return false and leave the redo steps alone, since the loop
    // below needs one for each undo.
    EXPECT_FALSE(model.undo());
    for (std::size_t i = 0; i < c.undone.size(); ++i) ASSERT_TRUE(model.redo());
    EXPECT_FALSE(model.canRedo());
    EXPECT_EQ(model.text(), c.edited);
}

const HistoryCase kHistoryCases[] = {
    {"TypedBytesAreOneStep", "", [](LineEditModel& m) { type(m, " aae"); }, " aae", {""}},
    {"CursorMoveEndsTheRun", "",
     [](LineEditModel& m) {
         type(m, "aae");
         // Goes back between the second a and the e, so x makes aaxe. The move alone closes the
         // step, though all the bytes are typed.
         m.moveCursor(2);
         type(m, "x");
     },
     "aaxe", {"aae", ""}},
    {"EndedRunStartsAStep", "",
     [](LineEditModel& m) {
         type(m, "ab");
         // The cursor stays after b, so only this call keeps c from joining the same step.
         m.endTypingRun();
         type(m, "c");
     },
     "abc", {"ab", ""}},
    {"TypingOverASelectionIsOneStep", "abc",
     [](LineEditModel& m) {
         // x replaces the selected abc and y joins that same step, so one undo goes from xy
         // straight to abc.
         m.selectAll();
         type(m, "xy");
     },
     "xy", {"abc"}},
    {"PasteIsAStepOfItsOwn", "",
     [](LineEditModel& m) {
         type(m, "a");
         // With no kind given, the edit joins the typing on neither side: d, bc and a are undone
         // one by one.
         m.replaceSelection("bc");
         type(m, "d");
     },
     "abcd", {"abc", "a", ""}},
    {"EraseIsAStepOfItsOwn", "",
     [](LineEditModel& m) {
         type(m, "abc");
         // The range is half-open: erase(1, 2) takes just the b and leaves the cursor at 1, where
         // x then goes.
         m.erase(1, 2);
         type(m, "x");
     },
     "axc", {"ac", "abc", ""}},
    {"RefusedBytesLeaveNoStep", "a",
     [](LineEditModel& m) {
         // setText left the cursor at 0; without this move the bytes would go before the a.
         m.moveCursor(1);
         type(m, "b");
         // The refusal does not end the typing run either: b and c still go in one undo.
         EXPECT_FALSE(m.replaceSelection("\n", Kind::Typing));
         type(m, "c");
     },
     "abc", {"a"}},
    {"NothingToEraseLeavesNoStep", "ab",
     [](LineEditModel& m) {
         // This range holds no byte of the text, erase(2, 3) starts at its end, and the empty
         // replacement has no selection to remove. Only the last erase makes a step.
         EXPECT_FALSE(m.erase(-1, 0));
         m.moveCursor(2);
         EXPECT_FALSE(m.erase(2, 3));
         EXPECT_FALSE(m.replaceSelection(""));
         m.erase(1, 2);
     },
     "a", {"ab"}},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LineEditModel, History, testing::ValuesIn(kHistoryCases),
                         [](const testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

TEST(LineEditModelHistory, UndoAndRedoRestoreCursorAndSelection) {
    LineEditModel model;
    model.setText("abcdef");
    model.setSelection(4, -3);  // "bcd", the cursor at its start
    model.replaceSelection("X");
    EXPECT_EQ(model.text(), "aXef");
    EXPECT_EQ(model.cursor(), 2);
    // Away from 2, where the edit left the cursor, so the redo check can tell that place from the
    // one undo was called at.
    model.moveCursor(4);
    model.undo();
    EXPECT_EQ(model.text(), "abcdef");
    EXPECT_EQ(model.anchor(), 4);
    EXPECT_EQ(model.cursor(), 1);
    // Redo comes back to where undo was asked for.
    model.redo();
    EXPECT_EQ(model.text(), "aXef");
    EXPECT_EQ(model.cursor(), 4);
    EXPECT_FALSE(model.hasSelection());

    // An erased byte comes back selected.
    model.erase(3, 4);
    model.undo();
    EXPECT_EQ(model.text(), "aXef");
    EXPECT_EQ(model.selectedText(), "f");
}

TEST(LineEditModelHistory, NewEditDropsRedoAndNewTextDropsAll) {
    LineEditModel model;
    type(model, "ab");
    model.replaceSelection("cd");
    model.undo();
    EXPECT_TRUE(model.canRedo());
    // Undone bytes still count: 2 for the typed ab and 2 for cd, now held for redo.
    EXPECT_EQ(model.historyBytes(), 4u);
    type(model, "x");
    EXPECT_FALSE(model.canRedo());
    // The 2 bytes held for redo went with it, leaving ab and x.
    EXPECT_EQ(model.historyBytes(), 3u);

    // The same text changes nothing, the history included.
    EXPECT_FALSE(model.setText("abx"));
    EXPECT_TRUE(model.canUndo());
    EXPECT_TRUE(model.setText("q"));
    EXPECT_FALSE(model.canUndo());
    EXPECT_EQ(model.historyBytes(), 0u);
    EXPECT_EQ(model.cursor(), 0);
}

// ---- the history's bound -------------------------------------------------------

// Big pastes, each of its own byte so that what undo gives back can be told
// apart: the history stays within its bound, and the newest steps still
// undo to the right text.
TEST(LineEditModelHistory, BigPastesStayWithinTheByteBound) {
    constexpr std::size_t kPaste = std::size_t(1) << 20;
    constexpr int kPastes = 40;
    // How many whole pastes fit in the bound. It must stay below kPastes, or the test would see no
    // step dropped, and within kMaxUndoSteps, or that limit would act first.
    constexpr int kKept = static_cast<int>(LineEditModel::kMaxHistoryBytes / kPaste);
    LineEditModel model;
    for (int i = 0; i < kPastes; ++i) {
        model.replaceSelection(std::string(kPaste, static_cast<char>('a' + i % 26)));
        ASSERT_LE(model.historyBytes(), LineEditModel::kMaxHistoryBytes);
    }
    EXPECT_EQ(model.undoSteps(), std::size_t(kKept));
    // Undoing paste i leaves the i pastes before it. For i = 39 the text ends in n (39 % 26 = 13)
    // and shrinks to 39 * kPaste bytes.
    for (int i = kPastes - 1; i >= kPastes - kKept; --i) {
        ASSERT_EQ(model.text().back(), static_cast<char>('a' + i % 26));
        ASSERT_TRUE(model.undo());
        ASSERT_EQ(model.text().size(), i * kPaste);
    }
    EXPECT_FALSE(model.canUndo());
    EXPECT_EQ(model.historyBytes(), std::size_t(kKept) * kPaste);  // all of it redo
    while (model.redo()) {
    }
    // Dropping a step loses only the way back: its bytes stayed in the text, so all 40 pastes are
    // there again.
    EXPECT_EQ(model.text().size(), kPastes * kPaste);
}

TEST(LineEditModelHistory, OneEditBeyondTheBoundStillUndoes) {
    LineEditModel model;
    type(model, "ab");
    model.replaceSelection(std::string(LineEditModel::kMaxHistoryBytes + 1, 'z'));
    // The paste alone is over the bound, yet the newest step is kept; the older ab step goes.
    EXPECT_EQ(model.undoSteps(), 1u);
    model.selectAll();
    model.replaceSelection("c");  // removes as many bytes again
    EXPECT_EQ(model.undoSteps(), 1u);
    model.undo();
    // The 2 typed bytes and the kMaxHistoryBytes + 1 pasted ones.
    EXPECT_EQ(model.text().size(), LineEditModel::kMaxHistoryBytes + 3);
    EXPECT_FALSE(model.canUndo());
}

TEST(LineEditModelHistory, KeepsAtMostAHundredSteps) {
    LineEditModel model;
    // Edits of the default kind, since typed bytes would join into a single step.
    for (int i = 0; i < 150; ++i) model.replaceSelection("x");
    EXPECT_EQ(model.undoSteps(), LineEditModel::kMaxUndoSteps);
    while (model.undo()) {
    }
    // The first 50 of the 150 steps were dropped, so their bytes can no longer be undone.
    EXPECT_EQ(model.text(), std::string(50, 'x'));
}

// ---- words ---------------------------------------------------------------------

struct WordCase {
    int position;
    int right;
    int left;
    std::string word;  // selected by selectWordAt
};

TEST(LineEditModelWords, MovesStopAtWordStarts) {
    //                  0123456789012
    const std::string text = " aae bbc  dd";
    // From 8, in the double space, right stops at 10 where dd starts, and left passes the space
    // and bbc to stop at 5. Selecting takes the whole run of spaces or of other bytes at the
    // position; at 12, the end, it takes the last run.
    const WordCase cases[] = {
        {-5, 1, 0, " "},  {0, 1, 0, " "},    {1, 5, 0, "aae"},  {2, 5, 1, "aae"},   {4, 5, 1, " "},
        {5, 10, 1, "bbc"}, {8, 10, 5, "  "}, {9, 10, 5, "  "},  {10, 12, 5, "dd"}, {12, 12, 10, "dd"},
        {99, 12, 10, "dd"},
    };
    LineEditModel model;
    model.setText(text);
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(model.wordRight(c.position), c.right);
        EXPECT_EQ(model.wordLeft(c.position), c.left);
        model.selectWordAt(c.position);
        EXPECT_EQ(model.selectedText(), c.word);
    }
    // Nothing to select in an empty text.
    model.setText("");
    model.selectWordAt(0);
    EXPECT_FALSE(model.hasSelection());
    EXPECT_EQ(model.wordRight(3), 0);
}

// ---- selection -----------------------------------------------------------------

TEST(LineEditModelSelection, PositionsAreClampedToTheText) {
    struct Case {
        int start, length, anchor, cursor;
    };
    // The end is counted from the start as given, and only then are both clamped: -3 with length 2
    // ends at -1, so both come to 0, not 0 and 2. In the INT_MAX and INT_MIN rows that sum does
    // not fit in an int.
    const Case cases[] = {
        {1, 3, 1, 4}, {4, -3, 4, 1}, {-3, 2, 0, 0}, {2, 10, 2, 5}, {4, -10, 4, 0}, {INT_MAX, INT_MAX, 5, 5},
        {INT_MIN, INT_MIN, 0, 0},
    };
    LineEditModel model;
    model.setText("abcde");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
        model.setSelection(c.start, c.length);
        EXPECT_EQ(model.anchor(), c.anchor);
        EXPECT_EQ(model.cursor(), c.cursor);
        EXPECT_EQ(model.selectedText(), std::string("abcde").substr(model.selectionStart(), model.selectionLength()));
    }
    model.moveCursor(-1);
    EXPECT_EQ(model.cursor(), 0);
    // With true the anchor stays at 0 and only the cursor moves, so the next move to 99, clamped
    // to 5, widens the same selection.
    model.moveCursor(3, true);
    EXPECT_EQ(model.selectedText(), "abc");
    model.moveCursor(99, true);
    EXPECT_EQ(model.selectedText(), "abcde");
    model.deselect();
    EXPECT_EQ(model.cursor(), 5);
    EXPECT_FALSE(model.hasSelection());
}

TEST(LineEditModelSelection, ReplacingPutsTheCursorAfterTheNewBytes) {
    struct Case {
        int start, length;
        std::string bytes, text;
        int cursor;
    };
    // The cursor ends at the selection's lower end plus the new bytes, whichever way it was
    // selected: 4 with -3 and 1 with 3 both give 1 + 1 = 2.
    const Case cases[] = {
        {2, 0, "XY", "abXYcde", 4},  // no selection: inserted at the cursor
        {1, 3, "X", "aXe", 2},       {4, -3, "X", "aXe", 2}, {0, 5, "", "", 0},
        {1, 2, "", "ade", 1},        {5, 0, " f", "abcde f", 7}, {0, 5, "vwxyz!", "vwxyz!", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length << ", " << c.bytes);
        LineEditModel model;
        model.setText("abcde");
        model.setSelection(c.start, c.length);
        EXPECT_TRUE(model.replaceSelection(c.bytes));
        EXPECT_EQ(model.text(), c.text);
        EXPECT_EQ(model.cursor(), c.cursor);
        EXPECT_FALSE(model.hasSelection());
        model.undo();
        EXPECT_EQ(model.text(), "abcde");
        // Undo brings the replaced range back as the selection. For 4 with -3 that is min(4, 1) =
        // 1 and length 3.
        EXPECT_EQ(model.selectionStart(), std::min(c.start, c.start + c.length));
        EXPECT_EQ(model.selectionLength(), std::abs(c.length));
    }
}

// ---- refusals ------------------------------------------------------------------

TEST(LineEditModelRefusal, BytesALineCannotKeepAreRefusedWhole) {
    struct Case {
        std::string bytes;
        Refusal why;
    };
    const Case cases[] = {
        {"a\nb", Refusal::LineBreak},
        {"\r", Refusal::LineBreak},
        {"ab\x1a", Refusal::EndOfFileMark},
        {"\x1a\n", Refusal::EndOfFileMark},  // the first bad byte says why
        {"\n\x1a", Refusal::LineBreak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(LineEditModel::refusalFor(c.bytes), c.why);
        LineEditModel model;
        model.setText("abc");
        // With b selected, a refusal that had already removed the selection would show in the
        // text.
        model.setSelection(1, 1);
        // No row expects None, so the check below passes only if the model wrote the reason.
        Refusal why = Refusal::None;
        EXPECT_FALSE(model.replaceSelection(c.bytes, Kind::Typing, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(model.text(), "abc");
        EXPECT_EQ(model.selectedText(), "b");
        EXPECT_FALSE(model.canUndo());
    }
}

TEST(LineEditModelRefusal, EveryOtherByteIsKept) {
    std::string bytes;
    // The zero byte is among the 253 kept, so the text cannot be handled as a C string.
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\n' && byte != '\r' && byte != 0x1a) bytes += static_cast<char>(byte);
    EXPECT_EQ(LineEditModel::refusalFor(bytes), Refusal::None);
    LineEditModel model;
    // Starts as a wrong answer, to show that a successful edit resets the reason to None.
    Refusal why = Refusal::LineBreak;
    EXPECT_TRUE(model.replaceSelection(bytes, Kind::Other, &why));
    EXPECT_EQ(why, Refusal::None);
    EXPECT_EQ(model.text(), bytes);
}

}  // namespace
}  // namespace zindle
