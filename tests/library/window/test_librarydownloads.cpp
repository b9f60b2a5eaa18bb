// Cypher files an online library offers for download, against a small
// HTTP server of the test's own.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "library/scheme/KnotLibrary.h"
#include "library/window/LibraryWindow.h"
#include "library/window/LibraryWindowControls.h"
#include "library/window/PageServer.h"

using namespace librarytest;

namespace {

// A cypher file with no knot name on line 2.
const QByteArray kCypher = "Zindle Version 4.x\r\n\r\n\r\n\r\n aba bbg cbh dbg ebh fba\r\n\r\n\r\n12\r\n0\r\n";
const QByteArray kCypherHead = "Content-Type: application/octet-stream\r\n";

// A page that is one big link to `target`, titled "ready" once loaded.
QByteArray linkPage(const QByteArray& target, const QByteArray& attributes = {}) {
    return "<html><head><title>link</title></head><body style=\"margin:0\" onload=\"document.title = 'ready'\">"
           "<a href=\"" + target + "\" " + attributes + " style=\"display:block;height:100vh\">follow</a></body></html>";
}

QByteArray refreshPage(const QByteArray& target) {
    return "<html><head><title>refresh</title><meta http-equiv=\"refresh\" content=\"0; url=" + target +
           "\"></head><body>refresh</body></html>";
}

// The message box of that name shown, if any.
QMessageBox* shownBox(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->objectName() == name) return box;
    return nullptr;
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Clicks the middle of the page until `done` holds: the engine drops input
// that comes before its first frames are up.
template <typename Done>
bool clickPage(QWidget* view, Done done) {
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    for (int i = 0; i < 40; ++i) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
        for (int j = 0; j < 10 && !done(); ++j) QTest::qWait(50);
        if (done()) return true;
    }
    return false;
}

// Sends `size` bytes of a cypher file's type, as fast as the socket takes
// them, saying the size first when `sized`.
void stream(QTcpSocket* socket, qint64 size, bool sized) {
    QByteArray head = "HTTP/1.1 200 OK\r\n" + kCypherHead + "Connection: close\r\n";
    if (sized) head += "Content-Length: " + QByteArray::number(size) + "\r\n";
    socket->write(head + "\r\n");
    auto sent = std::make_shared<qint64>(0);
    const QByteArray chunk(1 << 20, 'a');
    const auto more = [socket, sent, size, chunk] {
        while (*sent < size && socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk.left(int(std::min<qint64>(chunk.size(), size - *sent))));
            *sent += std::min<qint64>(chunk.size(), size - *sent);
        }
        if (*sent == size && socket->bytesToWrite() == 0) socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

}  // namespace

class TestLibraryDownloads : public QObject {
    Q_OBJECT
private:
    PageServer server;
    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> libraryFolder;
    QString downloads;

    // A window on the page at /knot/1, its library in a folder of its own.
    std::unique_ptr<LibraryWindow> openWindow() {
        libraryFolder = std::make_unique<QTemporaryDir>();
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(libraryFolder->path()));
        auto window = std::make_unique<LibraryWindow>([] { return std::string("1"); });
        window->show();
        return window;
    }

    // Clicks the page's link once it is up, until the server is asked for `path`.
    bool follow(LibraryWindow& window, const QString& path) {
        QWidget* view = browserView(window);
        if (!view) return false;
        if (!QTest::qWaitFor([&] { return view->property("title").toString() == QLatin1String("ready"); }, 20000))
            return false;
        return clickPage(view, [&] { return server.asked(path); });
    }

private slots:
    void initTestCase() {
        // The copies the window keeps go to Downloads in this home.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY2(downloads.startsWith(home.path()), qPrintable(downloads));
        QVERIFY(QDir().mkpath(downloads));
        QVERIFY(server.start());
        qputenv("ZINDLE_LIBRARY_BASE", server.base().toLatin1());
    }

    void init() {
        server.paths.clear();
        server.pages.clear();
        server.heads.clear();
        server.handlers.clear();
        for (const QString& file : filesIn(downloads)) QFile::remove(QDir(downloads).filePath(file));
    }

    // What the user clicked is offered, under the name the server gave it:
    // opened from a copy in Downloads, saved into the library, or left.
    void userDownloadIsOffered_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("editorTakes");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("open") << QByteArray("/dl/my-fig8.cyp") << QByteArray() << QByteArray() << kOpenDownload
                              << true << "my-fig8.cyp";
        // The user kept unsaved changes in the editor: no copy stays.
        QTest::newRow("open, editor declines") << QByteArray("/dl/my-fig8.cyp") << QByteArray() << QByteArray()
                                               << kOpenDownload << false << QString();
        QTest::newRow("save") << QByteArray("/dl/my-fig8.cyp") << QByteArray() << QByteArray() << kSaveDownload
                              << true << "my-fig8.cyp";
        QTest::newRow("cancel") << QByteArray("/dl/my-fig8.cyp") << QByteArray() << QByteArray() << "Cancel" << true
                                << QString();
        // As a published site offers its files.
        QTest::newRow("download link, save") << QByteArray("/dl/my-fig8.cyp") << QByteArray("download")
                                             << QByteArray() << kSaveDownload << true << "my-fig8.cyp";
        // The link leads, through the server's redirect, to the file.
        QTest::newRow("redirected, open") << QByteArray("/get?knot=8") << QByteArray() << QByteArray()
                                          << kOpenDownload << true << "my-fig8.cyp";
        QTest::newRow("offered name made safe") << QByteArray("/dl/my-fig8.cyp") << QByteArray()
                                                << QByteArray("attachment; filename=\"..fig<8>.cyp\"")
                                                << kSaveDownload << true << "fig_8_.cyp";
    }
    void userDownloadIsOffered() {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, attributes);
        QFETCH(QByteArray, disposition);
        QFETCH(QString, button);
        QFETCH(bool, editorTakes);
        QFETCH(QString, fileName);
        server.pages["/knot/1"] = linkPage(link, attributes);
        server.pages["/dl/my-fig8.cyp"] = kCypher;
        server.heads["/dl/my-fig8.cyp"] =
            kCypherHead + (disposition.isEmpty() ? QByteArray() : "Content-Disposition: " + disposition + "\r\n");
        server.handlers["/get?knot=8"] = [](QTcpSocket* socket) {
            httptest::reply(socket, 302, "Found", "Location: /dl/my-fig8.cyp\r\n", {});
        };
        auto window = openWindow();
        QStringList opened;
        window->library().openInEditor = [&](const QString& path) {
            opened << path;
            // The copy is there while the editor reads it.
            return QFile(path).open(QIODevice::ReadOnly) && editorTakes;
        };
        QVERIFY(follow(*window, "/dl/my-fig8.cyp"));
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(kDownloadQuestion), 20000);
        QMessageBox* question = shownBox(kDownloadQuestion);
        if (disposition.isEmpty()) QCOMPARE(question->text(), QStringLiteral("What do you want to do with my-fig8.cyp?"));
        if (button == "Cancel")
            question->button(QMessageBox::Cancel)->click();
        else
            question->findChild<QPushButton*>(button)->click();
        QTRY_VERIFY(!shownBox(kDownloadQuestion));
        QVERIFY(!shownBox(kDownloadWarning));

        const QString kept = button == kOpenDownload ? downloads : libraryFolder->path();
        QCOMPARE(filesIn(kept), fileName.isEmpty() ? QStringList() : QStringList{fileName});
        if (!fileName.isEmpty()) {
            QFile file(QDir(kept).filePath(fileName));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kCypher);
        }
        if (button == kOpenDownload) QCOMPARE(opened, QStringList{QDir(downloads).filePath("my-fig8.cyp")});
        else QVERIFY(opened.isEmpty());
        if (button != kOpenDownload) QVERIFY(filesIn(downloads).isEmpty());
        if (button != kSaveDownload) QVERIFY(filesIn(libraryFolder->path()).isEmpty());
    }

    // Only the user may start a download that asks: a page's own redirect,
    // script or refresh gets no question and no message.
    void pageStartedDownloadIsRefused_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("click");
        QTest::newRow("refresh of the page shown") << refreshPage("/dl/my-fig8.cyp") << false;
        QTest::newRow("refresh of a page clicked to") << linkPage("/refresh") << true;
        QTest::newRow("script") << QByteArray("<html><body><script>location.href = '/dl/my-fig8.cyp'</script></body></html>")
                                << false;
        QTest::newRow("script on a download link")
            << QByteArray("<html><body><a id=\"a\" download href=\"/dl/my-fig8.cyp\">x</a>"
                          "<script>document.getElementById('a').click()</script></body></html>")
            << false;
    }
    void pageStartedDownloadIsRefused() {
        QFETCH(QByteArray, page);
        QFETCH(bool, click);
        server.pages["/knot/1"] = page;
        server.pages["/refresh"] = refreshPage("/dl/my-fig8.cyp");
        server.pages["/dl/my-fig8.cyp"] = kCypher;
        server.heads["/dl/my-fig8.cyp"] = kCypherHead;
        auto window = openWindow();
        window->library().openInEditor = [](const QString&) { return true; };
        if (click) QVERIFY(follow(*window, "/refresh"));
        QTRY_VERIFY_WITH_TIMEOUT(server.asked("/dl/my-fig8.cyp"), 20000);
        QTest::qWait(1500);
        QVERIFY(!shownBox(kDownloadQuestion));
        QVERIFY(!shownBox(kDownloadWarning));
        QVERIFY(filesIn(downloads).isEmpty());
    }

    // A file far past what a cypher file can be is refused in so many words,
    // whether or not the server says its size first.
    void tooLargeDownloadIsReported_data() {
        QTest::addColumn<bool>("sized");
        QTest::newRow("size given") << true;
        QTest::newRow("size not given") << false;
    }
    void tooLargeDownloadIsReported() {
        QFETCH(bool, sized);
        server.pages["/knot/1"] = linkPage("/dl/big.cyp");
        server.handlers["/dl/big.cyp"] = [sized](QTcpSocket* socket) { stream(socket, qint64(100) << 20, sized); };
        auto window = openWindow();
        QVERIFY(follow(*window, "/dl/big.cyp"));
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(kDownloadWarning), 20000);
        QCOMPARE(shownBox(kDownloadWarning)->text(),
                 QStringLiteral("Cannot take big.cyp: it is larger than the 16 MiB a cypher file may have."));
        QVERIFY(!shownBox(kDownloadQuestion));
        shownBox(kDownloadWarning)->button(QMessageBox::Ok)->click();
    }

    // Only what reads as a cypher file goes into the library.
    void textThatIsNoCypherIsNotSaved() {
        server.pages["/knot/1"] = linkPage("/dl/passwd.cyp");
        server.pages["/dl/passwd.cyp"] = "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
        server.heads["/dl/passwd.cyp"] = kCypherHead;
        auto window = openWindow();
        QVERIFY(follow(*window, "/dl/passwd.cyp"));
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(kDownloadQuestion), 20000);
        saveDownloadButton(*shownBox(kDownloadQuestion))->click();
        QTRY_VERIFY(shownBox(kDownloadWarning));
        QCOMPARE(shownBox(kDownloadWarning)->text(),
                 QStringLiteral("Cannot save passwd.cyp to my library: Version Error - file is "
                                "root:x:0:0:root:/root:/bin/bash"));
        shownBox(kDownloadWarning)->button(QMessageBox::Ok)->click();
        QVERIFY(filesIn(libraryFolder->path()).isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestLibraryDownloads test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarydownloads.moc"
