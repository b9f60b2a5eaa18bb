// The editor's start-up exactly as its program entry runs it, from process
// start to the first paint of the drawing area.
#include <QApplication>

#include "FirstPaint.h"
#include "library/WebSetup.h"
#include "shell/ZindleWindows.h"

int main(int argc, char* argv[]) {
    preparewebengine();
    QApplication application(argc, argv);
    ZindleWindows windows = createwindows(QApplication::arguments().value(1));
    FirstPaint probe(windows.Form5->PaintBox1);
    windows.Form5->show();
    return QApplication::exec();
}
