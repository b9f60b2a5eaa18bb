#include "text/LineEditModel.h"

#include <algorithm>
#include <utility>

namespace zindle {

namespace {

bool isSpace(char byte) { return byte == ' '; }

}  // namespace

LineEditModel::Refusal LineEditModel::refusalFor(std::string_view bytes) {
    for (char byte : bytes) {
        if (byte == '\n' || byte == '\r') return Refusal::LineBreak;
        if (byte == '\x1a') return Refusal::EndOfFileMark;
    }
    return Refusal::None;
}

bool LineEditModel::setText(std::string_view text) {
    if (text == text_) return false;
    text_.assign(text);
    cursor_ = anchor_ = 0;
    typingRun_ = false;
    undo_.clear();
    redo_.clear();
    historyBytes_ = 0;
    return true;
}

std::string_view LineEditModel::selectedText() const {
    return std::string_view(text_).substr(static_cast<std::size_t>(selectionStart()),
                                          static_cast<std::size_t>(selectionLength()));
}

int LineEditModel::clamp(int position) const { return std::clamp(position, 0, size()); }

void LineEditModel::moveCursor(int position, bool mark) {
    cursor_ = clamp(position);
    if (!mark) anchor_ = cursor_;
    typingRun_ = false;
}

void LineEditModel::setSelection(int start, int length) {
    const long long end = static_cast<long long>(start) + length;
    anchor_ = clamp(start);
    cursor_ = static_cast<int>(std::clamp<long long>(end, 0, size()));
    typingRun_ = false;
}

void LineEditModel::selectWordAt(int position) {
    const int n = size();
    if (n == 0) return;
    int at = clamp(position);
    if (at == n) --at;
    const bool blank = isSpace(text_[at]);
    int start = at, end = at;
    while (start > 0 && isSpace(text_[start - 1]) == blank) --start;
    while (end < n && isSpace(text_[end]) == blank) ++end;
    setSelection(start, end - start);
}

int LineEditModel::wordRight(int position) const {
    const int n = size();
    position = clamp(position);
    while (position < n && !isSpace(text_[position])) ++position;
    while (position < n && isSpace(text_[position])) ++position;
    return position;
}

int LineEditModel::wordLeft(int position) const {
    position = clamp(position);
    while (position > 0 && isSpace(text_[position - 1])) --position;
    while (position > 0 && !isSpace(text_[position - 1])) --position;
    return position;
}

bool LineEditModel::replaceSelection(std::string_view bytes, EditKind kind, Refusal* why) {
    const Refusal refusal = refusalFor(bytes);
    if (why) *why = refusal;
    if (refusal != Refusal::None) return false;
    if (bytes.empty() && !hasSelection()) return false;

    const int start = selectionStart();
    const int end = start + static_cast<int>(bytes.size());
    // Only bytes typed right after the run's last ones extend it; the
    // history holds edits, so a run must stay one contiguous insertion.
    const bool extendsRun = kind == EditKind::Typing && typingRun_ && !hasSelection() && !undo_.empty() &&
                            undo_.back().position + static_cast<int>(undo_.back().inserted.size()) == start;
    Step step{start, std::string(selectedText()), std::string(bytes), cursor_, anchor_, end, end};
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionLength()), bytes);
    cursor_ = anchor_ = end;
    typingRun_ = kind == EditKind::Typing;
    record(std::move(step), extendsRun);
    return true;
}

bool LineEditModel::erase(int from, int to) {
    if (!hasSelection()) {
        anchor_ = clamp(from);
        cursor_ = clamp(to);
    }
    return replaceSelection({});
}

void LineEditModel::record(Step step, bool extendsRun) {
    clearRedo();
    if (extendsRun) {
        Step& last = undo_.back();
        last.inserted += step.inserted;
        last.cursorAfter = step.cursorAfter;
        last.anchorAfter = step.anchorAfter;
        historyBytes_ += step.inserted.size();
    } else {
        historyBytes_ += step.removed.size() + step.inserted.size();
        undo_.push_back(std::move(step));
    }
    // The newest step stays whatever its size, so that any edit can be
    // undone: it holds no more bytes than the texts before and after it.
    while (undo_.size() > kMaxUndoSteps || (historyBytes_ > kMaxHistoryBytes && undo_.size() > 1)) dropOldest();
}

void LineEditModel::dropOldest() {
    historyBytes_ -= undo_.front().removed.size() + undo_.front().inserted.size();
    undo_.pop_front();
}

void LineEditModel::clearRedo() {
    for (const Step& step : redo_) historyBytes_ -= step.removed.size() + step.inserted.size();
    redo_.clear();
}

bool LineEditModel::undo() {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Redo comes back to where the cursor was when undo was asked for.
    step.cursorAfter = cursor_;
    step.anchorAfter = anchor_;
    text_.replace(static_cast<std::size_t>(step.position), step.inserted.size(), step.removed);
    cursor_ = clamp(step.cursorBefore);
    anchor_ = clamp(step.anchorBefore);
    typingRun_ = false;
    redo_.push_back(std::move(step));
    return true;
}

bool LineEditModel::redo() {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    step.cursorBefore = cursor_;
    step.anchorBefore = anchor_;
    text_.replace(static_cast<std::size_t>(step.position), step.removed.size(), step.inserted);
    cursor_ = clamp(step.cursorAfter);
    anchor_ = clamp(step.anchorAfter);
    typingRun_ = false;
    undo_.push_back(std::move(step));
    return true;
}

}  // namespace zindle
