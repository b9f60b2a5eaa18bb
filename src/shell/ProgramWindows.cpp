#include "shell/ProgramWindows.h"

#include "library/scheme/KnotLibrary.h"
#include "settings/LibraryChoice.h"

ProgramWindows createProgramWindows(const QString& startupFile) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(startupFile);
    MainWindow* mainWindow = windows.mainWindow.get();
    windows.libraryWindow =
        std::make_unique<LibraryWindow>([mainWindow] { return mainWindow->document().signature(); });
    LibraryWindow* libraryWindow = windows.libraryWindow.get();
    libraryWindow->setAttribute(Qt::WA_QuitOnClose, false);
    // A library folder chosen in Preferences is served from then on.
    mainWindow->preferencesChanged = [libraryWindow] { libraryWindow->library().setFolder(zindle::libraryDir()); };
    mainWindow->showLibrary = [libraryWindow] {
        libraryWindow->show();
        libraryWindow->raise();
        libraryWindow->activateWindow();
    };

    // The library page adds the diagram in the editor, and opens its files
    // there as Open does, asking first about unsaved changes.
    zindle::KnotLibrary& library = libraryWindow->library();
    library.currentCypherBytes = [mainWindow]() -> std::optional<std::string> {
        const zindle::KnotDocument& document = mainWindow->document();
        if (!document.hasDrawnCord()) return std::nullopt;
        return document.cypherBytes();
    };
    library.openInEditor = [mainWindow](const QString& path) {
        mainWindow->raise();
        mainWindow->activateWindow();
        if (!mainWindow->maybeSave()) return false;
        mainWindow->openFile(path);
        return true;
    };
    return windows;
}
