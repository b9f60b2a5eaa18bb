#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace zindle {

// The whole file, or nothing with `error` saying why.
std::optional<std::string> readFileBytes(const QString& path, QString& error);

// Writes beside the file and replaces it only once every byte is written
// and flushed, so a failure leaves the old file whole. An existing file
// that is not writable is refused rather than replaced.
bool saveFileBytes(const QString& path, std::string_view bytes, QString& error);

}  // namespace zindle
