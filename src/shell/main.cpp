#include <QApplication>
#include <QStringList>
#include <csignal>

#include "shell/ProgramWindows.h"

int main(int argc, char* argv[]) {
    // A save past the file-size limit (RLIMIT_FSIZE) would kill the editor
    // and lose the unsaved knot; ignored, the write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    ProgramWindows windows = createProgramWindows(QApplication::arguments().value(1));
    windows.mainWindow->show();
    return QApplication::exec();
}
