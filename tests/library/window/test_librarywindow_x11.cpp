// The library window on an X display, where the browser engine draws with
// OpenGL in contexts shared with the one made when the window first shows.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "CypherGallery.h"
#include "library/window/LibraryWindow.h"
#include "library/window/LibraryWindowControls.h"

namespace {

QStringList warnings;
QtMessageHandler testHandler = nullptr;

// Keeps the warnings, and passes everything on to the test's own handler.
void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) warnings << text;
    if (testHandler) testHandler(type, context, text);
}

// How much of `image` differs from white, and how much of it is coloured
// (the knot's cords), as shares of its pixels.
struct Drawn {
    double notWhite = 0;
    double coloured = 0;
};
Drawn drawnOf(const QImage& image) {
    qint64 notWhite = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white)) ++notWhite;
            if (c.saturation() > 100 && c.value() > 60) ++coloured;
        }
    const double all = static_cast<double>(image.width()) * image.height();
    return {notWhite / all, coloured / all};
}

}  // namespace

class TestLibraryWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void showsThePageOnScreen() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        testHandler = qInstallMessageHandler(keepWarnings);
        auto restore = qScopeGuard([] { qInstallMessageHandler(testHandler); });
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(QStringLiteral("four.cyp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gallery::fourCrossings);
        file.close();
        qputenv("ZINDLE_LIBRARY_BASE", "zindle-library:/knot/");
        qputenv("ZINDLE_LIBRARY_DIR", QFile::encodeName(folder.path()));
        LibraryWindow window([] { return std::string("0101"); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* view = librarytest::browserView(window);
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("1010 - Zindle Library"), 20000);

        // What the X server shows of the page, once the picture is in: a
        // white page with the text and the knot's coloured cords.
        QImage shot;
        Drawn drawn;
        QElapsedTimer waited;
        waited.start();
        do {
            QTest::qWait(200);
            shot = window.screen()->grabWindow(window.winId()).toImage().copy(view->geometry());
            drawn = drawnOf(shot);
        } while ((drawn.notWhite < 0.005 || drawn.coloured < 0.0005) && waited.elapsed() < 20000);
        // A white page with text and the picture: a blank or black view fails.
        const bool shown = drawn.notWhite > 0.005 && drawn.notWhite < 0.5 && drawn.coloured > 0.0005;
        const QString kept = QDir::temp().filePath(QStringLiteral("zindle-librarywindow-x11.png"));
        if (!shown) shot.save(kept);
        QVERIFY2(shown, qPrintable(QStringLiteral("%1 not white, %2 coloured; see %3")
                                       .arg(drawn.notWhite)
                                       .arg(drawn.coloured)
                                       .arg(kept)));

        // The engine says so when it has no usable context to share.
        for (const QString& warning : warnings)
            QVERIFY2(!warning.contains(QStringLiteral("OpenGL")), qPrintable(warning));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestLibraryWindowX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarywindow_x11.moc"
