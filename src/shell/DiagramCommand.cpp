#include "shell/DiagramCommand.h"

DiagramCommand::DiagramCommand(DiagramHistoryClient& client, const DiagramEdit& edit, zindle::CellChange change,
                               DiagramView before, DiagramView after)
    : client_(client), edit_(edit), change_(std::move(change)), before_(std::move(before)), after_(std::move(after)) {
    setText(edit.caption());
}

const DiagramCommand::TypedNotations& DiagramCommand::typedNotations(bool afterSide) const {
    return (afterSide ? after_ : before_).typedNotations;
}

void DiagramCommand::keepTypedNotations(bool afterSide, const TypedNotations& typed) {
    (afterSide ? after_ : before_).typedNotations = typed;
}

void DiagramCommand::undo() { client_.restoreEdit(edit_, change_, false, before_); }

void DiagramCommand::redo() {
    if (pushed_) {
        pushed_ = false;
        return;
    }
    client_.restoreEdit(edit_, change_, true, after_);
}

namespace {

std::size_t stringBytes(const std::string& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// A shared text's own bytes: the control block and object that
// make_shared allocates together, and the characters.
std::size_t sharedBytes(const std::shared_ptr<const std::string>& text) {
    return text ? 2 * sizeof(void*) + sizeof(std::string) + stringBytes(*text) : 0;
}

std::size_t ownedBytes(const DiagramView& view) {
    std::size_t bytes = stringBytes(view.oversIndex);
    for (const auto& notation : view.typedNotations)
        if (notation) bytes += stringBytes(*notation);
    return bytes;
}

}  // namespace

std::size_t DiagramCommand::bytes() const {
    // QUndoCommand's private part: its text, action text, id and child list.
    constexpr std::size_t kCommandPrivate = 64;
    std::size_t bytes = sizeof(*this) + kCommandPrivate + 2 * static_cast<std::size_t>(text().capacity()) +
                        change_.heapBytes() + ownedBytes(before_) + ownedBytes(after_);
    // The texts before the edit were brought in by the steps before it, or
    // by no step at all.
    if (after_.signature != before_.signature) bytes += sharedBytes(after_.signature);
    if (after_.shownSignature != before_.shownSignature && after_.shownSignature != after_.signature)
        bytes += sharedBytes(after_.shownSignature);
    return bytes;
}
