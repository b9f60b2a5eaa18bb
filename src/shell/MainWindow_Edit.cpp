// The Edit menu: undo and redo of the diagram's edits, and the history
// they walk.

#include <QAction>
#include <QPushButton>
#include <QMenuBar>
#include <QUndoStack>

#include "shell/ByteLineEdit.h"
#include "shell/MainWindow.h"
#include "shell/NotationField.h"

using namespace zindle;

namespace {

// Steps kept; a typical one holds about a kilobyte.
constexpr int kHistorySteps = 1000;

// `kept` when it holds `text` already, so that the steps showing one text
// share it; else a new copy.
const std::shared_ptr<const std::string>& share(std::shared_ptr<const std::string>& kept, const std::string& text) {
    if (!kept || *kept != text) kept = std::make_shared<const std::string>(text);
    return kept;
}

}  // namespace

void MainWindow::createEditActions() {
    history_ = new QUndoStack(this);
    history_->setUndoLimit(kHistorySteps);

    // Each caption names the step it takes, or only the command when there
    // is none.
    auto historyAction = [this](const QString& verb, const char* name, QList<QKeySequence> shortcuts,
                                void (QUndoStack::*step)(), void (QUndoStack::*available)(bool),
                                void (QUndoStack::*textChanged)(const QString&)) {
        auto* command = new QAction(verb, this);
        command->setObjectName(QLatin1String(name));
        command->setShortcuts(shortcuts);
        command->setEnabled(false);
        connect(command, &QAction::triggered, this, [this, step] { walkHistory(step); });
        connect(history_, available, command, &QAction::setEnabled);
        connect(history_, textChanged, command, [command, verb](const QString& text) {
            command->setText(text.isEmpty() ? verb : verb + QLatin1Char(' ') + text);
        });
        return command;
    };
    undoAction = historyAction(QStringLiteral("Undo"), "EditUndo", {Qt::CTRL | Qt::Key_Z}, &QUndoStack::undo,
                               &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
    redoAction = historyAction(QStringLiteral("Redo"), "EditRedo",
                               {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, &QUndoStack::redo,
                               &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged);
}

void MainWindow::walkHistory(void (QUndoStack::*step)()) {
    // What was typed while this side was shown goes with it, so walking
    // back to it gives it back.
    if (shownStep_) {
        const auto typed = currentView(false).typedNotations;
        if (typed != shownStep_->typedNotations(shownAfter_)) shownStep_->keepTypedNotations(shownAfter_, typed);
    }
    const bool undoing = step == &QUndoStack::undo;
    (history_->*step)();
    // QUndoStack hands out its steps as const; they are ours.
    const int shown = undoing ? history_->index() : history_->index() - 1;
    if (shown >= 0 && shown < history_->count()) {
        shownStep_ = static_cast<DiagramCommand*>(const_cast<QUndoCommand*>(history_->command(shown)));
        shownAfter_ = !undoing;
    }
}

void MainWindow::createEditMenu() {
    editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->addActions({undoAction, redoAction});
}

std::size_t MainWindow::historyBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < history_->count(); ++i)
        bytes += static_cast<const DiagramCommand*>(history_->command(i))->bytes();
    return bytes;
}

void MainWindow::startNewHistory() {
    history_->clear();
    shownStep_ = nullptr;
}

DiagramView MainWindow::currentView(bool notationsRebuilt) {
    DiagramView view;
    view.spar = spar();
    view.cord = diagram_.currentCord;
    view.tool = diagram_.currentTool;
    if (!notationsRebuilt) {
        for (int cord = 0; cord < kCords; ++cord) {
            const std::string& text = cordRows[cord].notationField->bytes();
            if (text != writtenNotations_[cord]) view.typedNotations[cord] = text;
        }
    }
    view.signature = share(signatureText_, diagram_.signature);
    const std::string& shown = signatureField->bytes();
    if (shown == *view.signature) shownSignatureText_ = view.signature;
    view.shownSignature = share(shownSignatureText_, shown);
    view.oversIndex = oversIndexField->bytes();
    view.findEnabled = findButton->isEnabled();
    return view;
}

void MainWindow::beginEdit() {
    cellsBeforeEdit_ = diagram_.cells;
    viewBeforeEdit_ = currentView(false);
}

void MainWindow::endEdit(const DiagramEdit& edit) {
    DiagramView after = currentView(true);
    CellChange change(cellsBeforeEdit_, diagram_.cells);
    // A click that changed nothing of the user's work is no step: an empty
    // cell cleared, a spar arrow at its end, a cord drawn again.
    if (change.empty() && after.spar == viewBeforeEdit_.spar && after.typedNotations == viewBeforeEdit_.typedNotations)
        return;
    auto* command = new DiagramCommand(*this, edit, std::move(change), std::move(viewBeforeEdit_), std::move(after));
    history_->push(command);
    shownStep_ = command;
    shownAfter_ = true;
}

void MainWindow::restoreEdit(const DiagramEdit& edit, const CellChange& change, bool redo, const DiagramView& view) {
    if (redo)
        change.redo(diagram_.cells);
    else
        change.undo(diagram_.cells);
    setSparPositions(view.spar);
    diagram_.currentCord = view.cord;
    diagram_.currentTool = view.tool;

    const Command command = [&edit] {
        switch (edit.kind) {
            case DiagramEdit::Kind::PlaceTile: return Command::PlaceTile;
            case DiagramEdit::Kind::DrawCord: return Command::DrawCord;
            case DiagramEdit::Kind::SwapHand: return Command::SwapHand;
            case DiagramEdit::Kind::Nudge: return Command::Nudge;
            case DiagramEdit::Kind::MoveSpar: return Command::MoveSpar;
        }
        return Command::PlaceTile;
    }();
    refresh(command);

    // What the refresh cannot know: notations typed and not drawn, and the
    // signature texts of an earlier computation.
    for (int cord = 0; cord < kCords; ++cord)
        if (const auto& typed = view.typedNotations[cord]) cordRows[cord].notationField->setBytes(*typed);
    signatureText_ = view.signature;
    if (diagram_.signature != *view.signature) diagram_.signature = *view.signature;
    shownSignatureText_ = view.shownSignature;
    signatureField->setBytes(*view.shownSignature);
    findButton->setEnabled(view.findEnabled);
    oversIndexField->setBytes(view.oversIndex);
}
