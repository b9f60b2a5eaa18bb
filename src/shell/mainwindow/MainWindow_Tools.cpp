// The Tools menu: the drawing tools (also on the tool strip), the
// selection's mirror and rotate, Swap Hand and the four nudges.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "diagram/Transform.h"
#include "shell/mainwindow/MainWindow.h"

using namespace zindle;

// Builds the actions of the Tools menu and ties each to the object that does the work: a drawing
// tool's action calls chooseDrawingTool, the mirrors and the rotation go to tools_, the hand swap
// and the nudges to document_. The actions are made first and kept in members, and the menu is
// then filled from those members, so an action must exist before the menu part that adds it. The
// window is the parent of the actions made here with new, as the menu does not own what addAction
// is given.
void MainWindow::createToolsMenu() {
    // One action a drawing tool, made from its description; the one-letter
    // keys act only in the drawing area.
    toolGroup = new QActionGroup(this);
    toolGroup->setExclusive(true);
    for (const DrawingTool& tool : drawingTools()) {
        QAction* action =
            drawingAreaAction(QLatin1String(tool.caption), tool.name, {QKeySequence(static_cast<Qt::Key>(tool.key))});
        action->setToolTip(QLatin1String(tool.toolTip));
        action->setCheckable(true);
        toolGroup->addAction(action);
        // The signal is triggered, not toggled, so checking a tool's action from code does not
        // choose the tool again. The lambda and toolActions both keep the tool's address, so the
        // list from drawingTools() must outlive these actions.
        connect(action, &QAction::triggered, this, [this, &tool] { chooseDrawingTool(tool); });
        toolActions.push_back({&tool, action});
    }

    const struct {
        QString caption;
        const char* name;
        BlockTransform transform;
    } transforms[] = {
        {QStringLiteral("Mirror Left\u2013Right"), "MirrorLeftRight", BlockTransform::MirrorLeftRight},
        {QStringLiteral("Mirror Top\u2013Bottom"), "MirrorTopBottom", BlockTransform::MirrorTopBottom},
        {QStringLiteral("Rotate 90\u00b0"), "RotateClockwise", BlockTransform::RotateClockwise},
    };
    // The bound is the member array's size, not the table's, so the two must have the same length:
    // a row added to the table alone would get no action.
    for (std::size_t i = 0; i < transformActions.size(); ++i) {
        auto* action = new QAction(transforms[i].caption, this);
        action->setObjectName(QLatin1String(transforms[i].name));
        // Copied so that the lambda holds the value itself: the table is a local and is gone when
        // the action is triggered.
        const BlockTransform transform = transforms[i].transform;
        connect(action, &QAction::triggered, this, [this, transform] { tools_.transformSelection(transform); });
        transformActions[i] = action;
    }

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
        // Ctrl with the row's letter, so Ctrl+U nudges up. No shortcut context is set, so Qt's
        // default, the whole window, applies.
        nudgeAction->setShortcut(Qt::CTRL | nudges[i].key);
        connect(nudgeAction, &QAction::triggered, this, [this, direction] { document_.nudge(direction); });
        nudgeActions[i] = nudgeAction;
    }

    toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
    toolsMenu->setObjectName(QStringLiteral("Tools1"));
    toolsMenu->addActions(toolGroup->actions());
    toolsMenu->addSeparator();
    for (QAction* action : transformActions) toolsMenu->addAction(action);
    toolsMenu->addSeparator();
    toolsMenu->addAction(swapHandAction);
    for (QAction* nudgeAction : nudgeActions) toolsMenu->addAction(nudgeAction);

    // Make Alternating (its work is in MainWindow_Chart.cpp).
    makeAlternatingAction = new QAction(QStringLiteral("Make Alternating"), this);
    makeAlternatingAction->setObjectName(QStringLiteral("MakeAlternating"));
    connect(makeAlternatingAction, &QAction::triggered, this, &MainWindow::makeAlternating);
    toolsMenu->addSeparator();
    toolsMenu->addAction(makeAlternatingAction);
}
