// The files themselves: what a PNG, an SVG and a PDF hold, read back the
// way another program would read them.

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <array>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "diagram/Tiles.h"
#include "output/ImageExport.h"
#include "output/PngEncoder.h"
#include "output/PrintedPages.h"

using namespace zindle;

namespace {

// The content streams of a PDF, inflated.
std::vector<QByteArray> contentStreams(const QByteArray& pdf) {
    // Each stream is cut out between its stream and endstream words, inflated, and kept only when
    // it holds a cm operator. A word with no endstream after it ends the search, so cut-off data
    // yields what was found up to there.
    std::vector<QByteArray> streams;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype from = at + 7;
        const qsizetype to = pdf.indexOf("endstream", from);
        if (to < 0) break;
        QByteArray raw = pdf.mid(from, to - from);
        // The newline before endstream belongs to the file's layout, not to the data; one at most
        // is dropped, since the compressed bytes may themselves end in the same value.
        if (raw.endsWith('\n')) raw.chop(1);
        at = to;
        if (!raw.startsWith('\x78')) continue;  // not a zlib stream
        QByteArray sized(4, '\0');
        // qUncompress wants the expected size in four bytes, highest first, ahead of the zlib
        // data, which a PDF does not write. The size is a guess from the compressed length: 100
        // bytes give 100 × 20 + 1024 = 3024, stored as 00 00 0B D0.
        const quint32 hint = quint32(raw.size()) * 20 + 1024;
        for (int i = 0; i < 4; ++i) sized[i] = char((hint >> (24 - 8 * i)) & 0xFF);
        const QByteArray inflated = qUncompress(sized + raw);
        // Data that fails to inflate comes back empty and so drops out here too, as do fonts and
        // other streams that set no matrix.
        if (inflated.contains(" cm")) streams.push_back(inflated);
    }
    return streams;
}

// Every path point a PDF page strokes, in the page's own coordinates
// (points from the bottom-left), by stroke colour "r g b".
std::map<QByteArray, std::vector<QPointF>> strokedPoints(const QByteArray& content) {
    // Works as a small interpreter: PDF writes operands before their operator, so numbers pile up
    // until a word arrives and uses them. Points are recorded as the path operators come, under
    // the colour SCN set last; those before any SCN go under an empty key.
    std::map<QByteArray, std::vector<QPointF>> points;
    std::vector<QTransform> saved;
    QTransform ctm;
    QByteArray colour;
    std::vector<double> operands;
    // simplified() turns line breaks and runs of blanks into single spaces, so the split gives no
    // empty tokens between words.
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands.push_back(value);
            continue;
        }
        // Gives the start of the last n operands, or the end when there are fewer. Operators read
        // from the back, so surplus numbers in front do no harm.
        auto take = [&](std::size_t n) { return operands.size() >= n ? operands.end() - qsizetype(n) : operands.end(); };
        if (token == "q") saved.push_back(ctm);
        if (token == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        }
        if (token == "cm" && operands.size() >= 6) {
            auto o = take(6);
            // The new matrix goes on the left, because Qt maps a point through the left factor
            // first. With a scale by 2 in force, a move by 10 takes x = 1 to (1 + 10) × 2 = 22;
            // the other order would give 12.
            ctm = QTransform(o[0], o[1], o[2], o[3], o[4], o[5]) * ctm;
        }
        if (token == "SCN" && operands.size() >= 3) {
            auto o = take(3);
            // Writing the numbers out again gives one spelling for a colour, so 1.0 and 1 both end
            // up as the "1" the tests look up.
            colour = QByteArray::number(o[0]) + ' ' + QByteArray::number(o[1]) + ' ' + QByteArray::number(o[2]);
        }
        // A curve has six operands and adds three points, its two control points among them, so
        // the extremes found later are those of the points written, not of the curve itself.
        if ((token == "m" || token == "l" || token == "c") && operands.size() >= 2)
            for (auto o = take(token == "c" ? 6 : 2); o + 1 < operands.end(); o += 2)
                points[colour].push_back(ctm.map(QPointF(o[0], o[1])));
        // Words not handled above clear the list as well; otherwise the operands of an ignored
        // operator would be taken for those of the next one.
        operands.clear();
    }
    return points;
}

int pageCount(const QByteArray& pdf) {
    // The page tree's own node has the type /Pages. There is no word boundary between the e and
    // the s, so it is not counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type /Page\\b(?!s)"));
    int n = 0;
    // Latin-1 turns each byte into one character, so the binary streams in between cannot upset
    // the search.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

// An empty list gives 1e9, so callers check that there are points before they compare.
double minX(const std::vector<QPointF>& points) {
    double x = 1e9;
    for (const QPointF& p : points) x = std::min(x, p.x());
    return x;
}

// A point is 1/72 inch and an inch 25.4 mm, so a millimetre is about 2.835 points and the 10 mm
// margin about 28.35.
constexpr double kPointsPerMm = 72 / 25.4;

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot named without it, which then runs once per row and fetches its columns by name; the
// names in addColumn and QFETCH have to agree.
class RenderTest : public QObject {
    Q_OBJECT

private slots:
    void pdfPrintsTheCellsAtTheGivenSizeOnThePage() {
        auto cells = std::make_unique<CellArray>();
        cells->at(0, 2, 0) = kLeftEnd;   // blue
        cells->at(10, 2, 1) = kLeftEnd;  // red
        const PictureInput input{*cells, {}, {false, false, false}, pictureArea(*cells, false)};
        QString error;
        const QByteArray pdf = printedPdfBytes(input, 5, kA4, {}, error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        QCOMPARE(pageCount(pdf), 1);
        const auto streams = contentStreams(pdf);
        QCOMPARE(streams.size(), std::size_t(1));
        auto points = strokedPoints(streams[0]);
        const auto& blue = points["0 0 1"];
        const auto& red = points["1 0 0"];
        QVERIFY(!blue.empty() && !red.empty());
        // Both cells hold the same tile, so the two colours must have the same number of points;
        // only then do their left edges compare like with like.
        QCOMPARE(blue.size(), red.size());
        // Ten columns at 5 mm are 50 mm, about 141.73 points. The cells are measured against each
        // other first, so a wrong scale shows apart from a wrong margin.
        QVERIFY2(qAbs(minX(red) - minX(blue) - 50 * kPointsPerMm) < 0.01,
                 qPrintable(QString::number((minX(red) - minX(blue)) / kPointsPerMm)));
        // The picture starts inside the 10 mm margin, the cell's left edge at it.
        QVERIFY(qAbs(minX(blue) - 10 * kPointsPerMm) < 0.01);
        // An embedded image would mean the page was painted as pixels and would not stay sharp in
        // print.
        QVERIFY(!pdf.contains("/Subtype /Image"));
    }

    void pdfTakesThePagesTheLayoutSays_data() {
        QTest::addColumn<double>("cellMm");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<bool>("wide");
        QTest::newRow("5 mm, A4") << 5.0 << false << false;
        QTest::newRow("12.7 mm, A4 landscape") << 12.7 << false << true;
        QTest::newRow("9 mm, Letter") << 9.0 << true << false;
    }
    void pdfTakesThePagesTheLayoutSays() {
        QFETCH(double, cellMm);
        QFETCH(bool, letter);
        QFETCH(bool, wide);
        auto cells = std::make_unique<CellArray>();
        cells->at(0, 0, 0) = kHorizontal;
        // Columns 0 to 100 make 101 cells: 505 mm at 5 mm a cell, far wider than a sheet, so each
        // row of the table needs several pages side by side.
        cells->at(100, 3, 0) = kHorizontal;
        const PictureInput input{*cells, {}, {}, pictureArea(*cells, false)};
        const PaperSize paper = wide ? landscape(letter ? kLetter : kA4) : letter ? kLetter : kA4;
        const PageTiling tiling = tilingFor(input, cellMm, paper);
        // Guards the test itself: with a single column of pages, the count below would say little
        // about the tiling.
        QVERIFY(tiling.columns > 1);
        QString error;
        const QByteArray pdf = printedPdfBytes(input, cellMm, paper, {}, error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        QCOMPARE(pageCount(pdf), int(tiling.pages.size()));
        // The box is written in whole points: A4's 210 mm come to 595.28, so 595. The text stops
        // after the width, which is enough to tell the papers and the landscape turn apart.
        const QString box = QStringLiteral("/MediaBox [0 0 %1").arg(std::round(paper.width * kPointsPerMm));
        QVERIFY2(pdf.contains(box.toLatin1()), qPrintable(box));
    }

    void pdfRefusesSizesItCannotPrint() {
        auto cells = std::make_unique<CellArray>();
        cells->at(0, 0, 0) = kHorizontal;
        // At 100 mm a cell the 101 × 101 cells measure 10.1 m each way. Even without margins that
        // takes 49 × 35 = 1715 sheets of A4, well past the limit of 500.
        cells->at(100, 100, 0) = kHorizontal;
        const PictureInput input{*cells, {}, {}, pictureArea(*cells, false)};
        QString error;
        QVERIFY(printedPdfBytes(input, 100, kA4, {}, error).isEmpty());
        QVERIFY2(error.contains(QStringLiteral("pages, more than 500")), qPrintable(error));
        // 100 mm passed the range check above and failed on the pages, so the upper end is
        // allowed. Here the size itself is refused, and the new message must replace the one left
        // in error.
        QVERIFY(printedPdfBytes(input, 0.5, kA4, {}, error).isEmpty());
        QCOMPARE(error, QStringLiteral("a cell must be from 1 to 100 mm"));
    }

    void svgIsAVectorDrawingOfTheCrop() {
        auto cells = std::make_unique<CellArray>();
        cells->at(3, 2, 0) = kRightBottomBend;
        cells->at(6, 2, 2) = kHorizontalOver;
        const PictureInput input{*cells, {5, 4}, {}, pictureArea(*cells, false)};
        // Columns 3 to 6 and row 2 are drawn, with one spare cell on each side: 2 × 48 = 96 to the
        // left, 1 × 48 = 48 above, then 4 + 2 cells across and 1 + 2 down.
        QCOMPARE(input.area, (PixelRect{96, 48, 6 * 48, 3 * 48}));
        const QByteArray svg = svgBytes(input);
        QXmlStreamReader xml(svg);
        QString viewBox, width;
        int strokes = 0, images = 0;
        // Broken XML also ends this loop, so the counts mean something only together with the
        // hasError check after it.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg")) {
                viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
                width = xml.attributes().value(QLatin1String("width")).toString();
            }
            if (xml.name() == QLatin1String("image")) ++images;
            if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline")) ++strokes;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(viewBox, QStringLiteral("0 0 288 144"));
        // 6 cells × 48 units are 288; at 96 to the inch that is 3 inches, or 76.2 mm.
        QCOMPARE(width, QStringLiteral("76.2mm"));  // 48 units a cell at 96 dpi
        QCOMPARE(images, 0);
        QVERIFY(strokes > 12 + 12);  // the bands' lines, and the tiles'
        // The bend's arcs come out as curves.
        QVERIFY(svg.contains("C"));
    }

    void pngScalesByFactorOrWidth_data() {
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("size");
        // One column and two rows with a spare cell all round are 3 × 4 cells, so 144 × 192
        // pixels. A width other than 0 takes the place of the factor and the height follows: 100 ×
        // 192 / 144 = 133.3, cut to 133.
        QTest::newRow("1x") << 1 << 0 << QSize(144, 192);
        QTest::newRow("4x") << 4 << 0 << QSize(576, 768);
        QTest::newRow("600 pixels wide") << 1 << 600 << QSize(600, 800);
        QTest::newRow("100 pixels wide") << 1 << 100 << QSize(100, 133);
    }
    void pngScalesByFactorOrWidth() {
        QFETCH(int, factor);
        QFETCH(int, width);
        QFETCH(QSize, size);
        auto cells = std::make_unique<CellArray>();
        cells->at(1, 1, 0) = kVertical;
        cells->at(1, 2, 0) = kVertical;
        cells->at(1, 1, 1) = kVerticalOver;
        const PictureInput input{*cells, {10, 2}, {}, pictureArea(*cells, false)};
        QString error;
        const auto bytes = imageBytes(ImageFormat::Png, input, {factor, width}, error);
        QVERIFY2(bytes, qPrintable(error));
        const QImage image = QImage::fromData(*bytes, "png");
        QCOMPARE(image.size(), size);
        // Encoded in bands: the decoded pixels are the rendered ones.
        QImage rendered = renderImage(input, {factor, width}, error);
        rendered.setDevicePixelRatio(1);
        // QImage counts images of different formats as unequal, and the decoder may pick another
        // than the renderer, so both are brought to one format.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), rendered.convertToFormat(QImage::Format_RGB32));
        QVERIFY(!image.hasAlphaChannel());
        // The last pixel lies in the spare cell round the knot, where nothing but the white ground
        // is painted.
        QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    }

    // Bands painted apart on several threads make the picture painted at
    // once: bands cutting through tiles, grid and spar bands, far down the
    // grid where the backdrop starts well above a band.
    void pngInBandsIsThePicturePaintedWhole_data() {
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("bandRows");
        // The picture is 12 + 2 cells high, 672 rows at 1x. Bands of 37 rows are no divisor of the
        // 48-pixel cell, so their edges fall at ever different heights within the tiles; 75
        // against 96 does the same at 2x.
        QTest::newRow("1x, 37 rows") << 1 << 37;
        QTest::newRow("1x, as many as the cores") << 1 << 0;
        QTest::newRow("2x, 75 rows") << 2 << 75;
    }
    void pngInBandsIsThePicturePaintedWhole() {
        QFETCH(int, factor);
        QFETCH(int, bandRows);
        auto cells = std::make_unique<CellArray>();
        // The codes run from 1 to kTileCount and never reach 0. They step by 1 along a row, 2 down
        // a column and 5 between cords, so different tiles meet at the band edges.
        for (int column = 20; column < 30; ++column)
            for (int row = 40; row < 52; ++row)
                for (int cord = 0; cord < kCords; ++cord)
                    cells->at(column, row, cord) = 1 + (column + 2 * row + 5 * cord) % kTileCount;
        const PictureInput input{*cells, {11 - 45, 26}, {}, pictureArea(*cells, false)};
        QString error;
        const QByteArray png = renderPng(input, {factor, 0}, error, bandRows);
        QVERIFY2(!png.isEmpty(), qPrintable(error));
        QImage whole = renderImage(input, {factor, 0}, error);
        whole.setDevicePixelRatio(1);
        // The whole picture is compared as it comes, so this also needs renderImage to give
        // Format_RGB32.
        QCOMPARE(QImage::fromData(png, "png").convertToFormat(QImage::Format_RGB32), whole);
    }

    void pngRefusesAPictureTooLargeToMake() {
        auto cells = std::make_unique<CellArray>();
        cells->at(0, 0, 0) = kHorizontal;
        cells->at(100, 100, 0) = kHorizontal;
        const PictureInput input{*cells, {}, {}, pictureArea(*cells, false)};
        QString error;
        QVERIFY(!imageBytes(ImageFormat::Png, input, {4, 0}, error));
        // 101 cells × 48 pixels × 4 = 19392. No spare cell is added here, as the knot reaches from
        // cell 0 to cell 100.
        QCOMPARE(error, QStringLiteral("the picture would be 19392 × 19392 pixels, too large to make"));
    }

    // A band that throws, on whichever thread, fails the file instead of
    // ending the program.
    void pngOfABandThatThrowsIsEmpty() {
        // The outer function makes a painter and the inner one paints a band from its top row. 640
        // rows in bands of 32 make 20 bands, and row 320 starts the eleventh, so the failure comes
        // amid bands that succeed.
        const QByteArray png = encodePng(64, 640, 32, [] {
            return [](QImage& band, int top) {
                if (top == 320) throw std::bad_alloc();
                band.fill(Qt::white);
            };
        });
        QVERIFY(png.isEmpty());
    }

    void formatComesFromTheExtension() {
        // Case does not matter and the folder is ignored. A bare "png" has no dot, hence no
        // extension, and like an unknown one gives no format.
        QCOMPARE(imageFormatFor(QStringLiteral("a/knot.PNG")), std::optional(ImageFormat::Png));
        QCOMPARE(imageFormatFor(QStringLiteral("knot.svg")), std::optional(ImageFormat::Svg));
        QCOMPARE(imageFormatFor(QStringLiteral("knot.pdf")), std::optional(ImageFormat::Pdf));
        QCOMPARE(imageFormatFor(QStringLiteral("knot.jpg")), std::nullopt);
        QCOMPARE(imageFormatFor(QStringLiteral("png")), std::nullopt);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(RenderTest)
#include "test_render.moc"
