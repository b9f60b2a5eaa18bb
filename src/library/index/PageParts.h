#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "library/index/LibraryIndex.h"

namespace zindle {

// What the home library's pages and a published site's have in common:
// the escapes of their texts, the head and its style, and the phrases both
// say of a knot and of a group of knots.

// Text made safe inside HTML, in content and in quoted attributes alike.
std::string htmlEscape(std::string_view utf8);
void appendHtmlEscaped(std::string& out, std::string_view utf8);

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX, for
// a path segment or a query value.
std::string percentEncode(std::string_view bytes);
void appendPercentEncoded(std::string& out, std::string_view bytes);

// ASCII letters in lower case, every other byte as it is: the locale must
// not fold the bytes of UTF-8 or of a file name.
std::string asciiLower(std::string_view text);

// A text shown on a page: HTML-escaped, with every control character
// written \xHH as zindle-cli writes it on a terminal, so that no byte of a
// file reaches a page raw. `pageByteText` takes a single-byte text.
std::string pageText(std::string_view utf8);
void appendPageText(std::string& out, std::string_view utf8);
std::string pageByteText(std::string_view bytes);

// Everything before a page's content, with its title (UTF-8). No script
// may run, whatever a text might smuggle in; pictures come only from
// `images` and forms go only to `forms`, each a source list of a
// Content-Security-Policy ("'self'", "'none'", a scheme), HTML-escaped here.
std::string pageHead(std::string_view title, std::string_view images, std::string_view forms);
inline constexpr std::string_view kPageTail = "</body></html>\n";

// A link around markup already made; `cls` is its class, if any.
std::string pageLink(std::string_view href, std::string_view html, std::string_view cls = {});

// A file's knot name, or "(no name)".
std::string pageKnotName(const LibraryEntry& entry);
// What the file's cords tie, by name: "figure-eight (4_1)", "Cord 1:" and
// so on before each where there are several; empty when nothing is named.
// `full` adds the census name where it differs and each cord's chirality,
// for a knot's own page; else only a chiral knot's image is added.
std::string pageKnotTitles(const LibraryEntry& entry, bool full);
// Whether a cord's chirality says which image was drawn, as a list of
// knots says it beside a name: "right-handed", "left-handed", "mirror image".
bool showsHand(std::string_view chirality);
// The names a filter looks through: each cord's census, classical and
// common names and its chirality.
std::vector<std::string> knotSearchTexts(const LibraryEntry& entry);
// The other files of the knots of `group` (the files of one canonical
// signature): "The same knot drawn differently" under other signatures
// and "Its mirror image", each linked through `href`; empty when there are
// none. Given `more`, each list shows at most `most` files, then links
// through `more` to every drawing of the knot when some are left out.
std::string pageRelatedKnots(const LibraryIndex& index, std::span<const LibraryEntry> group,
                             const std::function<std::string(const LibraryEntry&)>& href,
                             std::size_t most = SIZE_MAX,
                             const std::function<std::string(const LibraryEntry&)>& more = {});

// The heading of the files of one canonical signature, from the first of
// them: the signature, or what stands for one with no crossings or no
// working end.
std::string pageGroupLabel(const LibraryEntry& first);
// The note over two or more files of one canonical signature.
std::string pageSameSequence(std::size_t count);
// "1 cypher", "2 cyphers".
std::string pageCount(std::size_t n, std::string_view one, std::string_view many);

}  // namespace zindle
