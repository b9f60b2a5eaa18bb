// The File menu, the start-up open and dropped files, driven through the
// real main window with real files in a temporary folder.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

#include "CypherGallery.h"
#include "shell/MainWindowFixture.h"

using namespace shelltest;

namespace {

// The cord of the notation's worked example with empty name and
// references: 59 bytes.
const QByteArray kSingleCord = gallery::singleCord;

// Records every modal box that opens while `action` runs and answers it
// with `answer` (or its default button).
class ModalAnswerer {
public:
    // The timer polls every 5 ms because a modal box runs its own event loop inside the call under
    // test. Timer events still arrive there, so poll() can answer a box that blocks that call.
    // Create the object before the call that may open a box; it goes on answering until its scope
    // ends.
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton) : answer_(answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    // Texts in the order the boxes were answered, one entry per box. Tests check the count as well
    // as the wording, so an unexpected box fails them too.
    QStringList texts;

private:
    void poll() {
        // The cast gives null both when nothing is modal and when the modal widget is another
        // kind, such as a file dialog, which is therefore left alone.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden()) return;
        texts << box->text();
        // button() gives null when the box lacks the wanted standard button. The fallbacks then
        // keep a box that offers something else from blocking the test for good.
        QAbstractButton* button = answer_ != QMessageBox::NoButton ? box->button(answer_) : nullptr;
        if (!button) button = box->defaultButton();
        if (!button) button = box->buttons().value(0);
        button->click();
    }
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Places `image`'s tile into a cell with the mouse.
void placeImage(MainWindow& form, int image, int column, int row) {
    click(paletteImage(form, image));
    // Cells are 48 pixels square and the click goes to the middle: column 2, row 1 is clicked at
    // (120, 72). The palette click must come first, as it chooses the tile that this click places.
    QTest::mouseClick(drawingArea(form), Qt::LeftButton, {}, QPoint(48 * column + 24, 48 * row + 24));
}

// The worked example's cord drawn with the mouse.
void drawSingleCord(MainWindow& form) {
    // The tiles run right along row 1 from column 2 to column 4, then down column 4 to row 3.
    // Several tests compare the saved result with kSingleCord, so a change here breaks them.
    placeImage(form, 4, 2, 1);   // right end
    placeImage(form, 5, 3, 1);   // horizontal straight
    placeImage(form, 10, 4, 1);  // left-bottom bend
    placeImage(form, 6, 4, 2);   // vertical straight
    placeImage(form, 2, 4, 3);   // top end
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a _data twin once per data row. All of
// them share one object and so one folder.
class FileOpsTest : public QObject {
    Q_OBJECT

private:
    // Files stay here from one test or data row to the next, so a test must write or remove the
    // files it starts from. The folder is deleted together with the test object.
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    // The folder part of the name must exist already. A failing QVERIFY returns only from this
    // helper: the calling test is marked as failed but runs on.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one in a comparison.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void saveThenOpenRestoresEverything() {
        MainWindow form;
        drawSingleCord(form);
        placeImage(form, 18, 1, 5);  // vertical dashes move the horizontal band to row 5
        nameField(form)->setText(QStringLiteral("Carrick mat"));
        // Both special characters lie outside ASCII, and the euro sign outside Latin-1 as well, so
        // a save that narrowed the text to either would fail the comparison below.
        referencesField(form)->setText(QStringLiteral("ABOK #2208 \u00e9\u20ac"));
        const auto cells = form.document().cells();
        const auto positions = spar(form);
        const auto notation = cordField(form, 0)->bytes();
        QVERIFY(saveAsFile(form, path("round.cyp")));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     round.cyp"));

        // A second window has none of the first one's state, so whatever matches below must have
        // come through the file.
        MainWindow other;
        other.openFile(path("round.cyp"));
        QCOMPARE(nameField(other)->text(), QStringLiteral("Carrick mat"));
        QCOMPARE(referencesField(other)->text(), QStringLiteral("ABOK #2208 \u00e9\u20ac"));
        QCOMPARE(cordField(other, 0)->bytes(), notation);
        QVERIFY(other.document().cells() == cells);
        QVERIFY(spar(other) == positions);
        QCOMPARE(other.fileName(), path("round.cyp"));
        QCOMPARE(other.windowTitle(), QStringLiteral("Zindle 4.2     round.cyp"));
        QCOMPARE(other.document().cypherBytes(), form.document().cypherBytes());
    }

    void saveAndSaveAsWriteTheExampleByteForByte() {
        MainWindow form;
        drawSingleCord(form);
        QVERIFY(saveAsFile(form, path("as.cyp")));
        QCOMPARE(read("as.cyp"), kSingleCord);
        QCOMPARE(read("as.cyp").size(), 59);
        // Changing the file behind the form's back shows that Save writes again, to the remembered
        // name, even though nothing in the form has changed since Save As.
        write("as.cyp", "something else");
        saveAction(form)->trigger();
        QCOMPARE(read("as.cyp"), kSingleCord);
    }

    void openReplacesStoredOversIndexAndReadsLfOnly() {
        // The nine lines are the header, name, references, stored overs index, three cord lines,
        // and the row and column positions. The stored 9:9 must not reach the overs index field.
        write("lf.cyp", "Zindle Version 4.x\nName\nRefs\n9:9\n bad abc bbg cbj bck ccl\n\n\n7\n3\n");
        MainWindow form;
        ModalAnswerer modals;
        form.openFile(path("lf.cyp"));
        QVERIFY(modals.texts.isEmpty());
        QCOMPARE(nameField(form)->text(), QStringLiteral("Name"));
        QCOMPARE(signatureField(form)->text(), QStringLiteral("01"));
        QCOMPARE(oversIndexField(form)->text(), QString());  // two bits give no overs index
        QVERIFY(findButton(form)->isEnabled());
        QCOMPARE(spar(form).rowPosition, 7);
        QCOMPARE(spar(form).columnPosition, 3);
        // In the group bbg the letters give column, row and image. Positions count from a = 0 and
        // images from a = 1, so it is column 1, row 1, image 7.
        QCOMPARE(form.document().cells().at(1, 1, 0), 7);
    }

    void openOfIrregularFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("rowPosition");
        QTest::addColumn<int>("columnPosition");
        QTest::addColumn<QString>("cord1");
        const QString v = QStringLiteral("Version Error - file is ");
        // With no first line to quote, the message ends after its fixed text.
        QTest::newRow("empty file") << QByteArray() << QStringList{v} << 12 << 0 << QString();
        QTest::newRow("seven lines") << QByteArray("Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n")
                                     << QStringList{} << 12 << 0 << QStringLiteral(" aae");
        // A blank before the number is accepted, so " 5" gives row 5, while the next case shows
        // that a blank after it is an error.
        QTest::newRow("leading blank") << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n 5\n2\n")
                                       << QStringList{} << 5 << 2 << QStringLiteral(" aae");
        // The bad row line ends the reading of positions: the valid 2 after it is not used, and
        // the column stays 0.
        QTest::newRow("trailing blank")
            << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n5 \n2\n")
            << QStringList{QStringLiteral("'5 ' is not a valid integer value.")} << 12 << 0 << QStringLiteral(" aae");
        // The row line was good and stays in force as 4; only the column keeps its default.
        QTest::newRow("letter after digits")
            << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n4\n5a\n")
            << QStringList{QStringLiteral("'5a' is not a valid integer value.")} << 4 << 0 << QStringLiteral(" aae");
        // Numbers outside the range bring no message; the defaults 12 and 0 stand instead.
        QTest::newRow("out of range") << QByteArray("Zindle Version 4.x\n\n\n\n aae\n\n\n99\n-3\n")
                                      << QStringList{} << 12 << 0 << QStringLiteral(" aae");
        // A wrong header is quoted in the message and nothing after it is loaded, so the first
        // cord stays empty.
        QTest::newRow("old header") << QByteArray("Zindle Version 3.0\r\n")
                                    << QStringList{v + QStringLiteral("Zindle Version 3.0")} << 12 << 0 << QString();
    }

    void openOfIrregularFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(int, rowPosition);
        QFETCH(int, columnPosition);
        QFETCH(QString, cord1);
        write("irregular.cyp", bytes);
        MainWindow form;
        // Starting from 3 and 3 shows that opening sets the defaults, row 12 and column 0, before
        // it reads the position lines. Without this, an expected 12 or 0 could be a mere leftover.
        setSpar(form, {3, 3});
        ModalAnswerer modals;
        form.openFile(path("irregular.cyp"));
        QCOMPARE(modals.texts, messages);
        QCOMPARE(spar(form).rowPosition, rowPosition);
        QCOMPARE(spar(form).columnPosition, columnPosition);
        QCOMPARE(cordField(form, 0)->text(), cord1);
        // The cords were drawn even when a spar line failed.
        QCOMPARE(form.document().cells().at(0, 0, 0), cord1.isEmpty() ? 0 : 5);
        // The caption names the file even after an error message, unlike the start-up open in
        // startupOpenWithBadSparKeepsTheCaption.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     irregular.cyp"));
    }

    void startupOpen_data() {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("keepsname");
        QTest::newRow("upper-case extension") << QStringLiteral("knot.CYP")
                                              << QStringList{QStringLiteral("extension is CYP")} << false;
        QTest::newRow("two characters") << QStringLiteral("ab") << QStringList{QStringLiteral("extension is ab")}
                                        << false;
        // A missing file with the right extension is no error: its name is kept so that the first
        // Save can create it.
        QTest::newRow("missing file") << QStringLiteral("new.cyp") << QStringList{} << true;
    }

    void startupOpen() {
        QFETCH(QString, parameter);
        QFETCH(QStringList, messages);
        QFETCH(bool, keepsname);
        // The two-character name is passed bare, because path() would lengthen it and the expected
        // message quotes it whole.
        const QString full = parameter.size() > 2 ? path(parameter) : parameter;
        QFile::remove(full);
        MainWindow form(full);
        ModalAnswerer modals(QMessageBox::Ok);
        // The timer fires once, by itself, about 300 ms after start-up.
        QTRY_VERIFY_WITH_TIMEOUT(!startupOpenTimer(form)->isActive(), 5000);
        QCOMPARE(modals.texts, messages);
        QCOMPARE(form.fileName(), keepsname ? full : QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        if (keepsname) {
            // Save must create the file under the kept name. No answer is prepared for a file
            // dialog, so the name has to be enough.
            drawSingleCord(form);
            saveAction(form)->trigger();
            QCOMPARE(read(parameter), kSingleCord);
        }
    }

    // Started on a link whose file is not there yet, Ctrl+S makes the file
    // the link leads to and keeps the link; a loop of links is refused.
    void saveThroughALink_data() {
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<QString>("written");  // empty when refused
        QTest::addColumn<QString>("error");
        // The target is an absolute path here and relative in the next row, where it must be
        // resolved from the link's own folder.
        QTest::newRow("dangling") << path("target.cyp") << QStringLiteral("target.cyp") << QString();
        QTest::newRow("relative, into a sub-folder") << QStringLiteral("sub/target.cyp")
                                                     << QStringLiteral("sub/target.cyp") << QString();
        // The link leads to itself, so there is no file at its end to write.
        QTest::newRow("loop") << QStringLiteral("dl.cyp") << QString()
                              << QStringLiteral("Cannot write %1: it is a loop of links.").arg(path("dl.cyp"));
    }

    void saveThroughALink() {
        QFETCH(QString, leadsTo);
        QFETCH(QString, written);
        QFETCH(QString, error);
        // Clears what the previous row left, so that the link's target is missing again when the
        // window starts.
        QVERIFY(QDir(path("sub")).removeRecursively() && QDir().mkpath(path("sub")));
        QFile::remove(path("dl.cyp"));
        QFile::remove(path("target.cyp"));
        // symlink() stores the target text as given and does not need the target to exist, which
        // the dangling, relative and looping rows depend on.
        QCOMPARE(::symlink(QFile::encodeName(leadsTo).constData(), QFile::encodeName(path("dl.cyp")).constData()), 0);
        MainWindow form(path("dl.cyp"));
        form.show();
        form.activateWindow();
        // The Ctrl+S shortcut reacts only in an active window, so the key press below has to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY_WITH_TIMEOUT(!startupOpenTimer(form)->isActive(), 5000);
        QCOMPARE(form.fileName(), path("dl.cyp"));
        drawSingleCord(form);
        ModalAnswerer modals(QMessageBox::Ok);
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        // A save that put a new file in place of dl.cyp itself would turn the link into an
        // ordinary file and fail here.
        QVERIFY(QFileInfo(path("dl.cyp")).isSymLink());
        // symLinkTarget() reports an absolute path, so a relative target is made absolute before
        // the comparison.
        QCOMPARE(QFile::symLinkTarget(path("dl.cyp")), QFileInfo(leadsTo.startsWith('/') ? leadsTo : path(leadsTo)).absoluteFilePath());
        if (written.isEmpty()) {
            QCOMPARE(modals.texts, QStringList{error});
            QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
            QCOMPARE(QDir(path("sub")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
        } else {
            QCOMPARE(modals.texts, QStringList{});
            QCOMPARE(read(written), kSingleCord);
            QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     dl.cyp"));
        }
    }

    void startupOpenKeepsSparWhenLinesAreMissing() {
        write("seven.cyp", "Zindle Version 4.x\r\nSeven\r\n\r\n\r\n aae\r\n\r\n\r\n");
        MainWindow form(path("seven.cyp"));
        // Set after construction but before the timer fires, so these are the values the open
        // finds. A start-up open leaves them when the lines are missing, whereas openFile() resets
        // them to 12 and 0 for a file of seven lines.
        setSpar(form, {4, 9});
        // The timer fires once, by itself, about 300 ms after start-up.
        QTRY_COMPARE_WITH_TIMEOUT(nameField(form)->text(), QStringLiteral("Seven"), 5000);
        QCOMPARE(spar(form).rowPosition, 4);
        QCOMPARE(spar(form).columnPosition, 9);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     seven.cyp"));
        QVERIFY(!startupOpenTimer(form)->isActive());
    }

    void startupOpenWithBadSparKeepsTheCaption() {
        // The eighth line, the row position, is x. The name and the cords come before it and are
        // loaded by the time it fails.
        write("bad.cyp", "Zindle Version 4.x\r\nBad\r\n\r\n\r\n aae\r\n\r\n\r\nx\r\n");
        MainWindow form(path("bad.cyp"));
        ModalAnswerer modals;
        QTRY_VERIFY_WITH_TIMEOUT(!startupOpenTimer(form)->isActive(), 5000);
        QCOMPARE(modals.texts, QStringList{QStringLiteral("'x' is not a valid integer value.")});
        // The caption stays bare although the name from the file is already in its field.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        QCOMPARE(nameField(form)->text(), QStringLiteral("Bad"));
    }

    // Find would look up the old knot for an empty grid.
    void newEmptiesTheDiagramAndTheSignature() {
        MainWindow form;
        // One cord runs along row 1 and the other down column 1, so they cross once, at column 1,
        // row 1. The stored positions 2 and 5 differ from the defaults, which makes the reset by
        // New visible.
        write("two.cyp", "Zindle Version 4.x\r\nTwo\r\n\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n2\r\n5\r\n");
        form.openFile(path("two.cyp"));
        QCOMPARE(signatureField(form)->text(), QStringLiteral("10"));
        // An opened file without edits counts as unchanged, so New must not ask here; no
        // ModalAnswerer is present to answer a question.
        newAction(form)->trigger();
        // The caption after New ends in a blank, unlike the one at start-up.
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2 "));
        QVERIFY(form.fileName().isEmpty());
        for (int cord = 0; cord < zindle::kCords; ++cord) QVERIFY(cordField(form, cord)->bytes().empty());
        for (auto* field : {nameField(form), referencesField(form), oversIndexField(form)})
            QVERIFY(field->text().isEmpty());
        QVERIFY(form.document().cells() == zindle::CellArray{});
        QCOMPARE(spar(form).rowPosition, 12);
        QCOMPARE(spar(form).columnPosition, 0);
        QCOMPARE(signatureField(form)->text(), QString());
        QVERIFY(!findButton(form)->isEnabled());
    }

    void saveAsThenSaveWritesTheNewFile() {
        write("a.cyp", kSingleCord);
        MainWindow form;
        form.openFile(path("a.cyp"));
        QVERIFY(saveAsFile(form, path("b.cyp")));
        // The horizontal straight in column 0, row 0 is written as " aae". It comes before " cbc"
        // in the saved cord although it was placed last.
        placeImage(form, 5, 0, 0);
        saveAction(form)->trigger();
        QCOMPARE(read("a.cyp"), kSingleCord);
        QVERIFY(read("b.cyp").contains(" aae cbc"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     b.cyp"));
    }

    // Save As offers the knot's name, made fit for a file name, in the
    // current file's folder; a knot without a name, the file's own name.
    void saveAsProposesTheKnotsName() {
        write("a.cyp", kSingleCord);
        MainWindow form;
        form.openFile(path("a.cyp"));
        // The example's name is empty, so the file's own name is offered.
        QCOMPARE(proposedFile([&] { saveAsAction(form)->trigger(); }), path("a.cyp"));
        nameField(form)->setText(QStringLiteral("Carrick mat / ABOK 2208?"));
        // The slash and the question mark each become a hyphen; the blanks stay.
        QCOMPARE(proposedFile([&] { saveAsAction(form)->trigger(); }), path("Carrick mat - ABOK 2208-.cyp"));
        QCOMPARE(form.fileName(), path("a.cyp"));
    }

    // A failed write leaves the old file whole and claims no save.
    void failedSaveKeepsTheOldFile() {
        write("keep.cyp", kSingleCord);
        MainWindow form;
        form.openFile(path("keep.cyp"));
        placeImage(form, 5, 0, 0);
        // Every write past 16 bytes fails, for root too.
        struct sigaction ignore {};
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the program can report.
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        sigaction(SIGXFSZ, &ignore, &previous);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
        // set again without special rights.
        tight.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tight);
        // A marker caption: a failed save that still set the title would replace it.
        form.setWindowTitle(QStringLiteral("before"));
        ModalAnswerer modals(QMessageBox::Yes);  // replace the file when Save As asks
        saveAction(form)->trigger();
        // saveAsFile() returns true here although the write fails, so the failure is judged by the
        // messages, the caption and the file below.
        QVERIFY(saveAsFile(form, path("keep.cyp")));
        // The limit holds for the whole process, so it is lifted before the comparisons below,
        // which leave the test at once when they fail.
        setrlimit(RLIMIT_FSIZE, &old);
        sigaction(SIGXFSZ, &previous, nullptr);
        // Save's error, Save As's question whether to replace, its error.
        QCOMPARE(modals.texts.size(), 3);
        QVERIFY(modals.texts[0].contains(QStringLiteral("keep.cyp")));
        QVERIFY(modals.texts[2].contains(QStringLiteral("keep.cyp")));
        QCOMPARE(read("keep.cyp"), kSingleCord);
        QCOMPARE(form.windowTitle(), QStringLiteral("before"));
        QCOMPARE(form.fileName(), path("keep.cyp"));
    }

    void saveIntoAFolderThatCannotHoldTheFile() {
        // A path below a regular file cannot be created by any user, so this case also works for
        // root.
        write("blocker", "a file where a folder should be");
        MainWindow form;
        drawSingleCord(form);
        ModalAnswerer modals;
        QVERIFY(saveAsFile(form, path("blocker/knot.cyp")));
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
        QVERIFY(form.fileName().isEmpty());
    }

    void readOnlyFolderKeepsTheOldFile() {
        // Root is not bound by the permission bits, so the save would succeed and the test would
        // prove nothing.
        if (::geteuid() == 0) QSKIP("root writes into read-only folders");
        QDir().mkpath(path("ro"));
        write("ro/knot.cyp", kSingleCord);
        // Without write permission no entry can be added or replaced in the folder, while knot.cyp
        // can still be opened through it.
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        MainWindow form;
        form.openFile(path("ro/knot.cyp"));
        placeImage(form, 5, 0, 0);
        ModalAnswerer modals;
        saveAction(form)->trigger();
        // Write permission comes back before the checks, so that the temporary folder can be
        // removed even if one of them fails.
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(read("ro/knot.cyp"), kSingleCord);
    }

    // A file that exists but cannot be read changes nothing.
    void unreadableFileChangesNothing() {
        // A folder with a fitting name exists but cannot be read as a file, whatever rights the
        // user has.
        QDir().mkpath(path("folder.cyp"));
        MainWindow form;
        drawSingleCord(form);
        nameField(form)->setText(QStringLiteral("Mine"));
        QVERIFY(saveAsFile(form, path("mine.cyp")));
        const auto before = form.document().cypherBytes();
        const auto cells = form.document().cells();
        ModalAnswerer modals;
        form.openFile(path("folder.cyp"));
        QCOMPARE(modals.texts.size(), 1);
        QCOMPARE(form.document().cypherBytes(), before);
        QVERIFY(form.document().cells() == cells);
        QCOMPARE(form.fileName(), path("mine.cyp"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2     mine.cyp"));
    }

    void saveWithoutANameAsksForOne() {
        MainWindow form;
        form.show();
        bool dialogshown = false;
        // Armed before the trigger, since the file dialog holds up that call and the timer then
        // fires in the dialog's event loop. ModalAnswerer would not do, as it answers only message
        // boxes.
        QTimer::singleShot(50, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            dialogshown = dialog && dialog->inherits("QFileDialog");
            if (dialog) dialog->close();
        });
        saveAction(form)->trigger();
        QVERIFY(dialogshown);
        QCOMPARE(form.windowTitle(), QStringLiteral("Zindle 4.2"));
    }

    void unsavedChangesAreAskedAbout() {
        write("asked.cyp", kSingleCord);
        {
            // Nothing changed: nothing is asked.
            MainWindow form;
            ModalAnswerer modals;
            newAction(form)->trigger();
            QVERIFY(form.close());
            QVERIFY(modals.texts.isEmpty());
        }
        {
            MainWindow form;
            form.openFile(path("asked.cyp"));
            placeImage(form, 5, 0, 0);
            // Closing and New each ask once, hence two texts. Cancel stops both, so the placed
            // tile is still at the head of the cord.
            ModalAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(!form.close());
            newAction(form)->trigger();
            QCOMPARE(cancel.texts.size(), 2);
            QVERIFY(cordField(form, 0)->bytes().find(" aae") == 0);
        }
        {
            // A typed name counts as a change too; Save writes it.
            MainWindow form;
            // The cancelled block above wrote nothing, so the file still holds the example with
            // its empty name.
            form.openFile(path("asked.cyp"));
            nameField(form)->setText(QStringLiteral("Renamed"));
            ModalAnswerer save(QMessageBox::Save);
            QVERIFY(form.close());
            QCOMPARE(save.texts.size(), 1);
            QVERIFY(read("asked.cyp").contains("Renamed"));
        }
        {
            MainWindow form;
            // This knot has never had a file; Discard lets the window close without asking for
            // one.
            placeImage(form, 5, 0, 0);
            ModalAnswerer discard(QMessageBox::Discard);
            QVERIFY(form.close());
            QCOMPARE(discard.texts.size(), 1);
        }
    }

    void droppedFileOpens() {
        write("dropped.cyp", kSingleCord);
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path("dropped.cyp"))});
        // The events are built by hand and sent straight to the window, so no real drag takes
        // place. The mime data must outlive both events, which hold only a pointer to it.
        QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &drop);
        // Waiting, not comparing at once, allows for an open that runs only after the drop event
        // has been handled.
        QTRY_COMPARE(form.fileName(), path("dropped.cyp"));
        QCOMPARE(cordField(form, 0)->text(), QStringLiteral(" cbc dbe ebj ecf edb"));
    }
};

QTEST_MAIN(FileOpsTest)
#include "test_mainwindow_file.moc"
