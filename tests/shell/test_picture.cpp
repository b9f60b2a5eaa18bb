// What the user sees in the drawing area, read from a grab of the real
// window after real clicks. Run twice: at the normal density and with
// QT_SCALE_FACTOR=2, where every logical pixel must be a sharp 2 x 2 block.

#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "shell/MainWindowFixture.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"

// The density ctest runs the test at: QT_SCALE_FACTOR, or 1.
const int kScale = std::max(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));

using namespace shelltest;
using zindle::Colour;

namespace {

constexpr Colour kBlue = 0xFF0000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kWhite = 0xFFFFFF;

// Every device pixel of logical pixel (x, y).
bool logicalPixel(const QImage& image, int x, int y, Colour want) {
    const int s = qRound(image.devicePixelRatio());
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx)
            if (colourAt(image, x * s + dx, y * s + dy) != want) return false;
    return true;
}

QString hex(Colour c) { return QStringLiteral("0x%1").arg(c, 6, 16, QLatin1Char('0')); }

}  // namespace

#define QCOMPARE_PIXEL(image, x, y, want)                                                                  \
    QVERIFY2(logicalPixel(image, x, y, want),                                                              \
             qPrintable(QStringLiteral("(%1, %2) is %3, want %4")                                          \
                            .arg(x)                                                                        \
                            .arg(y)                                                                        \
                            .arg(hex(colourAt(image, (x) * qRound((image).devicePixelRatio()),             \
                                              (y) * qRound((image).devicePixelRatio()))))                  \
                            .arg(hex(want))))

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void init() { w = openWindow(); }
    void cleanup() { w.reset(); }

    void densityIsAsSet();
    void startsWithGridOnly();
    void sparBandFillsItsRowInShades();
    void verticalBandCoversHorizontalBand();
    void crossingTakesTheUnderCordsColour();
    void horizontalStraightBacksOutTheBand();
    void paletteShowsTheTiles();
    void tilesLookAsIfDrawnInPlace();

private:
    std::unique_ptr<MainWindow> w;
};

void PictureTest::densityIsAsSet() {
    QCOMPARE(qRound(drawingAreaImage(*w).devicePixelRatio()), kScale);
    QCOMPARE(drawingAreaImage(*w).width(), 927 * kScale);
}

void PictureTest::startsWithGridOnly() {
    const QImage picture = drawingAreaImage(*w);
    // Horizontal lines from y = 0, vertical ones from x = 48: none at x = 0.
    for (int y : {0, 48, 576}) QCOMPARE_PIXEL(picture, 20, y, kSilver);
    for (int x : {48, 96, 912}) QCOMPARE_PIXEL(picture, x, 20, kSilver);
    QCOMPARE_PIXEL(picture, 0, 20, kWhite);
    // One pixel wide: its neighbours are white.
    QCOMPARE_PIXEL(picture, 20, 47, kWhite);
    QCOMPARE_PIXEL(picture, 20, 49, kWhite);
    QCOMPARE_PIXEL(picture, 47, 20, kWhite);
    QCOMPARE_PIXEL(picture, 49, 20, kWhite);
}

// Up from 12 to 11 brings the horizontal band into row 0: twelve 4-pixel
// lines from mid grey through white to the darkest, under the grid.
void PictureTest::sparBandFillsItsRowInShades() {
    QTest::mouseClick(sparRowControl(*w)->nextButton(), Qt::LeftButton);
    QCOMPARE(sparRowControl(*w)->position(), 12);  // already at the top of its range
    QTest::mouseClick(sparRowControl(*w)->previousButton(), Qt::LeftButton);
    QCOMPARE(sparRowControl(*w)->position(), 11);
    QImage picture = drawingAreaImage(*w);
    for (int i = 0; i < 12; ++i)
        for (int y = 4 * i; y < 4 * i + 4; ++y) {
            const Colour want = y == 0 ? kSilver : zindle::kSparShades[i];
            QCOMPARE_PIXEL(picture, 20, y, want);
        }
    QCOMPARE_PIXEL(picture, 20, 48, kSilver);
    QCOMPARE_PIXEL(picture, 20, 49, kWhite);
    QCOMPARE_PIXEL(picture, 48, 10, kSilver);  // grid over the band

    // Vertical dashes in row 3 bring the band there.
    place(*w, zindle::kVerticalDashes, 5, 3);
    picture = drawingAreaImage(*w);
    QCOMPARE_PIXEL(picture, 20, 10, kWhite);
    for (int i = 0; i < 12; ++i) QCOMPARE_PIXEL(picture, 20, 144 + 4 * i + 1, zindle::kSparShades[i]);
}

void PictureTest::verticalBandCoversHorizontalBand() {
    place(*w, zindle::kVerticalDashes, 0, 2);      // horizontal band in row 2
    place(*w, zindle::kHorizontalDashes, 4, 10);   // vertical band in column 4
    const QImage picture = drawingAreaImage(*w);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE_PIXEL(picture, 192 + 4 * i + 1, 96 + 5, zindle::kSparShades[i]);
        QCOMPARE_PIXEL(picture, 192 + 4 * i + 1, 400, zindle::kSparShades[i]);
    }
}

// A horizontal-over crossing of the blue cord between two red vertical
// straights: the over-strand is blue, the stubs of the strand below red.
void PictureTest::crossingTakesTheUnderCordsColour() {
    place(*w, zindle::kVertical, 3, 1, 1);
    place(*w, zindle::kHorizontalOver, 3, 2, 0);
    place(*w, zindle::kVertical, 3, 3, 1);
    QImage picture = drawingAreaImage(*w);
    const int x0 = 144, y0 = 96;
    QCOMPARE_PIXEL(picture, x0 + 8, y0 + 16, kBlue);   // over-strand lines
    QCOMPARE_PIXEL(picture, x0 + 40, y0 + 32, kBlue);
    QCOMPARE_PIXEL(picture, x0 + 16, y0 + 6, kRed);    // stubs above
    QCOMPARE_PIXEL(picture, x0 + 32, y0 + 6, kRed);
    QCOMPARE_PIXEL(picture, x0 + 16, y0 + 42, kRed);   // and below
    QCOMPARE_PIXEL(picture, x0 + 24, y0 + 24, kWhite); // nothing between the strips
    QCOMPARE_PIXEL(picture, x0 + 16, y0 + 24, kWhite); // the under-strand is broken

    // With no cord around it, the under-strand is the crossing's own.
    place(*w, zindle::kHorizontalOver, 10, 5, 0);
    picture = drawingAreaImage(*w);
    QCOMPARE_PIXEL(picture, 480 + 16, 240 + 6, kBlue);
}

// The straight's white backing interrupts the band between its lines;
// dashes and a vertical straight leave the band showing.
void PictureTest::horizontalStraightBacksOutTheBand() {
    place(*w, zindle::kHorizontalDashes, 3, 9);  // vertical band in column 3
    place(*w, zindle::kHorizontal, 3, 5);
    const QImage picture = drawingAreaImage(*w);
    const int x0 = 144, y0 = 240;
    QCOMPARE_PIXEL(picture, x0 + 1, y0 + 24, kWhite);                // backing, over shade 0
    QCOMPARE_PIXEL(picture, x0 + 45, y0 + 20, kWhite);               // and over shade 11
    QCOMPARE_PIXEL(picture, x0 + 1, y0 + 8, zindle::kSparShades[0]);   // band above the strip
    QCOMPARE_PIXEL(picture, x0 + 45, y0 + 40, zindle::kSparShades[11]);
    QCOMPARE_PIXEL(picture, x0 + 20, y0 + 16, kBlue);
    QCOMPARE_PIXEL(picture, x0 + 20, y0 + 32, kBlue);
    // The dashes laid no backing: the band shows between them.
    QCOMPARE_PIXEL(picture, x0 + 5, 9 * 48 + 24, zindle::kSparShades[1]);
    // The backing's round end reaches over the grid line on the left.
    QCOMPARE_PIXEL(picture, x0, y0 + 24, kWhite);
}

void PictureTest::paletteShowsTheTiles() {
    // The horizontal straight: two black lines, white between.
    const QImage picture = paletteImage(*w, 5)->grab().toImage();
    QCOMPARE(qRound(picture.devicePixelRatio()), kScale);
    QCOMPARE_PIXEL(picture, 24, 16, 0x000000);
    QCOMPARE_PIXEL(picture, 24, 32, 0x000000);
    QCOMPARE_PIXEL(picture, 24, 24, kWhite);
    // The bottom end: a stub below the ring.
    const QImage bottom = paletteImage(*w, 3)->grab().toImage();
    QCOMPARE_PIXEL(bottom, 24, 42, 0x000000);
    QCOMPARE_PIXEL(bottom, 24, 6, kWhite);
}

// The drawing area copies each tile's picture from a cache; the result must
// be what drawing every tile in place, in the paint order, gives.
void PictureTest::tilesLookAsIfDrawnInPlace() {
    zindle::CellArray cells{};
    // Every tile of every cord, side by side so that strokes overlap.
    for (int cord = 0; cord < 3; ++cord)
        for (int code = 1; code <= 18; ++code) cells.at(code, 1 + 2 * cord, cord) = code;
    // Crossings whose strands below belong to each cord in turn.
    for (int under = 0; under < 3; ++under) {
        cells.at(2 + 3 * under, 8, 0) = zindle::kHorizontalOver;
        cells.at(2 + 3 * under, 9, under) = zindle::kVertical;
        cells.at(2 + 3 * under, 10, 1) = zindle::kVerticalOver;
        cells.at(3 + 3 * under, 10, under) = zindle::kHorizontal;
    }
    cells.at(12, 9, 0) = zindle::kHorizontal;  // two layers in one cell
    cells.at(12, 9, 2) = zindle::kVertical;
    cells.at(13, 9, 1) = 19;                    // typed codes draw nothing
    cells.at(14, 9, 1) = 159;  // the highest a tile byte gives
    cells.at(19, 12, 2) = zindle::kRightBottomBend;  // cut by the area's edges
    chooseCord(*w, 2);
    setSpar(*w, {5, 9});
    fillCells(*w, cells);
    QVERIFY(w->document().cells() == cells);

    const QImage got = drawingAreaImage(*w);
    QImage want(got.size(), QImage::Format_RGB32);
    want.setDevicePixelRatio(got.devicePixelRatio());
    want.fill(Qt::black);
    {
        QPainter painter(&want);
        zindle::QPainterCanvas canvas(painter);
        const QSize client = w->centralWidget()->size();
        const QSize area = drawingArea(*w)->size();
        zindle::paintDiagram(canvas, zindle::PaintInput{cells, spar(*w), 2, area.width(), area.height(),
                                                        client.width(), client.height()});
    }
    // The scroll bars cover the strips along the right and bottom edges.
    const qreal scale = got.devicePixelRatio();
    const int viewWidth = qRound(verticalScrollBar(*drawingArea(*w))->x() * scale);
    const int viewHeight = qRound(horizontalScrollBar(*drawingArea(*w))->y() * scale);
    const auto [worst, differing] = imageDifference(got, want, QSize(viewWidth, viewHeight));
    // Qt's antialiasing of a round cap varies a little with where on the
    // device it is drawn (a few levels on a fringe pixel), so a copy can
    // differ from drawing in place by that much and no more; a stroke
    // missing or misplaced would differ by far more, over many pixels.
    const QString report = QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(worst);
    QVERIFY2(worst <= 16, qPrintable(report));
    QVERIFY2(differing < got.width() * got.height() / 1000, qPrintable(report));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_picture.moc"
