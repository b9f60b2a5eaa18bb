#include <QApplication>
#include <QStringList>

#include "library/window/WebSetup.h"
#include "shell/ProgramWindows.h"

int main(int argc, char* argv[]) {
    prepareWebEngine();
    QApplication application(argc, argv);
    ProgramWindows windows = createProgramWindows(QApplication::arguments().value(1));
    windows.mainWindow->show();
    return QApplication::exec();
}
