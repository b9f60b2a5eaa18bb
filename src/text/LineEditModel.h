#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zindle {

// The editing state of a single-line field holding a byte text: the text,
// the cursor, the anchor of the selection, and the undo history. A widget
// drives it and keeps the keys, the mouse and the painting to itself.
//
// Positions are byte boundaries, 0 to size(); every position handed in is
// clamped to them. The history keeps each edit as the bytes it removed and
// inserted, never a copy of the text, and drops its oldest steps beyond
// kMaxUndoSteps or kMaxHistoryBytes, so its memory follows the edits made.
class LineEditModel {
public:
    enum class EditKind {
        // Consecutive typed bytes at the cursor undo as one step.
        Typing,
        Other,
    };

    // Why bytes cannot go into the line.
    enum class Refusal {
        None,
        // A line break would split the line it is saved on.
        LineBreak,
        // Reading a cypher file stops at byte 26, losing the rest.
        EndOfFileMark,
    };

    static constexpr std::size_t kMaxUndoSteps = 100;
    static constexpr std::size_t kMaxHistoryBytes = std::size_t(16) << 20;

    // Refusal::None when every byte can be kept on a cypher file's line.
    static Refusal refusalFor(std::string_view bytes);

    const std::string& text() const { return text_; }
    int size() const { return static_cast<int>(text_.size()); }
    // Replaces the text, clears the history and puts the cursor at the
    // start; false, and nothing changes, when the text is the same. Taken
    // as it is: the refusal applies to edits.
    bool setText(std::string_view text);

    int cursor() const { return cursor_; }
    int anchor() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    int selectionStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
    int selectionEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
    int selectionLength() const { return selectionEnd() - selectionStart(); }
    std::string_view selectedText() const;

    // With `mark`, the anchor stays and the selection grows or shrinks.
    void moveCursor(int position, bool mark = false);
    // The anchor at `start`, the cursor at `start + length`; a negative
    // length leaves the cursor before the anchor.
    void setSelection(int start, int length);
    void selectAll() { setSelection(0, size()); }
    void deselect() { anchor_ = cursor_; }
    // The run of word bytes or of spaces under `position`.
    void selectWordAt(int position);

    // The start of the next word to the right of `position`, past the
    // spaces that follow the current one; and the start of the word at or
    // before `position`. Words are separated by spaces only.
    int wordRight(int position) const;
    int wordLeft(int position) const;

    // Replaces the selection (or inserts at the cursor) with `bytes` and
    // leaves the cursor after them. True when the text changed; false when
    // there was nothing to do, or when the bytes are refused, whole, with
    // `why` set.
    bool replaceSelection(std::string_view bytes, EditKind kind = EditKind::Other, Refusal* why = nullptr);
    // Removes the selection, or when there is none the bytes from `from` to
    // `to`, which stay selected in the history so that undo shows them.
    bool erase(int from, int to);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Each gives back the text, the cursor and the selection as they were;
    // false when there is nothing to undo or redo.
    bool undo();
    bool redo();
    // The next typed bytes start a step of their own.
    void endTypingRun() { typingRun_ = false; }

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    // The bytes the history holds: those removed and inserted by its steps.
    std::size_t historyBytes() const { return historyBytes_; }

private:
    struct Step {
        int position;
        std::string removed;
        std::string inserted;
        int cursorBefore;
        int anchorBefore;
        int cursorAfter;
        int anchorAfter;
    };

    int clamp(int position) const;
    void record(Step step, bool extendsRun);
    void dropOldest();
    void clearRedo();

    std::string text_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool typingRun_ = false;

    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::size_t historyBytes_ = 0;
};

}  // namespace zindle
