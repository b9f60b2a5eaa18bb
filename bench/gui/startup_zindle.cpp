// The editor's start-up exactly as its program entry runs it, from process
// start to the first paint of the drawing area.
#include <QApplication>

#include "FirstPaint.h"
#include "shell/ProgramWindows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ProgramWindows windows = createProgramWindows(QApplication::arguments().value(1));
    FirstPaint probe(windows.mainWindow->findChild<DrawingAreaWidget*>());
    windows.mainWindow->show();
    return QApplication::exec();
}
