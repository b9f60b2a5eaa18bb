// The two lasting windows together: the library window made hidden at
// start-up, without its browser, and shown by "Find".

#include <QLineEdit>
#include <QtTest>

#include "shell/MainWindowFixture.h"
#include "library/window/LibraryWindowControls.h"
#include "settings/LibraryChoice.h"
#include "shell/ProgramWindows.h"

using namespace shelltest;

class LibraryShellTest : public QObject {
    Q_OBJECT

private slots:
    void findShowsTheLibraryWindow();
    void closingTheMainWindowEndsTheProgram();
};

void LibraryShellTest::findShowsTheLibraryWindow() {
    ProgramWindows windows = createProgramWindows(QString());
    MainWindow& mainWindow = *windows.mainWindow;
    LibraryWindow& libraryWindow = *windows.libraryWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QVERIFY(!libraryWindow.isVisible());
    // The browser engine waits for the first "Find".
    QVERIFY(!librarytest::browserView(libraryWindow));
    QVERIFY(!findButton(mainWindow)->isEnabled());

    clickCell(mainWindow, 0, 0);  // the waiting message
    place(mainWindow, zindle::kRightEnd, 3, 3);
    QVERIFY(findButton(mainWindow)->isEnabled());
    QTest::mouseClick(findButton(mainWindow), Qt::LeftButton);
    QTRY_VERIFY(libraryWindow.isVisible());
    QVERIFY(!libraryWindow.isModal());
    QTRY_COMPARE(QApplication::activeWindow(), &libraryWindow);
    // An empty signature: the library's root.
    QCOMPARE(librarytest::addressField(libraryWindow)->text(), zindle::libraryBase());

    // Back in the main window, "Find" again brings it to the front.
    mainWindow.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    QTest::mouseClick(findButton(mainWindow), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), &libraryWindow);
}

void LibraryShellTest::closingTheMainWindowEndsTheProgram() {
    ProgramWindows windows = createProgramWindows(QString());
    windows.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.mainWindow.get()));
    windows.libraryWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.libraryWindow.get()));
    bool quit = false;
    QTimer::singleShot(0, windows.mainWindow.get(), [&] { windows.mainWindow->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    quit = QCoreApplication::exec() == 0;
    QVERIFY(quit);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LibraryShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_libraryshell.moc"
