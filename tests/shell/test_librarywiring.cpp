// The knot library's two requests of the editor, through the program's
// own wiring: "Add this knot" takes what Save would write, and a file's
// open link opens it as Open does.

#include <QtTest>

#include "CypherGallery.h"
#include "library/scheme/KnotLibrary.h"
#include "shell/MainWindowFixture.h"
#include "shell/ProgramWindows.h"

using namespace shelltest;

namespace {

const QByteArray kSingleCord = gallery::namedSingleCord;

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
        ProgramWindows windows = createProgramWindows(QString());
        zindle::KnotLibrary& library = windows.libraryWindow->library();
        QVERIFY(!library.currentCypherBytes());  // an empty diagram has nothing to add

        MainWindow& mainWindow = *windows.mainWindow;
        QTest::mouseClick(paletteImage(mainWindow, 5), Qt::LeftButton);
        QTest::mouseClick(drawingArea(mainWindow), Qt::LeftButton, {}, QPoint(24, 24));
        nameField(mainWindow)->setText(QStringLiteral("Straight"));
        const auto bytes = library.currentCypherBytes();
        QVERIFY(bytes);
        QCOMPARE(*bytes, mainWindow.document().cypherBytes());
    }

    void openLinkOpensTheFileInTheEditor() {
        const QString path = folder_.filePath(QStringLiteral("single.cyp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kSingleCord);
        file.close();

        ProgramWindows windows = createProgramWindows(QString());
        zindle::KnotLibrary& library = windows.libraryWindow->library();
        library.folder().refresh();
        // Pages name the files by their path inside the folder.
        const std::string link = library.links().open("single.cyp");
        const auto reply = library.respond(QUrl(QString::fromStdString(link)));
        QVERIFY2(reply.status == 200 || reply.status == 303, reply.body.constData());
        MainWindow& mainWindow = *windows.mainWindow;
        QTRY_COMPARE(mainWindow.fileName(), path);
        QCOMPARE(nameField(mainWindow)->text(), QStringLiteral("Single"));
        QCOMPARE(cordField(mainWindow, 0)->text(), QStringLiteral(" cbc dbe ebj ecf edb"));
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Zindle 4.2     single.cyp"));
    }

    // The editor says whether it took the file: not when the user keeps
    // unsaved changes, so that a copy made for it can go again.
    void openSaysWhetherTheEditorTookTheFile() {
        const QString path = folder_.filePath(QStringLiteral("taken.cyp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kSingleCord);
        file.close();
        ProgramWindows windows = createProgramWindows(QString());
        MainWindow& mainWindow = *windows.mainWindow;
        zindle::KnotLibrary& library = windows.libraryWindow->library();
        place(mainWindow, 5, 0, 0);
        QVERIFY(mainWindow.document().isModified());

        const auto answerWith = [](QMessageBox::StandardButton button) {
            QTimer::singleShot(0, [button] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->button(button)->click();
            });
        };
        answerWith(QMessageBox::Cancel);
        QVERIFY(!library.openInEditor(path));
        QVERIFY(mainWindow.fileName() != path);
        answerWith(QMessageBox::Discard);
        QVERIFY(library.openInEditor(path));
        QCOMPARE(mainWindow.fileName(), path);
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LibraryWiringTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_librarywiring.moc"
