// The Tools menu: Swap Hand and the four nudges.
#include "diagram/Transform.h"
#include "shell/MainWindow.h"

using namespace zindle;

void MainWindow::swapHand() {
    zindle::swapHand(diagram_.cells);
    refresh(Command::SwapHand);
}

void MainWindow::nudge(Direction direction) {
    zindle::nudge(diagram_.cells, direction);
    refresh(Command::Nudge);
}
