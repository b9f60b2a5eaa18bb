#include "shell/ZindleWindows.h"

ZindleWindows createwindows(const QString& paramstr1) {
    ZindleWindows windows;
    windows.Form5 = std::make_unique<TForm5>(paramstr1);
    TForm5* form5 = windows.Form5.get();
    windows.Form1 = std::make_unique<TForm1>([form5] { return form5->diagram.signature; });
    TForm1* form1 = windows.Form1.get();
    form1->setAttribute(Qt::WA_QuitOnClose, false);
    form5->showlibrary = [form1] {
        form1->show();
        form1->raise();
        form1->activateWindow();
    };
    return windows;
}
