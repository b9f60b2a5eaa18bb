// File > Print Mandrel, driven through the menu and its dialog's fields:
// the knot from the cypher or from leads and bights, the cord's length as
// the sizes change, the refusals in words, the PDF and the printer's
// pages, and the sizes remembered.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "settings/Settings.h"
#include "shell/MainWindowFixture.h"

using namespace shelltest;

namespace {

QString templateFile(const char* name) { return QDir(QStringLiteral(TEMPLATES_DIR)).filePath(QLatin1String(name)); }

// Counts page objects in the raw file. Latin-1 turns one byte into one character, so binary
// streams come through the conversion, and the \b keeps the page tree's "/Type /Pages" node out:
// three sheets give 3, not 4.
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type /Page\\b(?!s)"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

// The number in "On 3 pages.", or -1.
int shownPages(const MandrelFields& fields) {
    // Anchored at both ends, so a longer sentence is no match. "On no pages." has no digits and
    // gives -1, which no real count can equal.
    static const QRegularExpression on(QStringLiteral("^On (\\d+) pages?\\.$"));
    const auto match = on.match(fields.pages->text());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

// Each test hands withMandrelDialog a lambda that works the fields while the dialog is up. A
// QVERIFY or QCOMPARE inside it returns from the lambda alone: the failure is recorded but the
// test goes on, so results needed later are carried out in captured variables.
class MandrelTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private slots:
    void initTestCase() {
        shelltest::testModeWithOwnSettings(settings_.path());
    }
    void init() {
        // Cleared before the window is made, so that sizes remembered by one test or data row
        // cannot be the next one's starting values.
        zindle::UserSettings().clear();
        window = openWindow();
        // Replacing the pointer deletes the previous folder with the PDFs in it.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    void cleanup() { window.reset(); }

    void theTemplatesTurksHeadGivesItsLeadsBightsAndLength_data();
    void theTemplatesTurksHeadGivesItsLeadsBightsAndLength();
    void badSizesDisablePrintingAndSayWhy_data();
    void badSizesDisablePrintingAndSayWhy();
    void theSavedAndPrintedPdfsHaveThePagesShown();
    void theSizesAreRememberedWhenAccepted();
    void aCypherThatIsNoClosedBraidSaysWhyAndOffersTheFields_data();
    void aCypherThatIsNoClosedBraidSaysWhyAndOffersTheFields();

private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> folder;
};

// Hand-computed: round = L pi (D + d) / 2B, path = plies 2B hypot(round, H).
void MandrelTest::theTemplatesTurksHeadGivesItsLeadsBightsAndLength_data() {
    // The first row traced, with L = 3 and B = 4: round = 3 pi (30 + 4) / 8 = 40.06 mm, and a
    // blank height makes H the same. One ply is then 8 hypot(40.06, 40.06) = 453.2 mm, and 10 %
    // more is 498.5 mm.
    QTest::addColumn<double>("spar");
    QTest::addColumn<double>("cord");
    QTest::addColumn<int>("plies");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<QString>("length");
    QTest::addRow("square, 1 ply") << 30.0 << 4.0 << 1 << QString() << 10
                                   << "Rims 94.2 mm long (\u03C0 \u00D7 the spar), 40.1 mm apart."
                                   << "Cord 498.5 mm: the path 453.2 mm (1 ply)";
    // A given height replaces H alone: 16 hypot(40.06, 50) = 1025.1 mm for two plies. The rims
    // stay at pi x 30 = 94.2 mm, as they depend on the spar and not on the cord.
    QTest::addRow("50 mm high, 2 plies") << 30.0 << 4.0 << 2 << "50" << 20
                                         << "Rims 94.2 mm long (\u03C0 \u00D7 the spar), 50.0 mm apart."
                                         << "Cord 1230.1 mm: the path 1025.1 mm (2 plies)";
    QTest::addRow("square, 3 plies, no allowance")
        << 25.0 << 3.0 << 3 << QString() << 0
        << "Rims 78.5 mm long (\u03C0 \u00D7 the spar), 33.0 mm apart."
        << "Cord 1119.6 mm: the path 1119.6 mm (3 plies)";
}

void MandrelTest::theTemplatesTurksHeadGivesItsLeadsBightsAndLength() {
    QFETCH(double, spar);
    QFETCH(double, cord);
    QFETCH(int, plies);
    QFETCH(QString, height);
    QFETCH(int, allowance);
    QFETCH(QString, circumference);
    QFETCH(QString, length);
    window->openFile(templateFile("turks-head-3x4.cyp"));
    // Right below Print.
    const QList<QAction*> file = fileMenu(*window)->actions();
    QCOMPARE(file.indexOf(printMandrelAction(*window)), file.indexOf(printAction(*window)) + 1);

    const bool opened = withMandrelDialog(*window, [&](QDialog* dialog, const MandrelFields& fields) {
        // The template is a closed braid, so the cypher is chosen from the start and its 3 leads
        // and 4 bights are read off it. The leads are shown but locked.
        QVERIFY(fields.cypherButton->isChecked());
        QCOMPARE(fields.leads->value(), 3);
        QCOMPARE(fields.bights->value(), 4);
        QVERIFY(!fields.leads->isEnabled());
        // The texts are read straight after the setters with no wait between, so the dialog must
        // work out its results within the fields' change signals.
        fields.sparMm->setValue(spar);
        fields.cordMm->setValue(cord);
        fields.plies->setValue(plies);
        fields.heightMm->setText(height);
        fields.allowancePercent->setValue(allowance);
        QVERIFY2(fields.circumference->text() == circumference, qPrintable(fields.circumference->text()));
        QVERIFY2(fields.length->text().startsWith(length), qPrintable(fields.length->text()));
        QVERIFY2(fields.length->text().contains(QStringLiteral("and %1 % for the ends").arg(allowance)),
                 qPrintable(fields.length->text()));
        QCOMPARE(shownPages(fields), 1);
        QVERIFY(fields.print->isEnabled());
        QVERIFY(fields.problem->isHidden());
        dialog->reject();
    });
    QVERIFY(opened);
}

void MandrelTest::badSizesDisablePrintingAndSayWhy_data() {
    QTest::addColumn<double>("spar");
    QTest::addColumn<double>("cord");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("leads");  // of a Turk's head; 0 for the cypher's
    QTest::addColumn<QString>("message");
    // A cord of 0 is not thicker than a spar of 0, so this row does not break the next row's rule
    // as well.
    QTest::addRow("spar 0") << 0.0 << 0.0 << QString() << 0
                            << "Cannot print: the spar's diameter must be above 0 and at most 1000 mm.";
    QTest::addRow("cord thicker than the spar")
        << 30.0 << 31.0 << QString() << 0 << "Cannot print: the cord must not be thicker than the spar.";
    QTest::addRow("height 0") << 30.0 << 4.0 << "0" << 0
                              << "Cannot print: the height must be a number of millimetres above 0, or blank for "
                                 "square crossings.";
    // The message stops before the upper limit, so the row holds for any limit below 60.
    QTest::addRow("leads beyond the templates'")
        << 30.0 << 4.0 << QString() << 60 << "Cannot print: leads must be 2 to ";
}

void MandrelTest::badSizesDisablePrintingAndSayWhy() {
    QFETCH(double, spar);
    QFETCH(double, cord);
    QFETCH(QString, height);
    QFETCH(int, leads);
    QFETCH(QString, message);
    window->openFile(templateFile("turks-head-3x4.cyp"));
    const bool opened = withMandrelDialog(*window, [&](QDialog* dialog, const MandrelFields& fields) {
        QVERIFY(fields.print->isEnabled());
        // The leads are locked while the cypher is the source, so the Turk's head is chosen before
        // they are set.
        if (leads) {
            fields.turksHeadButton->click();
            fields.leads->setValue(leads);
        }
        fields.sparMm->setValue(spar);
        fields.cordMm->setValue(cord);
        fields.heightMm->setText(height);
        QVERIFY2(fields.problem->text().startsWith(message), qPrintable(fields.problem->text()));
        // isVisibleTo asks whether the line would show if the dialog did, so the result does not
        // hang on the dialog being on the screen.
        QVERIFY(fields.problem->isVisibleTo(dialog));
        QVERIFY(!fields.print->isEnabled());
        QVERIFY(!fields.savePdf->isEnabled());
        QCOMPARE(fields.pages->text(), QStringLiteral("On no pages."));
        // Put right, it prints again.
        fields.leads->setValue(3);
        fields.sparMm->setValue(30);
        fields.cordMm->setValue(4);
        fields.heightMm->clear();
        QVERIFY(fields.print->isEnabled());
        QVERIFY(!fields.problem->isVisibleTo(dialog));
        dialog->reject();
    });
    QVERIFY(opened);
}

// A spar of 200 mm: rims 628 mm long, over several pages, the PDF saved
// and the one printed to a file alike.
void MandrelTest::theSavedAndPrintedPdfsHaveThePagesShown() {
    window->openFile(templateFile("turks-head-3x4.cyp"));
    const QString saved = folder->filePath(QStringLiteral("saved.pdf"));
    // Kept outside the lambda, as it is compared with the files after the dialog has gone. An
    // unreadable page line leaves -1, which fails the check for more than one page too.
    int pages = -1;
    bool answered = false;
    QVERIFY(withMandrelDialog(*window, [&](QDialog*, const MandrelFields& fields) {
        fields.sparMm->setValue(200);
        pages = shownPages(fields);
        answered = answerFileDialog(saved, [&] { fields.savePdf->click(); });
    }));
    QVERIFY(answered);
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfPages(pdf), pages);

    const QString printed = folder->filePath(QStringLiteral("printed.pdf"));
    bool toFile = false;
    const auto toPdfPrinter = [&](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        QComboBox* printers = print ? print->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
        // A missing dialog, list or PDF entry ends as -1, and the test is then skipped further
        // down instead of failing.
        const int pdfPrinter = printers ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains) : -1;
        toFile = pdfPrinter >= 0;
        if (!toFile) return;
        printers->setCurrentIndex(pdfPrinter);
        control<QLineEdit>(*print, "filename")->setText(printed);
        print->accept();
    };
    // The steps for the print dialog are handed over before the mandrel dialog opens, because the
    // print dialog comes up within the click on Print, two modal levels down.
    const bool printDialog = whileModal(QStringLiteral("PrintDialog"), toPdfPrinter, [&] {
        QVERIFY(withMandrelDialog(*window, [&](QDialog*, const MandrelFields& fields) {
            // No size is set this time: the spar of 200 mm comes back from the save above, and the
            // equal page count shows it.
            QCOMPARE(shownPages(fields), pages);
            fields.print->click();
        }));
    });
    QVERIFY(printDialog);
    if (!toFile) QSKIP("this print dialog offers no printing to a file");
    QFile printedFile(printed);
    QVERIFY(printedFile.open(QIODevice::ReadOnly));
    QCOMPARE(pdfPages(printedFile.readAll()), pages);
}

void MandrelTest::theSizesAreRememberedWhenAccepted() {
    window->openFile(templateFile("turks-head-3x4.cyp"));
    QVERIFY(withMandrelDialog(*window, [&](QDialog*, const MandrelFields& fields) {
        fields.sparMm->setValue(42.5);
        fields.cordMm->setValue(3.5);
        fields.plies->setValue(2);
        fields.heightMm->setText(QStringLiteral("60"));
        fields.allowancePercent->setValue(15);
        fields.paper->setCurrentIndex(1);
        // Saving is what accepts the sizes. The result is not looked at here: the file's
        // existence, checked below, shows whether the save took place.
        answerFileDialog(folder->filePath(QStringLiteral("kept.pdf")), [&] { fields.savePdf->click(); });
    }));
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("kept.pdf"))));
    // Changed and cancelled: nothing kept.
    QVERIFY(withMandrelDialog(*window, [&](QDialog* dialog, const MandrelFields& fields) {
        fields.sparMm->setValue(10);
        fields.heightMm->clear();
        dialog->reject();
    }));
    QVERIFY(withMandrelDialog(*window, [&](QDialog* dialog, const MandrelFields& fields) {
        QCOMPARE(fields.sparMm->value(), 42.5);
        QCOMPARE(fields.cordMm->value(), 3.5);
        QCOMPARE(fields.plies->value(), 2);
        // Typed as "60", the height comes back in the dialog's own form with one decimal.
        QCOMPARE(fields.heightMm->text(), QStringLiteral("60.0"));
        QCOMPARE(fields.allowancePercent->value(), 15);
        QCOMPARE(fields.paper->currentText(), QStringLiteral("Letter"));
        dialog->reject();
    }));
    // The allowance is the Knot panel's and Preferences' too.
    QCOMPARE(zindle::UserSettings().value(zindle::setting::lengthAllowance), 0.15);
}

void MandrelTest::aCypherThatIsNoClosedBraidSaysWhyAndOffersTheFields_data() {
    QTest::addColumn<QString>("file");  // empty for a new, empty work
    QTest::addColumn<QString>("reason");
    QTest::addRow("figure-eight knot") << templateFile("figure-eight-knot.cyp")
                                       << "not laid out as a closed braid: ";
    QTest::addRow("nothing drawn") << QString() << "there are no cords";
}

void MandrelTest::aCypherThatIsNoClosedBraidSaysWhyAndOffersTheFields() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (!file.isEmpty()) window->openFile(file);
    QVERIFY(withMandrelDialog(*window, [&](QDialog* dialog, const MandrelFields& fields) {
        QVERIFY(!fields.cypherButton->isEnabled());
        QVERIFY(fields.turksHeadButton->isChecked());
        const QString note = fields.cypherNote->text();
        QVERIFY2(note.startsWith(QStringLiteral("The cypher cannot be printed as a mandrel: ") + reason),
                 qPrintable(note));
        // The list's type is written out because the fields are of different classes, and a bare
        // brace list could not settle on one.
        for (QWidget* field : std::initializer_list<QWidget*>{fields.leads, fields.bights, fields.pattern})
            QVERIFY(field->isEnabled());
        // A Turk's head of its own: 5 leads, 3 bights, over 2 under 2.
        fields.leads->setValue(5);
        fields.bights->setValue(3);
        fields.pattern->setCurrentIndex(1);
        fields.sparMm->setValue(30);
        QVERIFY2(fields.print->isEnabled(), qPrintable(fields.problem->text()));
        QCOMPARE(shownPages(fields), 1);
        // Over 2 under 2 does not fit 4 leads: the template's own words.
        fields.leads->setValue(4);
        // 5 leads passed as an odd number. 4 is even and is not 2, so neither half of the rule is
        // met, whatever the bights.
        QVERIFY(!fields.print->isEnabled());
        QCOMPARE(fields.problem->text(), QStringLiteral("Cannot print: O2U2 needs an odd number of leads, or 2 leads "
                                                        "and a multiple of 4 bights."));
        dialog->reject();
    }));
}

// Makes the QApplication and runs the slots. The .moc include below is needed because the Q_OBJECT
// class stands in a source file and not in a header.
QTEST_MAIN(MandrelTest)
#include "test_mandrel.moc"
