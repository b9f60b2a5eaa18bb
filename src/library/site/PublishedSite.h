#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/index/LibraryIndex.h"

namespace zindle {

// A library published as a static web site, free of Qt: where each file
// goes and what the pages say. Paths are relative to the site's folder,
// '/' between folders, as the file system's bytes; links are relative too,
// so the site works at any address.
//
//   index.html              every knot, by canonical signature and by name
//   SIGNATURE/index.html    the files of one canonical signature
//   SIGNATURE/HASH.svg      their pictures
//   cyp/PATH                the cypher files, as the library folder holds them
//   404.html                the page for a knot the library does not hold
//   knots.json              the index for programs

// The folder of a canonical signature's page: the signature itself, so
// that a library address followed by a signature finds it, or a name of
// its own for the knots with no crossings or no working end.
std::string sitePageFolder(const LibraryEntry& entry);
// The page of a file's canonical signature.
std::string sitePagePath(const LibraryEntry& entry);
// The picture of a file, beside its page, named for its path in the
// library so that another file's change never moves it.
std::string sitePicturePath(const LibraryEntry& entry);
// The copy of the cypher file offered for download.
std::string siteCypherPath(const LibraryEntry& entry);

// A site path as a relative URL: each segment percent-encoded.
std::string siteUrl(std::string_view path);

struct SiteFile {
    std::string path;
    std::string bytes;
};

// The pages and knots.json for the readable files of `index`, titled
// `title` (UTF-8). Every text is escaped; no page holds or runs a script.
std::vector<SiteFile> sitePages(const LibraryIndex& index, std::string_view title);

// The same in parts, so that publishing again makes only the pages that
// changed: the runs of entries that share a canonical signature, the page
// of one such run (with the files of the same knot and of its mirror
// image elsewhere in `index`), and the pages over all of them (index.html,
// 404.html, knots.json).
std::vector<std::span<const LibraryEntry>> siteGroups(const LibraryIndex& index);
SiteFile siteSignaturePage(const LibraryIndex& index, std::span<const LibraryEntry> group, std::string_view title);
std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::string_view title);

// A group's own parts of index.html and knots.json, which a publishing
// keeps so that the next one makes only the parts of the groups that changed.
struct SiteIndexPiece {
    std::string html;
    std::string json;
};
SiteIndexPiece siteIndexPiece(std::span<const LibraryEntry> group);
// The lists of every name in the pages over all the knots, made apart
// so that a publishing makes them while it gathers the pieces.
struct SiteNames {
    std::string html;
    std::string json;
};
SiteNames siteNames(const LibraryIndex& index);

// The pages over all the knots from each group's piece, in the order of
// siteGroups(index), and the names: the same bytes as siteIndexes. The
// pieces follow one another in index.html and are kSiteJsonBetween apart in
// knots.json; `starts`, when given, is where the first of each begins.
struct SiteIndexStarts {
    std::size_t html = 0;
    std::size_t json = 0;
};
inline constexpr std::string_view kSiteJsonBetween = ",\n";
std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::span<const std::string_view> html,
                                  std::span<const std::string_view> json, const SiteNames& names,
                                  std::string_view title, SiteIndexStarts* starts = nullptr);

// The pages over every knot, as siteIndexes makes them.
inline constexpr const char* kSiteIndexFiles[] = {"index.html", "404.html", "knots.json"};

// Every file of the site published from `index`.
std::vector<std::string> siteFiles(const LibraryIndex& index);

// The names a knot is known by beyond its file's own name, for the pages
// and knots.json: the knot each cord ties, as the library index named it.
std::vector<std::string> siteKnotNames(const LibraryEntry& entry);

}  // namespace zindle
