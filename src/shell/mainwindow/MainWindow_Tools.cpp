// The Tools menu: Swap Hand and the four nudges.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "diagram/Transform.h"
#include "shell/mainwindow/MainWindow.h"

using namespace zindle;

void MainWindow::createToolsMenu() {
    swapHandAction = new QAction(QStringLiteral("Swap Hand"), this);
    swapHandAction->setObjectName(QStringLiteral("SwapHand"));
    swapHandAction->setShortcut(Qt::CTRL | Qt::Key_W);
    connect(swapHandAction, &QAction::triggered, this, [this] { document_.swapHand(); });
    const struct {
        const char* caption;
        const char* name;
        Qt::Key key;
        Direction direction;
    } nudges[] = {
        {"Nudge Up", "NudgeUp", Qt::Key_U, Direction::Up},
        {"Nudge Down", "NudgeDown", Qt::Key_D, Direction::Down},
        {"Nudge Left", "NudgeLeft", Qt::Key_L, Direction::Left},
        {"Nudge Right", "NudgeRight", Qt::Key_R, Direction::Right},
    };
    for (std::size_t i = 0; i < nudgeActions.size(); ++i) {
        const Direction direction = nudges[i].direction;
        auto* nudgeAction = new QAction(QLatin1String(nudges[i].caption), this);
        nudgeAction->setObjectName(QLatin1String(nudges[i].name));
        nudgeAction->setShortcut(Qt::CTRL | nudges[i].key);
        connect(nudgeAction, &QAction::triggered, this, [this, direction] { document_.nudge(direction); });
        nudgeActions[i] = nudgeAction;
    }

    toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
    toolsMenu->setObjectName(QStringLiteral("Tools1"));
    toolsMenu->addAction(swapHandAction);
    for (QAction* nudgeAction : nudgeActions) toolsMenu->addAction(nudgeAction);
}
