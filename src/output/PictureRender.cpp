#include "output/PictureRender.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "drawing/qt/QPainterCanvas.h"
#include "output/PngEncoder.h"
#include "output/layout/WindowCanvas.h"
#include "parallel/ParallelFor.h"
#include "drawing/qt/TileSprites.h"

namespace zindle {

namespace {

// The picture's size in device pixels and the factor to them, or an
// error when it would be too large to make.
struct ImageSize {
    qreal factor = 1;
    qint64 width = 0;
    qint64 height = 0;
};

std::optional<ImageSize> imageSize(const PixelRect& area, PngScale scale, QString& error) {
    ImageSize size;
    size.factor = scale.width > 0 ? qreal(scale.width) / area.width : qreal(std::max(scale.factor, 1));
    size.width = scale.width > 0 ? scale.width : qint64(area.width) * std::max(scale.factor, 1);
    size.height = std::max<qint64>(1, std::llround(area.height * size.factor));
    if (size.width * size.height > kMaxImagePixels || size.width > 32767 || size.height > 32767) {
        error = QStringLiteral("the picture would be %1 × %2 pixels, too large to make").arg(size.width).arg(size.height);
        return std::nullopt;
    }
    return size;
}

bool wholeFactor(qreal factor) { return factor == std::floor(factor); }

// Paints the picture's rows from device row `top` onto `image`, which
// they fill from its top; `top` must be a whole number of drawing-area
// pixels, so every band sees the same pixel grid.
void paintRows(QImage& image, const PictureInput& input, qreal factor, int top, TileSprites& sprites) {
    const PixelRect& area = input.area;
    image.setDevicePixelRatio(factor);
    // At a whole factor the backdrop whitens every pixel itself; at another
    // the last row and column may lie past its rounded edge.
    if (!wholeFactor(factor)) image.fill(Qt::white);
    const int shift = int(std::lround(top / factor));
    QPainter painter(&image);
    painter.translate(-area.x, -area.y - shift);
    const int rows = std::min(int(std::ceil(image.height() / factor)), area.height - shift);
    const PixelRect window{area.x, area.y + shift, area.width, rows};
    {
        QPainterCanvas canvas(painter);
        WindowCanvas cut(canvas, window);
        paintBackdrop(cut, input);
    }
    // The drawing area's own way of laying the tiles, so the picture has
    // the screen's pixels.
    drawTiles(painter, input.cells, QRect(window.x, window.y, window.width, window.height), sprites);
}

// The PNG at a whole factor, painted and encoded in bands.
QByteArray renderBands(const PictureInput& input, const ImageSize& size, int bandRows) {
    const int factor = int(size.factor);
    const int height = int(size.height);
    if (bandRows <= 0) {
        // A few bands a thread share out the work on a loaded machine;
        // many more would redraw the tiles that straddle their edges.
        const int threads = int(parallelThreads(std::size_t(height)));
        bandRows = std::max(96, (height + 2 * threads - 1) / (2 * threads));
    }
    bandRows = (bandRows + factor - 1) / factor * factor;
    return encodePng(int(size.width), height, bandRows, [&input, factor]() -> PaintBand {
        auto sprites = std::make_shared<TileSprites>();
        return [&input, factor, sprites](QImage& band, int top) { paintRows(band, input, factor, top, *sprites); };
    });
}

}  // namespace

QImage renderImage(const PictureInput& input, PngScale scale, QString& error) {
    const auto size = imageSize(input.area, scale, error);
    if (!size) return {};
    QImage image(int(size->width), int(size->height), QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for a picture of %1 × %2 pixels").arg(size->width).arg(size->height);
        return {};
    }
    TileSprites sprites;
    paintRows(image, input, size->factor, 0, sprites);
    return image;
}

QByteArray renderPng(const PictureInput& input, PngScale scale, QString& error, int bandRows) {
    const auto size = imageSize(input.area, scale, error);
    if (!size) return {};
    // Bands must start on whole drawing-area pixels to paint as one picture.
    QByteArray png;
    if (!wholeFactor(size->factor)) {
        const QImage image = renderImage(input, scale, error);
        if (image.isNull()) return {};
        png = encodePng(image);
    } else {
        png = renderBands(input, *size, bandRows);
    }
    if (png.isEmpty()) error = QStringLiteral("the picture could not be encoded");
    return png;
}

void paintVector(QPainter& painter, const PictureInput& input, PixelRect window, QPainterCanvas::Gathering gathering) {
    QPainterCanvas canvas(painter, gathering);
    if (gathering == QPainterCanvas::GatherRuns) {
        WindowCanvas cut(canvas, window);
        paintBackdrop(cut, input);
    } else {
        paintBackdrop(canvas, input);
    }
    paintTiles(canvas, input.cells, window);
}

QByteArray svgBytes(const PictureInput& input, QPainterCanvas::Gathering gathering) {
    const PixelRect& area = input.area;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(96);
    svg.setSize(QSize(area.width, area.height));
    svg.setViewBox(QRect(0, 0, area.width, area.height));
    svg.setTitle(QStringLiteral("Knot cypher"));
    svg.setDescription(QStringLiteral("Drawn by Zindle"));
    QPainter painter(&svg);
    painter.setClipRect(QRect(0, 0, area.width, area.height));
    painter.translate(-area.x, -area.y);
    paintVector(painter, input, area, gathering);
    painter.end();
    return bytes;
}

QByteArray picturePdfBytes(const PictureInput& input) {
    const PixelRect& area = input.area;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Zindle"));
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(area.width, area.height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    painter.setClipRect(QRect(0, 0, area.width, area.height));
    painter.translate(-area.x, -area.y);
    paintVector(painter, input, area, QPainterCanvas::GatherRuns);
    painter.end();
    return bytes;
}

}  // namespace zindle
