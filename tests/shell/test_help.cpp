// Help > Zindle Manual: the user's guide shown in a window of its own,
// beside the editor, and a plain word when it cannot be found.

#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>

#include "shell/MainWindowFixture.h"
#include "shell/dialogs/ManualWindow.h"

using namespace shelltest;

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        qunsetenv("ZINDLE_MANUAL");
        w = openWindow();
    }
    void cleanup() {
        w.reset();
        qunsetenv("ZINDLE_MANUAL");
    }

    void manualOpensBesideTheEditor() {
        QVERIFY(!manualWindow(*w));
        QCOMPARE(helpMenu(*w)->actions().value(0), manualAction(*w));
        manualAction(*w)->trigger();
        QDialog* manual = manualWindow(*w);
        QVERIFY(manual);
        QVERIFY(manual->isVisible());
        QVERIFY(!manual->isModal());
        QCOMPARE(manualFirstHeading(*manual), QStringLiteral("Zindle Manual"));
        // The editor still takes input while the manual is open.
        QVERIFY(!QApplication::activeModalWidget());
        place(*w, 0 + zindle::kVertical, 2, 2);
        QVERIFY(!cordField(*w, 0)->bytes().empty());

        // Asked again, the same window comes back, closed or not.
        manual->close();
        manualAction(*w)->trigger();
        QCOMPARE(manualWindow(*w), manual);
        QVERIFY(manual->isVisible());
        QCOMPARE(manualWindows(*w).size(), 1);
    }

    void missingManualIsSaidPlainly() {
        const QString gone = QDir::temp().filePath(QStringLiteral("no-such-folder-zindle/manual.md"));
        qputenv("ZINDLE_MANUAL", gone.toUtf8());
        manualAction(*w)->trigger();
        QDialog* manual = manualWindow(*w);
        QVERIFY(manual);
        QCOMPARE(manualFirstHeading(*manual), QStringLiteral("The manual is missing"));
        QVERIFY(manualText(*manual)->toPlainText().contains(gone));
    }

    // An installed program reads the manual installed beside it, and never
    // the source tree it was built from.
    void installedProgramLooksBesideItself() {
        QCOMPARE(ManualWindow::manualPaths(QStringLiteral("/opt/zindle/bin")),
                 QStringList{QStringLiteral("/opt/zindle/share/zindle/manual.md")});
        qputenv("ZINDLE_MANUAL", "/elsewhere/guide.md");
        QCOMPARE(ManualWindow::manualPaths(QStringLiteral("/opt/zindle/bin")),
                 QStringList{QStringLiteral("/elsewhere/guide.md")});
    }

private:
    std::unique_ptr<MainWindow> w;
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"
