// The two lasting windows together: the library window made hidden at
// start-up, without its browser, and shown by "Find".

#include <QtTest>

#include "library/WebSetup.h"
#include "MainWindowFixture.h"
#include "shell/ZindleWindows.h"

using namespace gui;

class LibraryShellTest : public QObject {
    Q_OBJECT

private slots:
    void findShowsTheLibraryWindow();
    void closingTheMainWindowEndsTheProgram();
};

void LibraryShellTest::findShowsTheLibraryWindow() {
    ZindleWindows windows = createwindows(QString());
    TForm5& form5 = *windows.Form5;
    form5.show();
    QVERIFY(QTest::qWaitForWindowActive(&form5));
    QVERIFY(!windows.Form1->isVisible());
    // The browser engine waits for the first "Find".
    QVERIFY(!windows.Form1->WebBrowser1);
    QVERIFY(!form5.Button1->isEnabled());

    clickcell(form5, 0, 0);  // the waiting message
    place(form5, zindle::kRightEnd, 3, 3);
    QVERIFY(form5.Button1->isEnabled());
    QTest::mouseClick(form5.Button1, Qt::LeftButton);
    QTRY_VERIFY(windows.Form1->isVisible());
    QVERIFY(!windows.Form1->isModal());
    QTRY_COMPARE(QApplication::activeWindow(), windows.Form1.get());
    // An empty signature: the library's root.
    QCOMPARE(windows.Form1->Edit1->text(), TForm1::librarybase());

    // Back in the main window, "Find" again brings it to the front.
    form5.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &form5);
    QTest::mouseClick(form5.Button1, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), windows.Form1.get());
}

void LibraryShellTest::closingTheMainWindowEndsTheProgram() {
    ZindleWindows windows = createwindows(QString());
    windows.Form5->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.Form5.get()));
    windows.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.Form1.get()));
    bool quit = false;
    QTimer::singleShot(0, windows.Form5.get(), [&] { windows.Form5->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    quit = QCoreApplication::exec() == 0;
    QVERIFY(quit);
}

int main(int argc, char** argv) {
    preparewebengine();
    QApplication application(argc, argv);
    LibraryShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_libraryshell.moc"
