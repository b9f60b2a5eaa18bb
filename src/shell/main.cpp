#include <QApplication>
#include <QStringList>

#include "library/WebSetup.h"
#include "shell/ZindleWindows.h"

int main(int argc, char* argv[]) {
    preparewebengine();
    QApplication application(argc, argv);
    ZindleWindows windows = createwindows(QApplication::arguments().value(1));
    windows.Form5->show();
    return QApplication::exec();
}
