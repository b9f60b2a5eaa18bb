#pragma once

// Called by the program entry before QApplication is made: what the
// browser engine needs settled before it can start (shared GL contexts,
// the library's URL scheme, and the sandbox switch when run as root).
void preparewebengine();
