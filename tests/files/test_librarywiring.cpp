// The knot library's two requests of the editor, through the program's
// own wiring: "Add this knot" takes what Save would write, and a file's
// open link opens it as Open does.

#include <QtTest>

#include "library/KnotLibrary.h"
#include "library/WebSetup.h"
#include "shell/ByteLineEdit.h"
#include "shell/Controls.h"
#include "shell/NotationField.h"
#include "shell/ZindleWindows.h"

namespace {

const QByteArray kSingleCord =
    "Zindle Version 4.x\r\nSingle\r\n\r\n\r\n cbc dbe ebj ecf edb\r\n\r\n\r\n12\r\n0\r\n";

}  // namespace

class LibraryWiringTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        qputenv("ZINDLE_LIBRARY_DIR", folder_.path().toLocal8Bit());
    }

    void addTakesWhatSaveWouldWrite() {
        ZindleWindows windows = createwindows(QString());
        zindle::KnotLibrary& library = windows.Form1->library();
        QVERIFY(!library.currentcypherbytes());  // an empty diagram has nothing to add

        TForm5& form5 = *windows.Form5;
        QTest::mouseClick(form5.Image[4], Qt::LeftButton);
        QTest::mouseClick(form5.PaintBox1, Qt::LeftButton, {}, QPoint(24, 24));
        form5.Edit2->setText(QStringLiteral("Straight"));
        const auto bytes = library.currentcypherbytes();
        QVERIFY(bytes);
        QCOMPARE(*bytes, form5.currentcypherbytes());
    }

    void openLinkOpensTheFileInTheEditor() {
        const QString path = folder_.filePath(QStringLiteral("single.cyp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kSingleCord);
        file.close();

        ZindleWindows windows = createwindows(QString());
        zindle::KnotLibrary& library = windows.Form1->library();
        library.folder().refresh();
        // Pages name the files by their path inside the folder.
        const std::string link = library.links().open("single.cyp");
        const auto reply = library.respond(QUrl(QString::fromStdString(link)));
        QVERIFY2(reply.status == 200 || reply.status == 303, reply.body.constData());
        TForm5& form5 = *windows.Form5;
        QTRY_COMPARE(form5.filename, path);
        QCOMPARE(form5.Edit2->text(), QStringLiteral("Single"));
        QCOMPARE(form5.Edit1->text(), QStringLiteral(" cbc dbe ebj ecf edb"));
        QCOMPARE(form5.windowTitle(), QStringLiteral("Zindle 4.2     single.cyp"));
    }
};

int main(int argc, char** argv) {
    preparewebengine();
    QApplication application(argc, argv);
    LibraryWiringTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarywiring.moc"
