// The editor's start-up exactly as its program entry runs it, from process
// start to the first paint of the drawing area. "--knot-panel=shown" or
// "--knot-panel=hidden" first puts the Knot panel so, whatever the
// settings say; any other parameter is the start-up file, as for the editor.
#include <QDockWidget>
#include <QApplication>

#include "FirstPaint.h"
#include "MainWindowFixture.h"
#include "shell/ProgramWindows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    int panel = -1;
    if (arguments.size() > 1 && arguments[1].startsWith(QLatin1String("--knot-panel="))) {
        panel = arguments[1] == QLatin1String("--knot-panel=shown");
        arguments.removeAt(1);
    }
    ProgramWindows windows = createProgramWindows(arguments.value(1));
    // As its View menu toggle would put it; the toggle itself is checked
    // only once the window is shown.
    if (panel >= 0) shelltest::knotPanel(*windows.mainWindow)->setVisible(panel == 1);
    FirstPaint probe(shelltest::drawingArea(*windows.mainWindow));
    windows.mainWindow->show();
    return QApplication::exec();
}
