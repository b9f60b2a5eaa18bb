#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zindle {

// Three full layers of notation are about 122 KB; a file far past that is
// not a cypher file and is not read into memory.
inline constexpr std::int64_t kLargestCypherFile = std::int64_t(16) << 20;

// The one reader of cypher files. Only a regular file of at most
// kLargestCypherFile bytes is read, whole; anything else (a folder, a
// FIFO, a device, a larger file) gives nothing, with `error` saying why,
// and never blocks. `path` is the file system's bytes, used exactly.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, QString& error);
std::optional<std::string> readFileBytes(const QString& path, QString& error);

// Writes beside the file and replaces it only once every byte is written
// and flushed, so a failure leaves the old file whole. A replaced file
// keeps its permissions, and its owner and group where the user may give
// them. An existing file that is not writable, or that no one may write,
// is refused rather than replaced, whoever runs the program. A link is
// kept and the file at the end of its chain replaced, or made when there
// is none yet; a loop of links, or a link into a folder that does not
// exist, is refused and nothing changes. The new file is written under a
// short name of its own in the target's folder, so any name the file
// system takes can be saved. Not QSaveFile: it takes the name as a
// QString, which cannot carry a file name whose bytes are not UTF-8.
bool saveFileBytes(const std::filesystem::path& path, std::string_view bytes, QString& error);
bool saveFileBytes(const QString& path, std::string_view bytes, QString& error);

// A file name as the file system holds it, for a QString path.
std::filesystem::path fileSystemPath(const QString& path);

// A file name for messages: bytes that are not UTF-8 show as U+FFFD.
QString displayPath(const std::filesystem::path& path);

}  // namespace zindle
