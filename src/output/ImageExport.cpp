/*
 * Turns a picture into PNG, SVG or PDF bytes and saves them; the bytes are complete in memory
 * before the file is touched, so a failed rendering never reaches the disk.
 */
#include "output/ImageExport.h"

#include <QFileInfo>
#include <string_view>

#include "files/qt/FileBytes.h"

namespace zindle {

std::optional<ImageFormat> imageFormatFor(const QString& path) {
    // suffix() takes what follows the last dot, so "knot.svg.PNG" asks for PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return ImageFormat::Png;
    if (suffix == QLatin1String("svg")) return ImageFormat::Svg;
    if (suffix == QLatin1String("pdf")) return ImageFormat::Pdf;
    return std::nullopt;
}

QString imageSuffix(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png: return QStringLiteral("png");
    case ImageFormat::Svg: return QStringLiteral("svg");
    case ImageFormat::Pdf: return QStringLiteral("pdf");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<QByteArray> imageBytes(ImageFormat format, const PictureInput& input, PngScale scale, QString& error) {
    QByteArray bytes;
    switch (format) {
    case ImageFormat::Png:
        bytes = renderPng(input, scale, error);
        // renderPng has already given its own reason in `error`; returning here keeps the general
        // one below from replacing it.
        if (bytes.isEmpty()) return std::nullopt;
        break;
    case ImageFormat::Svg: bytes = svgBytes(input); break;
    case ImageFormat::Pdf: bytes = picturePdfBytes(input); break;
    }
    if (bytes.isEmpty()) {
        error = QStringLiteral("the picture could not be encoded");
        return std::nullopt;
    }
    return bytes;
}

bool exportImage(const std::filesystem::path& path, ImageFormat format, const PictureInput& input, PngScale scale,
                 QString& error) {
    const auto bytes = imageBytes(format, input, scale, error);
    if (!bytes) return false;
    // The view borrows `bytes`, which outlives the call.
    return saveFileBytes(path, std::string_view(bytes->constData(), std::size_t(bytes->size())), error);
}

}  // namespace zindle
