// The Knot panel, File > New from Template and Edit > Preferences in the
// main window, driven through the menus and the controls' object names.

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include "MainWindowFixture.h"
#include "diagram/UsedCells.h"
#include "library/scheme/KnotLibrary.h"
#include "library/window/LibraryWindow.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/PrintScaleDialog.h"
#include "shell/ProgramWindows.h"
#include "settings/LibraryChoice.h"
#include "settings/Settings.h"
#include "templates/Templates.h"

using namespace shelltest;

namespace {

// The first cord's line of the panel, "" while there is none.
QString firstCordLine(const MainWindow& w) {
    // Each top-level item of the results tree stands for a cord, with its text in column 1. The
    // item is fetched anew on each call, so the function can be polled while the panel is being
    // refilled.
    QTreeWidgetItem* cord = knotResults(w)->topLevelItem(0);
    return cord ? cord->text(1) : QString();
}

// Runs `act`, which opens a modal dialog, and `inDialog` on it once shown.
void withDialog(const std::function<void()>& act, const std::function<void(QDialog&)>& inDialog) {
    // Shows that the dialog really appeared and was handled. A failing check inside the callback
    // leaves just the callback, so without this flag a dialog that did not open would go
    // unnoticed.
    bool ran = false;
    // Queued before `act`, because `act` does not return until the dialog closes; the timer fires
    // in the dialog's own event loop. The callback uses `ran` and `inDialog` by reference, so
    // `act` has to block in this way.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        ran = true;
        inDialog(*dialog);
        // Closes a dialog that `inDialog` left open, since `act` would otherwise not return. A
        // test that expects its accept() to succeed must therefore check that itself.
        if (dialog->isVisible()) dialog->reject();
    });
    act();
    QVERIFY(ran);
}

// Enters a value as a user would: select all, type over it, and leave with Tab, so that the box
// takes the typed text as its value.
void typeInto(QAbstractSpinBox* box, const QString& value) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, value);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Chooses the Turk's head of 3 leads and 4 bights in the template dialog.
void chooseTurksHead3x4(QDialog& dialog) {
    templateFamilyBox(dialog)->setCurrentIndex(0);
    typeInto(templateLeadsBox(dialog), QStringLiteral("3"));
    typeInto(templateBightsBox(dialog), QStringLiteral("4"));
}

}  // namespace

class KnotWiringTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        zindle::UserSettings settings;
        settings.clear();
        settings.sync();
    }

    // Regina, in the naming module, is loaded by the first knot named, not
    // by a start-up whose panel has nothing to name. First of all: the
    // module stays loaded once any test here has named a knot.
    void theNamingIsLoadedByTheFirstKnotNamed() {
        const auto mapped = [](const char* file) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(file);
        };
        auto w = openWindow();
        QVERIFY(knotPanel(*w)->isVisible());
        QTest::qWait(50);
        QVERIFY(!mapped("libregina-engine"));
        QVERIFY(!mapped("zindle-naming.so"));
        // Nor is Qt's print support, in the print module, before a print.
        QVERIFY(!mapped("libQt6PrintSupport"));
        fillCells(*w, zindle::twistKnot(1).cells);
        QTRY_VERIFY_WITH_TIMEOUT(firstCordLine(*w).contains(QStringLiteral("3_1")), 10000);
        QVERIFY(mapped("zindle-naming.so"));
        QVERIFY(mapped("libregina-engine"));
    }

    void panelIsShownAtFirstAndItsPlaceIsRemembered() {
        {
            auto w = openWindow();
            QVERIFY(knotPanel(*w)->isVisible());
            QCOMPARE(drawingArea(*w)->size(), QSize(927, 603));
            QAction* toggle = knotPanelAction(*w);
            QVERIFY(viewMenu(*w)->actions().contains(toggle));
            toggle->trigger();
            QVERIFY(!knotPanel(*w)->isVisible());
            // Its room goes to the drawing area.
            QTRY_VERIFY(drawingArea(*w)->width() > 927);
            QVERIFY(w->close());
        }
        auto again = openWindow();
        QVERIFY(!knotPanel(*again)->isVisible());
        QVERIFY(drawingArea(*again)->width() > 927);
    }

    void anEditShowsTheNameAndACrossingIsShownInTheDrawingArea() {
        auto w = openWindow();
        QSignalSpy shown(knotPanel(*w), SIGNAL(identificationShown()));
        // A trefoil laid as a twist knot, one cell from the corner, then
        // moved by an edit: the panel follows the edit. (Laid from its braid
        // it would be a Turk's head, its length from the spar's sizes.)
        fillCells(*w, zindle::twistKnot(1).cells);
        command(*w, "NudgeRight")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(firstCordLine(*w).contains(QStringLiteral("3_1")), 10000);

        // Scrolled far from the knot, then a crossing of the tying list.
        auto* area = drawingArea(*w);
        horizontalScrollBar(*area)->setValue(3000);
        verticalScrollBar(*area)->setValue(3000);
        QTreeWidget* results = knotResults(*w);
        results->expandAll();
        QTreeWidgetItem* crossing = nullptr;
        for (QTreeWidgetItemIterator it(results); *it && !crossing; ++it)
            if ((*it)->data(0, Qt::UserRole).isValid()) crossing = *it;
        QVERIFY(crossing);
        const QPoint cell = crossing->data(0, Qt::UserRole).toPoint();
        results->scrollToItem(crossing);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(crossing).center());
        QCOMPARE(area->markedCell(), cell);
        const QRect cellPixels(cell.x() * zindle::kCellSize, cell.y() * zindle::kCellSize, zindle::kCellSize,
                               zindle::kCellSize);
        QVERIFY(area->diagramInView().contains(cellPixels));
        // The frame goes after a moment.
        QTRY_COMPARE_WITH_TIMEOUT(area->markedCell(), QPoint(-1, -1), 5000);

        // The cord's length follows the cell size and allowance set in
        // Preferences: path cells x 10 mm + 50 %.
        withDialog([&] { preferencesAction(*w)->trigger(); },
                   [&](QDialog& dialog) {
                       typeInto(cellMmBox(dialog), QStringLiteral("10"));
                       typeInto(allowanceBox(dialog), QStringLiteral("50"));
                       dialog.accept();
                   });
        auto tyingLine = [&] {
            QTreeWidgetItem* cord = knotResults(*w)->topLevelItem(0);
            for (int i = 0; cord && i < cord->childCount(); ++i)
                if (cord->child(i)->text(0) == QLatin1String("Tying")) return cord->child(i)->text(1);
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // "N cells, M mm from the cells (not a cylinder knot)"
                const QString line = tyingLine();
                const int cells = line.section(QLatin1Char(' '), 0, 0).toInt();
                return cells > 0 && line.endsWith(QStringLiteral(", %1 mm from the cells (not a cylinder knot)").arg(cells * 15));
            }(),
            10000);
    }

    void newFromTemplateReplacesTheWorkAndCancelChangesNothing() {
        auto w = openWindow();
        QAction* fromTemplate = newFromTemplateAction(*w);
        QCOMPARE(fileMenu(*w)->actions().indexOf(fromTemplate), fileMenu(*w)->actions().indexOf(newAction(*w)) + 1);
        place(*w, zindle::kVertical, 40, 40);
        const zindle::CellArray before = w->document().cells();

        withDialog([&] { fromTemplate->trigger(); },
                   [](QDialog& dialog) {
                       chooseTurksHead3x4(dialog);
                       dialog.reject();
                   });
        QVERIFY(w->document().cells() == before);

        // The diagram has changed: Create asks first, and Cancel there
        // keeps the work too.
        const QStringList asked = answerBoxes(QMessageBox::Cancel, [&] {
            withDialog([&] { fromTemplate->trigger(); },
                       [&](QDialog& dialog) {
                           chooseTurksHead3x4(dialog);
                           QTest::mouseClick(templateCreateButton(dialog), Qt::LeftButton);
                       });
        });
        QCOMPARE(asked, QStringList{QStringLiteral("The knot has changed. Save the changes?")});
        QVERIFY(w->document().cells() == before);

        answerBoxes(QMessageBox::Discard, [&] {
            withDialog([&] { fromTemplate->trigger(); },
                       [&](QDialog& dialog) {
                           chooseTurksHead3x4(dialog);
                           // The dialog's namer is the identification's.
                           QTRY_VERIFY_WITH_TIMEOUT(templateKnotNameLabel(dialog)->text().contains("8_18"), 10000);
                           QTest::mouseClick(templateCreateButton(dialog), Qt::LeftButton);
                       });
        });
        const zindle::GeneratedKnot knot = zindle::turksHead(3, 4);
        QVERIFY(w->document().cells() == knot.cells);
        QCOMPARE(nameField(*w)->bytes(), knot.name);
        QVERIFY(!command(*w, "EditUndo")->isEnabled());
        QVERIFY(!w->document().isModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("Zindle 4.2 "));  // as after New
        // Seen whole from the grid's corner: 24 columns do not fit at 100 %
        // beside the panel, so a smaller step.
        auto* area = drawingArea(*w);
        QCOMPARE(area->scrollPosition(), QPoint(0, 0));
        QVERIFY(area->zoom() < 100);
        const zindle::CellRect box = *zindle::usedCells(knot.cells);
        QVERIFY(area->diagramInView().contains(
            QRect(0, 0, (box.right() + 1) * zindle::kCellSize, (box.bottom() + 1) * zindle::kCellSize)));
        QTRY_VERIFY_WITH_TIMEOUT(firstCordLine(*w).contains(QStringLiteral("8_18")), 10000);
    }

    void preferencesAreKeptAndABadAddressIsRefused() {
        qunsetenv("ZINDLE_LIBRARY_DIR");
        qunsetenv("ZINDLE_LIBRARY_BASE");
        auto w = openWindow();
        QAction* preferences = preferencesAction(*w);
        const QString folder = QDir::temp().filePath(QStringLiteral("zindle-knotwiring-library"));

        withDialog([&] { preferences->trigger(); },
                   [&](QDialog& dialog) {
                       QVERIFY(!environmentNote(dialog)->isVisibleTo(&dialog));
                       QTest::mouseClick(publishedLibraryButton(dialog), Qt::LeftButton);
                       auto* address = libraryAddressField(dialog);
                       auto* error = libraryAddressError(dialog);
                       const struct {
                           const char* typed;
                           const char* message;
                       } bad[] = {{"ftp://knots.example.org/", "http:, https: or zindle-library:"},
                                  {"javascript:alert(1)/", "http:, https: or zindle-library:"},
                                  {"https://knots.example.org/lib", "end with \"/\""},
                                  {"https:///", "name a server"}};
                       for (const auto& c : bad) {
                           address->setText(QString::fromLatin1(c.typed));
                           dialog.accept();
                           QVERIFY2(dialog.isVisible(), c.typed);
                           QVERIFY2(error->isVisibleTo(&dialog) && error->text().contains(QLatin1String(c.message)),
                                    qPrintable(error->text()));
                       }
                       for (const char* good : {"http://127.0.0.1:8000/", "HTTPS://knots.example.org/a/",
                                                "zindle-library:/knot/"})
                           QVERIFY2(zindle::libraryAddressError(QString::fromLatin1(good)).isEmpty(), good);
                       address->setText(QStringLiteral("https://knots.example.org/library/"));
                       typeInto(cellMmBox(dialog), QStringLiteral("8.5"));
                       typeInto(allowanceBox(dialog), QStringLiteral("25"));
                       dialog.accept();
                       QVERIFY(!dialog.isVisible());
                   });
        const zindle::UserSettings settings;
        QCOMPARE(settings.value(zindle::setting::printCellMm), 8.5);
        QCOMPARE(settings.value(zindle::setting::lengthAllowance), 0.25);
        QCOMPARE(zindle::chosenLibraryBase(), QStringLiteral("https://knots.example.org/library/"));

        // Opened again: the values kept; the own folder chosen with its path.
        withDialog([&] { preferences->trigger(); },
                   [&](QDialog& dialog) {
                       QVERIFY(publishedLibraryButton(dialog)->isChecked());
                       QCOMPARE(libraryAddressField(dialog)->text(),
                                QStringLiteral("https://knots.example.org/library/"));
                       QCOMPARE(cellMmBox(dialog)->value(), 8.5);
                       QCOMPARE(allowanceBox(dialog)->value(), 25);
                       QTest::mouseClick(ownLibraryButton(dialog), Qt::LeftButton);
                       libraryFolderField(dialog)->setText(folder);
                       dialog.accept();
                   });
        QCOMPARE(zindle::libraryDir(), QDir::cleanPath(folder));
        QCOMPARE(zindle::chosenLibraryBase(), zindle::libraryBase());
        // The print dialog starts from the cell size set here.
        PrintScaleDialog print([](bool) { return zindle::PixelRect{}; });
        QCOMPARE(cellMmBox(print)->value(), 8.5);

        // The variables win, and the dialog says so.
        qputenv("ZINDLE_LIBRARY_BASE", "http://127.0.0.1:8000/");
        withDialog([&] { preferences->trigger(); },
                   [&](QDialog& dialog) {
                       auto* note = environmentNote(dialog);
                       QVERIFY(note->isVisibleTo(&dialog));
                       QVERIFY(note->text().contains(QStringLiteral("ZINDLE_LIBRARY_BASE")));
                       QVERIFY(note->text().contains(QStringLiteral("http://127.0.0.1:8000/")));
                   });
        QCOMPARE(zindle::chosenLibraryBase(), QStringLiteral("http://127.0.0.1:8000/"));
        qunsetenv("ZINDLE_LIBRARY_BASE");
    }

    // The library folder's whole path is in sight.
    void preferencesShowTheWholeFolderPath() {
        const QString folder = QDir::temp().filePath(
            QStringLiteral("a folder of knots with a long name/and another inside it/zindle-knotwiring-library"));
        const QByteArray before = qgetenv("ZINDLE_LIBRARY_DIR");
        qputenv("ZINDLE_LIBRARY_DIR", folder.toLocal8Bit());
        auto restore = qScopeGuard([&] { qputenv("ZINDLE_LIBRARY_DIR", before); });
        auto w = openWindow();
        withDialog([&] { preferencesAction(*w)->trigger(); },
                   [&](QDialog& dialog) {
                       auto* field = libraryFolderField(dialog);
                       QCOMPARE(field->text(), QDir::toNativeSeparators(folder));
                       QVERIFY(field->width() >= field->fontMetrics().horizontalAdvance(field->text()));
                   });
    }

    // The library window serves a folder chosen in Preferences at once.
    void aChosenFolderIsServedAtOnce() {
        qunsetenv("ZINDLE_LIBRARY_DIR");
        const ProgramWindows windows = createProgramWindows({});
        const QString folder = QDir::cleanPath(QDir::temp().filePath(QStringLiteral("zindle-knotwiring-served")));
        QVERIFY(windows.libraryWindow->library().folder().path() != folder);
        withDialog([&] { preferencesAction(*windows.mainWindow)->trigger(); },
                   [&](QDialog& dialog) {
                       libraryFolderField(dialog)->setText(folder);
                       dialog.accept();
                   });
        QCOMPARE(windows.libraryWindow->library().folder().path(), folder);
    }
};

QTEST_MAIN(KnotWiringTest)
#include "test_knotwiring.moc"
