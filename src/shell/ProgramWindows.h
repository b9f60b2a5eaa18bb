#pragma once

#include <QString>
#include <memory>

#include "library/window/LibraryWindow.h"
#include "shell/mainwindow/MainWindow.h"

// The program's two lasting windows. The library window reads the main
// window's signature, so it goes first.
struct ProgramWindows {
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<LibraryWindow> libraryWindow;
};

// Creates the main window (given command-line parameter 1), then the
// hidden library window, and wires "Find" to show it. Closing the main
// window ends the program even while the library window is open.
ProgramWindows createProgramWindows(const QString& startupFile);
