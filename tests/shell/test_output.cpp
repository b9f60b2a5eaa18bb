// Export Image and Print, driven as a user drives them: the palette, the
// drawing area, the menu commands and the dialogs they open. The window is
// reached only through its controls' object names.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "drawing/qt/DrawingAreaWidget.h"
#include "shell/MainWindowFixture.h"
#include "templates/Templates.h"
#include "settings/Settings.h"
#include "shell/mainwindow/MainWindow.h"

namespace {

// A missing control gives a null pointer after a warning, so the log tells which name was not
// found. With no type given, any QWidget of that name will do.
template <class T = QWidget>
T* child(QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found) qWarning("no child named %s", qPrintable(name));
    return found;
}

// Runs `step` on the next modal widget of type T named `name` (any name
// when empty) once it is up, while whatever opened it waits in its exec().
template <class T>
void onModal(const QString& name, std::function<void(T*)> step) {
    // The pending timer owns the poll; the poll itself holds only a weak
    // reference, or it would own itself and never be freed.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [name, step, self = std::weak_ptr(poll)](int tries) {
        // Another modal on top, of a different type or name, is not an error: the poll goes on
        // until the wanted one comes up. The step runs inside that widget's own exec(), so it has
        // to see to it that the widget closes, or the caller does not get control back.
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && (name.isEmpty() || modal->objectName() == name)) {
            step(modal);
            return;
        }
        // After 500 tries 10 ms apart, some 5 seconds, the poll ends without a word, so callers
        // check a variable that the step sets. The next timer takes over the strong reference,
        // which keeps the poll alive from one try to the next.
        if (auto next = self.lock(); next && tries > 0)
            QTimer::singleShot(10, [next, tries] { (*next)(tries - 1); });
    };
    // The first try waits for the next turn of an event loop, normally the one inside the dialog's
    // exec(). Hence the order the tests keep: onModal first, then the click or trigger that opens
    // the dialog.
    QTimer::singleShot(0, [poll] { (*poll)(500); });
}

// The bytes are read as Latin-1, one character each, and the page tree's "/Type /Pages" node does
// not match, so single pages are what is counted.
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type /Page\\b(?!s)"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

}  // namespace

// Tests draw through place() or drawCord1() or fill the cells, queue the dialog's steps with
// onModal, then trigger the command and look at the file or text that comes out. The steps capture
// the test's locals by reference, which holds because the trigger does not return until the dialog
// has closed.
class OutputTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private slots:
    void initTestCase() {
        shelltest::testModeWithOwnSettings(settings_.path());
    }

    void init() {
        // Cleared before the window exists, so that it starts without the choices an earlier test
        // or data row left behind.
        zindle::UserSettings().clear();
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        // Shortcuts and typed keys need an active window, so no test starts before that.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    void cleanup() { window.reset(); }

    void exportedPngHasTheScreensPixels();
    void exportRemembersItsChoices();
    void exportProposesTheFilesFolderAndName();
    void wholeAreaIsWhatTheViewShows_data();
    void wholeAreaIsWhatTheViewShows();
    void exportFailureIsReportedAndLeavesNothing();
    void formatBoxRewritesAKnownExtension_data();
    void formatBoxRewritesAKnownExtension();
    void replacingAFileAsksFirst_data();
    void replacingAFileAsksFirst();
    void previewAndPrintToPdfGiveTheSamePages();
    void printRefusesASizeItCannotPrint();
    void printedFooterHasTheKnotPanelsName();
    void dialogLabelsShowNoAmpersand();

private:
    QWidget* area() { return window->findChild<DrawingAreaWidget*>(); }
    QAction* action(const char* name) { return child<QAction>(window.get(), QLatin1String(name)); }

    // Tool from palette image `image`, cord `cord` (1..3) current, a click
    // in cell (column, row).
    void place(int image, int column, int row, int cord = 1) {
        // The cord is made current and the palette image picked before the click in the cell,
        // which uses both. Cells are 48 pixels wide and 20 pixels in is well inside one: column 3,
        // row 2 is clicked at (164, 116). That holds only at 100 % and unscrolled, so tiles are
        // placed before any zooming.
        QTest::mouseClick(shelltest::cordField(*window, cord - 1), Qt::LeftButton);
        QTest::mouseClick(shelltest::paletteImage(*window, image), Qt::LeftButton);
        QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(48 * column + 20, 48 * row + 20));
    }

    // Cord 1's notation typed over, then "Draw Cord #1".
    void drawCord1(const QString& notation) {
        QWidget* field = shelltest::cordField(*window, 0);
        QTest::mouseClick(field, Qt::LeftButton);
        // Select all and delete first, or the notation would be added to what the field already
        // holds.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        for (QChar ch : notation) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
        QTest::mouseClick(shelltest::drawCordButton(*window, 0), Qt::LeftButton);
    }

    // Export Image with the file name `path`, after `adjust` has set the
    // dialog's other controls.
    void exportTo(const QString& path, std::function<void(QWidget*)> adjust = {}) {
        onModal<QDialog>(shelltest::exportImageDialogName(), [path, adjust](QDialog* dialog) {
            // adjust goes first: the format box rewrites a known extension already in the field,
            // so a path set before it could be changed. Set last, the path also has the final say,
            // since a known extension in it chooses the format.
            if (adjust) adjust(dialog);
            shelltest::exportFileField(*dialog)->setText(path);
            // text() keeps the access key's ampersand, so the button is matched as "&Export".
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("&Export")) button->click();
        });
        shelltest::exportImageAction(*window)->trigger();
    }

    // Print through the system dialog's printing to a PDF file; false
    // where the dialog offers none.
    bool printToPdf(const QString& pdf) {
        // Two dialogs come one inside the other: the click on Print in the scale dialog opens the
        // system dialog, whose steps must be queued before that click. toFile can be captured by
        // reference because trigger() returns after both are done.
        bool toFile = false;
        onModal<QDialog>(shelltest::printScaleDialogName(), [&](QDialog* dialog) {
            onModal<QPrintDialog>({}, [&](QPrintDialog* print) {
                QComboBox* printers = shelltest::qtPrintDialogPrinters(*print);
                // findText gives -1 when no printer has "PDF" in its name. The dialog is then
                // rejected, for left open it would hold up the test.
                const int file = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
                toFile = file >= 0;
                if (toFile) {
                    printers->setCurrentIndex(file);
                    shelltest::qtPrintDialogFileField(*print)->setText(pdf);
                    print->accept();
                } else {
                    print->reject();
                }
            });
            shelltest::cellMmBox(*dialog)->setValue(5);
            shelltest::printButton(*dialog)->click();
        });
        shelltest::printAction(*window)->trigger();
        return toFile;
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> folder;
};

namespace {

// The text of a PDF as pdftotext reads it.
QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), pdf, QStringLiteral("-")});
    // False as well when pdftotext cannot be started, so a missing tool reads as an empty text.
    if (!text.waitForFinished(10000)) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace

void OutputTest::exportedPngHasTheScreensPixels() {
    place(9, 3, 2);          // right-bottom bend
    place(5, 4, 2, 2);       // horizontal straight, cord 2
    place(7, 5, 2, 3);       // horizontal-over crossing, cord 3
    place(6, 5, 3, 1);       // vertical straight under it
    place(17, 6, 2, 2);      // horizontal dashes: the vertical band into column 6
    const QString path = folder->filePath(QStringLiteral("knot.png"));
    exportTo(path);

    QImage exported(path);
    QVERIFY(!exported.isNull());
    // Columns 2..7, rows 1..4: the tiles and a cell all round.
    const QRect crop(2 * 48, 48, 6 * 48, 4 * 48);
    // The tiles lie in columns 3 to 6 and rows 2 to 3, so with a cell all round the picture is 288
    // by 192 pixels, one image pixel for one on the screen.
    QCOMPARE(exported.size(), crop.size());
    // Both pictures go to RGB32, so that a difference in format alone cannot fail the comparison.
    const QImage screen = area()->grab().toImage().copy(crop).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), screen);
}

void OutputTest::exportRemembersItsChoices() {
    place(6, 2, 2);
    // Without an extension the name does not choose a format and the box's SVG stands; ".svg" is
    // added when the file is written.
    const QString path = folder->filePath(QStringLiteral("knot"));
    exportTo(path, [](QWidget* dialog) {
        shelltest::exportFormatBox(*dialog)->setCurrentIndex(1);  // SVG
        shelltest::exportGridBox(*dialog)->setChecked(false);
        shelltest::exportWholeAreaBox(*dialog)->setChecked(true);
    });
    QFile svg(path + QStringLiteral(".svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // The whole area at 100 % is as large as the view itself, one unit a pixel. Cut to the lone
    // tile, the box would be far smaller.
    const QString viewBox = QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(area()->width()).arg(area()->height());
    QVERIFY(svg.readAll().contains(viewBox.toLatin1()));

    bool checked = false;
    // Ctrl+E below would be lost if the closed dialog had left the window inactive.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    onModal<QDialog>(shelltest::exportImageDialogName(), [&checked](QDialog* dialog) {
        QCOMPARE(shelltest::exportFormatBox(*dialog)->currentIndex(), 1);
        QVERIFY(!shelltest::exportGridBox(*dialog)->isChecked());
        QVERIFY(shelltest::exportWholeAreaBox(*dialog)->isChecked());
        QVERIFY(shelltest::exportFileField(*dialog)->text().endsWith(QLatin1String(".svg")));
        // A known extension typed in the name chooses the format.
        shelltest::exportFileField(*dialog)->setText(QStringLiteral("x.PDF"));
        // Upper case counts too: "x.PDF" moves the box from 1, SVG, to 2, PDF.
        QCOMPARE(shelltest::exportFormatBox(*dialog)->currentIndex(), 2);
        checked = true;
        dialog->reject();
    });
    // Does not return until the dialog has closed, so the flag tells whether the steps were run to
    // their end.
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(checked);
}

// The picture of a saved knot is offered beside its file, by its name,
// whatever folder was exported to last; an unsaved one by the knot's name.
void OutputTest::exportProposesTheFilesFolderAndName() {
    place(6, 2, 2);
    // This export serves to make another folder the last one used; the picture itself is not
    // needed and is removed at once.
    exportTo(QDir(QDir::tempPath()).filePath(QStringLiteral("zindle-output-elsewhere.png")));
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("zindle-output-elsewhere.png")));
    QString offered;
    const auto proposed = [&] {
        window->activateWindow();
        onModal<QDialog>(QStringLiteral("ExportImageDialog"), [&offered](QDialog* dialog) {
            offered = child<QLineEdit>(dialog, QStringLiteral("fileField"))->text();
            // Rejected, so that looking at the proposal writes no file.
            dialog->reject();
        });
        shelltest::exportImageAction(*window)->trigger();
        return offered;
    };
    shelltest::nameField(*window)->setText(QStringLiteral("Ocean plait: 3/5"));
    // Not saved yet, so the last folder is offered with the knot's name, in which ":" and "/"
    // become "-": a "/" would otherwise be read as a folder.
    QCOMPARE(proposed(), QDir(QDir::tempPath()).filePath(QStringLiteral("Ocean plait- 3-5.png")));
    const QString cypher = folder->filePath(QStringLiteral("My knot.cyp"));
    QVERIFY(shelltest::saveAsFile(*window, cypher));
    // Saving gives the work a folder and a file name, and these outrank both the last folder and
    // the name field.
    QCOMPARE(proposed(), folder->filePath(QStringLiteral("My knot.png")));
}

void OutputTest::wholeAreaIsWhatTheViewShows_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("scroll");  // view pixels
    QTest::newRow("100 %") << 100 << QPoint(0, 0);
    QTest::newRow("100 % scrolled") << 100 << QPoint(480, 240);
    QTest::newRow("50 % scrolled") << 50 << QPoint(301, 199);
    // An odd scroll at 200 % starts in the middle of a diagram pixel: 1001 is 500.5, which puts
    // the rounding in the test to use.
    QTest::newRow("200 % scrolled") << 200 << QPoint(1001, 601);
}

void OutputTest::wholeAreaIsWhatTheViewShows() {
    QFETCH(int, percent);
    QFETCH(QPoint, scroll);
    // A vertical straight in cell (14, 10), in view in every case.
    place(6, 14, 10);
    const QRect cell(14 * 48, 10 * 48, 48, 48);
    // Taken before the zoom changes, since afterwards the view no longer shows the cell at 48 by
    // 48 pixels.
    const QImage actualSize = area()->grab().toImage().copy(cell).convertToFormat(QImage::Format_RGB32);
    auto* drawing = static_cast<DrawingAreaWidget*>(area());
    // Bounded at 8 steps, so a level that cannot be reached fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 8 && drawing->zoom() != percent; ++i)
        action(drawing->zoom() < percent ? "ZoomIn" : "ZoomOut")->trigger();
    QCOMPARE(drawing->zoom(), percent);
    shelltest::horizontalScrollBar(*area())->setValue(scroll.x());
    shelltest::verticalScrollBar(*area())->setValue(scroll.y());
    // A scroll bar clamps a value beyond its range, and the edges worked out from scroll would
    // then not be the view's.
    QCOMPARE(drawing->scrollPosition(), scroll);

    const QString path = folder->filePath(QStringLiteral("view.png"));
    exportTo(path, [](QWidget* dialog) {
        shelltest::exportWholeAreaBox(*dialog)->setChecked(true);
        shelltest::exportScaleBox(*dialog)->setCurrentIndex(0);
    });
    const QImage exported(path);
    // From the first diagram pixel in view to past the last one in part.
    const auto first = [percent](int view) { return view * 100 / percent; };
    // The first edge rounds down and this one up, so that a pixel partly in view is included. At
    // 200 %, scrolled to 1001 in a view 800 wide: 1001 * 100 / 200 = 500 and (1801 * 100 + 199) /
    // 200 = 901, a picture 401 pixels wide.
    const auto past = [percent](int view) { return (view * 100 + percent - 1) / percent; };
    const QPoint from(first(scroll.x()), first(scroll.y()));
    const QPoint to(past(scroll.x() + area()->width()), past(scroll.y() + area()->height()));
    QCOMPARE(exported.size(), QSize(to.x() - from.x(), to.y() - from.y()));
    // The cell where it is on the diagram, as it looks at 100 %.
    QCOMPARE(exported.copy(cell.translated(-from)).convertToFormat(QImage::Format_RGB32), actualSize);
}

void OutputTest::exportFailureIsReportedAndLeavesNothing() {
    place(6, 2, 2);
    QString message;
    // Queued before the export's own steps. While the export dialog is on top its type does not
    // match, and the poll goes on until the message box comes up.
    onModal<QMessageBox>({}, [&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    exportTo(folder->filePath(QStringLiteral("missing/knot.png")));
    // Keeps events running for a while, should the box come up only after the trigger has
    // returned.
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.startsWith(QLatin1String("Cannot write")), qPrintable(message));
    // Folders count as well as files, so neither a half-written picture nor a "missing" folder
    // made on the way may remain.
    QVERIFY(QDir(folder->path()).isEmpty());
}

void OutputTest::formatBoxRewritesAKnownExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");    // the file field afterwards
    QTest::addColumn<QString>("written");  // the file made
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png to svg") << "knot.png" << 1 << "knot.svg" << "knot.svg" << QByteArray("<?xml");
    QTest::newRow("upper case to pdf") << "knot.PNG" << 2 << "knot.pdf" << "knot.pdf" << QByteArray("%PDF");
    QTest::newRow("pdf to png") << "knot.pdf" << 0 << "knot.png" << "knot.png" << QByteArray("\x89PNG");
    // "tar" is not one of the known extensions, so the field stays as typed and ".svg" is added on
    // writing.
    QTest::newRow("other extension kept") << "knot.tar" << 1 << "knot.tar" << "knot.tar.svg" << QByteArray("<?xml");
    QTest::newRow("only the last extension") << "knot.svg.png" << 2 << "knot.svg.pdf" << "knot.svg.pdf"
                                             << QByteArray("%PDF");
}

void OutputTest::formatBoxRewritesAKnownExtension() {
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    place(6, 2, 2);
    QString field;
    // exportTo() will not do here, as it sets the name last. The name has to be in the field
    // before the format changes, or there would be no extension to rewrite.
    onModal<QDialog>(shelltest::exportImageDialogName(), [&](QDialog* dialog) {
        auto* name = shelltest::exportFileField(*dialog);
        name->setText(folder->filePath(typed));
        shelltest::exportFormatBox(*dialog)->setCurrentIndex(format);
        field = name->text();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("&Export")) button->click();
    });
    shelltest::exportImageAction(*window)->trigger();
    QCOMPARE(field, folder->filePath(shown));
    // The whole list is compared, so a second file under the typed name would fail too.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{written});
    QFile made(folder->filePath(written));
    QVERIFY(made.open(QIODevice::ReadOnly));
    QVERIFY(made.readAll().startsWith(magic));
}

void OutputTest::replacingAFileAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

void OutputTest::replacingAFileAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    place(6, 2, 2);
    const QString path = folder->filePath(QStringLiteral("old.png"));
    {
        // The inner braces close the file, so that "old" is on the disk before the export meets
        // it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString question;
    QMessageBox::StandardButton preset = QMessageBox::NoButton;
    bool stillOpen = false;
    onModal<QDialog>(shelltest::exportImageDialogName(), [&](QDialog* dialog) {
        // Queued inside the dialog's step, since the question comes up during the click on Export
        // and holds it until answered.
        onModal<QMessageBox>({}, [&](QMessageBox* box) {
            question = box->text();
            preset = box->standardButton(box->defaultButton());
            box->button(answer)->click();
        });
        shelltest::exportFileField(*dialog)->setText(path);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("&Export")) button->click();
        // After No the dialog is still there for another name and has to be closed here; after Yes
        // it has gone by itself.
        stillOpen = dialog->isVisible();
        if (stillOpen) dialog->reject();
    });
    shelltest::exportImageAction(*window)->trigger();
    QVERIFY2(question.contains(QLatin1String("old.png")), qPrintable(question));
    // With No preset, Enter pressed without reading keeps the old file.
    QCOMPARE(preset, QMessageBox::No);
    QCOMPARE(stillOpen, !replaced);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "old" does not start like a PNG, so one comparison serves both answers.
    QCOMPARE(file.readAll().startsWith("\x89PNG"), replaced);
}

void OutputTest::previewAndPrintToPdfGiveTheSamePages() {
    // A cord across the whole width of the grid: 101 columns, 505 mm at
    // 5 mm a cell, three A4 pages across.
    place(5, 0, 1);
    place(5, 19, 1);
    QString summary;
    int previewPages = -1;
    int backAgain = 0;
    // Reads the summary before the click, which does not return until the preview is over. The
    // button comes as a function that finds it, because the dialog does not exist yet when the
    // steps are queued.
    auto scale = [&summary](QWidget* dialog, QPushButton* (*button)(const QWidget&)) {
        shelltest::cellMmBox(*dialog)->setValue(5);
        summary = shelltest::printSummaryLabel(*dialog)->text();
        button(*dialog)->click();
    };
    // Three steps are nested, each queued before what brings up its dialog: the print dialog, the
    // preview, and the print dialog once more after the preview has closed.
    onModal<QDialog>(shelltest::printScaleDialogName(), [&](QDialog* dialog) {
        onModal<QPrintPreviewDialog>({}, [&previewPages, &backAgain](QPrintPreviewDialog* preview) {
            QPrintPreviewWidget* pages = preview->findChild<QPrintPreviewWidget*>();
            // The pages are laid out some time after the preview is shown, and until then the
            // count can be 0.
            QTRY_VERIFY(pages->pageCount() > 0);
            previewPages = pages->pageCount();
            // Closing the preview comes back to the print dialog.
            onModal<QDialog>(shelltest::printScaleDialogName(), [&backAgain](QDialog* again) {
                ++backAgain;
                again->reject();
            });
            preview->reject();
        });
        scale(dialog, shelltest::printPreviewButton);
    });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    // 22 columns at 5 mm are 110 mm, which fits across an A4 page of 210 mm.
    QVERIFY2(summary.contains(QLatin1String("on 1 page(s)")), qPrintable(summary));  // 22 columns so far
    QCOMPARE(previewPages, 1);
    QCOMPARE(backAgain, 1);

    // Now columns 1 and 100.
    drawCord1(QStringLiteral(" bbe \u00C5be"));

    // The same path again, this time from the menu command instead of Ctrl+P. The count of returns
    // is not reset and has to reach 2.
    onModal<QDialog>(shelltest::printScaleDialogName(), [&](QDialog* dialog) {
        onModal<QPrintPreviewDialog>({}, [&previewPages, &backAgain](QPrintPreviewDialog* preview) {
            QPrintPreviewWidget* pages = preview->findChild<QPrintPreviewWidget*>();
            QTRY_VERIFY(pages->pageCount() > 0);
            previewPages = pages->pageCount();
            // Closing the preview comes back to the print dialog.
            onModal<QDialog>(shelltest::printScaleDialogName(), [&backAgain](QDialog* again) {
                ++backAgain;
                again->reject();
            });
            preview->reject();
        });
        scale(dialog, shelltest::printPreviewButton);
    });
    shelltest::printAction(*window)->trigger();
    // 505 mm is more than two A4 widths, 420 mm, and less than three, 630 mm: one page down and
    // three across.
    QVERIFY2(summary.contains(QStringLiteral("on 3 page(s): 1 × 3")), qPrintable(summary));
    QCOMPARE(previewPages, 3);
    QCOMPARE(backAgain, 2);

    const QString pdf = folder->filePath(QStringLiteral("printed.pdf"));
    if (!printToPdf(pdf)) QSKIP("this print dialog offers no printing to a file");
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // Counted in the written file itself; printToPdf() sets 5 mm a cell too, so the two counts are
    // comparable.
    QCOMPARE(pdfPages(printed.readAll()), previewPages);
}

// The footer takes the Knot panel's name of the cells as they stand, and
// none while the panel has not named them: it is never named on the spot.
void OutputTest::printedFooterHasTheKnotPanelsName() {
    shelltest::fillCells(*window, zindle::torusKnot(3).cells);
    // The name arrives some time after the cells change. Printing without this wait could give a
    // footer that has none yet.
    QTRY_VERIFY_WITH_TIMEOUT(shelltest::knotNameLabel(*window)->text().contains(QStringLiteral("3_1")), 10000);
    const QString named = folder->filePath(QStringLiteral("named.pdf"));
    if (!printToPdf(named)) QSKIP("this print dialog offers no printing to a file");
    const QString text = pdfText(named);
    QVERIFY2(text.contains(QStringLiteral("trefoil (3_1), right-handed")), qPrintable(text));

    // Hidden, the panel names nothing: the cells changed since are not named.
    shelltest::knotPanelAction(*window)->trigger();
    QVERIFY(!shelltest::knotPanel(*window)->isVisible());
    // The nudge moves the knot without making it another one, so "trefoil" in the next PDF could
    // only be the old name kept or one worked out while printing.
    shelltest::command(*window, "NudgeRight")->trigger();
    const QString unnamed = folder->filePath(QStringLiteral("unnamed.pdf"));
    // No skip is needed here: the first printing has shown that a PDF printer is offered.
    QVERIFY(printToPdf(unnamed));
    const QString plain = pdfText(unnamed);
    // Checked first, because an empty text would pass the check for no "trefoil" as well.
    QVERIFY2(plain.contains(QStringLiteral("row 1, column 1")), qPrintable(plain));
    QVERIFY2(!plain.contains(QStringLiteral("trefoil")), qPrintable(plain));
}

void OutputTest::printRefusesASizeItCannotPrint() {
    drawCord1(QStringLiteral(" aae \u00C5\u00C5e"));  // the two far corners
    bool checked = false;
    onModal<QDialog>(shelltest::printScaleDialogName(), [&checked](QDialog* dialog) {
        // 101 columns at 100 mm are over 10 m across, which helps to take the job past the limit
        // of 500 pages.
        shelltest::cellMmBox(*dialog)->setValue(100);
        const QString summary = shelltest::printSummaryLabel(*dialog)->text();
        QVERIFY2(summary.contains(QLatin1String("pages, more than 500")), qPrintable(summary));
        QVERIFY(!shelltest::printButton(*dialog)->isEnabled());
        QVERIFY(!shelltest::printPreviewButton(*dialog)->isEnabled());
        // Round a spar of 120 mm, 12 columns a turn: 10 mm cells.
        shelltest::printSparButton(*dialog)->click();
        shelltest::printCircumferenceBox(*dialog)->setValue(120);
        // The size of a cell now comes from 120 / 12 = 10 mm, and the 100 mm entered before no
        // longer counts.
        shelltest::printColumnsBox(*dialog)->setValue(12);
        QVERIFY(shelltest::printSummaryLabel(*dialog)->text().startsWith(QLatin1String("Cells of 10.00 mm")));
        checked = true;
        dialog->reject();
    });
    shelltest::printAction(*window)->trigger();
    QVERIFY(checked);
}

// A label shows its access key underlined only when it has a buddy;
// without one the "&" is shown as it stands.
void OutputTest::dialogLabelsShowNoAmpersand() {
    for (const QString& dialogName : {shelltest::exportImageDialogName(), shelltest::printScaleDialogName()}) {
        // Filled while the dialog is up and checked after it has closed, so that a failing check
        // cannot leave it open.
        QStringList labels, showingAmpersand;
        QString focused;
        onModal<QDialog>(dialogName, [&](QDialog* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // "&&" is how a label writes a plain ampersand, so it is taken out before looking:
                // "&File:" is collected, "A && B" is not.
                if (!QString(label->text()).remove(QLatin1String("&&")).contains(QLatin1Char('&'))) continue;
                labels << label->text();
                // A buddy that is not visible counts as none, since its access key would lead
                // nowhere.
                if (!label->buddy() || !label->buddy()->isVisible()) showingAmpersand << label->text();
            }
            // An access key takes the user to its control.
            dialog->activateWindow();
            if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
                // Alt+C moves the focus elsewhere first, so that ending in the file field after
                // Alt+F is the key's work and not just where the focus began.
                QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
                QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
                if (dialog->focusWidget()) focused = dialog->focusWidget()->objectName();
            }
            dialog->reject();
        });
        (dialogName == shelltest::exportImageDialogName() ? shelltest::exportImageAction(*window) : shelltest::printAction(*window))->trigger();
        // Without a label that has an access key, the check on the next line would pass on an
        // empty list.
        QVERIFY2(!labels.isEmpty(), qPrintable(dialogName));
        QVERIFY2(showingAmpersand.isEmpty(), qPrintable(showingAmpersand.join(QLatin1String(", "))));
        if (dialogName == shelltest::exportImageDialogName()) {
            // The outer parentheses keep the commas within the braces from being read as further
            // arguments of the macro.
            QCOMPARE(labels, (QStringList{QStringLiteral("&File:"), QStringLiteral("F&ormat:"),
                                          QStringLiteral("S&cale (PNG):")}));
            QCOMPARE(focused, QStringLiteral("fileField"));
        }
    }
}

// Runs the tests in the order the slots are declared, with init() and cleanup() around each test
// or data row.
QTEST_MAIN(OutputTest)
#include "test_output.moc"
