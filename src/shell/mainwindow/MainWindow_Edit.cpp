// The Edit menu: undo and redo of the document's edits, and Preferences
// (made with the Knot panel in MainWindow_Knot.cpp).

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "files/qt/QtByteText.h"
#include "shell/mainwindow/MainWindow.h"

void MainWindow::createEditMenu() {
    auto historyAction = [this](const QString& verb, const char* name, QList<QKeySequence> shortcuts,
                                void (zindle::KnotDocument::*step)()) {
        auto* historyStep = new QAction(verb, this);
        historyStep->setObjectName(QLatin1String(name));
        historyStep->setShortcuts(shortcuts);
        historyStep->setEnabled(false);
        connect(historyStep, &QAction::triggered, this, [this, step] { (document_.*step)(); });
        return historyStep;
    };
    undoAction = historyAction(QStringLiteral("Undo"), "EditUndo", {Qt::CTRL | Qt::Key_Z}, &zindle::KnotDocument::undo);
    redoAction = historyAction(QStringLiteral("Redo"), "EditRedo",
                               {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, &zindle::KnotDocument::redo);

    editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->addActions({undoAction, redoAction});
    editMenu->addSeparator();
    editMenu->addAction(preferencesAction);
}

// Each caption names the step it takes, or only the verb when there is none.
void MainWindow::updateHistoryActions() {
    auto show = [](QAction* historyStep, const QString& verb, bool enabled, const std::string& caption) {
        historyStep->setEnabled(enabled);
        historyStep->setText(caption.empty() ? verb : verb + QLatin1Char(' ') + zindle::toQString(caption));
    };
    show(undoAction, QStringLiteral("Undo"), document_.canUndo(), document_.undoCaption());
    show(redoAction, QStringLiteral("Redo"), document_.canRedo(), document_.redoCaption());
}
