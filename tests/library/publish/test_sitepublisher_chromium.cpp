// A published library served on 127.0.0.1 and read by a real headless
// Chromium: every link answers, every picture loads, no text comes out
// unescaped, no script runs, and the pages are not blank.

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
    QByteArray chromium(const QString& url, const QString& what, const QString& size) {
        QStringList args{"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--user-data-dir=" + profile_.path(), "--window-size=" + size, what, url};
        if (::geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(chromium_, args);
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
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

        QFile json(site_.filePath("knots.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject signatures = QJsonDocument::fromJson(json.readAll()).object()["signatures"].toObject();
        pages_ << QStringLiteral("/");
        for (const QString& signature : signatures.keys())
            pages_ << "/" + signatures[signature].toArray()[0].toObject()["page"].toString();
        QCOMPARE(pages_.size(), 4);  // the root, 10/, 1010/ and no-crossings/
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
            QVERIFY2(pictures > 0, qPrintable(page));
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

    void noScriptRan() {
        for (const auto& request : server_->requests) QVERIFY2(!request.path.startsWith("/ran"), request.path.constData());
    }
};

QTEST_MAIN(SiteInChromiumTest)

#include "test_sitepublisher_chromium.moc"
