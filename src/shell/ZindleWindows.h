#pragma once

#include <QString>
#include <memory>

#include "library/TForm1.h"
#include "shell/TForm5.h"

// The program's two lasting windows. The library window reads the main
// window's signature, so it goes first.
struct ZindleWindows {
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm1> Form1;
};

// Creates the main window (given command-line parameter 1), then the
// hidden library window, and wires "Find" to show it. Closing the main
// window ends the program even while the library window is open.
ZindleWindows createwindows(const QString& paramstr1);
