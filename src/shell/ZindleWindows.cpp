/*
 * Creates the editor and the library window and joins them through callbacks that hold plain
 * pointers. The returned structure owns both windows, so it must live as long as any callback can
 * run.
 */
#include "shell/ZindleWindows.h"

#include "library/KnotLibrary.h"
#include "shell/NotationField.h"

ZindleWindows createwindows(const QString& paramstr1) {
    ZindleWindows windows;
    windows.Form5 = std::make_unique<TForm5>(paramstr1);
    TForm5* form5 = windows.Form5.get();
    windows.Form1 = std::make_unique<TForm1>([form5] { return form5->diagram.signature; });
    TForm1* form1 = windows.Form1.get();
    // A library window left open does not keep the application running after the editor closes.
    form1->setAttribute(Qt::WA_QuitOnClose, false);
    form5->showlibrary = [form1] {
        form1->show();
        form1->raise();
        form1->activateWindow();
    };

    // The library page adds the diagram in the editor, and opens its files
    // there as Open does, asking first about unsaved changes.
    zindle::KnotLibrary& library = form1->library();
    library.currentcypherbytes = [form5]() -> std::optional<std::string> {
        // A name or references alone do not count as a diagram; at least one cord must have
        // notation.
        if (form5->Edit1->bytes().empty() && form5->Edit5->bytes().empty() && form5->Edit6->bytes().empty())
            return std::nullopt;
        return form5->currentcypherbytes();
    };
    library.openineditor = [form5](const QString& path) {
        form5->raise();
        form5->activateWindow();
        if (form5->maybesave()) form5->FileOpen1Accept(path);
    };
    return windows;
}
