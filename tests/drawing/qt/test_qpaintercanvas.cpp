#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <cstdlib>
#include <memory>

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"

namespace zindle {
namespace {

constexpr Colour kBlue = 0xFF0000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kSilver = 0xC0C0C0;

Colour at(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return static_cast<Colour>(qRed(p)) | static_cast<Colour>(qGreen(p)) << 8 |
           static_cast<Colour>(qBlue(p)) << 16;
}

// Within a few levels of `want` in every channel: room for antialiased
// curves, none for a wrong colour.
bool near(Colour got, Colour want, int tolerance = 24) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = static_cast<int>((got >> shift) & 0xFF);
        int b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

QImage blank(int width, int height, qreal dpr = 1.0) {
    QImage image(qRound(width * dpr), qRound(height * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

QImage paint(const CellArray& cells, SparPositions spar, int width = 480, int height = 384,
             qreal dpr = 1.0) {
    QImage image = blank(width, height, dpr);
    image.fill(Qt::black);  // clearBackground must whiten it
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    paintDiagram(canvas, PaintInput{cells, spar, 0, width, height, width, height});
    return image;
}

class Painted : public testing::Test {
protected:
    std::unique_ptr<CellArray> cells = std::make_unique<CellArray>();
};

TEST_F(Painted, StartUpShowsOnlyWhiteAndTheSilverGrid) {
    QImage image = paint(*cells, SparPositions{}, 927, 603);
    for (int x : {48, 96, 912}) {
        EXPECT_EQ(at(image, x, 20), kSilver) << "x " << x;
        EXPECT_EQ(at(image, x - 1, 20), kWhite) << "x " << x;
        EXPECT_EQ(at(image, x + 1, 20), kWhite) << "x " << x;
    }
    for (int y : {0, 48, 576}) {
        EXPECT_EQ(at(image, 20, y), kSilver) << "y " << y;
        EXPECT_EQ(at(image, 20, y + 1), kWhite) << "y " << y;
    }
    EXPECT_EQ(at(image, 20, 47), kWhite);
    // No line at x = 0, and the hidden bands leave no trace.
    for (int y : {1, 20, 47, 300}) EXPECT_EQ(at(image, 0, y), kWhite) << "y " << y;
    EXPECT_EQ(at(image, 926, 602), kWhite);
}

TEST_F(Painted, GridLinesStayOnePixelOnADenseScreen) {
    QImage image = paint(*cells, SparPositions{}, 200, 150, 2.0);
    ASSERT_EQ(image.width(), 400);
    // Logical x = 48 is device columns 96 and 97.
    EXPECT_EQ(at(image, 95, 40), kWhite);
    EXPECT_EQ(at(image, 96, 40), kSilver);
    EXPECT_EQ(at(image, 97, 40), kSilver);
    EXPECT_EQ(at(image, 98, 40), kWhite);
    EXPECT_EQ(at(image, 40, 96), kSilver);
    EXPECT_EQ(at(image, 40, 97), kSilver);
    EXPECT_EQ(at(image, 40, 98), kWhite);
}

TEST_F(Painted, GridLinesStaySharpAtFractionalDensities) {
    for (qreal dpr : {1.25, 1.5, 1.75}) {
        QImage image = paint(*cells, SparPositions{}, 200, 150, dpr);
        // Across the line at logical x = 48 and down the one at y = 48:
        // silver or white, never a blend.
        int silver = 0;
        for (int d = qFloor(44 * dpr); d <= qCeil(52 * dpr); ++d) {
            for (Colour c : {at(image, d, qRound(30 * dpr)), at(image, qRound(30 * dpr), d)}) {
                EXPECT_TRUE(c == kSilver || c == kWhite) << "dpr " << dpr << " at " << d;
                silver += c == kSilver;
            }
        }
        EXPECT_GE(silver, 2) << "dpr " << dpr;
    }
}

TEST_F(Painted, SparBandsFillTheirRowAndColumnWithTheShadesInOrder) {
    // Horizontal band in row 1 (y 48..95), vertical band in column 2 (x 96..143).
    QImage image = paint(*cells, SparPositions{10, 3});
    for (int y = 49; y < 96; ++y)
        EXPECT_EQ(at(image, 20, y), kSparShades[(y - 48) / 4]) << "y " << y;
    EXPECT_EQ(at(image, 20, 48), kSilver);  // the grid lies over the band
    EXPECT_EQ(at(image, 20, 47), kWhite);
    EXPECT_EQ(at(image, 20, 96), kSilver);
    EXPECT_EQ(at(image, 20, 97), kWhite);

    for (int x = 97; x < 144; ++x)
        EXPECT_EQ(at(image, x, 20), kSparShades[(x - 96) / 4]) << "x " << x;
    EXPECT_EQ(at(image, 96, 20), kSilver);
    EXPECT_EQ(at(image, 95, 20), kWhite);
    EXPECT_EQ(at(image, 144, 20), kSilver);
    EXPECT_EQ(at(image, 145, 20), kWhite);

    // Where they cross, the vertical band is on top.
    EXPECT_EQ(at(image, 100, 60), kSparShades[1]);
    EXPECT_EQ(at(image, 140, 90), kSparShades[11]);
}

TEST_F(Painted, CrossingDrawsItsUnderStrandInTheOtherCordsColour) {
    cells->at(2, 2, 0) = kHorizontalOver;
    cells->at(2, 1, 1) = kVertical;
    QImage image = paint(*cells, SparPositions{});
    const int x0 = 96, y0 = 96;
    // Over-strand in cord 1's blue on rows 15-16 and 31-32.
    for (int y : {15, 16, 31, 32}) EXPECT_EQ(at(image, x0 + 24, y0 + y), kBlue) << "y " << y;
    EXPECT_EQ(at(image, x0 + 24, y0 + 14), kWhite);
    EXPECT_EQ(at(image, x0 + 24, y0 + 24), kWhite);
    // Under-strand stubs in cord 2's red, stopping short of the over-strand.
    for (int x : {15, 16, 31, 32}) {
        EXPECT_EQ(at(image, x0 + x, y0 + 5), kRed) << "x " << x;
        EXPECT_EQ(at(image, x0 + x, y0 + 40), kRed) << "x " << x;
    }
    EXPECT_EQ(at(image, x0 + 16, y0 + 24), kWhite);
    // One-pixel ticks: (28, 10) to (28, 13) fills rows 10..12 of column 28.
    for (int y : {10, 11, 12}) EXPECT_EQ(at(image, x0 + 28, y0 + y), kRed) << "y " << y;
    EXPECT_EQ(at(image, x0 + 28, y0 + 13), kWhite);
    EXPECT_EQ(at(image, x0 + 27, y0 + 11), kWhite);
    EXPECT_EQ(at(image, x0 + 29, y0 + 11), kWhite);
    EXPECT_EQ(at(image, x0 + 25, y0 + 37), kRed);
    EXPECT_EQ(at(image, x0 + 25, y0 + 38), kWhite);
}

TEST_F(Painted, HorizontalStraightInterruptsTheVerticalBandButDashesDoNot) {
    cells->at(2, 2, 0) = kHorizontal;
    cells->at(2, 4, 0) = kHorizontalDashes;
    QImage image = paint(*cells, SparPositions{12, 3});  // band in column 2
    const int x = 98;  // band line 0, mid grey
    ASSERT_EQ(at(image, x, 72), kSparShades[0]);  // row 1: band only
    for (int y = 17; y <= 30; ++y) EXPECT_EQ(at(image, x, 96 + y), kWhite) << "y " << y;
    for (int y : {15, 16, 31, 32}) EXPECT_EQ(at(image, x, 96 + y), kBlue) << "y " << y;
    EXPECT_EQ(at(image, x, 96 + 14), kSparShades[0]);
    EXPECT_EQ(at(image, x, 96 + 33), kSparShades[0]);
    // The backing also covers the grid line at the cell's left edge.
    EXPECT_EQ(at(image, 96, 96 + 24), kWhite);
    EXPECT_EQ(at(image, 96, 96 + 40), kSilver);

    // Dashes: band visible between and beside them; each dash 3 rows thick.
    const int y0 = 4 * 48;
    EXPECT_EQ(at(image, 96 + 6, y0 + 24), kSparShades[1]);
    EXPECT_EQ(at(image, 96 + 6, y0 + 20), kSparShades[1]);
    for (int y : {23, 24, 25}) EXPECT_EQ(at(image, 96 + 10, y0 + y), kBlue) << "y " << y;
    EXPECT_EQ(at(image, 96 + 10, y0 + 22), kSparShades[2]);
    EXPECT_EQ(at(image, 96 + 10, y0 + 26), kSparShades[2]);
}

TEST_F(Painted, EndTileRingIsUnfilled) {
    cells->at(1, 1, 0) = kLeftEnd;
    QImage image = paint(*cells, SparPositions{10, 0});  // band in row 1
    // The centre shows the band's line 6.
    EXPECT_EQ(at(image, 72, 72), kSparShades[6]);
    EXPECT_EQ(at(image, 73, 73), kSparShades[6]);
    // The ring (radius 6, 2 wide) and the stub are blue.
    EXPECT_TRUE(near(at(image, 77, 72), kBlue));
    EXPECT_TRUE(near(at(image, 72, 66), kBlue));
    EXPECT_TRUE(near(at(image, 72, 77), kBlue));
    EXPECT_EQ(at(image, 48 + 8, 71), kBlue);
    EXPECT_EQ(at(image, 48 + 8, 72), kBlue);
    // Outside the ring on the right: no stub there.
    EXPECT_EQ(at(image, 48 + 34, 72), kSparShades[6]);
}

TEST_F(Painted, BendRunsFromEdgeToEdgeOnTheCornersSide) {
    cells->at(0, 0, 0) = kRightBottomBend;
    QImage image = paint(*cells, SparPositions{}, 144, 144);
    // Outer arc centred near (47.5, 47.5), radius 32.5: the point half-way
    // round is near (24.5, 24.5); the rest of the circle is not drawn.
    EXPECT_TRUE(near(at(image, 24, 24), kBlue));
    EXPECT_TRUE(near(at(image, 35, 35), kBlue));  // inner arc
    EXPECT_EQ(at(image, 70, 70), kWhite);
    EXPECT_EQ(at(image, 24, 70), kWhite);
    EXPECT_EQ(at(image, 70, 24), kWhite);
    // It meets the right edge at y = 15 and the bottom edge at x = 15.
    EXPECT_TRUE(near(at(image, 47, 15), kBlue, 80));
    EXPECT_TRUE(near(at(image, 15, 47), kBlue, 80));
}

class Primitives : public testing::Test {
protected:
    QImage image = blank(200, 120);
    QPainter painter{&image};
    std::unique_ptr<QPainterCanvas> canvas = std::make_unique<QPainterCanvas>(painter);

    QImage done() {
        canvas.reset();
        painter.end();
        return image;
    }
};

TEST_F(Primitives, FillRectLeavesOutTheRightAndBottomEdges) {
    canvas->setBrushColour(kRed);
    canvas->fillRect(2, 3, 5, 7);
    QImage out = done();
    EXPECT_EQ(at(out, 2, 3), kRed);
    EXPECT_EQ(at(out, 4, 6), kRed);
    EXPECT_EQ(at(out, 5, 6), kWhite);
    EXPECT_EQ(at(out, 4, 7), kWhite);
    EXPECT_EQ(at(out, 1, 3), kWhite);
    EXPECT_EQ(at(out, 2, 2), kWhite);
}

TEST_F(Primitives, OnePixelLinesLeaveOutTheirEndPixelEitherWay) {
    canvas->setPenColour(kRed);
    canvas->setPenWidth(1);
    canvas->moveTo(10, 10);
    canvas->lineTo(20, 10);
    canvas->moveTo(40, 20);
    canvas->lineTo(30, 20);
    canvas->moveTo(50, 50);
    canvas->lineTo(50, 50);  // no length, no mark
    QImage out = done();
    EXPECT_EQ(at(out, 10, 10), kRed);
    EXPECT_EQ(at(out, 19, 10), kRed);
    EXPECT_EQ(at(out, 20, 10), kWhite);
    EXPECT_EQ(at(out, 9, 10), kWhite);
    EXPECT_EQ(at(out, 15, 9), kWhite);
    EXPECT_EQ(at(out, 15, 11), kWhite);
    EXPECT_EQ(at(out, 40, 20), kRed);
    EXPECT_EQ(at(out, 31, 20), kRed);
    EXPECT_EQ(at(out, 30, 20), kWhite);
    EXPECT_EQ(at(out, 41, 20), kWhite);
    EXPECT_EQ(at(out, 50, 50), kWhite);
}

TEST_F(Primitives, WidePensAreCentredWithRoundEnds) {
    canvas->setPenColour(kRed);
    canvas->setPenWidth(4);
    canvas->moveTo(10, 10);
    canvas->lineTo(30, 10);
    QImage out = done();
    for (int y : {8, 9, 10, 11}) EXPECT_EQ(at(out, 20, y), kRed) << "y " << y;
    EXPECT_EQ(at(out, 20, 7), kWhite);
    EXPECT_EQ(at(out, 20, 12), kWhite);
    // The round end reaches 2 pixels past (10, 10), but not into the corner.
    EXPECT_TRUE(near(at(out, 8, 9), kRed, 100));
    EXPECT_EQ(at(out, 7, 9), kWhite);
    EXPECT_EQ(at(out, 8, 7), kWhite);
}

TEST_F(Primitives, ArcFollowsRaysThroughTheEllipseAndKeepsThePosition) {
    canvas->setPenColour(kRed);
    canvas->setPenWidth(2);
    canvas->moveTo(10, 110);
    // Ellipse in (0, 0)-(200, 100), from the ray through the top-right
    // corner (meeting it at about (170.7, 14.6)) round to the one through
    // the top-left corner (about (29.3, 14.6)): the top of the ellipse.
    canvas->arc(0, 0, 200, 100, 200, 0, 0, 0);
    canvas->lineTo(60, 110);
    QImage out = done();
    EXPECT_TRUE(near(at(out, 100, 0), kRed, 100));
    EXPECT_TRUE(near(at(out, 164, 11), kRed, 100));
    EXPECT_EQ(at(out, 182, 21), kWhite);  // just short of the start ray
    EXPECT_EQ(at(out, 100, 99), kWhite);  // the bottom is not drawn
    EXPECT_EQ(at(out, 199, 50), kWhite);
    // The line continues from (10, 110), not from the arc's end.
    EXPECT_EQ(at(out, 30, 110), kRed);
    EXPECT_EQ(at(out, 30, 40), kWhite);
}

TEST(TileImages, PaletteTileIsFortyEightLogicalPixelsAtAnyDensity) {
    QPixmap pixmap = tilePixmap(kHorizontal, 2.0);
    EXPECT_EQ(pixmap.size(), QSize(96, 96));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    QImage image = pixmap.toImage();
    // Logical row 15 (device 30 and 31) holds the black top line.
    EXPECT_EQ(at(image, 40, 30), 0x000000u);
    EXPECT_EQ(at(image, 40, 31), 0x000000u);
    EXPECT_EQ(at(image, 40, 29), kWhite);
    EXPECT_EQ(at(image, 40, 48), kWhite);

    QImage blue = tileImage(kVertical, 1.0, 0);
    EXPECT_EQ(blue.size(), QSize(48, 48));
    EXPECT_EQ(at(blue, 15, 24), kBlue);

    QImage none = tileImage(19);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(at(none, i, i), kWhite);
}

// Gathered into runs, the same shapes in the same colours and order: every
// tile in every cord over the bands and grid. Sampled without
// antialiasing, where a pixel shows whichever shape covers its centre
// last; antialiased, overlapping strokes of one run blend their edges once
// rather than twice, as a PDF viewer draws a path.
TEST(Gathering, RunsPaintTheSameShapesAsEachStrokeAlone) {
    auto cells = std::make_unique<CellArray>();
    for (int column = 0; column < 12; ++column)
        for (int row = 0; row < 10; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                cells->at(column, row, cord) = 1 + (column + 2 * row + 5 * cord) % kTileCount;
    for (qreal dpr : {1.0, 1.5, 4.0}) {
        auto paintWith = [&](QPainterCanvas::Gathering gathering) {
            QImage image = blank(576, 480, dpr);
            QPainter painter(&image);
            QPainterCanvas canvas(painter, gathering);
            painter.setRenderHint(QPainter::Antialiasing, false);
            paintDiagram(canvas, PaintInput{*cells, SparPositions{3, 4}, 0, 576, 480, 576, 480});
            return image;
        };
        EXPECT_TRUE(paintWith(QPainterCanvas::GatherRuns) == paintWith(QPainterCanvas::DrawEach)) << "dpr " << dpr;
    }
}

TEST(DiagramImages, CroppedToTheCellsInUse) {
    auto cells = std::make_unique<CellArray>();
    EXPECT_TRUE(diagramImage(*cells).isNull());

    cells->at(3, 4, 0) = kVertical;
    cells->at(5, 6, 1) = kHorizontal;
    cells->at(9, 9, 2) = 19;  // no picture, no room
    QImage image = diagramImage(*cells);
    ASSERT_EQ(image.size(), QSize(144, 144));
    EXPECT_EQ(at(image, 15, 20), kBlue);        // cell (3, 4)
    EXPECT_EQ(at(image, 120, 96 + 15), kRed);   // cell (5, 6)
    EXPECT_EQ(at(image, 0, 20), kSilver);       // grid line at x = 144
    EXPECT_EQ(at(image, 60, 60), kWhite);

    QImage dense = diagramImage(*cells, SparPositions{}, 2.0);
    EXPECT_EQ(dense.size(), QSize(288, 288));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
}

}  // namespace
}  // namespace zindle

// Pixmaps need the application object; no display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
