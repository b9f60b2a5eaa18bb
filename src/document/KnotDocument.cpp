/*
 * Applies each edit of the work, brings the derived notations and signature after it, and keeps
 * the undo history and the observers in step. An undoable edit runs through step(), which copies
 * the side state, changes the cells, calls followCells() and hands both sides to record(). That
 * stores a step, merges it into the last one or finds nothing changed, and then notifies. Undo and
 * redo replay a stored cell change and put back the stored side. New and Open replace the work
 * directly and start an empty history.
 */
#include "document/KnotDocument.h"

#include <algorithm>
#include <new>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "files/CypherFile.h"

namespace zindle {

namespace {

// Counts the bytes a shared text's one allocation takes, so that a step's
// size is measured rather than guessed.
template <typename T>
struct MeasuringAllocator {
    using value_type = T;
    // A pointer, so that every copy of the allocator adds to the same counter, the local variable
    // in share().
    std::size_t* bytes;
    explicit MeasuringAllocator(std::size_t* counted) : bytes(counted) {}
    // allocate_shared converts the allocator to one for its own block type, which holds the counts
    // and the text object together. Passing the pointer on makes that one allocation reach the
    // caller's counter.
    template <typename U>
    MeasuringAllocator(const MeasuringAllocator<U>& other) : bytes(other.bytes) {}
    T* allocate(std::size_t n) {
        *bytes += n * sizeof(T);
        return std::allocator<T>().allocate(n);
    }
    // Leaves the counter alone: it is a local of share(), long gone when the last owner frees the
    // block.
    void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
    template <typename U>
    bool operator==(const MeasuringAllocator<U>&) const {
        return true;
    }
};

// The change `edit` makes to the whole grid.
template <typename EditGrid>
CellChange wholeGridChange(CellArray& cells, EditGrid edit) {
    // The edit overwrites the grid in place, so this full copy is the only source of the old codes
    // that undo needs.
    const CellArray before = cells;
    edit(cells);
    return CellChange(before, cells);
}

// Heap bytes only, with one more for the terminator. If an empty string has a capacity of 15, a
// text of capacity 15 counts 0 and one of capacity 30 counts 31.
std::size_t stringBytes(const std::string& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

KnotDocument::Text KnotDocument::share(std::string text) {
    std::size_t bytes = 0;
    auto shared = std::allocate_shared<SharedText>(MeasuringAllocator<SharedText>(&bytes));
    shared->text = std::move(text);
    // Measured after the move, once the text's buffer belongs to the shared object. The result is
    // returned as a pointer to const, so no side can alter a text that other sides share.
    shared->blockBytes = bytes + stringBytes(shared->text);
    return shared;
}

std::unique_ptr<KnotDocument::CellBlock, KnotDocument::FreeCellBlock> KnotDocument::zeroedCellBlock() {
    // All zeros is an empty grid, and a CellArray may start its life in
    // storage it is given.
    auto* block = static_cast<CellBlock*>(std::calloc(1, sizeof(CellBlock)));
    // calloc reports failure by a null pointer, and cells_ is bound to this block without a
    // further check.
    if (!block) throw std::bad_alloc();
    return std::unique_ptr<CellBlock, FreeCellBlock>(block);
}

KnotDocument::KnotDocument() {
    // Neither pointer may ever be null, as signature(), shownSignature() and followCells() read
    // through them unchecked.
    side_.signature = share({});
    side_.shownSignature = side_.signature;
}

void KnotDocument::addObserver(DocumentObserver* observer) { observers_.push_back(observer); }

void KnotDocument::removeObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void KnotDocument::notify(Edit edit, DocumentParts parts) {
    const DocumentChange change{edit, parts};
    // An observer may take itself off while it is told.
    const std::vector<DocumentObserver*> observers = observers_;
    // The loop runs over the copy, so an observer added during it is first told of a later change.
    for (DocumentObserver* observer : observers) observer->documentChanged(change);
}

// ---- the work ----------------------------------------------------------------

std::string KnotDocument::cypherBytes() const {
    // notation() prefers typed text, so a notation typed and not yet drawn is written to the file
    // too.
    return writeCypher(cypherRecord(name_, references_, side_.oversIndex, {notation(0), notation(1), notation(2)},
                                    side_.spar));
}

bool KnotDocument::hasDrawnCord() const {
    // Text that is only typed counts as well, even while the cord's layer is still empty.
    for (int cord = 0; cord < kCords; ++cord)
        if (!notation(cord).empty()) return true;
    return false;
}

// Compares with the saved copy instead of keeping a flag, so undoing or typing back to the saved
// state reads as unmodified again. The whole grid is compared last, only when the short texts all
// match.
bool KnotDocument::isModified() const {
    // With the cells as they were, a notation that differs from the one
    // then is, or was then, typed and not drawn.
    if (name_ != saved_.name || references_ != saved_.references || side_.spar != saved_.spar) return true;
    for (int cord = 0; cord < kCords; ++cord)
        if (notation(cord) != saved_.notations[cord]) return true;
    return cells_ != saved_.cells;
}

void KnotDocument::markUnchanged() {
    // Copies the grid into the second half of the cell block. In New and Open this must run after
    // followCells(), because the notations saved below are the ones it has just written.
    saved_.cells = cells_;
    saved_.name = name_;
    saved_.references = references_;
    saved_.spar = side_.spar;
    for (int cord = 0; cord < kCords; ++cord) saved_.notations[cord] = notation(cord);
}

// ---- what follows an edit of the cells ---------------------------------------

void KnotDocument::followCells(Edit edit) {
    const EditEntry& entry = editEntry(edit);
    if (entry.rebuildsNotations) {
        // Typed text is dropped for every cord, not just the one edited. For an edit made through
        // step(), the copy taken beforehand lets undo bring it back.
        for (int cord = 0; cord < kCords; ++cord) {
            written_[cord] = zindle::writtenNotation(cells_, cord);
            typed_[cord].reset();
        }
    }
    if (entry.signature == SignatureStep::Keep) return;
    if (entry.signature == SignatureStep::Clear) {
        if (!side_.signature->text.empty()) side_.signature = share({});
        side_.shownSignature = side_.signature;
        side_.findable = false;
        side_.oversIndex.clear();
        return;
    }
    std::string signature = zindle::computeSignature(cells_);
    // An unchanged signature keeps its shared block. Record::bytes() compares the pointers, so a
    // new block for an equal text would be counted again.
    if (signature != side_.signature->text) side_.signature = share(std::move(signature));
    if (entry.signature == SignatureStep::ComputeAndShow) {
        // Find follows changes of the text shown.
        if (side_.shownSignature->text != side_.signature->text)
            side_.findable = side_.signature->text != kWaitingMessage;
        // Assigned even when the texts are equal, so that both pointers name one block and its
        // bytes count once. With a step that computes but does not show, the shown text, findable
        // and the overs index stay as they were.
        side_.shownSignature = side_.signature;
        side_.oversIndex = oversIndex(side_.signature->text);
    }
}

template <typename MakeChange>
void KnotDocument::step(Edit edit, MakeChange makeChange, const char* caption, Join join) {
    // Both copies must come before makeChange(), which may move the spar, and before
    // followCells(), which may drop typed text and replace the signature.
    Side before = side_;
    TypedNotations typedBefore = typed_;
    CellChange change = makeChange();
    followCells(edit);
    record(edit, caption, std::move(change), std::move(before), std::move(typedBefore), join);
}

void KnotDocument::record(Edit edit, const char* caption, CellChange change, Side before, TypedNotations typedBefore,
                          Join join) {
    // The caller's caption wins over the edit's own. It must not end up null, since undoCaption()
    // and redoCaption() build a string from it.
    if (!caption) caption = editEntry(edit).caption;
    // Every step has a name for the Edit menu.
    if (!caption) caption = "";
    // Joining needs the newest step to be the one in force. With an empty history or that step
    // undone, the change goes on below and becomes a step of its own.
    if (join == Join::LastStep && shown_ == history_.size() && shown_ > 0 && !shownBefore_)
        return amend(edit, caption, change);
    TypedNotations typedAfter = typed_;
    // An edit that changed nothing of the work is no step: an empty cell
    // cleared, a spar arrow at its end, a cord drawn again.
    if (change.empty() && side_.spar == before.spar && typedAfter == typedBefore) {
        // Observers are still told, as the signature or the current cell may have changed.
        // Returning before the history is cut keeps the steps that can be redone.
        notify(edit, editEntry(edit).parts);
        return;
    }
    // The steps that could be redone go.
    for (auto step = history_.begin() + static_cast<std::ptrdiff_t>(shown_); step != history_.end(); ++step)
        historyBytes_ -= step->bytes();
    history_.resize(shown_);
    history_.push_back(Record{edit, caption, std::move(change), std::move(before), side_, std::move(typedBefore),
                              std::move(typedAfter)});
    // Measured on the record as stored, since a copied string may have another capacity than its
    // source.
    historyBytes_ += history_.back().bytes();
    trimHistory();
    // Set after trimming, which shortens the deque from the front: a 1001st step pushes out the
    // oldest, and shown_ becomes 1000.
    shown_ = history_.size();
    shownBefore_ = false;
    notify(edit, editEntry(edit).parts | kHistoryPart);
}

void KnotDocument::amend(Edit edit, const char* caption, const CellChange& change) {
    Record& last = history_.back();
    // The old size must leave the sum before the record changes. If the step is then removed,
    // nothing more needs subtracting; otherwise its new size is added back.
    historyBytes_ -= last.bytes();
    last.edit = edit;
    last.caption = caption;
    // The before side stays untouched, so a single undo goes back to the state before the step's
    // first change.
    last.change.append(change);
    last.after = side_;
    last.typedAfter = typed_;
    if (last.change.empty() && last.after.spar == last.before.spar && last.typedAfter == last.typedBefore) {
        history_.pop_back();
    } else {
        // Grown, it may push the oldest steps out.
        historyBytes_ += last.bytes();
        trimHistory();
    }
    shown_ = history_.size();
    notify(edit, editEntry(edit).parts | kHistoryPart);
}

// ---- edits -------------------------------------------------------------------

void KnotDocument::placeTile(int column, int row) {
    if (!inGrid(column, row)) return;
    step(Edit::PlaceTile, [&] {
        // The current cell is not part of Side, so undo leaves it where the last click put it.
        currentCell_ = {column, row};
        std::array<CellChange::Touched, kCords> touched;
        // Notes the old codes of this one cell, a layer per cord. The call below may change no
        // other cell, or undo could not restore it.
        for (int cord = 0; cord < kCords; ++cord)
            touched[cord] = {CellArray::index(column, row, cord), cells_.at(column, row, cord)};
        zindle::placeTile(cells_, side_.spar, column, row, side_.tile, side_.cord);
        return CellChange(cells_, touched);
    });
}

void KnotDocument::pickTile(int column, int row) {
    if (!inGrid(column, row)) return;
    zindle::pickTile(cells_, column, row, side_.cord, side_.tile);
    notify(Edit::PickTile, editEntry(Edit::PickTile).parts);
}

void KnotDocument::selectTile(int tile) {
    // Choosing a tile makes no step, yet the tile belongs to Side: undoing an edit brings back the
    // tile that was current when it was made.
    side_.tile = tile;
    notify(Edit::SelectTile, editEntry(Edit::SelectTile).parts);
}

void KnotDocument::selectCord(int cord) {
    // An index out of range is moved to the nearest cord, so -1 selects cord 0, whereas drawCord()
    // ignores such an index.
    side_.cord = std::clamp(cord, 0, kCords - 1);
    notify(Edit::SelectCord, editEntry(Edit::SelectCord).parts);
}

void KnotDocument::moveSpar(SparPositions spar) {
    // With no cell edits, this becomes a step only if the clamped position differs from the
    // present one.
    step(Edit::MoveSpar, [&] { return setCells({}, spar); });
}

void KnotDocument::drawCord(int cord) {
    if (cord < 0 || cord >= kCords) return;
    // The notation is read while typed text is still in place; followCells() may discard it only
    // after the layer is drawn.
    step(drawCordEdit(cord),
         [&] { return wholeGridChange(cells_, [&](CellArray& cells) { zindle::drawCord(cells, cord, notation(cord)); }); });
}

void KnotDocument::computeSignature() {
    // Bypasses step(), so there is nothing to undo. The new signature becomes part of the next
    // step's before side.
    followCells(Edit::ComputeSignature);
    notify(Edit::ComputeSignature, editEntry(Edit::ComputeSignature).parts);
}

void KnotDocument::swapHand() {
    step(Edit::SwapHand, [&] { return wholeGridChange(cells_, [](CellArray& cells) { zindle::swapHand(cells); }); });
}

void KnotDocument::nudge(Direction direction) {
    const Edit edit = [direction] {
        switch (direction) {
        case Direction::Up: return Edit::NudgeUp;
        case Direction::Down: return Edit::NudgeDown;
        case Direction::Left: return Edit::NudgeLeft;
        case Direction::Right: break;
        }
        return Edit::NudgeRight;
    }();
    step(edit, [&] {
        return wholeGridChange(cells_, [direction](CellArray& cells) { zindle::nudge(cells, direction); });
    });
}

CellChange KnotDocument::setCells(std::span<const CellEdit> edits, std::optional<SparPositions> spar) {
    std::vector<CellChange::Touched> touched;
    touched.reserve(edits.size());
    for (const CellEdit& cell : edits) {
        // Edits outside the grid or the cords are skipped without notice, and the rest still
        // apply.
        if (!inGrid(cell.column, cell.row) || cell.cord < 0 || cell.cord >= kCords) continue;
        const int index = CellArray::index(cell.column, cell.row, cell.cord);
        // The old code has to be noted before the next line overwrites it.
        touched.push_back({index, cells_.cells[index]});
        cells_.cells[index] = cell.code;
    }
    // The spar lives in side_, not in the returned change, which is why record() and amend()
    // compare it separately.
    if (spar)
        side_.spar = {clampSparPosition(spar->rowPosition, kSparRowMax),
                      clampSparPosition(spar->columnPosition, kSparColumnMax)};
    return CellChange(cells_, touched);
}

void KnotDocument::editCells(Edit edit, std::span<const CellEdit> edits, std::optional<SparPositions> spar) {
    step(edit, [&] { return setCells(edits, spar); });
}

void KnotDocument::toolEdit(const char* caption, std::span<const CellEdit> edits, std::optional<SparPositions> spar) {
    step(Edit::ToolStroke, [&] { return setCells(edits, spar); }, caption);
}

void KnotDocument::amendLastStep(const char* caption, std::span<const CellEdit> edits,
                                 std::optional<SparPositions> spar) {
    // The join is a request: record() decides whether the last step can take the change.
    step(Edit::ToolStroke, [&] { return setCells(edits, spar); }, caption, Join::LastStep);
}

void KnotDocument::setText(std::string& field, std::string_view text, DocumentParts part) {
    // Equal text gives no notice, so an observer that writes back the text it was shown starts no
    // endless round.
    if (field == text) return;
    field = text;
    notify(Edit::Type, part);
}

void KnotDocument::setName(std::string_view name) { setText(name_, name, kTextsPart); }
void KnotDocument::setReferences(std::string_view references) { setText(references_, references, kTextsPart); }
void KnotDocument::setOversIndexLine(std::string_view line) { setText(side_.oversIndex, line, kTextsPart); }

void KnotDocument::setNotation(int cord, std::string_view text) {
    if (cord < 0 || cord >= kCords || text == notation(cord)) return;
    // Typing back exactly what the cells give removes the override, so isTyped() turns false. An
    // empty text still counts as typed while the written one is not empty.
    if (text == written_[cord])
        typed_[cord].reset();
    else
        typed_[cord] = std::string(text);
    notify(Edit::Type, kNotationsPart);
}

// ---- the whole work ------------------------------------------------------------

void KnotDocument::startNewHistory() {
    history_.clear();
    historyBytes_ = 0;
    shown_ = 0;
    shownBefore_ = false;
}

void KnotDocument::trimHistory() {
    const auto size = [this] { return static_cast<int>(history_.size()); };
    // At 360 KB a step, the 32 MB bound is passed after about 93 steps, yet 100 are kept, some 36
    // MB. shown_ is not adjusted here, so callers set it afterwards.
    while (size() > kHistorySteps || (historyBytes_ > kHistoryBytes && size() > kHistoryKeptSteps)) {
        historyBytes_ -= history_.front().bytes();
        history_.pop_front();
    }
}

void KnotDocument::newWork() {
    fileName_.clear();
    header_.clear();
    name_.clear();
    references_.clear();
    side_.oversIndex.clear();
    side_.spar = SparPositions{};
    for (int cord = 0; cord < kCords; ++cord) zindle::drawCord(cells_, cord, {});
    followCells(Edit::NewWork);
    markUnchanged();
    // The old steps hold changes against the former grid and would spoil this one if replayed.
    startNewHistory();
    notify(Edit::NewWork, editEntry(Edit::NewWork).parts);
}

void KnotDocument::newWork(const CellArray& cells, std::string name, std::string references) {
    fileName_.clear();
    header_.clear();
    name_ = std::move(name);
    references_ = std::move(references);
    side_.spar = SparPositions{};
    cells_ = cells;
    followCells(Edit::NewFromTemplate);
    markUnchanged();
    startNewHistory();
    notify(Edit::NewFromTemplate, editEntry(Edit::NewFromTemplate).parts);
}

CypherRead KnotDocument::open(std::string_view bytes, std::string fileName, bool keepSpar) {
    // Read before any member changes, since keepSpar needs the spar as it stands.
    CypherRead read = readCypher(bytes, keepSpar ? side_.spar : SparPositions{});
    fileName_ = std::move(fileName);
    header_ = read.lines.header();
    name_ = read.lines.name();
    references_ = read.lines.references();
    side_.oversIndex = read.lines.oversIndexLine();
    side_.spar = read.spar;
    for (int cord = 0; cord < kCords; ++cord) zindle::drawCord(cells_, cord, read.lines.cord(cord));
    followCells(Edit::OpenFile);
    // The saved state comes from the work as read, not from the raw bytes, so a file that Save
    // would write differently still opens unmodified.
    markUnchanged();
    startNewHistory();
    notify(Edit::OpenFile, editEntry(Edit::OpenFile).parts);
    return read;
}

void KnotDocument::markSaved(std::string fileName) {
    fileName_ = std::move(fileName);
    // The history stays, so an undo can go back past the save, and isModified() then compares with
    // what was saved here.
    markUnchanged();
    notify(Edit::Save, editEntry(Edit::Save).parts);
}

void KnotDocument::setFileName(std::string fileName) {
    fileName_ = std::move(fileName);
    notify(Edit::NameFile, editEntry(Edit::NameFile).parts);
}

// ---- the history -----------------------------------------------------------------

std::string KnotDocument::undoCaption() const {
    // With three steps and shown_ at 2, Undo names step 1 and Redo names step 2, counting from 0.
    return canUndo() ? std::string(history_[shown_ - 1].caption) : std::string();
}

std::string KnotDocument::redoCaption() const {
    return canRedo() ? std::string(history_[shown_].caption) : std::string();
}

void KnotDocument::keepTypedNotations() {
    // The step's size changes with the texts it keeps.
    const auto keep = [this](Record& step, TypedNotations& side) {
        historyBytes_ -= step.bytes();
        side = typed_;
        historyBytes_ += step.bytes();
    };
    // Stores the typed text on the side now in force. After the first step shown_ is 1, so text
    // typed then goes to step 0's after side; undo leaves it there and redo brings it back.
    if (shownBefore_ && shown_ < history_.size())
        keep(history_[shown_], history_[shown_].typedBefore);
    else if (!shownBefore_ && shown_ > 0)
        keep(history_[shown_ - 1], history_[shown_ - 1].typedAfter);
}

void KnotDocument::restore(const Record& step, bool redo) {
    if (redo)
        step.change.redo(cells_);
    else
        step.change.undo(cells_);
    side_ = redo ? step.after : step.before;
    // Must follow the cell change, as the written notations are not stored in the step but worked
    // out again from the cells.
    for (int cord = 0; cord < kCords; ++cord) written_[cord] = zindle::writtenNotation(cells_, cord);
    typed_ = redo ? step.typedAfter : step.typedBefore;
    // The whole side was replaced, so its parts are reported in addition to those the edit itself
    // names.
    notify(step.edit, editEntry(step.edit).parts | kSparPart | kCurrentPart | kSignaturePart | kTextsPart |
                          kHistoryPart);
}

void KnotDocument::undo() {
    if (!canUndo()) return;
    // Runs before shown_ and shownBefore_ move, because they tell it which side the typed text
    // belongs to.
    keepTypedNotations();
    --shown_;
    shownBefore_ = true;
    restore(history_[shown_], false);
}

void KnotDocument::redo() {
    if (!canRedo()) return;
    keepTypedNotations();
    ++shown_;
    // The step just redone is shown by its after side, as after a fresh edit.
    shownBefore_ = false;
    restore(history_[shown_ - 1], true);
}

// A record must give the same figure when it leaves the sum as when it joined. Code that alters a
// stored step therefore subtracts its size first and adds it again afterwards, or the unsigned
// total would drift.
std::size_t KnotDocument::Record::bytes() const {
    std::size_t total = sizeof(Record) + change.heapBytes() + stringBytes(before.oversIndex) +
                        stringBytes(after.oversIndex);
    for (const TypedNotations* typed : {&typedBefore, &typedAfter})
        for (const auto& notation : *typed)
            if (notation) total += stringBytes(*notation);
    // A signature text counts once, in the step that brought it in; those
    // before the edit came with the steps before it, or with none.
    if (after.signature != before.signature) total += after.signature->blockBytes;
    // The second test avoids counting one block twice when the shown signature is the very text
    // that the line above has added.
    if (after.shownSignature != before.shownSignature && after.shownSignature != after.signature)
        total += after.shownSignature->blockBytes;
    return total;
}

}  // namespace zindle
