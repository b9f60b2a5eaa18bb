// The Tools menu: Swap Hand and the four nudges.
#include "diagram/Transform.h"
#include "shell/TForm5.h"

using namespace zindle;

void TForm5::SwapHandExecute() {
    swaphand(diagram.cellarray);
    redraw();
    drawarray();
    recomputesignature();
}

// A nudge leaves the signature and the overs index as they were until the
// next recomputation.
void TForm5::NudgeUpExecute() {
    nudgeup(diagram.cellarray);
    redraw();
    drawarray();
}

void TForm5::NudgeDownExecute() {
    nudgedown(diagram.cellarray);
    redraw();
    drawarray();
}

void TForm5::NudgeLeftExecute() {
    nudgeleft(diagram.cellarray);
    redraw();
    drawarray();
}

void TForm5::NudgeRightExecute() {
    nudgeright(diagram.cellarray);
    redraw();
    drawarray();
}
