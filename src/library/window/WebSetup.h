#pragma once

// Called by the program entry before QApplication is made: the one thing
// the browser engine needs settled that early (shared GL contexts). The
// engine itself is loaded, and the rest prepared, when the library window
// is first shown.
void prepareWebEngine();
