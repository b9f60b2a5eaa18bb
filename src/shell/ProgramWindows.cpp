#include "shell/ProgramWindows.h"

#include "library/scheme/KnotLibrary.h"
#include "shell/NotationField.h"

ProgramWindows createProgramWindows(const QString& startupPath) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(startupPath);
    MainWindow* form5 = windows.mainWindow.get();
    windows.libraryWindow = std::make_unique<LibraryWindow>([form5] { return form5->diagram.signature; });
    LibraryWindow* form1 = windows.libraryWindow.get();
    form1->setAttribute(Qt::WA_QuitOnClose, false);
    form5->showLibrary = [form1] {
        form1->show();
        form1->raise();
        form1->activateWindow();
    };

    // The library page adds the diagram in the editor, and opens its files
    // there as Open does, asking first about unsaved changes.
    zindle::KnotLibrary& library = form1->library();
    library.currentCypherBytes = [form5]() -> std::optional<std::string> {
        if (form5->cord1Field->bytes().empty() && form5->cord2Field->bytes().empty() && form5->cord3Field->bytes().empty())
            return std::nullopt;
        return form5->currentCypherBytes();
    };
    library.openInEditor = [form5](const QString& path) {
        form5->raise();
        form5->activateWindow();
        if (form5->maybeSave()) form5->openFile(path);
    };
    return windows;
}
