// The Help menu: About.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/dialogs/AboutDialog.h"
#include "shell/mainwindow/MainWindow.h"

// Builds the Help menu, whose single action opens the About box.
void MainWindow::createHelpMenu() {
    aboutAction = new QAction(QStringLiteral("About..."), this);
    aboutAction->setObjectName(QStringLiteral("About1"));
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("Help1"));
    helpMenu->addAction(aboutAction);
}

void MainWindow::showAbout() {
    // The box lives on the stack: exec blocks until it is closed, then it is destroyed.
    AboutDialog about(this);
    about.exec();
}
