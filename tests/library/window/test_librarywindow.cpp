// The library window against a small HTTP server of the test's own.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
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
#include "library/window/WebSetup.h"

namespace {

// Answers every GET with a small page and remembers the paths asked for.
class PageServer : public QObject {
    Q_OBJECT
public:
    PageServer() {
        connect(&server, &QTcpServer::newConnection, this, &PageServer::accept);
    }
    bool start() { return server.listen(QHostAddress::LocalHost, 0); }
    QString base() const {
        return QStringLiteral("http://127.0.0.1:%1/knot/").arg(server.serverPort());
    }
    bool asked(const QString& path) const { return paths.contains(path); }

    QStringList paths;

private:
    void accept() {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                buffer[socket] += socket->readAll();
                if (!buffer[socket].contains("\r\n\r\n")) return;
                const QList<QByteArray> request = buffer[socket].split(' ');
                buffer.remove(socket);
                const QByteArray path = request.value(1);
                if (path != "/favicon.ico") paths << QString::fromLatin1(path);
                const QByteArray body = "<html><body>knot</body></html>";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                              "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> buffer;
};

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

// Whether the browser engine's library is loaded in this process.
bool engineloaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class TestLibraryForm : public QObject {
    Q_OBJECT
private:
    PageServer server;
    std::string signature;
    QString base;

    std::function<std::string()> lastsignature() {
        return [this] { return signature; };
    }

private slots:
    void initTestCase() {
        QVERIFY(server.start());
        base = server.base();
    }

    void init() {
        server.paths.clear();
        qputenv("ZINDLE_LIBRARY_BASE", base.toLatin1());
    }

    // First, while nothing has loaded the engine yet.
    void layoutAndLazyBrowser() {
        LibraryWindow form(lastsignature());
        QCOMPARE(form.windowTitle(), QStringLiteral("Corvale"));
        QVERIFY(!form.browserView);  // no browser engine before the first showing
        QVERIFY(!engineloaded());
        QCOMPARE(form.addressField->geometry(), QRect(48, 6, 729, 21));
        QCOMPARE(form.goButton->geometry(), QRect(800, 6, 41, 25));
        QCOMPARE(form.goButton->text(), QStringLiteral("Go"));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.browserView);
        QVERIFY(engineloaded());
        QVERIFY(!form.browserMessage);
        QCOMPARE(form.size(), QSize(874, 658));
        QCOMPARE(form.browserView->geometry(), QRect(0, 0, 874, 624));
        QCOMPARE(form.addressPanel->geometry(), QRect(0, 624, 874, 34));
        form.resize(1000, 700);
        QTRY_COMPARE(form.browserView->geometry(), QRect(0, 0, 1000, 666));
        QCOMPARE(form.addressPanel->height(), 34);
        QCOMPARE(form.addressField->geometry(), QRect(48, 6, 729, 21));
        // Closing only hides; the window lives on.
        form.close();
        QVERIFY(form.isHidden());
    }

    void showingBuildsTheAddress_data() {
        QTest::addColumn<QByteArray>("lastsignature");
        QTest::addColumn<QString>("page");
        QTest::newRow("begins with 1") << QByteArray("1001") << "1001";
        QTest::newRow("begins with 0") << QByteArray("0110") << "1001";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("waiting message")
            << QByteArray(zindle::kWaitingMessage.data(), zindle::kWaitingMessage.size())
            << QString(36, QLatin1Char('0'));
    }
    void showingBuildsTheAddress() {
        QFETCH(QByteArray, lastsignature);
        QFETCH(QString, page);
        signature = lastsignature.toStdString();
        LibraryWindow form(this->lastsignature());
        form.show();
        QCOMPARE(form.addressField->text(), base + page);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/" + page), 20000);
    }

    void goOpensTheTypedAddressAndEnterDoesNot() {
        signature = "1";
        LibraryWindow form(lastsignature());
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/1"), 20000);

        const QString typed = base.left(base.size() - 5) + "elsewhere";
        form.addressField->clear();
        QTest::keyClicks(form.addressField, typed + "?enter");
        QTest::keyClick(form.addressField, Qt::Key_Return);
        form.addressField->clear();
        QTest::keyClicks(form.addressField, typed);
        QTest::mouseClick(form.goButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/elsewhere"), 20000);
        QCOMPARE(form.addressField->text(), typed);
        QVERIFY(!server.asked("/elsewhere?enter"));
    }

    void activationRebuildsTheAddress() {
        signature = "10";
        QWidget mainwindow;
        mainwindow.setWindowTitle(QStringLiteral("main"));
        mainwindow.show();
        LibraryWindow form(lastsignature());
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/10"), 20000);

        form.addressField->setText(base + "typed");
        QTest::mouseClick(form.goButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/typed"), 20000);

        // Back to the main window, the signature changes, then back here.
        mainwindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainwindow));
        signature = "0100";
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.addressField->text(), base + "1011");
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/knot/1011"), 20000);
    }

    void refusedAddressIsReportedOnce() {
        signature = "1";
        LibraryWindow form(lastsignature());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        BoxCloser closer;
        form.addressField->setText(QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(form.goButton, Qt::LeftButton);
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY(closer.texts[0].contains(QStringLiteral("http://[::1/knot")));
        QCOMPARE(form.addressField->text(), QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(form.goButton, Qt::LeftButton);  // every "Go" reports
        QCOMPARE(closer.texts.size(), 2);

        // A base the browser refuses: the report closes, the window comes
        // back active, and it is not reported again and again.
        form.hide();
        qputenv("ZINDLE_LIBRARY_BASE", "no scheme/");
        form.show();
        form.activateWindow();
        QTRY_COMPARE(closer.texts.size(), 3);
        QTest::qWait(500);
        QCOMPARE(closer.texts.size(), 3);
        QCOMPARE(form.addressField->text(), QStringLiteral("no scheme/1"));
    }

    // The library scheme, registered by the module long after the
    // application started, serves the window's pages.
    void libraryScheme() {
        QTemporaryDir folder;
        qputenv("ZINDLE_LIBRARY_BASE", "zindle-library:/knot/");
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(folder.path()));
        signature = "01";
        LibraryWindow form(lastsignature());
        qunsetenv("ZINDLE_LIBRARY_DIR");
        QCOMPARE(form.library().folder().path(), folder.path());
        form.show();
        QCOMPARE(form.addressField->text(), QStringLiteral("zindle-library:/knot/10"));
        QTRY_COMPARE_WITH_TIMEOUT(form.browserView->property("title").toString(),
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
        LibraryWindow form(lastsignature());
        BoxCloser closer;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.browserView);
        QVERIFY(form.browserMessage);
        QVERIFY(form.browserMessage->isVisible());
        QCOMPARE(form.browserMessage->geometry(), QRect(0, 0, 874, 624));
        QVERIFY(form.browserMessage->text().startsWith(QStringLiteral("The browser could not be started: ")));
        QVERIFY2(form.browserMessage->text().contains(module + ": " + why), qPrintable(form.browserMessage->text()));

        // The fields still work; nothing is reported, nothing asked of the server.
        QCOMPARE(form.addressField->text(), base + "1");
        form.addressField->setText(QStringLiteral("http://[::1/knot"));
        QTest::mouseClick(form.goButton, Qt::LeftButton);
        form.activateWindow();
        QTest::qWait(300);
        QVERIFY(closer.texts.isEmpty());
        QVERIFY(server.paths.isEmpty());
    }
};

int main(int argc, char** argv) {
    prepareWebEngine();
    QApplication app(argc, argv);
    TestLibraryForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarywindow.moc"
