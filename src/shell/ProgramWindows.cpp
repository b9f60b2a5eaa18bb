#include "shell/ProgramWindows.h"

#include <QApplication>
#include <QStyleFactory>

#include "library/scheme/KnotLibrary.h"
#include "settings/LibraryChoice.h"
#include "shell/DeferredIconStyle.h"

namespace {

std::unique_ptr<LibraryWindow> createLibraryWindow(MainWindow* mainWindow) {
    auto libraryWindow =
        std::make_unique<LibraryWindow>([mainWindow] { return mainWindow->document().signature(); });
    libraryWindow->setAttribute(Qt::WA_QuitOnClose, false);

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
    return libraryWindow;
}

}  // namespace

ProgramWindows createProgramWindows(const QString& startupFile) {
    // The style the program would have, set before its first widget.
    if (!dynamic_cast<DeferredIconStyle*>(QApplication::style()))
        QApplication::setStyle(new DeferredIconStyle(QStyleFactory::create(QApplication::style()->name())));
    auto mainWindow = std::make_unique<MainWindow>(startupFile);
    MainWindow* main = mainWindow.get();
    ProgramWindows windows{std::move(mainWindow), LibraryWindowOnDemand([main] { return createLibraryWindow(main); })};
    LibraryWindowOnDemand::State* library = windows.libraryWindow.state();
    // A library folder chosen in Preferences is served from then on; a
    // window not made yet reads it when it is.
    main->preferencesChanged = [library] {
        if (library->window) library->window->library().setFolder(zindle::libraryDir());
    };
    main->showLibrary = [library] {
        LibraryWindow* window = library->get();
        window->show();
        window->raise();
        window->activateWindow();
    };
    return windows;
}
