// The Tools menu: Swap Hand and the four nudges.
#include "diagram/Transform.h"
#include "shell/MainWindow.h"

using namespace zindle;

void MainWindow::swapHand() {
    zindle::swapHand(diagram.cells);
    requestRepaint();
    rebuildNotationsAndRepaint();
    recomputeSignature();
}

// A nudge leaves the signature and the overs index as they were until the
// next recomputation.
void MainWindow::nudgeUp() {
    zindle::nudgeUp(diagram.cells);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::nudgeDown() {
    zindle::nudgeDown(diagram.cells);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::nudgeLeft() {
    zindle::nudgeLeft(diagram.cells);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::nudgeRight() {
    zindle::nudgeRight(diagram.cells);
    requestRepaint();
    rebuildNotationsAndRepaint();
}
