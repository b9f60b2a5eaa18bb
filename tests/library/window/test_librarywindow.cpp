// The library window against a small HTTP server of the test's own.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>

#include "cypher/Signature.h"
#include "library/scheme/KnotLibrary.h"
#include "library/window/LibraryWindow.h"
#include "library/window/LibraryWindowControls.h"
#include "library/window/PageServer.h"

using namespace librarytest;

namespace {

// Closes every message box that opens, keeping its text.
class BoxCloser : public QObject {
public:
    BoxCloser() {
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box && box->isVisible()) {
                    texts << box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        timer.start(50);
    }
    QStringList texts;

private:
    QTimer timer;
};

// A page that is one big link to /followed, titled "ready" once loaded.
const QByteArray kLinkPage =
    "<html><head><title>link</title></head><body style=\"margin:0\" onload=\"document.title = 'ready'\">"
    "<a href=\"/followed\" style=\"display:block;height:100vh\">follow</a></body></html>";

// Clicks the middle of the page until `done` holds: the engine drops input
// that comes before its first frames are up.
template <typename Done>
bool clickPage(QWidget* view, Qt::MouseButton button, Done done) {
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    for (int i = 0; i < 40; ++i) {
        QTest::mouseClick(surface, button, {}, surface->rect().center());
        for (int j = 0; j < 10 && !done(); ++j) QTest::qWait(50);
        if (done()) return true;
    }
    return false;
}

// The context menu shown, if any.
QMenu* visibleMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) return menu;
    return nullptr;
}

// Whether the browser engine's library is loaded in this process.
bool engineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class TestLibraryWindow : public QObject {
    Q_OBJECT
private:
    PageServer server;
    std::string signature;
    QString base;

    std::function<std::string()> lastSignature() {
        return [this] { return signature; };
    }

private slots:
    void initTestCase() {
        QVERIFY(server.start());
        base = server.base();
    }

    void init() {
        QSettings(QStringLiteral("Zindle"), QStringLiteral("Zindle")).clear();
        server.paths.clear();
        qputenv("ZINDLE_LIBRARY_BASE", base.toLatin1());
    }

    // First, while nothing has loaded the engine yet.
    void layoutAndLazyBrowser() {
        LibraryWindow window(lastSignature());
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvale"));
        QVERIFY(!browserView(window));  // no browser engine before the first showing
        QVERIFY(!engineLoaded());
        QCOMPARE(addressField(window)->geometry(), QRect(48, 6, 729, 21));
        QCOMPARE(goButton(window)->geometry(), QRect(800, 6, 41, 25));
        QCOMPARE(goButton(window)->text(), QStringLiteral("Go"));
        QCOMPARE(window.font().pixelSize(), 11);
        QCOMPARE(window.font().family(), QStringLiteral("Tahoma"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(browserView(window));
        QVERIFY(engineLoaded());
        QVERIFY(!browserMessage(window));
        QCOMPARE(window.size(), QSize(874, 658));
        QCOMPARE(browserView(window)->geometry(), QRect(0, 0, 874, 624));
        QCOMPARE(addressPanel(window)->geometry(), QRect(0, 624, 874, 34));
        window.resize(1000, 700);
        QTRY_COMPARE(browserView(window)->geometry(), QRect(0, 0, 1000, 666));
        QCOMPARE(addressPanel(window)->height(), 34);
        QCOMPARE(addressField(window)->geometry(), QRect(48, 6, 729, 21));
        // Closing only hides; the window lives on.
        const QRect shown = window.geometry();
        window.close();
        QVERIFY(window.isHidden());
        // The next one opens where this one was, as large.
        LibraryWindow next(lastSignature());
        QCOMPARE(next.size(), QSize(1000, 700));
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.geometry(), shown);
    }

    void showingBuildsTheAddress_data() {
        QTest::addColumn<QByteArray>("lastSignature");
        QTest::addColumn<QString>("page");
        QTest::newRow("begins with 1") << QByteArray("1001") << "1001";
        QTest::newRow("begins with 0") << QByteArray("0110") << "1001";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("waiting message")
            << QByteArray(zindle::kWaitingMessage.data(), zindle::kWaitingMessage.size())
            << QString(36, QLatin1Char('0'));
        // Too long to name a folder: the page a published site keeps it under.
        QTest::newRow("130 crossings") << QByteArray("10").repeated(130)
                                       << QStringLiteral("10").repeated(64) + "-3810c1b566e8841475c60eda3eaf4985";
    }
    void showingBuildsTheAddress() {
        QFETCH(QByteArray, lastSignature);
        QFETCH(QString, page);
        signature = lastSignature.toStdString();
        LibraryWindow window(this->lastSignature());
        window.show();
        QCOMPARE(addressField(window)->text(), base + page);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/" + page), 20000);
    }

    void goAndEnterOpenTheTypedAddress() {
        signature = "1";
        LibraryWindow window(lastSignature());
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/1"), 20000);

        QVERIFY(QTest::qWaitForWindowActive(&window));
        addressField(window)->setFocus();
        const QString typed = server.origin() + "/elsewhere";
        addressField(window)->clear();
        QTest::keyClicks(addressField(window), typed + "?enter");
        QTest::keyClick(addressField(window), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/elsewhere?enter"), 20000);
        addressField(window)->clear();
        QTest::keyClicks(addressField(window), typed);
        QTest::mouseClick(goButton(window), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/elsewhere"), 20000);
        QTRY_COMPARE(browserView(window)->property("url").toUrl(), QUrl(typed));
        QCOMPARE(addressField(window)->text(), typed);
    }

    // The field shows where a link led, but not over what the user types.
    void addressFollowsThePage() {
        server.pages["/knot/1"] = kLinkPage;
        server.pages["/followed"] =
            "<html><head><title>followed</title><meta http-equiv=\"refresh\" content=\"2; url=/refreshed\">"
            "</head><body>followed</body></html>";
        auto forget = qScopeGuard([this] { server.pages.clear(); });
        signature = "1";
        LibraryWindow window(lastSignature());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* view = browserView(window);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("ready"), 20000);
        QCOMPARE(addressField(window)->text(), base + "1");

        QVERIFY(clickPage(view, Qt::LeftButton, [&] { return server.asked("/followed"); }));
        QTRY_COMPARE_WITH_TIMEOUT(addressField(window)->text(), server.origin() + "/followed", 20000);

        // The page goes on by itself while an address is being typed.
        addressField(window)->setFocus();
        QTest::keyClick(addressField(window), Qt::Key_End);
        QTest::keyClicks(addressField(window), "?typed");
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/refreshed"), 20000);
        QTRY_COMPARE(view->property("url").toUrl(), QUrl(server.origin() + "/refreshed"));
        QTest::qWait(200);
        QCOMPARE(addressField(window)->text(), server.origin() + "/followed?typed");
        QTest::keyClick(addressField(window), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/followed?typed"), 20000);
        QCOMPARE(addressField(window)->text(), server.origin() + "/followed?typed");
    }

    // The page's menu holds only entries that do something here.
    void contextMenuOffersWhatWorks() {
        server.pages["/knot/1"] = kLinkPage;
        auto forget = qScopeGuard([this] { server.pages.clear(); });
        signature = "1";
        LibraryWindow window(lastSignature());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* view = browserView(window);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("ready"), 20000);
        QVERIFY(clickPage(view, Qt::RightButton, [] { return visibleMenu() != nullptr; }));
        QMenu* menu = visibleMenu();
        QStringList entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) entries << action->text().remove(QLatin1Char('&'));
        QVERIFY2(entries.contains(QStringLiteral("Copy link address")), qPrintable(entries.join(", ")));
        for (const char* idle : {"Save page", "Save link", "View page source", "Inspect", "Open link in new window",
                                    "Open link in new tab"})
            QVERIFY2(!entries.contains(QLatin1String(idle)), qPrintable(entries.join(", ")));
        menu->close();
    }

    void activationRebuildsTheAddress() {
        signature = "10";
        QWidget mainWindow;
        mainWindow.setWindowTitle(QStringLiteral("main"));
        mainWindow.show();
        LibraryWindow window(lastSignature());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/10"), 20000);

        addressField(window)->setText(base + "typed");
        QTest::mouseClick(goButton(window), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/typed"), 20000);

        // Back to the main window, the signature changes, then back here.
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        signature = "0100";
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(addressField(window)->text(), base + "1011");
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/1011"), 20000);
    }

    void refusedAddressIsReportedOnce() {
        signature = "1";
        LibraryWindow window(lastSignature());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BoxCloser closer;
        addressField(window)->setText(QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(goButton(window), Qt::LeftButton);
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY(closer.texts[0].contains(QStringLiteral("http://[::1/knot")));
        QCOMPARE(addressField(window)->text(), QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(goButton(window), Qt::LeftButton);  // every "Go" reports
        QCOMPARE(closer.texts.size(), 2);

        // A base the browser refuses: the report closes, the window comes
        // back active, and it is not reported again and again.
        window.hide();
        qputenv("ZINDLE_LIBRARY_BASE", "no scheme/");
        window.show();
        window.activateWindow();
        QTRY_COMPARE(closer.texts.size(), 3);
        QTest::qWait(500);
        QCOMPARE(closer.texts.size(), 3);
        QCOMPARE(addressField(window)->text(), QStringLiteral("no scheme/1"));
    }

    // However it is written, a javascript: address runs nothing on the
    // page shown, here an online page where script is on.
    void scriptAddressesAreRefused_data() {
        QTest::addColumn<QString>("address");
        const QString script = QStringLiteral("document.title = 'typed'");
        QTest::newRow("plain") << "javascript:" + script;
        QTest::newRow("any case") << "JavaScript:" + script;
        QTest::newRow("leading blanks") << "  \tJAVASCRIPT:" + script;
        QTest::newRow("control and breaks") << "\x01java\nscr\tipt:" + script;
    }
    void scriptAddressesAreRefused() {
        QFETCH(QString, address);
        signature = "1";
        LibraryWindow window(lastSignature());
        window.show();
        QWidget* view = browserView(window);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("knot"), 20000);
        const QUrl shown = view->property("url").toUrl();
        BoxCloser closer;
        addressField(window)->setText(address);
        QTest::mouseClick(goButton(window), Qt::LeftButton);
        QCOMPARE(closer.texts.size(), 1);
        QCOMPARE(closer.texts[0], QStringLiteral("Cannot open the address \"%1\": JavaScript addresses are not opened.").arg(address));
        QTest::qWait(300);
        QCOMPARE(view->property("title").toString(), QStringLiteral("knot"));
        QCOMPARE(view->property("url").toUrl(), shown);
        QCOMPARE(addressField(window)->text(), address);
    }

    // The library scheme, registered by the module long after the
    // application started, serves the window's pages.
    void libraryScheme() {
        QTemporaryDir folder;
        qputenv("ZINDLE_LIBRARY_BASE", "zindle-library:/knot/");
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(folder.path()));
        signature = "01";
        LibraryWindow window(lastSignature());
        qunsetenv("ZINDLE_LIBRARY_DIR");
        QCOMPARE(window.library().folder().path(), folder.path());
        window.show();
        QCOMPARE(addressField(window)->text(), QStringLiteral("zindle-library:/knot/10"));
        QTRY_COMPARE_WITH_TIMEOUT(browserView(window)->property("title").toString(),
                                  QStringLiteral("10 - Zindle Library"), 20000);
    }

    void withoutTheBrowserModule_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("why");
        QTest::newRow("no file") << "/nonexistent/zindle-browser.so" << "no such file";
        const QString core = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6";
        QTest::newRow("another library") << core << "not a Zindle browser module";
    }
    void withoutTheBrowserModule() {
        QFETCH(QString, module);
        QFETCH(QString, why);
        qputenv("ZINDLE_BROWSER_MODULE", QFile::encodeName(module));
        auto unset = qScopeGuard([] { qunsetenv("ZINDLE_BROWSER_MODULE"); });
        signature = "1";
        LibraryWindow window(lastSignature());
        BoxCloser closer;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!browserView(window));
        QVERIFY(browserMessage(window));
        QVERIFY(browserMessage(window)->isVisible());
        QCOMPARE(browserMessage(window)->geometry(), QRect(0, 0, 874, 624));
        QVERIFY(browserMessage(window)->text().startsWith(QStringLiteral("The browser could not be started: ")));
        QVERIFY2(browserMessage(window)->text().contains(module + ": " + why), qPrintable(browserMessage(window)->text()));

        // The fields still work; nothing is reported, nothing asked of the server.
        QCOMPARE(addressField(window)->text(), base + "1");
        addressField(window)->setText(QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(goButton(window), Qt::LeftButton);
        window.activateWindow();
        QTest::qWait(300);
        QVERIFY(closer.texts.isEmpty());
        QVERIFY(server.paths.isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestLibraryWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarywindow.moc"
