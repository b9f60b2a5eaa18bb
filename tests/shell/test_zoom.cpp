// The View menu and the drawing area's scrolling, driven as a user drives
// them: menu commands and their keys, the scroll bars, the wheel, presses
// at every zoom, and what the area shows. The window is reached only
// through its controls' object names. Run twice, as the picture tests
// are: at the normal density and with QT_SCALE_FACTOR=2.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cypher/Notation.h"
#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/DrawingAreaWidget.h"
#include "drawing/qt/QPainterCanvas.h"
#include "shell/controls/ByteLineEdit.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/MainWindowFixture.h"
#include "shell/controls/NotationField.h"
#include "shell/controls/UpDown.h"

namespace {

// A notation of single entries, as the cord's field writes it.
std::string entry(int column, int row, int code) {
    std::string out;
    zindle::appendNotationEntry(out, column, row, code);
    return out;
}

// 0x00BBGGRR of logical pixel (x, y), when all its device pixels have it;
// else 1, no colour.
zindle::Colour colourAt(const QImage& image, int x, int y) {
    const int s = qRound(image.devicePixelRatio());
    const QRgb p = image.pixel(x * s, y * s);
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx)
            if (image.pixel(x * s + dx, y * s + dy) != p) return 1;
    return static_cast<zindle::Colour>(qRed(p)) | static_cast<zindle::Colour>(qGreen(p)) << 8 |
           static_cast<zindle::Colour>(qBlue(p)) << 16;
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window.reset(); }

    void opensAtActualSizeScrolledToTheCorner();
    void viewMenuHoldsTheZoomCommands();
    void zoomStepsStopAtTheEnds();
    void shortcutsZoomWhileAFieldHasFocus_data();
    void shortcutsZoomWhileAFieldHasFocus();
    void pressLandsInTheCellUnderThePointer_data();
    void pressLandsInTheCellUnderThePointer();
    void lastCellCanBePlacedAndPicked_data();
    void lastCellCanBePlacedAndPicked();
    void pressPastTheGridsEndChangesNothing();
    void pressBetweenTheBarsChangesNothing_data();
    void pressBetweenTheBarsChangesNothing();
    void wheelScrollsShiftWheelScrollsSideways();
    void ctrlWheelZoomsAboutThePointer();
    void fitDiagramShowsTheTilesOrTheGrid();
    void tileStrokesAtTwiceTheSize();
    void tilesLookAsIfDrawnInPlace_data();
    void tilesLookAsIfDrawnInPlace();
    void actualSizeKeepsTheCornerInView();
    void shrunkCrossingsKeepAGapAndSaySo();

private:
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    NotationField* field(int cord) const { return shelltest::cordField(*window, cord); }
    void chooseTool(int image) { QTest::mouseClick(shelltest::paletteImage(*window, image), Qt::LeftButton); }
    // Zoom In or Out until the area is at `percent`.
    void zoomTo(int percent);
    void scrollTo(int x, int y);
    // The part of the area not under the scroll bars.
    QSize view() const;
    // Cell (column, row) as the area shows it now, in its pixels.
    QRect cellInView(int column, int row) const;
    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<MainWindow> window;
    DrawingAreaWidget* area = nullptr;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

void ZoomTest::init() {
    window = std::make_unique<MainWindow>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    area = window->findChild<DrawingAreaWidget*>();
    QVERIFY(area);
    horizontal = shelltest::horizontalScrollBar(*area);
    vertical = shelltest::verticalScrollBar(*area);
    QVERIFY(horizontal && vertical);
}

void ZoomTest::zoomTo(int percent) {
    for (int i = 0; i < 8 && area->zoom() < percent; ++i) action("ZoomIn")->trigger();
    for (int i = 0; i < 8 && area->zoom() > percent; ++i) action("ZoomOut")->trigger();
    QCOMPARE(area->zoom(), percent);
}

void ZoomTest::scrollTo(int x, int y) {
    horizontal->setValue(x);
    vertical->setValue(y);
    QCOMPARE(area->scrollPosition(), QPoint(x, y));
}

QSize ZoomTest::view() const {
    return {vertical->isVisible() ? vertical->x() : area->width(),
            horizontal->isVisible() ? horizontal->y() : area->height()};
}

QRect ZoomTest::cellInView(int column, int row) const {
    const int side = 48 * area->zoom() / 100;
    return QRect(column * side, row * side, side, side).translated(-area->scrollPosition());
}

void ZoomTest::wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, area->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &event);
}

// Today's view: 100 %, the grid's corner at the area's, and the bars along
// its right and bottom edges.
void ZoomTest::opensAtActualSizeScrolledToTheCorner() {
    QCOMPARE(area->zoom(), 100);
    QCOMPARE(area->scrollPosition(), QPoint(0, 0));
    QCOMPARE(area->size(), QSize(927, 603));
    QVERIFY(horizontal->isVisible() && vertical->isVisible());
    QCOMPARE(vertical->geometry().right(), area->width() - 1);
    QCOMPARE(vertical->y(), 0);
    QCOMPARE(horizontal->geometry().bottom(), area->height() - 1);
    QCOMPARE(horizontal->x(), 0);
    // The whole grid and no more can be scrolled through.
    QCOMPARE(horizontal->maximum(), 4848 - view().width());
    QCOMPARE(vertical->maximum(), 4848 - view().height());
}

void ZoomTest::viewMenuHoldsTheZoomCommands() {
    auto* menu = shelltest::viewMenu(*window);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("View"));
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 7);  // then a separator, the Knot panel's and the cylinder chart's toggles
    QCOMPARE(items[6], action("ShowCylinderChart"));
    QCOMPARE(items[6]->text(), QStringLiteral("Cylinder Chart"));
    QCOMPARE(items[0], action("ZoomIn"));
    QCOMPARE(items[0]->text(), QStringLiteral("Zoom In"));
    QCOMPARE(items[0]->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));
    QCOMPARE(items[1]->text(), QStringLiteral("Zoom Out"));
    QCOMPARE(items[1]->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+-")});
    QCOMPARE(items[2]->text(), QStringLiteral("Actual Size"));
    QCOMPARE(items[2]->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+0")});
    QCOMPARE(items[3]->text(), QStringLiteral("Fit Diagram"));
}

void ZoomTest::zoomStepsStopAtTheEnds() {
    for (int want : {150, 200, 300, 400}) {
        action("ZoomIn")->trigger();
        QCOMPARE(area->zoom(), want);
    }
    QVERIFY(!action("ZoomIn")->isEnabled());
    action("ZoomIn")->trigger();
    QCOMPARE(area->zoom(), 400);
    for (int want : {300, 200, 150, 100, 75, 50, 25}) {
        action("ZoomOut")->trigger();
        QCOMPARE(area->zoom(), want);
        QVERIFY(action("ZoomIn")->isEnabled());
    }
    QVERIFY(!action("ZoomOut")->isEnabled());
    action("ZoomOut")->trigger();
    QCOMPARE(area->zoom(), 25);
    action("ActualSize")->trigger();
    QCOMPARE(area->zoom(), 100);
    QVERIFY(action("ZoomIn")->isEnabled() && action("ZoomOut")->isEnabled());
}

void ZoomTest::shortcutsZoomWhileAFieldHasFocus_data() {
    QTest::addColumn<QString>("field");
    for (const char* name : {"cord 1", "knot name"}) QTest::newRow(name) << QString::fromLatin1(name);
}

// The window's keys win over the fields' own.
void ZoomTest::shortcutsZoomWhileAFieldHasFocus() {
    QFETCH(QString, field);
    const bool notation = field == QLatin1String("cord 1");
    QWidget* target = notation ? static_cast<QWidget*>(shelltest::cordField(*window, 0)) : shelltest::nameField(*window);
    QTest::keyClicks(target, "abcd");
    const QString typed = notation ? static_cast<NotationField*>(target)->text()
                                           : static_cast<ByteLineEdit*>(target)->text();
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const struct {
        Qt::Key key;
        int zoom;
    } presses[] = {{Qt::Key_Plus, 150}, {Qt::Key_Equal, 200}, {Qt::Key_Minus, 150}, {Qt::Key_0, 100},
                   {Qt::Key_Minus, 75}};
    for (const auto& press : presses) {
        QTest::keyClick(target, press.key, Qt::ControlModifier);
        QCOMPARE(area->zoom(), press.zoom);
    }
    const QString after = notation ? static_cast<NotationField*>(target)->text()
                                           : static_cast<ByteLineEdit*>(target)->text();
    QCOMPARE(after, typed);
}

void ZoomTest::pressLandsInTheCellUnderThePointer_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("100 % at the corner") << 100 << QPoint(0, 0) << QPoint(20, 20) << 0 << 0;
    QTest::newRow("100 % scrolled") << 100 << QPoint(1000, 500) << QPoint(8, 100) << 21 << 12;
    QTest::newRow("200 %, 96-pixel cells") << 200 << QPoint(0, 0) << QPoint(95, 96) << 0 << 1;
    QTest::newRow("400 % scrolled") << 400 << QPoint(1920, 960) << QPoint(10, 10) << 10 << 5;
    QTest::newRow("75 %, 36-pixel cells") << 75 << QPoint(0, 0) << QPoint(36, 35) << 1 << 0;
    QTest::newRow("150 % scrolled, on cell edges") << 150 << QPoint(100, 50) << QPoint(44, 21) << 2 << 0;
    QTest::newRow("25 % scrolled to the end") << 25 << QPoint(299, 623) << QPoint(5, 5) << 25 << 52;
    QTest::newRow("50 % scrolled") << 50 << QPoint(700, 40) << QPoint(500, 300) << 50 << 14;
}

void ZoomTest::pressLandsInTheCellUnderThePointer() {
    QFETCH(int, zoom);
    QFETCH(QPoint, scroll);
    QFETCH(QPoint, pointer);
    QFETCH(int, column);
    QFETCH(int, row);
    zoomTo(zoom);
    scrollTo(scroll.x(), scroll.y());
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, pointer);
    QCOMPARE(field(0)->bytes(), entry(column, row, zindle::kVertical));
}

void ZoomTest::lastCellCanBePlacedAndPicked_data() {
    QTest::addColumn<int>("zoom");
    for (int zoom : {25, 100, 400}) QTest::addRow("%d %%", zoom) << zoom;
}

// Scrolled to the end, the view's last pixel shows cell (100, 100). A right
// click there picks what a left click put there.
void ZoomTest::lastCellCanBePlacedAndPicked() {
    QFETCH(int, zoom);
    zoomTo(zoom);
    scrollTo(horizontal->maximum(), vertical->maximum());
    const QPoint last(view().width() - 1, view().height() - 1);
    QTest::mouseClick(field(1), Qt::LeftButton);  // the second cord
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, last);
    QCOMPARE(field(1)->bytes(), entry(100, 100, zindle::kVertical));

    QTest::mouseClick(field(0), Qt::LeftButton);
    chooseTool(zindle::kHorizontal);
    QTest::mouseClick(area, Qt::RightButton, {}, last);
    // The cell before it, one cell's side to the left.
    QTest::mouseClick(area, Qt::LeftButton, {}, last - QPoint(48 * zoom / 100, 0));
    QCOMPARE(field(0)->bytes(), std::string());
    QCOMPARE(field(1)->bytes(), entry(99, 100, zindle::kVertical) + entry(100, 100, zindle::kVertical));
}

// Where the area is larger than the grid there are no bars, and past the
// last cell a press of either button changes nothing.
void ZoomTest::pressPastTheGridsEndChangesNothing() {
    window->resize(shelltest::windowSizeFor(*window, QSize(1400, 1400)));
    QTRY_VERIFY(area->width() >= 1400 && area->height() >= 1400);
    zoomTo(25);
    QVERIFY(!horizontal->isVisible() && !vertical->isVisible());
    QCOMPARE(area->scrollPosition(), QPoint(0, 0));
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1211, 1211));
    QCOMPARE(field(0)->bytes(), entry(100, 100, zindle::kVertical));

    chooseTool(zindle::kHorizontalDashes);
    for (QPoint at : {QPoint(1212, 100), QPoint(100, 1212), QPoint(1300, 1300)}) {
        QTest::mouseClick(area, Qt::LeftButton, {}, at);
        QTest::mouseClick(area, Qt::RightButton, {}, at);
    }
    QCOMPARE(field(0)->bytes(), entry(100, 100, zindle::kVertical));
    QCOMPARE(shelltest::sparColumnControl(*window)->position(), 0);
    // The dashes are still the tool: the right clicks picked nothing.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(shelltest::sparColumnControl(*window)->position(), 3);
}

void ZoomTest::pressBetweenTheBarsChangesNothing_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("100 %") << 100 << QPoint(0, 0);
    QTest::newRow("50 % scrolled") << 50 << QPoint(300, 200);
    QTest::newRow("400 % at the far end") << 400 << QPoint(100000, 100000);
}

void ZoomTest::pressBetweenTheBarsChangesNothing() {
    QFETCH(int, percent);
    QFETCH(QPoint, scroll);
    zoomTo(percent);
    horizontal->setValue(scroll.x());
    vertical->setValue(scroll.y());
    QVERIFY(horizontal->isVisible() && vertical->isVisible());
    const QRect corner(QPoint(vertical->x(), horizontal->y()), area->rect().bottomRight());
    QVERIFY(!corner.isEmpty());
    chooseTool(zindle::kVertical);
    for (QPoint at : {corner.topLeft(), corner.center(), corner.bottomRight()})
        QTest::mouseClick(area, Qt::LeftButton, {}, at);
    QCOMPARE(field(0)->bytes(), std::string());
    // The last pixel the bars leave free still places.
    QTest::mouseClick(area, Qt::LeftButton, {}, corner.topLeft() - QPoint(1, 1));
    QVERIFY(!field(0)->bytes().empty());
}

void ZoomTest::wheelScrollsShiftWheelScrollsSideways() {
    wheel({400, 300}, {0, -120}, Qt::NoModifier);
    QCOMPARE(horizontal->value(), 0);
    QVERIFY(vertical->value() > 0);
    const int down = vertical->value();
    wheel({400, 300}, {0, -120}, Qt::ShiftModifier);
    QCOMPARE(horizontal->value(), down);
    QCOMPARE(vertical->value(), down);
    // Back up and left, and no further than the corner.
    for (int i = 0; i < 3; ++i) {
        wheel({400, 300}, {0, 120}, Qt::NoModifier);
        wheel({400, 300}, {0, 120}, Qt::ShiftModifier);
    }
    QCOMPARE(area->scrollPosition(), QPoint(0, 0));
    QCOMPARE(area->zoom(), 100);
}

// The cell under the pointer stays under it as the zoom changes, and the
// wheel goes no further than the first and last steps.
void ZoomTest::ctrlWheelZoomsAboutThePointer() {
    const QPoint pointer(400, 300);
    scrollTo(1000, 800);  // (1400, 1100): cell (29, 22)
    const struct {
        int notches, zoom, tool;
    } turns[] = {{1, 150, zindle::kVertical}, {-2, 75, zindle::kHorizontal}, {3, 200, zindle::kVertical}};
    for (const auto& turn : turns) {
        wheel(pointer, {0, 120 * turn.notches}, Qt::ControlModifier);
        QCOMPARE(area->zoom(), turn.zoom);
        chooseTool(turn.tool);
        QTest::mouseClick(area, Qt::LeftButton, {}, pointer);
        QCOMPARE(field(0)->bytes(), entry(29, 22, turn.tool));
    }
    wheel(pointer, {0, 120 * 9}, Qt::ControlModifier);
    QCOMPARE(area->zoom(), 400);
    QVERIFY(!action("ZoomIn")->isEnabled());
    wheel(pointer, {0, -120 * 9}, Qt::ControlModifier);
    QCOMPARE(area->zoom(), 25);
    QVERIFY(!action("ZoomOut")->isEnabled());
}

void ZoomTest::fitDiagramShowsTheTilesOrTheGrid() {
    // Nothing drawn: the whole grid, which at no step fits in the area.
    action("FitDiagram")->trigger();
    QCOMPARE(area->zoom(), 25);

    action("ActualSize")->trigger();
    scrollTo(0, 0);
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(2, 3).center());
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(10, 6).center());
    action("FitDiagram")->trigger();
    // Nine columns: 1296 pixels at 300 %, 864 at 200 %.
    QCOMPARE(area->zoom(), 200);
    const QRect shown(QPoint(0, 0), view());
    QVERIFY(shown.contains(cellInView(2, 3)));
    QVERIFY(shown.contains(cellInView(10, 6)));

    // One cell, far from the corner: the largest step, and the cell in view.
    // A right click on an empty cell picks the empty tool, which clears.
    QTest::mouseClick(area, Qt::RightButton, {}, cellInView(5, 5).center());
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(2, 3).center());
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(10, 6).center());
    QCOMPARE(field(0)->bytes(), std::string());
    action("ActualSize")->trigger();
    scrollTo(horizontal->maximum(), vertical->maximum());
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(95, 97).center());
    QCOMPARE(field(0)->bytes(), entry(95, 97, zindle::kVertical));
    action("FitDiagram")->trigger();
    QCOMPARE(area->zoom(), 400);
    QVERIFY(shown.contains(cellInView(95, 97)));
}

// A vertical straight in cell (2, 1) at 200 %: its two 2-pixel lines at
// x 16 and 32 of the cell become 4-pixel lines at twice the distance, with
// sharp edges, and the 1-pixel grid line at y 48 two pixels.
void ZoomTest::tileStrokesAtTwiceTheSize() {
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(2, 1).center());
    zoomTo(200);
    scrollTo(0, 0);
    const QImage picture = area->grab().toImage();
    constexpr zindle::Colour kBlue = 0xFF0000, kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;
    const int y = 2 * (48 + 30);
    for (int x = 222; x < 226; ++x) QCOMPARE(colourAt(picture, x, y), kBlue);  // 2 (96 + 15) ..
    for (int x = 254; x < 258; ++x) QCOMPARE(colourAt(picture, x, y), kBlue);  // 2 (96 + 31) ..
    for (int x : {221, 226, 240, 253, 258}) QCOMPARE(colourAt(picture, x, y), kWhite);
    // Where the line would be at 100 %.
    QCOMPARE(colourAt(picture, 111, 62), kWhite);
    QCOMPARE(colourAt(picture, 20, 96), kSilver);
    QCOMPARE(colourAt(picture, 20, 97), kSilver);
    QCOMPARE(colourAt(picture, 20, 98), kWhite);
    QCOMPARE(colourAt(picture, 20, 95), kWhite);
}

// The copies of the tile pictures must give what drawing every tile in
// place gives, at every step, scrolled by any amount.
void ZoomTest::tilesLookAsIfDrawnInPlace_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("25 %") << 25 << QPoint(0, 0);
    QTest::newRow("75 % scrolled") << 75 << QPoint(7, 3);
    QTest::newRow("150 % scrolled") << 150 << QPoint(101, 33);
    QTest::newRow("300 % scrolled") << 300 << QPoint(150, 97);
    QTest::newRow("400 % scrolled") << 400 << QPoint(1111, 171);
}

void ZoomTest::tilesLookAsIfDrawnInPlace() {
    QFETCH(int, zoom);
    QFETCH(QPoint, scroll);
    // Every tile of every cord, side by side so that strokes overlap, and
    // a horizontal-over crossing with the second cord below it.
    for (int cord = 0; cord < 3; ++cord)
        for (int code = 1; code <= 18; ++code) {
            QTest::mouseClick(field(cord), Qt::LeftButton);
            chooseTool(code == zindle::kBottomEnd ? 3 : code == zindle::kRightEnd ? 4 : code);
            QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(code - 1, 2 * cord).center());
        }
    QTest::mouseClick(field(1), Qt::LeftButton);
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(6, 7).center());
    QTest::mouseClick(field(0), Qt::LeftButton);
    chooseTool(zindle::kHorizontalOver);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(6, 6).center());
    zoomTo(zoom);
    scrollTo(scroll.x(), scroll.y());

    // The state as the fields and the spar controls show it.
    zindle::CellArray cells{};
    for (int cord = 0; cord < 3; ++cord) zindle::drawCord(cells, cord, field(cord)->bytes());
    const zindle::SparPositions spar{shelltest::sparRowControl(*window)->position(),
                                     shelltest::sparColumnControl(*window)->position()};
    // The diagram alone, without the frame the focus draws.
    field(0)->setFocus();
    const QImage got = area->grab().toImage();
    QImage want(got.size(), QImage::Format_RGB32);
    want.setDevicePixelRatio(got.devicePixelRatio());
    want.fill(Qt::black);
    {
        QPainter painter(&want);
        painter.translate(-scroll);
        painter.scale(zoom / 100.0, zoom / 100.0);
        zindle::QPainterCanvas canvas(painter);
        const int width = (scroll.x() + area->width()) * 100 / zoom + 1;
        const int height = (scroll.y() + area->height()) * 100 / zoom + 1;
        zindle::paintDiagram(canvas, zindle::PaintInput{cells, spar, 0, width, height, width, height,
                                                        zindle::tileDetailAt(zoom)});
    }
    const QSize shown = view() * got.devicePixelRatio();
    const auto [worst, differing] = shelltest::imageDifference(got, want, shown);
    // Qt's antialiasing of a stroke's fringe varies a little with where on
    // the device it is drawn, by some twenty levels at 150 %, where strokes
    // end on half pixels; a stroke missing or misplaced differs by far more,
    // over many pixels.
    const QString report = QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(worst);
    QVERIFY2(worst <= 32, qPrintable(report));
    QVERIFY2(differing < shown.width() * shown.height() / 1000, qPrintable(report));
}

// From a template's view, laid from the grid's corner and shown whole at a
// smaller step, Actual Size keeps that corner; scrolled away from it, the
// middle of the view stays where it is.
void ZoomTest::actualSizeKeepsTheCornerInView() {
    chooseTool(zindle::kVertical);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(1, 1).center());
    zoomTo(50);
    scrollTo(0, 0);
    QTest::keyClick(shelltest::cordField(*window, 0), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(area->zoom(), 100);
    QCOMPARE(area->scrollPosition(), QPoint(0, 0));

    zoomTo(50);
    scrollTo(480, 0);
    const QPoint middle(view().width() / 2, view().height() / 2);
    // The diagram pixel under the middle, at 50 %.
    const QPoint under((480 + middle.x()) * 2, middle.y() * 2);
    action("ActualSize")->trigger();
    QCOMPARE(area->scrollPosition().y(), 0);
    QVERIFY(std::abs(area->scrollPosition().x() + middle.x() - under.x()) <= 1);
}

// At a quarter size a crossing's under strand stops well short of the over
// strand, so a white gap shows on each side of it; the status bar says
// that over and under cannot be marked.
void ZoomTest::shrunkCrossingsKeepAGapAndSaySo() {
    QLabel* note = window->findChild<QLabel*>(QStringLiteral("ZoomNote"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    chooseTool(zindle::kHorizontalOver);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(2, 2).center());
    chooseTool(zindle::kVerticalOver);
    QTest::mouseClick(area, Qt::LeftButton, {}, cellInView(4, 2).center());
    zoomTo(50);
    QVERIFY(!note->isVisible());
    zoomTo(25);
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("over and under")));
    const QImage picture = area->grab().toImage();
    constexpr zindle::Colour kWhite = 0xFFFFFF;
    // Cell (2, 2) at 24..35: the under strand at x 16 and 32 of the cell
    // (4 and 8 at a quarter) reaches 1.25 pixels in and stops; the over
    // strand's lines are at 4 and 8 across it, so pixel 2 from either
    // edge is the gap. Cell (4, 2) at 48..59 likewise, turned.
    for (int across : {4, 8}) {
        QCOMPARE(colourAt(picture, 24 + across, 24 + 2), kWhite);
        QCOMPARE(colourAt(picture, 24 + across, 24 + 9), kWhite);
        QCOMPARE(colourAt(picture, 48 + 2, 24 + across), kWhite);
        QCOMPARE(colourAt(picture, 48 + 9, 24 + across), kWhite);
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_zoom.moc"
