// The site's SVG picture, written by our own writer, against the picture
// the drawing area paints: both rasterised, they must show the same knot.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

#include "diagram/Tiles.h"
#include "files/CypherDocument.h"
#include "files/qt/FileBytes.h"
#include "output/PictureRender.h"
#include "output/layout/SvgPicture.h"

using namespace zindle;

namespace {

QImage rasterised(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!renderer.isValid()) return {};
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// How far apart two pictures are: the share of pixels that differ by more
// than antialiasing does, and the mean difference.
struct Difference {
    double far = 0;
    double mean = 0;
};

Difference difference(const QImage& a, const QImage& b) {
    qint64 far = 0, sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            sum += d;
            if (d > 100) ++far;
        }
    const double pixels = double(a.width()) * a.height();
    return {far / pixels, sum / pixels};
}

// Every tile in each cord's colour, crossings beside strands of another
// cord, the spar bands through them.
std::unique_ptr<CellArray> everyTile() {
    auto cells = std::make_unique<CellArray>();
    for (int cord = 0; cord < kCords; ++cord)
        for (int code = 1; code <= 18; ++code) cells->at(2 + code, 3 + 3 * cord, cord) = code;
    cells->at(5, 2, 1) = kVertical;
    cells->at(9, 10, 2) = kHorizontal;
    return cells;
}

}  // namespace

class SvgPictureTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatTheDrawingAreaShows_data() {
        QTest::addColumn<QString>("file");
        for (const char* dir : {EXAMPLES_DIR, TEMPLATES_DIR})
            for (const QString& name : QDir(dir).entryList({"*.cyp"})) QTest::newRow(qPrintable(name)) << QDir(dir).filePath(name);
        QTest::newRow("every tile") << QString();
    }

    void showsWhatTheDrawingAreaShows() {
        QFETCH(QString, file);
        std::unique_ptr<CellArray> cells = everyTile();
        SparPositions spar{7, 5};
        if (!file.isEmpty()) {
            QString error;
            const auto bytes = readFileBytes(file, error);
            QVERIFY2(bytes, qPrintable(error));
            RebuiltCypher opened = rebuildCypher(*bytes, SparPositions{12, 0});
            *cells = opened.cells;
            spar = opened.spar;
        }
        const PictureInput input{*cells, spar, {}, pictureArea(*cells, false)};
        QString error;
        const QImage screen = renderImage(input, {}, error);
        QVERIFY2(!screen.isNull(), qPrintable(error));
        const std::string svg = svgPicture(input);
        const QImage ours = rasterised(QByteArray::fromStdString(svg), screen.size());
        QVERIFY(!ours.isNull());
        const Difference d = difference(screen, ours);
        QVERIFY2(d.far < 0.002 && d.mean < 2.0,
                 qPrintable(QStringLiteral("%1 far, mean %2").arg(d.far).arg(d.mean)));
        // Qt's own writer, rasterised the same way, for the yardstick.
        const QImage qt = rasterised(svgBytes(input), screen.size());
        const Difference fromQt = difference(screen, qt);
        QVERIFY2(d.mean <= fromQt.mean + 0.5, qPrintable(QStringLiteral("%1 against Qt's %2").arg(d.mean).arg(fromQt.mean)));
    }

    void drawsEachTileOnceAndPlacesItByReference() {
        auto cells = std::make_unique<CellArray>();
        // A row of twenty straights and a crossing between, in one cord.
        for (int column = 2; column < 22; ++column) cells->at(column, 4, 0) = kHorizontal;
        cells->at(12, 4, 0) = kHorizontalOver;
        const PictureInput input{*cells, {12, 0}, {}, pictureArea(*cells, false)};
        const std::string svg = svgPicture(input);
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        int groups = 0, uses = 0;
        QString viewBox;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg")) viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
            if (xml.name() == QLatin1String("g")) ++groups;
            if (xml.name() == QLatin1String("use")) ++uses;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Drawing-area coordinates, the crop's corner and size.
        QCOMPARE(viewBox, QStringLiteral("48 144 1056 144"));
        QCOMPARE(groups, 2);
        QCOMPARE(uses, 20);
        // Pixels, not the long fractions of a general writer.
        static const QRegularExpression fraction(QStringLiteral("\\d\\.\\d{3}|\\de-"));
        QVERIFY2(!fraction.match(QString::fromStdString(svg)).hasMatch(), svg.c_str());
        QVERIFY2(svg.size() < 3000, qPrintable(QString::number(svg.size())));
    }
};

QTEST_MAIN(SvgPictureTest)

#include "test_svgpicture.moc"
