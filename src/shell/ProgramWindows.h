#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "library/window/LibraryWindow.h"
#include "shell/mainwindow/MainWindow.h"

// The library window, made the first time it is reached (Find, or the
// tests), so that start-up does not pay for a window most sessions never
// open. Reached like a pointer to it.
class LibraryWindowOnDemand {
public:
    using Make = std::function<std::unique_ptr<LibraryWindow>()>;
    explicit LibraryWindowOnDemand(Make make) : state_(std::make_unique<State>(State{std::move(make), nullptr})) {}

    LibraryWindow* get() const { return state_->get(); }
    LibraryWindow* operator->() const { return get(); }
    LibraryWindow& operator*() const { return *get(); }
    // Where the window is kept, for the main window's hooks to hold: it
    // stays put when this is moved.
    struct State {
        Make make;
        std::unique_ptr<LibraryWindow> window;
        LibraryWindow* get() {
            if (!window) window = make();
            return window.get();
        }
    };
    State* state() const { return state_.get(); }

private:
    std::unique_ptr<State> state_;
};

// The program's two lasting windows. The library window reads the main
// window's signature, so it goes first.
struct ProgramWindows {
    std::unique_ptr<MainWindow> mainWindow;
    LibraryWindowOnDemand libraryWindow;
};

// Sets the program's style (DeferredIconStyle over the one it has), then
// creates the main window (given command-line parameter 1), and wires
// "Find" to show the library window, made then. Closing the main window
// ends the program even while the library window is open.
ProgramWindows createProgramWindows(const QString& startupFile);
