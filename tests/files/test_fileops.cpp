// The File menu, the start-up open and dropped files, driven through the
// real main window with real files in a temporary folder.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "shell/ByteLineEdit.h"
#include "shell/Controls.h"
#include "shell/NotationField.h"
#include "shell/TForm5.h"

namespace {

// The cord of the notation's worked example with empty name and
// references: 59 bytes.
const QByteArray kSingleCord =
    "Zindle Version 4.x\r\n\r\n\r\n\r\n cbc dbe ebj ecf edb\r\n\r\n\r\n12\r\n0\r\n";

// Records every modal box that opens while `action` runs and answers it
// with `answer` (or its default button).
class ModalAnswerer {
public:
    // A modal box blocks the call under test in its own event loop, and the timer keeps firing
    // inside that loop, so poll() can answer the box and let the call return. Create the answerer
    // before the call that may open a box. It stops polling when it goes out of scope.
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton) : answer_(answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    QStringList texts;

private:
    // One tick handles at most one box. When a call opens several in a row, later ticks find the
    // next ones, so texts holds them in the order they appeared.
    void poll() {
        // The cast gives null for a modal widget that is not a message box, such as a file dialog,
        // so those are left open and unrecorded.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden()) return;
        texts << box->text();
        // The wanted button is null when this box does not offer it. The default button is tried
        // next, then the first one in the list.
        QAbstractButton* button = answer_ != QMessageBox::NoButton ? box->button(answer_) : nullptr;
        if (!button) button = box->defaultButton();
        if (!button) button = box->buttons().value(0);
        button->click();
    }
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

// This sends a press and a release to the middle of the widget, as QTest does when it is given no
// position.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Places `image`'s tile into a cell with the mouse.
void place(TForm5& form, int image, int column, int row) {
    // Tile numbers start at 1 but the array starts at 0, so tile 5 is Image[4].
    click(form.Image[image - 1]);
    // Cells are 48 pixels square and the added 24 aims at the middle: column 2, row 1 is clicked
    // at (120, 72).
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(48 * column + 24, 48 * row + 24));
}

// The worked example's cord drawn with the mouse.
void drawsinglecord(TForm5& form) {
    // Columns and rows are written as letters from a = 0 and tiles from a = 1, so the straight
    // tile 5 at column 3, row 1 becomes the entry "dbe" in kSingleCord.
    place(form, 4, 2, 1);   // right end
    place(form, 5, 3, 1);   // horizontal straight
    place(form, 10, 4, 1);  // left-bottom bend
    place(form, 6, 4, 2);   // vertical straight
    place(form, 2, 4, 3);   // top end
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data supplies
// the rows for the slot named without that ending.
class FileOpsTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all tests in this object and is removed with it. Files stay behind from
    // test to test, so a new test should pick a file name that no other test relies on.
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    // An existing file is truncated. The bytes are flushed and the file closed when QFile goes out
    // of scope, so a form can read them as soon as this returns. A failed QVERIFY leaves only this
    // helper, and the calling test runs on after the failure is recorded.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one when a comparison
    // fails.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void saveThenOpenRestoresEverything() {
        TForm5 form;
        drawsinglecord(form);
        place(form, 18, 1, 5);  // vertical dashes move the horizontal band to row 5
        form.Edit2->setText(QStringLiteral("Carrick mat"));
        form.Edit3->setText(QStringLiteral("ABOK #2208 \u00e9\u20ac"));
        // These are copies taken before the save, so the reopened file is compared with what was
        // drawn and not with anything the save might have altered.
        const auto cells = form.diagram.cellarray;
        const auto spar = form.spar();
        const auto notation = form.Edit1->bytes();
        form.FileSaveAs1Accept(path("round.cyp"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     round.cyp"));

        // A second window starts without the first one's state, so whatever matches below must
        // have come through the file. The accented letter and the euro sign check that text beyond
        // ASCII survives the trip.
        TForm5 other;
        other.FileOpen1Accept(path("round.cyp"));
        QCOMPARE(other.Edit2->text(), QStringLiteral("Carrick mat"));
        QCOMPARE(other.Edit3->text(), QStringLiteral("ABOK #2208 \u00e9\u20ac"));
        QCOMPARE(other.Edit1->bytes(), notation);
        QVERIFY(other.diagram.cellarray == cells);
        QVERIFY(other.spar() == spar);
        QCOMPARE(other.filename, path("round.cyp"));
        QCOMPARE(other.windowTitle(), QStringLiteral("Zindle 4.2     round.cyp"));
        // Both windows would now save the same bytes, so opening and saving again does not drift.
        QCOMPARE(other.currentcypherbytes(), form.currentcypherbytes());
    }

    void saveAndSaveAsWriteTheExampleByteForByte() {
        TForm5 form;
        drawsinglecord(form);
        form.FileSaveAs1Accept(path("as.cyp"));
        QCOMPARE(read("as.cyp"), kSingleCord);
        QCOMPARE(read("as.cyp").size(), 59);
        // The file is changed behind the form's back. Save must then write again although nothing
        // changed in the form, and must use the name that Save As stored.
        write("as.cyp", "something else");
        form.FileSaveExecute();
        QCOMPARE(read("as.cyp"), kSingleCord);
    }

    void openReplacesStoredOversIndexAndReadsLfOnly() {
        // The lines end in LF alone. The fourth holds an overs index that does not fit the cord,
        // and the last two hold the spar positions 7 and 3.
        write("lf.cyp", "Zindle Version 4.x\nName\nRefs\n9:9\n bad abc bbg cbj bck ccl\n\n\n7\n3\n");
        TForm5 form;
        ModalAnswerer modals;
        form.FileOpen1Accept(path("lf.cyp"));
        QVERIFY(modals.texts.isEmpty());
        QCOMPARE(form.Edit2->text(), QStringLiteral("Name"));
        // The signature is worked out from the drawn cord, as the file has no line for it.
        QCOMPARE(form.Edit7->text(), QStringLiteral("01"));
        QCOMPARE(form.Edit4->text(), QString());  // two bits give no overs index
        QVERIFY(form.Button1->isEnabled());
        QCOMPARE(form.spar().updown1, 7);
        QCOMPARE(form.spar().updown2, 3);
        // The entry "bbg" reads as column b = 1, row b = 1, tile g = 7, in layer 0 for the first
        // cord.
        QCOMPARE(form.diagram.cellarray.at(1, 1, 0), 7);
    }

    void openOfIrregularFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("updown1");
        QTest::addColumn<int>("updown2");
        QTest::addColumn<QString>("cord1");
        const QString v = QStringLiteral("Version Error - file is ");
        // The message ends with the header line that was found, which is empty here, so the text
        // stops after "is ".
        QTest::newRow("empty file") << QByteArray() << QStringList{v} << 12 << 0 << QString();
        // The file ends before the two spar lines, and Open then gives 12 and 0 without a message.
        QTest::newRow("seven lines") << QByteArray("Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n")
                                     << QStringList{} << 12 << 0 << QStringLiteral(" aae");
        // A blank before the number is accepted, so " 5" is read as 5, while the next row shows
        // that a blank after it is an error.
        QTest::newRow("leading blank") << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n 5\n2\n")
                                       << QStringList{} << 5 << 2 << QStringLiteral(" aae");
        QTest::newRow("trailing blank")
            << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n5 \n2\n")
            << QStringList{QStringLiteral("'5 ' is not a valid integer value.")} << 12 << 0 << QStringLiteral(" aae");
        // The spar lines are taken in order. The 4 is already set when "5a" fails, so the first
        // value is 4 and the second stays at 0.
        QTest::newRow("letter after digits")
            << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n4\n5a\n")
            << QStringList{QStringLiteral("'5a' is not a valid integer value.")} << 4 << 0 << QStringLiteral(" aae");
        // Numbers outside the range raise no message: 99 ends as 12 and -3 as 0.
        QTest::newRow("out of range") << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n99\n-3\n")
                                      << QStringList{} << 12 << 0 << QStringLiteral(" aae");
        QTest::newRow("old header") << QByteArray("Zindle Version 3.0\r\n")
                                    << QStringList{v + QStringLiteral("Zindle Version 3.0")} << 12 << 0 << QString();
    }

    void openOfIrregularFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(int, updown1);
        QFETCH(int, updown2);
        QFETCH(QString, cord1);
        write("irregular.cyp", bytes);
        TForm5 form;
        // The start values differ from 12 and 0, so a row expecting those shows that Open resets
        // the spar rather than leaving it alone.
        form.setspar({3, 3});
        ModalAnswerer modals;
        form.FileOpen1Accept(path("irregular.cyp"));
        QCOMPARE(modals.texts, messages);
        QCOMPARE(form.spar().updown1, updown1);
        QCOMPARE(form.spar().updown2, updown2);
        QCOMPARE(form.Edit1->text(), cord1);
        // The cords were drawn even when a spar line failed.
        QCOMPARE(form.diagram.cellarray.at(0, 0, 0), cord1.isEmpty() ? 0 : 5);
        // Open from the menu puts the file name in the caption even after a version or number
        // error. The start-up open does not, as startupOpenWithBadSparKeepsTheCaption shows.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     irregular.cyp"));
    }

    void startupOpen_data() {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("keepsname");
        // The extension is compared with regard to case, so CYP is reported as a wrong one and the
        // name is dropped.
        QTest::newRow("upper-case extension") << QStringLiteral("knot.CYP")
                                              << QStringList{QStringLiteral("extension is CYP")} << false;
        // A parameter this short is reported whole as its own extension.
        QTest::newRow("two characters") << QStringLiteral("ab") << QStringList{QStringLiteral("extension is ab")}
                                        << false;
        // A missing file with the right extension is not an error. Its name is kept, so that the
        // first Save creates it.
        QTest::newRow("missing file") << QStringLiteral("new.cyp") << QStringList{} << true;
    }

    void startupOpen() {
        QFETCH(QString, parameter);
        QFETCH(QStringList, messages);
        QFETCH(bool, keepsname);
        // The two-character row must reach the form as it stands, because a folder in front would
        // make it longer and take it out of the case being tested.
        const QString full = parameter.size() > 2 ? path(parameter) : parameter;
        QFile::remove(full);
        TForm5 form(full);
        ModalAnswerer modals(QMessageBox::Ok);
        // The slot is called directly instead of waiting for the timer. The answerer already
        // exists, since a message box would block here.
        form.Timer1Timer();
        QCOMPARE(modals.texts, messages);
        QCOMPARE(form.filename, keepsname ? full : QString());
        // The caption names no file even when the name was kept, because nothing has been opened.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        if (keepsname) {
            drawsinglecord(form);
            form.FileSaveExecute();
            QCOMPARE(read(parameter), kSingleCord);
        }
    }

    void startupOpenKeepsSparWhenLinesAreMissing() {
        write("seven.cyp", "Zindle Version 4.x\r\nSeven\r\n\r\n\r\n aae\r\n\r\n\r\n");
        TForm5 form(path("seven.cyp"));
        // The timer cannot fire until the event loop runs in the wait below, so these values are
        // in place before the file is read. The start-up open keeps them where the menu's Open
        // would give 12 and 0.
        form.setspar({4, 9});
        // The timer fires once, by itself, about 300 ms after start-up.
        QTRY_COMPARE_WITH_TIMEOUT(form.Edit2->text(), QStringLiteral("Seven"), 5000);
        QCOMPARE(form.spar().updown1, 4);
        QCOMPARE(form.spar().updown2, 9);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     seven.cyp"));
        // A timer still running would open the file again and overwrite later edits.
        QVERIFY(!form.Timer1->isActive());
    }

    void startupOpenWithBadSparKeepsTheCaption() {
        // The eighth line, the first spar value, is "x". The name is still taken from the file,
        // but the error comes before the caption is set.
        write("bad.cyp", "Zindle Version 4.x\r\nBad\r\n\r\n\r\n aae\r\n\r\n\r\nx\r\n");
        TForm5 form(path("bad.cyp"));
        ModalAnswerer modals;
        form.Timer1Timer();
        QCOMPARE(modals.texts, QStringList{QStringLiteral("'x' is not a valid integer value.")});
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        QCOMPARE(form.Edit2->text(), QStringLiteral("Bad"));
    }

    void newEmptiesTheDiagramButKeepsTheSignature() {
        TForm5 form;
        write("two.cyp", "Zindle Version 4.x\r\nTwo\r\n\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n2\r\n5\r\n");
        form.FileOpen1Accept(path("two.cyp"));
        QCOMPARE(form.Edit7->text(), QStringLiteral("10"));
        // The opened file is unchanged, so New asks nothing, and no answerer is needed.
        form.FileNew1Execute();
        // The caption after New ends in a blank, unlike the one at start-up.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2 "));
        QVERIFY(form.filename.isEmpty());
        for (auto* field : {form.Edit1, form.Edit5, form.Edit6}) QVERIFY(field->bytes().empty());
        for (auto* field : {form.Edit2, form.Edit3, form.Edit4}) QVERIFY(field->text().isEmpty());
        // A default CellArray is an empty diagram, so this covers all cells and layers at once.
        QVERIFY(form.diagram.cellarray == zindle::CellArray{});
        QCOMPARE(form.spar().updown1, 12);
        QCOMPARE(form.spar().updown2, 0);
        // New leaves the signature and the button as the opened file set them, although the
        // diagram is now empty.
        QCOMPARE(form.Edit7->text(), QStringLiteral("10"));
        QVERIFY(form.Button1->isEnabled());
    }

    void saveAsThenSaveWritesTheNewFile() {
        write("a.cyp", kSingleCord);
        TForm5 form;
        form.FileOpen1Accept(path("a.cyp"));
        form.FileSaveAs1Accept(path("b.cyp"));
        // Tile 5 at column 0, row 0 adds the entry "aae", which is written ahead of "cbc". Finding
        // it in b.cyp and not in a.cyp shows which file Save used.
        place(form, 5, 0, 0);
        form.FileSaveExecute();
        QCOMPARE(read("a.cyp"), kSingleCord);
        QVERIFY(read("b.cyp").contains(" aae cbc"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     b.cyp"));
    }

    // A failed write leaves the old file whole and claims no save.
    void failedSaveKeepsTheOldFile() {
        write("keep.cyp", kSingleCord);
        TForm5 form;
        form.FileOpen1Accept(path("keep.cyp"));
        place(form, 5, 0, 0);
        // Every write past 16 bytes fails, for root too.
        struct sigaction ignore {};
        // By default this signal ends the process when a write passes the file size limit.
        // Ignored, it lets the write fail with an error that the form can report.
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        sigaction(SIGXFSZ, &ignore, &previous);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
        // limit, which the restore below depends on.
        tight.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tight);
        // A caption the program would not set itself shows up any change made by the failed saves.
        form.setWindowTitle(QStringLiteral("before"));
        ModalAnswerer modals;
        form.FileSaveExecute();
        form.FileSaveAs1Accept(path("keep.cyp"));
        // The limit and the signal handler are restored before the checks. A failed QCOMPARE
        // returns at once and would otherwise leave the limit in force for the later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        sigaction(SIGXFSZ, &previous, nullptr);
        // Save and Save As report one failure each.
        QCOMPARE(modals.texts.size(), 2);
        QVERIFY(modals.texts[0].contains(QStringLiteral("keep.cyp")));
        QCOMPARE(read("keep.cyp"), kSingleCord);
        QCOMPARE(form.windowTitle(), QStringLiteral("before"));
        QCOMPARE(form.filename, path("keep.cyp"));
    }

    void saveIntoAFolderThatCannotHoldTheFile() {
        // An ordinary file stands where the path needs a folder, so the save fails whatever rights
        // the user has.
        write("blocker", "a file where a folder should be");
        TForm5 form;
        drawsinglecord(form);
        ModalAnswerer modals;
        form.FileSaveAs1Accept(path("blocker/knot.cyp"));
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        // A failed Save As must not adopt the new name, or the next Save would go there without
        // asking.
        QVERIFY(form.filename.isEmpty());
    }

    void readOnlyFolderKeepsTheOldFile() {
        if (::geteuid() == 0) QSKIP("root writes into read-only folders");
        QDir().mkpath(path("ro"));
        write("ro/knot.cyp", kSingleCord);
        // Write permission is taken from the folder only and the file keeps its own, so the save
        // is expected to fail because of the folder alone.
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TForm5 form;
        form.FileOpen1Accept(path("ro/knot.cyp"));
        place(form, 5, 0, 0);
        ModalAnswerer modals;
        form.FileSaveExecute();
        // Permission comes back before the checks, so that the temporary folder can be removed
        // even if one of them fails.
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(read("ro/knot.cyp"), kSingleCord);
    }

    // A file that exists but cannot be read changes nothing.
    void unreadableFileChangesNothing() {
        // A folder named like a cypher file exists but cannot be opened as a file, for root
        // either.
        QDir().mkpath(path("folder.cyp"));
        TForm5 form;
        drawsinglecord(form);
        form.Edit2->setText(QStringLiteral("Mine"));
        // Saving first gives the form a name and a caption, which the failed open must leave in
        // place.
        form.FileSaveAs1Accept(path("mine.cyp"));
        const auto before = form.currentcypherbytes();
        const auto cells = form.diagram.cellarray;
        ModalAnswerer modals;
        form.FileOpen1Accept(path("folder.cyp"));
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(form.currentcypherbytes(), before);
        QVERIFY(form.diagram.cellarray == cells);
        QCOMPARE(form.filename, path("mine.cyp"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     mine.cyp"));
    }

    void saveWithoutANameAsksForOne() {
        TForm5 form;
        form.show();
        bool dialogshown = false;
        // Save blocks inside the dialog, so the closing step is scheduled beforehand and runs in
        // the dialog's own event loop. Closing the dialog counts as cancelling it.
        QTimer::singleShot(50, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Another kind of modal window would be closed too, but leaves dialogshown false and
            // fails the test.
            dialogshown = dialog && dialog->inherits("QFileDialog");
            if (dialog) dialog->close();
        });
        form.FileSaveExecute();
        QVERIFY(dialogshown);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
    }

    void unsavedChangesAreAskedAbout() {
        write("asked.cyp", kSingleCord);
        {
            // Nothing changed: nothing is asked.
            TForm5 form;
            // Each block has its own form and answerer. Two answerers alive at once would both
            // poll and could give a box the wrong answer.
            ModalAnswerer modals;
            form.FileNew1Execute();
            QVERIFY(form.close());
            QVERIFY(modals.texts.isEmpty());
        }
        {
            TForm5 form;
            form.FileOpen1Accept(path("asked.cyp"));
            place(form, 5, 0, 0);
            ModalAnswerer cancel(QMessageBox::Cancel);
            // close() returns false when the close event is refused, which is how Cancel shows
            // here. New asks separately, hence two texts.
            QVERIFY(!form.close());
            form.FileNew1Execute();
            QCOMPARE(cancel.texts.size(), 2);
            // The added tile still leads the notation, so the cancelled New removed nothing.
            QVERIFY(form.Edit1->bytes().find(" aae") == 0);
        }
        {
            // A typed name counts as a change too; Save writes it.
            TForm5 form;
            form.FileOpen1Accept(path("asked.cyp"));
            form.Edit2->setText(QStringLiteral("Renamed"));
            ModalAnswerer save(QMessageBox::Save);
            // The form already has a file name, so Save writes there without a file dialog.
            QVERIFY(form.close());
            QCOMPARE(save.texts.size(), 1);
            QVERIFY(read("asked.cyp").contains("Renamed"));
        }
        {
            TForm5 form;
            // This diagram has no file name. Discard must let the window close without asking for
            // one.
            place(form, 5, 0, 0);
            ModalAnswerer discard(QMessageBox::Discard);
            QVERIFY(form.close());
            QCOMPARE(discard.texts.size(), 1);
        }
    }

    void droppedFileOpens() {
        write("dropped.cyp", kSingleCord);
        TForm5 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path("dropped.cyp"))});
        QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &enter);
        // Qt delivers a drop only where the drag was accepted, so accepting the enter event is
        // part of the behaviour tested.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &drop);
        // The check is repeated for a while, so the open may also happen after the drop handler
        // has returned.
        QTRY_COMPARE(form.filename, path("dropped.cyp"));
        QCOMPARE(form.Edit1->text(), QStringLiteral(" cbc dbe ebj ecf edb"));
    }
};

// The macro creates the QApplication that widgets need and runs the slots.
QTEST_MAIN(FileOpsTest)
#include "test_fileops.moc"
