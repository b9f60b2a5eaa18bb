// The Help menu: the manual and About.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/ManualWindow.h"
#include "shell/mainwindow/MainWindow.h"

void MainWindow::createHelpMenu() {
    manualAction = new QAction(QStringLiteral("Zindle Manual"), this);
    manualAction->setObjectName(QStringLiteral("HelpManual"));
    manualAction->setShortcut(QKeySequence::HelpContents);
    connect(manualAction, &QAction::triggered, this, &MainWindow::showManual);

    aboutAction = new QAction(QStringLiteral("About..."), this);
    aboutAction->setObjectName(QStringLiteral("About1"));
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("Help1"));
    helpMenu->addAction(manualAction);
    helpMenu->addAction(aboutAction);
}

// One manual window, kept while the main window lives and raised again
// when asked for; it is read afresh each time.
void MainWindow::showManual() {
    auto* manual = findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (manual)
        manual->reload();
    else
        manual = new ManualWindow(this);
    manual->show();
    manual->raise();
    manual->activateWindow();
}

void MainWindow::showAbout() {
    // The box lives on the stack: exec blocks until it is closed, then it is destroyed.
    AboutDialog about(this);
    about.exec();
}
