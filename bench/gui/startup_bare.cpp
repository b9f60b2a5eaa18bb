// The yardstick for start-up: a bare Qt main window of the editor's size,
// from process start to its first paint.
#include <QApplication>
#include <QMainWindow>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1064, 740);
    FirstPaint probe(&window);
    window.show();
    return QApplication::exec();
}
