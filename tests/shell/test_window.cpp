// The main window's size and layout on the screen it opens on: the Knot
// panel beside the designed drawing area on a first start, its place kept
// with the window's size, the fields and Find in sight down to the smallest
// size, the palette scrolling on a short screen. Run on several screens
// (see CMakeLists.txt): each case checks what must hold on any of them.

#include <QDockWidget>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "MainWindowFixture.h"
#include "settings/Settings.h"
#include "templates/Templates.h"

using namespace shelltest;

namespace {

// The designed client area, and the drawing area within it.
constexpr QSize kDesignedClient(1064, 721);
constexpr QSize kDesignedArea(927, 603);

QRect inWindow(const QWidget* widget, const QWidget& window) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// Lets the layouts settle after a resize.
void settle(QWidget& window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        if (window.layout()) window.layout()->activate();
    }
}

// Every control of the field panel whole inside the panel, none over
// another, each wide enough to show what it must.
void checkFieldsInSight(const MainWindow& w) {
    const QRect panel = inWindow(fieldPanel(w), w);
    QVERIFY2(w.rect().contains(panel), qPrintable(QStringLiteral("panel %1,%2 %3x%4 in a %5x%6 window")
                                                    .arg(panel.x()).arg(panel.y()).arg(panel.width())
                                                    .arg(panel.height()).arg(w.width()).arg(w.height())));
    const std::vector<QWidget*> controls = fieldPanelControls(w);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        const QString name = control->objectName();
        QVERIFY2(control->isVisible(), qPrintable(name));
        QVERIFY2(panel.contains(inWindow(control, w)), qPrintable(name));
        if (auto* label = qobject_cast<QLabel*>(control))
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(name));
        else if (!qobject_cast<QPushButton*>(control))
            QVERIFY2(control->width() >= 55, qPrintable(name));
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!control->geometry().intersects(controls[j]->geometry()),
                     qPrintable(name + QStringLiteral(" and ") + controls[j]->objectName()));
    }
    QVERIFY(findButton(w)->width() >= findButton(w)->fontMetrics().horizontalAdvance(findButton(w)->text()));
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        zindle::UserSettings settings;
        settings.clear();
        settings.sync();
    }

    // The panel docked on the right, and the window wider by it; on a
    // screen with room the drawing area keeps its designed size.
    void firstStartShowsTheKnotPanelBesideTheDrawingArea() {
        auto w = openWindow();
        QVERIFY(knotPanel(*w)->isVisible());
        QCOMPARE(w->dockWidgetArea(knotPanel(*w)), Qt::RightDockWidgetArea);
        QVERIFY(inWindow(knotPanel(*w), *w).left() >= inWindow(w->centralWidget(), *w).right());
        QVERIFY(knotPanel(*w)->width() >= 250);
        const QRect room = w->screen()->availableGeometry();
        if (room.width() >= 1500 && room.height() >= 900) {
            QCOMPARE(w->centralWidget()->size(), kDesignedClient);
            QCOMPARE(drawingArea(*w)->size(), kDesignedArea);
        }
        // Ctrl+K hides it and shows it again, the focus in a field or not.
        QVERIFY(viewMenu(*w)->actions().contains(knotPanelAction(*w)));
        QCOMPARE(knotPanelAction(*w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        cordField(*w, 0)->setFocus();
        QTest::keyClick(cordField(*w, 0), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!knotPanel(*w)->isVisible());
        QTest::keyClick(cordField(*w, 0), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(knotPanel(*w)->isVisible());
        QCOMPARE(newFromTemplateAction(*w)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    }

    // Restoring the panel's place restores the window's size with it, so
    // the drawing area is as it was, and a hidden panel stays hidden.
    void thePanelsPlaceComesBackWithTheWindowsSize() {
        QSize area;
        QSize window;
        {
            auto w = openWindow();
            const QRect room = w->screen()->availableGeometry();
            w->resize(std::min(w->width() + 100, room.width() - 20), std::min(w->height(), room.height() - 60));
            settle(*w);
            area = drawingArea(*w)->size();
            window = w->size();
            QVERIFY(w->close());
        }
        {
            auto again = openWindow();
            settle(*again);
            QVERIFY(knotPanel(*again)->isVisible());
            QCOMPARE(again->size(), window);
            QCOMPARE(drawingArea(*again)->size(), area);
            knotPanelAction(*again)->trigger();
            QVERIFY(again->close());
        }
        auto third = openWindow();
        QVERIFY(!knotPanel(*third)->isVisible());
        QCOMPARE(third->size(), window);
    }

    // The first line of the panel is the knot's name in full, however
    // narrow the panel; the tree's lines hold theirs in their tips.
    void theKnotsNameIsShownWhole() {
        auto w = openWindow();
        fillCells(*w, zindle::torusKnot(3).cells);
        QTRY_VERIFY_WITH_TIMEOUT(knotNameLabel(*w)->isVisible(), 10000);
        QLabel* name = knotNameLabel(*w);
        QVERIFY(name->text().contains(QStringLiteral("3_1")));
        QCOMPARE(name->toolTip(), name->text());
        w->resizeDocks({knotPanel(*w)}, {140}, Qt::Horizontal);
        settle(*w);
        QVERIFY(name->wordWrap());
        QVERIFY2(name->height() >= name->heightForWidth(name->width()), "the name is cut off");
        QVERIFY(inWindow(knotPanel(*w), *w).contains(inWindow(name, *w)));
        QTreeWidgetItem* cord = knotResults(*w)->topLevelItem(0);
        QVERIFY(cord);
        QCOMPARE(cord->toolTip(1), cord->text(1));
        QVERIFY(name->text().contains(cord->text(1).section(QLatin1Char(' '), 0, 0)));
    }

    // Down to the smallest size the window allows, every field, caption
    // and Find are whole and in sight, and the palette scrolls to its
    // last controls.
    void everyFieldAndFindAreInSightAtTheSmallestSize() {
        auto w = openWindow();
        checkFieldsInSight(*w);
        for (int i = 0; i < 3; ++i) {
            w->resize(w->minimumSize());
            settle(*w);
        }
        QVERIFY(knotPanel(*w)->isVisible());
        checkFieldsInSight(*w);
        // The drawing area keeps a few cells, the palette its width.
        QVERIFY(drawingArea(*w)->width() >= 3 * zindle::kCellSize);
        QVERIFY(drawingArea(*w)->height() >= 2 * zindle::kCellSize);
        QCOMPARE(palettePanel(*w)->width() + (paletteScroll(*w)->verticalScrollBar()->isVisible()
                                                   ? paletteScroll(*w)->verticalScrollBar()->width()
                                                   : 0),
                 137);
        // Shorter than the palette: it scrolls, and no control is cut at its side.
        QScrollArea* scroll = paletteScroll(*w);
        QVERIFY(scroll->viewport()->height() < 540);
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        for (QWidget* control : {static_cast<QWidget*>(sparColumnControl(*w)), static_cast<QWidget*>(paletteImage(*w, 18))}) {
            scroll->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(control->objectName()));
        }
        QTest::mouseClick(sparColumnControl(*w)->nextButton(), Qt::LeftButton);
        QCOMPARE(spar(*w).columnPosition, 1);
    }

    // "Find in Library" is in the Edit menu with Ctrl+F, enabled exactly
    // when the button is, and does what the button does.
    void findInLibraryFollowsTheButton() {
        auto w = openWindow();
        int shown = 0;
        w->showLibrary = [&] { ++shown; };
        QAction* find = findInLibraryAction(*w);
        QVERIFY(editMenu(*w)->actions().contains(find));
        QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(!find->isEnabled() && !findButton(*w)->isEnabled());
        QTest::keyClick(cordField(*w, 0), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(shown, 0);
        fillCells(*w, zindle::torusKnot(3).cells);
        QVERIFY(!findButton(*w)->isEnabled());
        // A click in an empty cell names the knot's signature.
        clickCell(*w, 2, 8);
        QVERIFY(findButton(*w)->isEnabled());
        QCOMPARE(find->isEnabled(), true);
        QTest::keyClick(cordField(*w, 0), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(shown, 1);
        answerBoxes(QMessageBox::Discard, [&] { newAction(*w)->trigger(); });
        QCOMPARE(find->isEnabled(), findButton(*w)->isEnabled());
    }

    // The window opens within the screen's free area, whatever its size and
    // scale, and its smallest size fits there too.
    void theWindowOpensWithinTheScreen() {
        auto w = openWindow();
        settle(*w);
        const QRect room = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                      .arg(frame.height()).arg(room.width()).arg(room.height())));
        QVERIFY(w->minimumSize().width() <= room.width() && w->minimumSize().height() <= room.height());
        QVERIFY(knotPanel(*w)->isVisible());
        checkFieldsInSight(*w);
        // The rest kept; the drawing area gave up the room.
        QCOMPARE(paletteScroll(*w)->width(), 137);
        QVERIFY(drawingArea(*w)->width() <= kDesignedArea.width());
        QVERIFY(drawingArea(*w)->height() <= kDesignedArea.height());
    }
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
