#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

#include "output/PictureRender.h"

namespace zindle {

enum class ImageFormat { Png, Svg, Pdf };

// The format a file name's extension asks for (any case); none for any
// other extension.
std::optional<ImageFormat> imageFormatFor(const QString& path);
QString imageSuffix(ImageFormat format);

// Export Image: the file's bytes, or nothing with `error` set.
std::optional<QByteArray> imageBytes(ImageFormat format, const PictureInput& input, PngScale scale, QString& error);

// Writes the picture beside `path` and renames it into place, so a
// failure leaves nothing new and an old file whole.
bool exportImage(const std::filesystem::path& path, ImageFormat format, const PictureInput& input, PngScale scale,
                 QString& error);

}  // namespace zindle
