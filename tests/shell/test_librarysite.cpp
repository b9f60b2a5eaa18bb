// The editor with a published library as its library: Find opens the
// knot's page on the site, a knot it lacks shows the site's page or ours,
// and a cypher file the site offers opens in the editor or goes into the
// library folder.

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "library/publish/SitePublisher.h"
#include "library/scheme/KnotLibrary.h"
#include "library/site/SiteServer.h"
#include "library/window/LibraryWindowControls.h"
#include "shell/MainWindowFixture.h"
#include "shell/ProgramWindows.h"

using namespace shelltest;

namespace {

constexpr int kPageWait = 20000;

QString pageTitle(const LibraryWindow& window) {
    QWidget* view = librarytest::browserView(window);
    return view ? view->property("title").toString() : QString();
}

// Shown, and on the page of the current knot, which every activation
// goes back to.
bool showWindow(LibraryWindow& window) {
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    return QTest::qWaitFor([&] { return !pageTitle(window).isEmpty(); }, kPageWait);
}

void go(LibraryWindow& window, const QString& address) {
    librarytest::addressField(window)->setText(address);
    QTest::mouseClick(librarytest::goButton(window), Qt::LeftButton);
}

}  // namespace

class LibrarySiteTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir site_;
    QTemporaryDir library_;
    QTemporaryDir home_;
    std::unique_ptr<sitetest::SiteServer> server_;

private slots:
    void initTestCase() {
        // Downloads kept for the editor go to a folder of the test's own:
        // the test mode of QStandardPaths leaves the downloads folder alone.
        QVERIFY(site_.isValid() && library_.isValid() && home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).startsWith(home_.path()));
        qputenv("ZINDLE_LIBRARY_DIR", library_.path().toLocal8Bit());
        zindle::PublishResult result;
        QString error;
        QVERIFY2(zindle::publishSite(EXAMPLES_DIR, site_.path().toStdString(), "Test library", result, error),
                 qPrintable(error));
        server_ = std::make_unique<sitetest::SiteServer>(site_.path());
        QVERIFY(server_->start());
        qputenv("ZINDLE_LIBRARY_BASE", (server_->origin() + "/").toUtf8());
    }

    void findOpensTheKnotsPage() {
        ProgramWindows windows = createProgramWindows(QString());
        MainWindow& mainWindow = *windows.mainWindow;
        mainWindow.show();
        mainWindow.openFile(QStringLiteral(EXAMPLES_DIR "/self-crossing.cyp"));
        QTest::mouseClick(findButton(mainWindow), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(*windows.libraryWindow), QStringLiteral("10 - Test library"), kPageWait);
        QCOMPARE(server_->statusOf("/10/"), 200);
    }

    void aMissingKnotShowsTheNotFoundPage() {
        ProgramWindows windows = createProgramWindows(QString());
        LibraryWindow& window = *windows.libraryWindow;
        QVERIFY(showWindow(window));
        // The site's own page, as the server sends it with the 404.
        go(window, server_->origin() + "/0101");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(window), QStringLiteral("Not in this library - Test library"), kPageWait);
        QCOMPARE(server_->statusOf("/0101"), 404);

        // Ours, where the server sends no page, or there is no server.
        server_->notFoundBody = false;
        go(window, server_->origin() + "/0110");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(window), QStringLiteral("Not in this library"), kPageWait);
        server_->notFoundBody = true;
        QCOMPARE(librarytest::addressField(window)->text(), server_->origin() + "/0110");

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        go(window, QStringLiteral("http://127.0.0.1:%1/10").arg(port));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(window), QStringLiteral("Cannot show the library's page"), kPageWait);
    }

    void aDownloadedCypherOpensInTheEditor() {
        ProgramWindows windows = createProgramWindows(QString());
        MainWindow& mainWindow = *windows.mainWindow;
        LibraryWindow& window = *windows.libraryWindow;
        mainWindow.show();
        QVERIFY(showWindow(window));
        go(window, server_->origin() + "/cyp/self-crossing.cyp");
        QMessageBox* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = librarytest::downloadQuestion(window)), kPageWait);
        QTest::mouseClick(librarytest::openDownloadButton(*box), Qt::LeftButton);
        QTRY_COMPARE(nameField(mainWindow)->text(), QStringLiteral("Figure of eight loop"));
        // A copy named as the site offered it, kept where downloads go.
        QVERIFY2(mainWindow.fileName().endsWith(QLatin1String("/self-crossing.cyp")), qPrintable(mainWindow.fileName()));
        QVERIFY(QFile::exists(mainWindow.fileName()));
        QCOMPARE(signatureField(mainWindow)->text(), QStringLiteral("01"));
        QFile::remove(mainWindow.fileName());
    }

    void theDownloadLinkOnAPageOffersTheFile() {
        ProgramWindows windows = createProgramWindows(QString());
        LibraryWindow& window = *windows.libraryWindow;
        QVERIFY(showWindow(window));
        // From the keyboard, as a click would: the page's first link leads
        // back to the whole library, the next downloads the first knot. A
        // slow engine (the sanitizer build) may take keys before its page
        // takes the focus, so the page is loaded afresh and tried again.
        QMessageBox* box = nullptr;
        for (int attempt = 0; attempt < 5 && !box; ++attempt) {
            go(window, server_->origin() + "/10/");
            QTRY_COMPARE_WITH_TIMEOUT(pageTitle(window), QStringLiteral("10 - Test library"), kPageWait);
            QWidget* view = librarytest::browserView(window);
            QWidget* keys = view->focusProxy() ? view->focusProxy() : view;
            keys->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(keys->hasFocus(), kPageWait);
            // The engine's own process takes the focus after the widget does;
            // keys sent before it has are lost on a loaded machine.
            QTest::qWait(500);
            QTest::keyClick(keys, Qt::Key_Tab, Qt::NoModifier, 100);
            QTest::keyClick(keys, Qt::Key_Tab, Qt::NoModifier, 100);
            QTest::keyClick(keys, Qt::Key_Return, Qt::NoModifier, 100);
            // A loaded machine may take seconds to hand the download over.
            for (int waited = 0; waited < 200 && !box; ++waited) {
                QTest::qWait(50);
                box = librarytest::downloadQuestion(window);
            }
        }
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("What do you want to do with self-crossing.cyp?"));
        QCOMPARE(pageTitle(window), QStringLiteral("10 - Test library"));  // the page stays
    }

    void aDownloadedCypherGoesIntoTheLibrary() {
        ProgramWindows windows = createProgramWindows(QString());
        LibraryWindow& window = *windows.libraryWindow;
        QVERIFY(showWindow(window));
        go(window, server_->origin() + "/cyp/two-cords.cyp");
        QMessageBox* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = librarytest::downloadQuestion(window)), kPageWait);
        QTest::mouseClick(librarytest::saveDownloadButton(*box), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(QDir(library_.path()).filePath(QStringLiteral("two-cords.cyp"))));
        QCOMPARE(window.library().folder().index().entries().size(), std::size_t(1));
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LibrarySiteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarysite.moc"
