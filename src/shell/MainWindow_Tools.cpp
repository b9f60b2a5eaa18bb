// The Tools menu: Swap Hand and the four nudges.
#include "diagram/Transform.h"
#include "shell/MainWindow.h"

using namespace zindle;

void MainWindow::swapHand() {
    beginEdit();
    zindle::swapHand(diagram_.cells);
    refresh(Command::SwapHand);
    endEdit({DiagramEdit::Kind::SwapHand});
}

void MainWindow::nudge(Direction direction) {
    beginEdit();
    zindle::nudge(diagram_.cells, direction);
    refresh(Command::Nudge);
    endEdit({DiagramEdit::Kind::Nudge, 0, direction});
}
