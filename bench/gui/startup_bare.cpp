// The yardstick for start-up: a bare Qt main window of the editor's size
// holding one label, from process start to its first paint.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1064, 740);
    window.setCentralWidget(new QLabel(QStringLiteral("Zindle")));
    FirstPaint probe(&window);
    window.show();
    return QApplication::exec();
}
