// The library Zindle serves from a folder of cypher files: the index, its
// pages, the pictures, adding the current knot and opening a file.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "CypherGallery.h"
#include "library/scheme/KnotLibrary.h"
#include "library/window/LibraryWindow.h"
#include "library/window/LibraryWindowControls.h"
#include "library/window/PageServer.h"

using zindle::KnotLibrary;

namespace {

QByteArray cypher(const QByteArray& name, const QByteArray& cord1, const QByteArray& cord2 = {}) {
    return "Zindle Version 4.x\r\n" + name + "\r\nrefs of " + name + "\r\n\r\n" + cord1 + "\r\n" + cord2 +
           "\r\n\r\n12\r\n0\r\n";
}

// 0101 and 1010 share the page 1010; two-cords gives 10.
const QByteArray kUnderFirst = gallery::fourCrossingsNotation;
const QByteArray kOverFirst = gallery::fourCrossingsOverFirstNotation;
const QByteArray kMarkup = "<script>alert(1)</script><img src=x onerror=alert(2)>";

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString body(const KnotLibrary::Reply& reply) { return QString::fromUtf8(reply.body); }

// The address of the first link of class `cls` in a page.
QUrl linkOf(const QString& page, const QString& cls) {
    const QRegularExpression re(QStringLiteral("<a href=\"([^\"]*)\" class=\"%1\">").arg(cls));
    const QString href = re.match(page).captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return QUrl(href);
}

}  // namespace

class TestKnotLibrary : public QObject {
    Q_OBJECT
private:
    QTemporaryDir temp;
    QString dir;     // the library folder
    QString outside; // a cypher file beside it

    QUrl url(const QString& rest) const { return QUrl(QStringLiteral("zindle-library:/") + rest); }

private slots:
    void init() {
        const QString name = QStringLiteral("%1-%2").arg(QTest::currentTestFunction(), QTest::currentDataTag());
        dir = temp.filePath("lib-" + name);
        write(dir + "/b/four.cyp", cypher("Four crossings", kUnderFirst));
        write(dir + "/a/four again.cyp", cypher("Four again", kOverFirst));
        write(dir + "/markup.cyp", cypher(kMarkup, gallery::twoCordsNotation1, gallery::twoCordsNotation2));
        write(dir + "/notes.txt", "not a cypher");
        outside = temp.filePath("outside-" + name + ".cyp");
        write(outside, cypher("Outside", kUnderFirst));
        QVERIFY(QFile::link(dir + "/nowhere", dir + "/gone.cyp"));
        QVERIFY(QFile::link(outside, dir + "/escape.cyp"));
        QVERIFY(::mkfifo(QFile::encodeName(dir + "/pipe.cyp").constData(), 0600) == 0);
        // Past the largest file any path reads, without writing it all.
        QFile huge(dir + "/huge.cyp");
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(16) << 20) + 1));
    }

    void indexOfTheFolder() {
        zindle::LibraryFolder folder(dir);
        QVERIFY(folder.refresh());
        const auto& index = folder.index();
        QCOMPARE(index.entries().size(), 3u);
        QCOMPARE(index.lookup("1010").size(), 2u);
        QCOMPARE(index.lookup("10").size(), 1u);
        QCOMPARE(index.lookup("10")[0].path, std::string("markup.cyp"));

        const std::pair<const char*, const char*> unreadable[] = {
            {"escape.cyp", "the link leads outside the library folder"},
            {"gone.cyp", "the link leads to no file"},
            {"huge.cyp", "it is 16777217 bytes, more than the 16 MiB a cypher file can be."},
            {"pipe.cyp", "not a regular file"},
        };
        QCOMPARE(index.unreadable().size(), std::size(unreadable));
        for (std::size_t i = 0; i < std::size(unreadable); ++i) {
            QCOMPARE(index.unreadable()[i].path, std::string(unreadable[i].first));
            // The reader's report names the whole path first.
            QVERIFY2(index.unreadable()[i].error.ends_with(unreadable[i].second), index.unreadable()[i].error.c_str());
        }
        QVERIFY(!folder.refresh());  // nothing changed

        // Changes are seen at the next refresh.
        write(dir + "/c/new.cyp", cypher("New one", kOverFirst));
        write(dir + "/markup.cyp", cypher("Renamed", gallery::twoCordsNotation1, gallery::twoCordsNotation2));
        QFile::remove(dir + "/b/four.cyp");
        QVERIFY(folder.refresh());
        QCOMPARE(folder.index().lookup("1010").size(), 2u);
        QVERIFY(folder.index().find("c/new.cyp"));
        QVERIFY(!folder.index().find("b/four.cyp"));
        QCOMPARE(folder.index().find("markup.cyp")->name, std::string("Renamed"));
    }

    void knotAndRootPages() {
        KnotLibrary library(dir);
        const auto knot = library.respond(url("knot/1010"));
        QCOMPARE(knot.status, 200);
        QCOMPARE(knot.mimeType, QByteArray("text/html"));
        QVERIFY(body(knot).contains("Four crossings"));
        QVERIFY(body(knot).contains("a/four again.cyp"));
        QVERIFY(body(knot).contains("not necessarily the same knot"));

        const QString markup = body(library.respond(url("knot/10")));
        QVERIFY(markup.contains("&lt;script&gt;alert(1)&lt;/script&gt;&lt;img src=x onerror=alert(2)&gt;"));
        QVERIFY(!markup.contains("<script"));
        QVERIFY(!markup.contains("onerror=alert(2)>"));

        const QString root = body(library.respond(url("knot/")));
        QVERIFY(root.contains("3 cyphers under 2 signatures."));
        QVERIFY(root.contains("Files that could not be read"));
        QVERIFY(root.contains("gone.cyp"));
        QVERIFY(body(library.respond(url("knot/?q=again"))).contains("1 of 3 cyphers match"));
        QCOMPARE(library.respond(url("")).redirect, url("knot/"));
        QCOMPARE(library.respond(url("0110")).redirect, url("knot/0110"));
        QCOMPARE(library.respond(url("elsewhere")).status, 404);
    }

    void pictures() {
        KnotLibrary library(dir);
        library.respond(url("knot/1010"));
        const auto reply = library.respond(url("image?path=b%2Ffour.cyp"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.mimeType, QByteArray("image/png"));
        QImage picture;
        QVERIFY(picture.loadFromData(reply.body, "PNG"));
        QCOMPARE(picture.size(), QSize(6 * 48, 48));  // cropped to the cells in use
    }

    void pathsOutsideTheFolderAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent") << "../" + QFileInfo(outside).fileName();
        QTest::newRow("absolute") << outside;
        QTest::newRow("link out") << "escape.cyp";
        QTest::newRow("not a cypher") << "notes.txt";
        QTest::newRow("unreadable") << "gone.cyp";
        QTest::newRow("dot dot inside") << "a/../b/four.cyp";
    }
    void pathsOutsideTheFolderAreRefused() {
        QFETCH(QString, path);
        KnotLibrary library(dir);
        QStringList opened;
        library.openInEditor = [&](const QString& p) { opened << p; return true; };
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path));
        const auto image = library.respond(url("image?path=" + encoded));
        QCOMPARE(image.status, 404);
        QCOMPARE(image.mimeType, QByteArray("text/html"));
        const auto open = library.respond(url("open?path=" + encoded + "&token=" +
                                              QString::fromStdString(library.links().token)));
        QCOMPARE(open.status, 403);
        QVERIFY(body(open).contains("There is no such cypher file in the library."));
        QTest::qWait(20);
        QVERIFY(opened.isEmpty());
    }

    void openLinkAsksTheEditor() {
        KnotLibrary library(dir);
        QStringList opened;
        library.openInEditor = [&](const QString& p) { opened << p; return true; };
        const QUrl link = linkOf(body(library.respond(url("knot/1010"))), "open");
        QVERIFY(link.isValid());
        const auto reply = library.respond(link);
        QCOMPARE(reply.status, 303);
        QCOMPARE(reply.redirect, url("knot/1010"));
        QTRY_COMPARE(opened, QStringList{dir + "/a/four again.cyp"});

        // Without the pages' token nothing is opened.
        QUrl forged = link;
        forged.setQuery(QStringLiteral("path=a%2Ffour%20again.cyp&token=guess"));
        QCOMPARE(library.respond(forged).status, 403);
        QTest::qWait(20);
        QCOMPARE(opened.size(), 1);
    }

    void emptyPageOffersToAddTheKnot() {
        KnotLibrary library(dir);
        std::optional<std::string> current = cypher("Four crossings", " aba bbg cbh dbh ebg fbh gba").toStdString();
        library.currentCypherBytes = [&] { return current; };
        const QString canonical = QString::fromStdString(zindle::indexCypher("", *current).canonical);
        QCOMPARE(canonical, QStringLiteral("10110"));

        const QString empty = body(library.respond(url("knot/1001")));
        QVERIFY(empty.contains("Your library has no knot with this signature."));
        const QUrl add = linkOf(empty, "add");
        QVERIFY(add.isValid());

        // Saved in the folder itself, under the knot's name.
        const auto first = library.respond(add);
        QCOMPARE(first.status, 303);
        QCOMPARE(first.redirect, url("knot/" + canonical));
        QFile added(dir + "/Four crossings.cyp");
        QVERIFY(added.open(QIODevice::ReadOnly));
        QCOMPARE(added.readAll().toStdString(), *current);
        const QString page = body(library.respond(first.redirect));
        QVERIFY(page.contains("Four crossings.cyp"));
        QVERIFY(!page.contains("Your library has no knot"));

        // Adding again never replaces: a free name is chosen.
        QCOMPARE(library.respond(add).status, 303);
        QVERIFY(QFile::exists(dir + "/Four crossings (2).cyp"));
        QCOMPARE(library.folder().index().lookup(canonical.toStdString()).size(), 2u);

        // A name full of markup and slashes makes a plain file name.
        current = cypher("../<b>x</b>", kUnderFirst).toStdString();
        QCOMPARE(library.respond(add).status, 303);
        QVERIFY(QFile::exists(dir + "/__b_x__b_.cyp"));

        // No token, or nothing to add: no file.
        const int files = QDir(dir).entryList(QDir::Files).size();
        QCOMPARE(library.respond(url("add?from=1001&token=x")).status, 403);
        current.reset();
        QVERIFY(body(library.respond(add)).contains("There is no diagram in the editor to add."));
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), files);
    }

    void libraryFolderIsCreatedOnFirstUse() {
        const QString fresh = temp.filePath(QStringLiteral("fresh/Zindle Library"));
        KnotLibrary library(fresh);
        QVERIFY(!QFileInfo::exists(fresh));
        QVERIFY(body(library.respond(url("knot/"))).contains("The library folder holds no cypher files yet."));
        QVERIFY(QFileInfo(fresh).isDir());
    }

    // The window's browser reaches the library through the scheme.
    void browserShowsTheLibrary() {
        qputenv("ZINDLE_LIBRARY_BASE", "zindle-library:/knot/");
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(dir));
        LibraryWindow window([] { return std::string("0101"); });
        qunsetenv("ZINDLE_LIBRARY_DIR");
        QCOMPARE(window.library().folder().path(), dir);
        QStringList opened;
        window.library().openInEditor = [&](const QString& p) { opened << p; return true; };
        window.show();
        QCOMPARE(librarytest::addressField(window)->text(), QStringLiteral("zindle-library:/knot/1010"));
        // The test reads the page through the engine's own classes.
        auto* view = qobject_cast<QWebEngineView*>(librarytest::browserView(window));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("1010 - Zindle Library"), 20000);

        auto js = [&](const QString& script) {
            QVariant result;
            bool done = false;
            // Its own world: the page's world runs no script.
            view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                        [&](const QVariant& v) { result = v; done = true; });
            [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
            return result;
        };
        QTRY_VERIFY_WITH_TIMEOUT(js("document.images.length == 2 && "
                                    "Array.from(document.images).every(i => i.complete && i.naturalWidth == 288)")
                                     .toBool(),
                                 20000);
        js("document.querySelector('a.open').click()");
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{dir + "/a/four again.cyp"}, 20000);
        qunsetenv("ZINDLE_LIBRARY_BASE");
    }

    // Script runs on an online library's pages and never on the library's
    // own, whichever way the window went between them.
    void scriptRunsOnlyOffTheLibrary() {
        librarytest::PageServer server;
        QVERIFY(server.start());
        server.pages["/script"] =
            "<html><head><title>static</title></head><body><script>document.title = 'script ran'</script></body></html>";
        qputenv("ZINDLE_LIBRARY_BASE", "zindle-library:/knot/");
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(dir));
        LibraryWindow window([] { return std::string("0101"); });
        qunsetenv("ZINDLE_LIBRARY_DIR");
        qunsetenv("ZINDLE_LIBRARY_BASE");
        window.show();
        auto* view = qobject_cast<QWebEngineView*>(librarytest::browserView(window));
        QVERIFY(view);
        QLineEdit* field = librarytest::addressField(window);
        QPushButton* go = librarytest::goButton(window);
        const auto scriptRuns = [&] {
            QVariant result;
            bool done = false;
            view->page()->runJavaScript(QStringLiteral("6 * 7"), [&](const QVariant& v) { result = v; done = true; });
            [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
            return result == QVariant(42);
        };

        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("1010 - Zindle Library"), 20000);
        QVERIFY(!scriptRuns());
        for (int round = 0; round < 2; ++round) {
            field->setText(server.origin() + "/script");
            QTest::mouseClick(go, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("script ran"), 20000);
            QVERIFY(scriptRuns());
            field->setText(QStringLiteral("zindle-library:/knot/"));
            QTest::mouseClick(go, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Zindle Library"), 20000);
            QVERIFY(!scriptRuns());
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestKnotLibrary test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_knotlibrary.moc"
