// The two lasting windows together: the library window made hidden at
// start-up, without its browser, and shown by "Find".

#include <QtTest>

#include "shell/MainWindowFixture.h"
#include "shell/ProgramWindows.h"

using namespace gui;

class LibraryShellTest : public QObject {
    Q_OBJECT

private slots:
    void findShowsTheLibraryWindow();
    void closingTheMainWindowEndsTheProgram();
};

void LibraryShellTest::findShowsTheLibraryWindow() {
    ProgramWindows windows = createProgramWindows(QString());
    MainWindow& form5 = *windows.mainWindow;
    form5.show();
    QVERIFY(QTest::qWaitForWindowActive(&form5));
    QVERIFY(!windows.libraryWindow->isVisible());
    // The browser engine waits for the first "Find".
    QVERIFY(!windows.libraryWindow->findChild<QWidget*>(QStringLiteral("WebBrowser1")));
    QVERIFY(!form5.findButton->isEnabled());

    clickcell(form5, 0, 0);  // the waiting message
    place(form5, zindle::kRightEnd, 3, 3);
    QVERIFY(form5.findButton->isEnabled());
    QTest::mouseClick(form5.findButton, Qt::LeftButton);
    QTRY_VERIFY(windows.libraryWindow->isVisible());
    QVERIFY(!windows.libraryWindow->isModal());
    QTRY_COMPARE(QApplication::activeWindow(), windows.libraryWindow.get());
    // An empty signature: the library's root.
    QCOMPARE(windows.libraryWindow->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), LibraryWindow::libraryBase());

    // Back in the main window, "Find" again brings it to the front.
    form5.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &form5);
    QTest::mouseClick(form5.findButton, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), windows.libraryWindow.get());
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
