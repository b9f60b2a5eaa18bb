// A published library served on 127.0.0.1 and read by a real headless
// Chromium: every link answers, every picture loads, no text comes out
// unescaped, no script runs, and the pages are not blank.

#include <QDirIterator>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <random>
#include <unistd.h>

#include "CypherGallery.h"
#include "library/publish/SitePublisher.h"
#include "library/site/SiteServer.h"

namespace {

const QByteArray kHostileName = "<script>fetch('/ran-script')</script> \"Bell\" & 'Rope'";
// A knot with the signature 10, and one with 1010.
const QByteArray kTwoCords = QByteArray(gallery::twoCordsNotation1) + "\r\n" + gallery::twoCordsNotation2 + "\r\n\r\n";
const QByteArray kFour = QByteArray(gallery::fourCrossingsNotation) + "\r\n\r\n\r\n";

QByteArray cypher(const QByteArray& name, const QByteArray& references, const QByteArray& cords) {
    return "Zindle Version 4.x\r\n" + name + "\r\n" + references + "\r\n\r\n" + cords + "12\r\n0\r\n";
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject readJson(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A knot of one or two cords of 3 to 30 crossings in a row, over or under
// at random, as a cypher file.
QByteArray randomCypher(std::mt19937& random, int n) {
    QByteArray cords[2];
    const int count = 1 + int(random() % 2);
    for (int k = 0; k < count; ++k) {
        const char row = char('c' + 3 * k);
        const int crossings = 3 + int(random() % 28);
        cords[k] = QByteArray(" a") + row + 'a';
        for (int c = 1; c <= crossings; ++c) cords[k] += QByteArray(" ") + char('a' + c) + row + (random() % 2 ? 'g' : 'h');
        cords[k] += QByteArray(" ") + char('a' + crossings + 1) + row + 'a';
    }
    return cypher("Knot " + QByteArray::number(n), "Ashley #" + QByteArray::number(n), cords[0] + "\r\n" + cords[1] + "\r\n\r\n");
}

// The proportional set size of the renderers below a browser process,
// those that hold the pages: what they hold between them, shared pages
// shared out. The browser's own processes take some 300 MB whatever the page.
qint64 rendererMemory(qint64 root) {
    QHash<qint64, QList<qint64>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // After the name in parentheses: the state, then the parent.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children[fields[1].toLongLong()].append(pid);
    }
    qint64 bytes = 0;
    QList<qint64> todo{root};
    while (!todo.isEmpty()) {
        const qint64 pid = todo.takeLast();
        todo += children.value(pid);
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!command.open(QIODevice::ReadOnly) || !command.readAll().contains("--type=renderer")) continue;
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:")) bytes += line.mid(4).trimmed().split(' ')[0].toLongLong() * 1024;
    }
    return bytes;
}

}  // namespace

class SiteInChromiumTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir library_, site_, profile_;
    std::unique_ptr<sitetest::SiteServer> server_;
    QString chromium_;
    QStringList pages_;  // paths of the pages, from the site's root

    // Chromium run on `url` with `what` (--dump-dom or --screenshot=FILE);
    // its standard output. The server answers while it runs.
    QByteArray chromium(const QString& url, const QString& what, const QString& size, qint64* peak = nullptr) {
        QStringList args{"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--user-data-dir=" + profile_.path(), "--window-size=" + size, what, url};
        if (::geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(chromium_, args);
        QElapsedTimer sampled;
        sampled.start();
        if (!QTest::qWaitFor(
                [&] {
                    // Sampled while the page loads, now and then, so that the
                    // server answers meanwhile.
                    if (peak && process.state() == QProcess::Running && (*peak == 0 || sampled.elapsed() > 50)) {
                        *peak = std::max(*peak, rendererMemory(process.processId()));
                        sampled.restart();
                    }
                    return process.state() == QProcess::NotRunning;
                },
                60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return process.readAllStandardOutput();
    }

    int fetch(const QUrl& url) {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

private slots:
    void initTestCase() {
        chromium_ = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        QVERIFY2(!chromium_.isEmpty(), "Debian's chromium is needed (scripts/install-deps.sh installs it)");
        QVERIFY(library_.isValid() && site_.isValid() && profile_.isValid());
        for (const QString& name : QDir(EXAMPLES_DIR).entryList({"*.cyp"}))
            QVERIFY(QFile::copy(QDir(EXAMPLES_DIR).filePath(name), library_.filePath(name)));
        QVERIFY(QDir(library_.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(writeFile(library_.filePath("hostile.cyp"),
                          cypher(kHostileName, "\"><img src=\"/ran-attribute\">", kTwoCords)));
        QVERIFY(writeFile(library_.filePath("sub/a & b's.cyp"),
                          cypher("<img src=/ran-img onerror=fetch('/ran-onerror')>", "Ampersand & co", kFour)));

        zindle::PublishResult result;
        QString error;
        QVERIFY2(zindle::publishSite(library_.path().toStdString(), site_.path().toStdString(), "Club's <knots>",
                                     result, error),
                 qPrintable(error));
        QCOMPARE(result.knots, std::size_t(5));
        server_ = std::make_unique<sitetest::SiteServer>(site_.path());
        QVERIFY(server_->start());

        // Every page, from knots.json and its parts.
        const QJsonObject manifest = readJson(site_.filePath("knots.json"));
        pages_ << QStringLiteral("/");
        for (const auto& part : manifest["signature_parts"].toArray()) {
            pages_ << "/" + part.toObject()["page"].toString();
            const QJsonObject signatures = readJson(site_.filePath(part.toObject()["file"].toString()))["signatures"].toObject();
            for (const QString& signature : signatures.keys())
                pages_ << "/" + signatures[signature].toArray()[0].toObject()["page"].toString();
        }
        for (const auto& part : manifest["name_parts"].toArray()) pages_ << "/" + part.toObject()["page"].toString();
        // The root; 10/, 1010/ and no-crossings/ with their lists; a list of names.
        QVERIFY2(pages_.size() >= 8, qPrintable(pages_.join(' ')));
    }

    void everyLinkAndPictureAnswers() {
        // Inside tags only: a text's quotes stay as they are in the DOM.
        static const QRegularExpression tag(QStringLiteral("<[a-z][^>]*>"));
        static const QRegularExpression attribute(QStringLiteral("\\s(href|src)=\"([^\"]*)\""));
        for (const QString& page : pages_) {
            const QUrl url(server_->origin() + page);
            server_->requests.clear();
            const QByteArray dom = chromium(url.toString(), QStringLiteral("--dump-dom"), QStringLiteral("1280,8000"));
            QVERIFY2(dom.contains("</html>"), qPrintable(page));
            QVERIFY2(dom.contains("http-equiv=\"Content-Security-Policy\""), qPrintable(page));
            // The escaped texts stay text: no element came from them.
            QVERIFY2(!dom.toLower().contains("<script"), qPrintable(page));
            static const QRegularExpression injected(QStringLiteral("<img[^>]*src=\"?/ran"));
            QVERIFY2(!injected.match(QString::fromUtf8(dom)).hasMatch(), qPrintable(page));
            QVERIFY2(dom.contains("Club's &lt;knots&gt;"), qPrintable(page));

            int pictures = 0;
            QString tags;
            for (const auto& match : tag.globalMatch(QString::fromUtf8(dom))) tags += match.captured(0);
            for (const auto& match : attribute.globalMatch(tags)) {
                const QString value = match.captured(2).replace(QLatin1String("&amp;"), QLatin1String("&"));
                if (value.startsWith(QLatin1Char('#'))) continue;
                const QUrl target = url.resolved(QUrl(value));
                QCOMPARE(target.host(), QStringLiteral("127.0.0.1"));  // nothing from elsewhere
                if (match.captured(1) == QLatin1String("src")) {
                    // Chromium itself fetched the picture, and had it.
                    ++pictures;
                    QCOMPARE(server_->statusOf(target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)), 200);
                } else {
                    QVERIFY2(fetch(target) == 200, qPrintable(page + " -> " + target.toString()));
                }
            }
            // The pages of signatures show their knots; the lists show none.
            if (page != "/" && !page.startsWith("/list/")) QVERIFY2(pictures > 0, qPrintable(page));
        }
        const QByteArray hostile = chromium(server_->origin() + "/10/", "--dump-dom", "1280,8000");
        QVERIFY(hostile.contains("&lt;script&gt;fetch('/ran-script')&lt;/script&gt; \"Bell\" &amp; 'Rope'"));
        QVERIFY(hostile.contains("href=\"../cyp/hostile.cyp\""));
    }

    void aMissingKnotGetsTheNotFoundPage() {
        const QByteArray dom = chromium(server_->origin() + "/0110", "--dump-dom", "1280,800");
        QCOMPARE(server_->statusOf("/0110"), 404);
        QVERIFY(dom.contains("<h1>Not in this library</h1>"));
        QVERIFY(!dom.toLower().contains("<script"));
    }

    void thePagesAreNotBlank() {
        for (const QString& page : {QStringLiteral("/"), QStringLiteral("/1010/"), QStringLiteral("/0110")}) {
            const QString file = profile_.filePath(QStringLiteral("shot.png"));
            QFile::remove(file);
            chromium(server_->origin() + page, "--screenshot=" + file, "1024,768");
            const QImage shot(file);
            QVERIFY2(!shot.isNull(), qPrintable(page));
            qint64 inked = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    if (qGray(shot.pixel(x, y)) < 160) ++inked;
            // Text at least, and for a knot's page its picture too.
            QVERIFY2(inked > 200, qPrintable(page + ": " + QString::number(inked)));
        }
    }

    void aSiteOfTenThousandKnotsOpensSmall() {
        QTemporaryDir library, site;
        std::mt19937 random(42);
        for (int folder = 0; folder < 100; ++folder) QVERIFY(QDir(library.path()).mkdir(QString::number(folder)));
        for (int n = 0; n < 10000; ++n)
            QVERIFY(writeFile(library.filePath(QStringLiteral("%1/knot %2.cyp").arg(n % 100).arg(n)), randomCypher(random, n)));
        // And a few hundred files of one signature: the Turk's head of 3
        // leads and 4 bights, drawn again and again.
        QFile turksHead(QStringLiteral(TEMPLATES_DIR "/turks-head-3x4.cyp"));
        QVERIFY(turksHead.open(QIODevice::ReadOnly));
        const QByteArray drawing = turksHead.readAll();
        QVERIFY(QDir(library.path()).mkdir(QStringLiteral("same")));
        for (int n = 0; n < 300; ++n) QVERIFY(writeFile(library.filePath(QStringLiteral("same/%1.cyp").arg(n)), drawing));
        zindle::PublishResult result;
        QString error;
        QVERIFY2(zindle::publishSite(library.path().toStdString(), site.path().toStdString(), "Ten thousand", result, error),
                 qPrintable(error));
        QCOMPARE(result.knots, std::size_t(10300));
        sitetest::SiteServer server(site.path());
        QVERIFY(server.start());

        // The contents, the pages of the signature of many files, and the
        // largest page of each kind.
        QStringList pages{QStringLiteral("/")};
        QDirIterator sixth(site.path(), {QStringLiteral("page-6.html")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(sixth.hasNext());
        const QString many = QDir(site.path()).relativeFilePath(QFileInfo(sixth.next()).path());
        pages << "/" + many + "/" << "/" + many + "/page-6.html";
        QVERIFY(QFileInfo(site.filePath(many + "/page-15.html")).isFile());
        qint64 bytes = 0, pictures = 0;
        for (const QString& pattern : {QStringLiteral("list/s-*.html"), QStringLiteral("list/n-*.html"),
                                       QStringLiteral("list/k-*.html"), QStringLiteral("1*/*.html")}) {
            QString largest;
            qint64 most = 0;
            QDirIterator files(site.path(), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = files.next();
                const QString path = QDir(site.path()).relativeFilePath(file);
                if (file.endsWith(QLatin1String(".svg"))) {
                    if (pattern.startsWith('1')) bytes += QFileInfo(file).size(), ++pictures;
                    continue;
                }
                if (QDir::match(pattern, path) && QFileInfo(file).size() > most) largest = path, most = QFileInfo(file).size();
            }
            QVERIFY2(!largest.isEmpty(), qPrintable(pattern));
            pages << "/" + largest;
        }
        qInfo("%lld pictures, %lld bytes a picture", pictures, bytes / std::max<qint64>(pictures, 1));
        for (const QString& page : pages) {
            server.requests.clear();
            qint64 peak = 0;
            const QByteArray dom = chromium(server.origin() + page, QStringLiteral("--dump-dom"), QStringLiteral("1280,1024"), &peak);
            QVERIFY2(dom.contains("</html>"), qPrintable(page));
            const qint64 loaded = server.requests.isEmpty() ? 0 : server.requests.last().at - server.requests.first().at;
            qInfo("%s: %lld requests, loaded in %lld ms, %lld MB at most", qPrintable(page), qint64(server.requests.size()),
                  loaded, peak >> 20);
            QVERIFY2(peak > 0 && peak < 200ll << 20, qPrintable(page + ": " + QString::number(peak >> 20) + " MB"));
        }
    }

    void noScriptRan() {
        for (const auto& request : server_->requests) QVERIFY2(!request.path.startsWith("/ran"), request.path.constData());
    }
};

QTEST_MAIN(SiteInChromiumTest)

#include "test_sitepublisher_chromium.moc"
