// The two lasting windows together: the library window made by the first
// "Find", not at start-up, and its browser only when it is first shown.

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

namespace {

QList<LibraryWindow*> libraryWindows() {
    QList<LibraryWindow*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* library = qobject_cast<LibraryWindow*>(window)) found << library;
    return found;
}

}  // namespace

void LibraryShellTest::findShowsTheLibraryWindow() {
    ProgramWindows windows = createProgramWindows(QString());
    MainWindow& mainWindow = *windows.mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QVERIFY(libraryWindows().isEmpty());
    QVERIFY(!findButton(mainWindow)->isEnabled());

    clickCell(mainWindow, 0, 0);  // the waiting message
    place(mainWindow, zindle::kRightEnd, 3, 3);
    QVERIFY(findButton(mainWindow)->isEnabled());
    QVERIFY(libraryWindows().isEmpty());
    QTest::mouseClick(findButton(mainWindow), Qt::LeftButton);
    QCOMPARE(libraryWindows().size(), 1);
    LibraryWindow& libraryWindow = *windows.libraryWindow;
    QCOMPARE(&libraryWindow, libraryWindows().front());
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
    // Reached before it is shown, it is made hidden and without the
    // browser engine, which waits for the first showing.
    QVERIFY(!windows.libraryWindow->isVisible());
    QVERIFY(!librarytest::browserView(*windows.libraryWindow));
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
