#include <QApplication>
#include <QStringList>

#include "shell/ProgramWindows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ProgramWindows windows = createProgramWindows(QApplication::arguments().value(1));
    windows.mainWindow->show();
    return QApplication::exec();
}
