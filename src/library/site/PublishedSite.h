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
//   index.html              the contents of the lists below
//   list/                   the knots by canonical signature and by name,
//                           a page and a part of knots.json at a time, and
//                           every drawing of a knot drawn in many files
//   SIGNATURE/index.html    the files of one canonical signature, the
//   SIGNATURE/page-N.html   first of them and then the rest
//   SIGNATURE/HASH.svg      their pictures
//   cyp/PATH                the cypher files, as the library folder holds them
//   404.html                the page for a knot the library does not hold
//   knots.json              the index for programs: its parts under list/

// The folder of a canonical signature's page: the signature itself, so
// that a library address followed by a signature finds it, or a name of
// its own for the knots with no crossings or no working end.
std::string sitePageFolder(const LibraryEntry& entry);
// The page of a file's canonical signature: the first of its pages.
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
// changed: the runs of entries that share a canonical signature and the
// pages of one such run, kSiteFilesAPage files with their pictures to a
// page, each linking the one before and after it, so that a browser opens
// any of them at once however many files share the signature. Each page
// lists, for its files, the same knot and its mirror image elsewhere in
// `index`, at most kSiteRelatedShown files of each with a link to every
// drawing of the knot when there are more.
inline constexpr std::size_t kSiteFilesAPage = 20;
inline constexpr std::size_t kSiteRelatedShown = 10;
std::vector<std::span<const LibraryEntry>> siteGroups(const LibraryIndex& index);
std::vector<SiteFile> siteSignaturePages(const LibraryIndex& index, std::span<const LibraryEntry> group,
                                         std::string_view title);
// Their paths, as siteSignaturePages names them, for a run of `files` files.
std::vector<std::string> siteSignaturePagePaths(const LibraryEntry& first, std::size_t files);

// The pages over every knot, none of them large at any size of library:
// index.html, the contents; the list pages under list/, each with its part
// of knots.json beside it (list/NAME.html and list/NAME.json); knots.json,
// which names every part; and 404.html. The knots are listed by the first
// characters of their canonical signature, kSiteKnotsAPage to a page and
// a signature's files kept on one page where they fit, and their names by
// first letter, kSiteNamesAPage to a page; each page links the one before
// and after it. The lists show no pictures: the signatures' pages do.
// A knot drawn in more than kSiteRelatedShown files has its drawings
// listed on pages of their own (siteKnotPagePath), kSiteKnotsAPage to a
// page.
// A name page holds at most kSiteLinksAPage links to signatures as well,
// a name drawn under more going on over the pages after.
inline constexpr std::size_t kSiteKnotsAPage = 200;
inline constexpr std::size_t kSiteNamesAPage = 500;
inline constexpr std::size_t kSiteLinksAPage = 1000;
std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::string_view title);
// Their paths, as siteIndexes names them, without making the pages.
std::vector<std::string> siteIndexPaths(const LibraryIndex& index);
// Whether a site path is one of the pages over every knot.
bool isSiteIndexPath(std::string_view path);

// Every file of the site published from `index`.
std::vector<std::string> siteFiles(const LibraryIndex& index);

// The first page of every drawing of a file's knot, as siteIndexes makes
// it for a knot drawn in more than kSiteRelatedShown files.
std::string siteKnotPagePath(const LibraryEntry& entry);

// The names a knot is known by beyond its file's own name, for the pages
// and knots.json: for each cord, its census name, its classical name and
// each of its common names, as the library index named them.
std::vector<std::string> siteKnotNames(const LibraryEntry& entry);

}  // namespace zindle
