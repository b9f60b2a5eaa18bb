// The Edit menu: undo and redo of the document's edits, the selection's
// Cut, Copy, Paste and Delete (MainWindow_Drawing.cpp), and Preferences
// (MainWindow_Knot.cpp).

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

    // The selection's keys act only in the drawing area: the fields keep theirs.
    cutAction = drawingAreaAction(QStringLiteral("Cut"), "EditCut", QKeySequence::keyBindings(QKeySequence::Cut));
    copyAction = drawingAreaAction(QStringLiteral("Copy"), "EditCopy", QKeySequence::keyBindings(QKeySequence::Copy));
    pasteAction = drawingAreaAction(QStringLiteral("Paste"), "EditPaste", QKeySequence::keyBindings(QKeySequence::Paste));
    // The Delete key alone: the platform's list adds Ctrl+D on X11, which is Nudge Down.
    deleteAction = drawingAreaAction(QStringLiteral("Delete"), "EditDelete", {QKeySequence(Qt::Key_Delete)});
    connect(cutAction, &QAction::triggered, this, &MainWindow::cutSelection);
    connect(copyAction, &QAction::triggered, this, &MainWindow::copySelection);
    connect(pasteAction, &QAction::triggered, this, &MainWindow::pasteCells);
    connect(deleteAction, &QAction::triggered, this, [this] { tools_.deleteSelection(); });

    preferencesAction = new QAction(QStringLiteral("Preferences..."), this);
    preferencesAction->setObjectName(QStringLiteral("EditPreferences"));
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Preferences);
    preferencesAction->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Comma)} : keys);
    preferencesAction->setMenuRole(QAction::PreferencesRole);
    connect(preferencesAction, &QAction::triggered, this, &MainWindow::showPreferences);

    editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->addActions({undoAction, redoAction});
    editMenu->addSeparator();
    editMenu->addActions({cutAction, copyAction, pasteAction, deleteAction});
    editMenu->addSeparator();
    // Where Find is looked for; the button is by the signature it finds.
    editMenu->addAction(findAction);
    editMenu->addSeparator();
    editMenu->addAction(preferencesAction);
}

// Each caption names the step it takes, or only the verb when there is none.
void MainWindow::updateHistoryActions() {
    auto show = [](QAction* historyStep, const QString& verb, bool enabled, const std::string& caption) {
        historyStep->setEnabled(enabled);
        // The text is rebuilt from the bare verb each time, so old captions never pile up: "Undo"
        // with the caption "Move" gives "Undo Move", and with an empty caption just "Undo".
        historyStep->setText(caption.empty() ? verb : verb + QLatin1Char(' ') + zindle::toQString(caption));
    };
    show(undoAction, QStringLiteral("Undo"), document_.canUndo(), document_.undoCaption());
    show(redoAction, QStringLiteral("Redo"), document_.canRedo(), document_.redoCaption());
}
