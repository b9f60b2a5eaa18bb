#include "output/PictureRender.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "drawing/qt/QPainterCanvas.h"
#include "output/PngEncoder.h"
#include "drawing/qt/TileSprites.h"

namespace zindle {

QImage renderImage(const PictureInput& input, PngScale scale, QString& error) {
    const PixelRect& area = input.area;
    const qreal factor = scale.width > 0 ? qreal(scale.width) / area.width : qreal(std::max(scale.factor, 1));
    const qint64 width = scale.width > 0 ? scale.width : qint64(area.width) * std::max(scale.factor, 1);
    const qint64 height = std::max<qint64>(1, std::llround(area.height * factor));
    if (width * height > kMaxImagePixels || width > 32767 || height > 32767) {
        error = QStringLiteral("the picture would be %1 × %2 pixels, too large to make").arg(width).arg(height);
        return {};
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for a picture of %1 × %2 pixels").arg(width).arg(height);
        return {};
    }
    image.setDevicePixelRatio(factor);
    // At a whole factor the backdrop whitens every pixel itself; at another
    // the last row and column may lie past its rounded edge.
    if (factor != std::floor(factor)) image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.x, -area.y);
    {
        QPainterCanvas canvas(painter);
        paintBackdrop(canvas, input);
    }
    // The drawing area's own way of laying the tiles, so the picture has
    // the screen's pixels.
    TileSprites sprites;
    drawTiles(painter, input.cells, QRect(area.x, area.y, area.width, area.height), sprites);
    return image;
}

void paintVector(QPainter& painter, const PictureInput& input, PixelRect window) {
    QPainterCanvas canvas(painter);
    paintBackdrop(canvas, input);
    paintTiles(canvas, input.cells, window);
}

QByteArray pngBytes(const QImage& image) { return encodePng(image); }

QByteArray svgBytes(const PictureInput& input) {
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
    paintVector(painter, input, area);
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
    paintVector(painter, input, area);
    painter.end();
    return bytes;
}

}  // namespace zindle
