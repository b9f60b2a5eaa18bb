// Files that are not cypher files, given to the window every way a user
// can: Open, the start-up open, a drop. Driven through the window's object
// names and the boxes it shows, as a user would.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "CypherGallery.h"
#include "shell/MainWindowFixture.h"
#include "shell/controls/NotationField.h"
#include "shell/mainwindow/MainWindow.h"

using namespace shelltest;

namespace {

// The knot that the tests open and compare with. Its name field reads "Single", and Save must give
// back exactly these bytes.
const QByteArray kSingleCord = gallery::namedSingleCord;

// Answers the modal boxes that open while the test waits: a file dialog
// is given `choose`, a message box is recorded and closed.
class ModalAnswerer {
public:
    // Construct it before the call that opens a box. trigger() may not return until the dialog
    // closes, and meanwhile only the dialog's own event loop runs, in which this 5 ms timer still
    // fires. The timer is a member, so answering ends with the object's scope.
    explicit ModalAnswerer(QString choose = {}) : choose_(std::move(choose)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    QStringList texts;

private:
    // Answers at most one modal widget a tick. A message box that follows the file dialog is met
    // on a later tick, so one object sees a whole Open through.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->isHidden()) return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            shelltest::chooseFile(dialog, choose_);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept() is protected
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is taken before the click, which closes the box.
            texts << box->text();
            // A box without a default button is closed by the first of its buttons.
            box->defaultButton() ? box->defaultButton()->click() : box->buttons().value(0)->click();
        }
    }
    QString choose_;
    QTimer timer_;
};

// What the user sees of the knot: every field, the caption and the drawing.
struct Seen {
    // In the order seen() fills it: cords 1 to 3, signature, name, references, overs index. The
    // name is therefore fields.value(4), which the tests rely on.
    QStringList fields;
    QString title;
    QImage drawing;
    // Member by member; QImage compares the pixels, so any visible change in the drawing counts.
    bool operator==(const Seen&) const = default;
};

Seen seen(MainWindow& form) {
    Seen s;
    for (NotationField* field : {cordField(form, 0), cordField(form, 1), cordField(form, 2), signatureField(form)})
        s.fields << field->text();
    for (ByteLineEdit* field : {nameField(form), referencesField(form), oversIndexField(form)}) s.fields << field->text();
    s.title = form.windowTitle();
    s.drawing = form.findChild<DrawingAreaWidget*>()->grab().toImage();
    return s;
}

}  // namespace

// Most tests follow one pattern: get a window into a known state, take a Seen of it, offer the bad
// file with a ModalAnswerer alive, then compare the box's text and a second Seen. The bad files
// are made once in initTestCase() and shared, while good.cyp is written anew for each window.
class BadFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A window showing a good file, opened through the File menu.
    std::unique_ptr<MainWindow> windowWithAKnot() {
        // WriteOnly truncates, so good.cyp starts from the same bytes even if an earlier test
        // saved over it.
        QFile file(path(QStringLiteral("good.cyp")));
        file.open(QIODevice::WriteOnly);
        file.write(kSingleCord);
        // Closing flushes the buffered bytes to the disk before the window reads the file.
        file.close();
        auto form = std::make_unique<MainWindow>();
        form->show();
        ModalAnswerer answer(file.fileName());
        openAction(*form)->trigger();
        // A box here only warns; the callers' check for the name "Single" is what fails if the
        // knot did not load.
        if (!answer.texts.isEmpty()) qWarning() << answer.texts;
        return form;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Opening a FIFO to read normally blocks until a writer comes, and none does here, so the
        // file's kind must be found out before it is opened.
        QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.cyp"))).constData(), 0600) == 0);
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.cyp"))));
        // A link to a device that never reaches an end of file: reading it whole would not finish.
        // The name itself looks like any cypher file.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.cyp"))));
        QFile huge(path(QStringLiteral("huge.cyp")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 17 << 20 is 17 * 1048576 = 17825792 bytes, the number the expected messages quote and 1
        // MiB over the limit they state. Nothing is written, only the length set.
        QVERIFY(huge.resize(17 << 20));
    }

    void refusedByOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << path(QStringLiteral("fifo.cyp")) << QStringLiteral("it is not a regular file.");
        QTest::newRow("device") << path(QStringLiteral("zero.cyp")) << QStringLiteral("it is not a regular file.");
        QTest::newRow("17 MiB") << path(QStringLiteral("huge.cyp"))
                                << QStringLiteral("it is 17825792 bytes, more than the 16 MiB a cypher file can be.");
    }

    void refusedByOpen() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        auto form = windowWithAKnot();
        const Seen before = seen(*form);
        // Without this an empty window would pass the comparison below, having nothing to lose.
        QCOMPARE(before.fields.value(4), QStringLiteral("Single"));
        // Serves both steps: it chooses the file in the dialog, then records and closes the
        // refusal.
        ModalAnswerer answer(file);
        openAction(*form)->trigger();
        QCOMPARE(answer.texts, QStringList{QStringLiteral("Cannot open %1: %2").arg(file, reason)});
        QVERIFY(seen(*form) == before);
        // Save still writes the knot that was open, to its own file.
        saveAction(*form)->trigger();
        QFile good(path(QStringLiteral("good.cyp")));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QCOMPARE(good.readAll(), kSingleCord);
    }

    void refusedWhenDropped_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << path(QStringLiteral("folder.cyp")) << QStringLiteral("it is a folder.");
        QTest::newRow("fifo") << path(QStringLiteral("fifo.cyp")) << QStringLiteral("it is not a regular file.");
        QTest::newRow("17 MiB") << path(QStringLiteral("huge.cyp"))
                                << QStringLiteral("it is 17825792 bytes, more than the 16 MiB a cypher file can be.");
    }

    void refusedWhenDropped() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        auto form = windowWithAKnot();
        const Seen before = seen(*form);
        QCOMPARE(before.fields.value(4), QStringLiteral("Single"));
        ModalAnswerer answer;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &enter);
        // The drag is accepted even for these files; the refusal comes only with the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &drop);
        // Waits with events running, so the box may also open after the drop event has returned.
        QTRY_COMPARE(answer.texts, QStringList{QStringLiteral("Cannot open %1: %2").arg(file, reason)});
        QVERIFY(seen(*form) == before);
    }

    // The window is up and answers before, during and after the refusal.
    void refusedAtStartUp() {
        const QString fifo = path(QStringLiteral("fifo.cyp"));
        MainWindow form(fifo);
        form.show();
        auto* name = nameField(form);
        QTest::keyClicks(name, QStringLiteral("Typed"));
        // Taken with "Typed" already in the name field, so the refusal must leave the user's
        // typing alone too.
        const Seen before = seen(form);
        ModalAnswerer answer;
        QTRY_COMPARE_WITH_TIMEOUT(answer.texts,
                                  QStringList{QStringLiteral("Cannot open %1: it is not a regular file.").arg(fifo)},
                                  5000);
        QVERIFY(seen(form) == before);
        QCOMPARE(name->text(), QStringLiteral("Typed"));
    }
    // Save keeps the file's permissions and owner, and refuses a file no
    // one may write, for root too: an error box, the file as it was.
    void saveKeepsPermissionsAndRefusesReadOnly() {
        auto form = windowWithAKnot();
        const QByteArray good = QFile::encodeName(path(QStringLiteral("good.cyp")));
        QVERIFY(::chmod(good.constData(), 0640) == 0);
        // Only root can give a file to another user, so the owner is checked only then.
        const bool root = ::geteuid() == 0;
        if (root) {
            QVERIFY(::chown(good.constData(), 1234, 5678) == 0);
        }
        auto* name = nameField(*form);
        // Selected text is replaced by typing: "Single" becomes "Renamed", not "SingleRenamed".
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        {
            // The block ends this answerer before the second save, which gets one with an empty
            // list.
            ModalAnswerer answer;
            saveAction(*form)->trigger();
            QCOMPARE(answer.texts, QStringList{});
        }
        struct stat status {};
        QVERIFY(::stat(good.constData(), &status) == 0);
        // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
        // bits.
        QCOMPARE(status.st_mode & 07777, 0640u);
        if (root) {
            QCOMPARE(status.st_uid, 1234u);
            QCOMPARE(status.st_gid, 5678u);
        }

        // Root can write to a file despite its mode, so for root a failed write cannot be what
        // brings the refusal.
        QVERIFY(::chmod(good.constData(), 0444) == 0);
        QTest::keyClicks(name, QStringLiteral(" again"));
        QFile file(QString::fromLocal8Bit(good));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Shows that the first save reached the file, so the comparison after the refused one is
        // with the renamed knot.
        QVERIFY(before.contains("Renamed\r\n"));
        ModalAnswerer answer;
        saveAction(*form)->trigger();
        QCOMPARE(answer.texts,
                 QStringList{QStringLiteral("Cannot write %1: the file is read-only.").arg(file.fileName())});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The refused save keeps the unsaved edit in the field.
        QCOMPARE(name->text(), QStringLiteral("Renamed again"));
        ::chmod(good.constData(), 0644);
    }
    // A NUL in a spar line once cut the box's message short.
    void sparLineMessageShowsControlCharactersEscaped() {
        QFile file(path(QStringLiteral("nul.cyp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the literal holds a NUL, where a QByteArray made from the
        // pointer alone would end. 47 counts every byte up to the last line break; change it with
        // the text.
        file.write(QByteArray("Zindle Version 4.x\r\nNul\r\n\r\n\r\n aae\r\n\r\n\r\n5\0x\r\n0\r\n", 47));
        file.close();
        MainWindow form;
        form.show();
        ModalAnswerer answer(file.fileName());
        openAction(form)->trigger();
        // The NUL shows as the four characters \x00, and the x after it is the line's own.
        QCOMPARE(answer.texts, QStringList{QStringLiteral("'5\\x00x' is not a valid integer value.")});
        // The name comes before the spar line in the file and is still loaded.
        QCOMPARE(nameField(form)->text(), QStringLiteral("Nul"));
    }
};

QTEST_MAIN(BadFilesTest)
#include "test_badfiles.moc"
