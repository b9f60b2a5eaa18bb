// The loader of the naming module: a clear reason for each place it could
// not be loaded from, and the module's calls naming a knot once it is.

#include <QTemporaryDir>
#include <QTest>

#include "identify/qt/NamingLoader.h"
#include "templates/Templates.h"

using namespace zindle;

// Checks that the naming module loads from a list of candidate paths, that failures are explained,
// and that cords are still traced without it. The path list from namingModulePaths feeds
// loadNamingModule, which returns a table of calls or null with the reasons in an error string.
// The slots share no state.
class TestNamingLoader : public QObject {
    Q_OBJECT
private slots:
    void eachPathThatFailsSaysWhy() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("zindle-naming.so"));
        const QString notModule = dir.filePath(QStringLiteral("text.so"));
        QFile file(notModule);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
        // Closing flushes QFile's buffer, so the loader finds the text on disk rather than an
        // empty file.
        file.close();
        QString error;
        QCOMPARE(loadNamingModule({missing, notModule}, error), nullptr);
        QVERIFY2(error.contains(missing + QStringLiteral(": no such file")), qPrintable(error));
        // Only the path is checked here, since the rest of the message may vary by platform.
        QVERIFY2(error.contains(notModule), qPrintable(error));
        // A library without the entry point is no naming module.
        const QString core = QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
        if (QFile::exists(core)) {
            QCOMPARE(loadNamingModule({core}, error), nullptr);
            // The string still held the two earlier reasons, so exact equality also shows that
            // each call starts its error afresh.
            QCOMPARE(error, core + QStringLiteral(": not a Zindle naming module"));
        }
    }

    void onlyABuildTreeProgramLooksInTheBuildTree() {
        const QStringList installed = namingModulePaths(QStringLiteral("/usr/bin"));
        QCOMPARE(installed.size(), 2);
        QCOMPARE(installed.front(), QStringLiteral("/usr/bin/zindle-naming.so"));
        QVERIFY(installed.back().endsWith(QStringLiteral("/zindle/zindle-naming.so")));
        QVERIFY(!installed.back().contains(QStringLiteral("..")));
        // The test program runs from the build tree, so its own directory yields one path more
        // than the two for /usr/bin.
        QCOMPARE(namingModulePaths(QCoreApplication::applicationDirPath()).size(), 3);
    }

    void theModuleNamesAKnot() {
        QString error;
        const NamingCalls* calls = loadNamingModule(namingModulePaths(QCoreApplication::applicationDirPath()), error);
        QVERIFY2(calls, qPrintable(error));
        const Identification id = calls->identify(twistKnot(1).cells, {});
        QCOMPARE(id.cords.size(), std::size_t(1));
        QCOMPARE(id.cords.front().classical, std::string("3_1"));
        QVERIFY(calls->sharedCensus(nullptr).size() > 0);
    }

    void withoutTheModuleTheCordsAreTracedAndSayWhy() {
        const Identification id = unnamedIdentification(twistKnot(1).cells, {}, "not named: no module");
        QCOMPARE(id.cords.size(), std::size_t(1));
        QVERIFY(!id.cords.front().knot);
        QCOMPARE(id.cords.front().note, std::string("not named: no module"));
        // Tying and component count come from tracing alone, so they are filled in even though the
        // knot is unset.
        QCOMPARE(id.tying.size(), std::size_t(1));
        QCOMPARE(id.link.components, 1);
    }
};

// Creates a QCoreApplication without a GUI, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(TestNamingLoader)
#include "test_namingloader.moc"
