#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zindle {

// What one publishing did.
struct PublishResult {
    std::size_t written = 0;    // files written (new or changed)
    std::size_t unchanged = 0;  // files left as they were
    std::size_t removed = 0;    // files of knots that left the library
    std::size_t knots = 0;      // cypher files published
    // Of the time it took, the seconds spent bringing the folder's index up
    // to date: reading, and naming the knots of, the files new or changed.
    double indexSeconds = 0;
    // The library's files that could not be read, "path: reason", and
    // the site's files that could not be written or removed.
    std::vector<QString> unreadable;
    std::vector<QString> failures;
};

// The name of the file in the site's folder that remembers what was
// published, so that publishing again reads and rewrites only what changed.
inline constexpr char kPublishStateFile[] = ".zindle-publish";

// Publishes the library folder `dir` (read as the library window reads
// it) as a static web site in `out`: the pages and knots.json, an SVG
// picture and a copy of every readable cypher file. Only files whose bytes
// change are written, each beside itself and renamed into place, so a
// server never sends half a file; files of knots that left the folder are
// removed. False, with `error` saying why, when `dir` cannot be read or `out` cannot be made; a file
// that cannot be written is a failure in the result.
bool publishSite(const std::filesystem::path& dir, const std::filesystem::path& out, const std::string& title,
                 PublishResult& result, QString& error);

}  // namespace zindle
