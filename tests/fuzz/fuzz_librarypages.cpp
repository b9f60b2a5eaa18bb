// The library index of arbitrary files and its pages, those Zindle serves
// and those it publishes: every text on a page is escaped, so the only
// markup is the pages' own, and a page is UTF-8.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "Utf8.h"
#include "files/ByteText.h"
#include "library/index/LibraryIndex.h"
#include "library/index/LibraryPages.h"
#include "library/site/PublishedSite.h"

using namespace zindle;

namespace {

// Closing tags are matched against this list too, as the slash is skipped before the name is read.
// The match is exact, case included. A comment would be read as a tag named "!--" and refused,
// because '!' and '-' count as name characters.
constexpr std::string_view kTags[] = {"!DOCTYPE", "a",    "body", "button", "code",  "dd",      "div",
                                      "dl",       "dt",   "form", "h1",     "h2",    "head",    "html",
                                      "img",      "input", "li",  "meta",   "p",     "section", "span",
                                      "style",    "title", "ul"};
// "html" stands here for the doctype, which is read as a tag named "!DOCTYPE" with one attribute
// that has no value. An event handler such as "onerror" is not listed, so a page that let one in
// would fail.
constexpr std::string_view kAttributes[] = {"html",    "href",  "class", "charset",     "http-equiv",
                                            "content", "method", "action", "type",      "name",
                                            "placeholder", "value", "size", "src",      "alt",
                                            "loading", "lang", "id", "download", "rel",
                                            "width", "height"};
constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&middot;"};

// Whole words are compared and neither list holds an empty one, so an empty name fails: "</>" has
// no tag name, and two spaces in a row leave an attribute without one.
template <std::size_t N>
bool oneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '!';
}

// substr stops at the page's end, so a cut-off "&am" compares unequal and nothing past the page is
// read.
bool entityAt(std::string_view page, std::size_t i) {
    for (auto entity : kEntities)
        if (page.substr(i, entity.size()) == entity) return true;
    return false;
}

// Text between tags and inside attribute values holds no markup of its own.
void checkText(std::string_view page, std::size_t from, std::size_t to, std::string_view forbidden) {
    // An entity is looked up in the whole page, not just up to `to`. It still can't run over that
    // end, where a '<', a quote or the page's end stands, since no entity holds either character.
    for (std::size_t i = from; i < to; ++i) {
        ZINDLE_FUZZ_CHECK(forbidden.find(page[i]) == std::string_view::npos, "no raw markup in a text");
        if (page[i] == '&') ZINDLE_FUZZ_CHECK(entityAt(page, i), "'&' only as an entity");
    }
}

// Every '<' opens one of the pages' own tags with known attributes.
void checkPage(std::string_view page) {
    std::size_t i = 0;
    // At the top of each round i is the start of a text run, just past the last tag or at the end
    // of a style.
    while (i < page.size()) {
        const std::size_t open = page.find('<', i);
        // The run ends at the first '<', so only '>' is left to forbid. The text after the last
        // tag is checked here as well, before the loop ends.
        checkText(page, i, open == std::string_view::npos ? page.size() : open, ">");
        if (open == std::string_view::npos) break;
        i = open + 1;
        if (i < page.size() && page[i] == '/') ++i;
        const std::size_t nameStart = i;
        while (i < page.size() && isNameChar(page[i])) ++i;
        const std::string_view tag = page.substr(nameStart, i - nameStart);
        ZINDLE_FUZZ_CHECK(oneOf(tag, kTags), "a tag of the pages' own");
        // Each round starts just after a name or a closing quote, where only '>' or one space may
        // stand. In <a href="x"> the first round takes the space, href and its value, and the
        // second finds '>'. A self-closing "<img/>" fails, as '/' is neither.
        for (;;) {
            ZINDLE_FUZZ_CHECK(i < page.size(), "a tag is closed");
            if (page[i] == '>') break;
            ZINDLE_FUZZ_CHECK(page[i] == ' ', "attributes apart");
            ++i;
            const std::size_t attrStart = i;
            while (i < page.size() && isNameChar(page[i])) ++i;
            ZINDLE_FUZZ_CHECK(oneOf(page.substr(attrStart, i - attrStart), kAttributes), "a known attribute");
            if (i < page.size() && page[i] == '=') {
                ZINDLE_FUZZ_CHECK(i + 1 < page.size() && page[i + 1] == '"', "a quoted value");
                // The search starts past the opening quote, so an empty value such as alt="" gives
                // close == i + 2 and an empty range to check.
                const std::size_t close = page.find('"', i + 2);
                ZINDLE_FUZZ_CHECK(close != std::string_view::npos, "a value is closed");
                checkText(page, i + 2, close, "<>");
                i = close + 1;
            }
        }
        ++i;
        // The character before the name is '<' in an opening tag and '/' in a closing one. Without
        // this test "</style>" would start a search for another end.
        if (tag == "style" && page[nameStart - 1] == '<') {
            const std::size_t end = page.find("</style>", i);
            ZINDLE_FUZZ_CHECK(end != std::string_view::npos, "the style ends");
            checkText(page, i, end, "<>");
            // i stays on "</style>" itself, so the next round checks it like other closing tags.
            i = end;
        }
    }
}

// `most` limits the bytes taken from the input, before they are converted.
std::string utf8Text(FuzzedDataProvider& input, std::size_t most) {
    return bytesToUtf8(input.ConsumeRandomLengthString(most));
}

std::size_t count(std::string_view page, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = page.find(what); at != std::string_view::npos; at = page.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// All inputs are drawn first, then the index is built and asked about its own entries, and last
// the pages are made from it and checked together. Nothing is kept from one run to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<LibraryEntry> files;
    // Zero files is a case too: the pages of an empty library must pass the same checks.
    const int fileCount = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < fileCount; ++i) {
        std::string path = utf8Text(input, 40);
        if (input.ConsumeBool())
            files.push_back(indexCypher(std::move(path), input.ConsumeRandomLengthString(600)));
        else
            files.push_back(unreadableCypher(std::move(path), utf8Text(input, 40)));
    }
    const PageLinks links{"zindle-library:/", utf8Text(input, 16)};
    const std::string folder = utf8Text(input, 40);
    const std::string filter = utf8Text(input, 16);
    // Left as raw bytes, unlike the other texts, so the knot page meets a signature that may be
    // invalid UTF-8 or belong to no entry.
    const std::string canonical = input.ConsumeRandomLengthString(16);
    const std::string title = utf8Text(input, 30);
    const std::string text = utf8Text(input, 60);

    const LibraryIndex index(std::move(files));
    for (const LibraryEntry& e : index.entries()) {
        const auto same = index.lookup(e.canonical);
        // Addresses are compared, so the range must lie in the index's own entries; equal copies
        // elsewhere would fail.
        ZINDLE_FUZZ_CHECK(&e >= same.data() && &e < same.data() + same.size(), "found under its signature");
        for (const LibraryEntry& other : same) ZINDLE_FUZZ_CHECK(other.canonical == e.canonical, "only that signature");
        // Two files may be drawn with the same path, so the path found is compared and not the
        // entry's address.
        const LibraryEntry* byPath = index.find(e.path);
        ZINDLE_FUZZ_CHECK(byPath && byPath->path == e.path, "found by its path");
    }

    std::vector<std::string> pages;
    pages.push_back(rootPage(index, links, folder, ""));
    // Unreadable files are listed as well. A path that held "<li>" and was not escaped would make
    // the count too high.
    ZINDLE_FUZZ_CHECK(count(pages.back(), "<li>") == index.entries().size() + index.unreadable().size(),
                      "the whole library lists every file");
    pages.push_back(rootPage(index, links, folder, filter));
    pages.push_back(knotPage(index, links, canonical));
    for (const LibraryEntry& e : index.entries()) pages.push_back(knotPage(index, links, e.canonical));
    pages.push_back(messagePage(links, title, text));
    // The reference is not const because the bytes of each page are moved out into the list.
    for (SiteFile& file : sitePages(index, title)) {
        if (!file.path.ends_with(".json")) {
            pages.push_back(std::move(file.bytes));
            continue;
        }
        // Strings escape their markup too, wherever the file is pasted.
        ZINDLE_FUZZ_CHECK(file.bytes.find('<') == std::string::npos, "knots.json holds no '<'");
        std::vector<char32_t> chars;
        ZINDLE_FUZZ_CHECK(fuzz::decodeUtf8(file.bytes, chars), "knots.json is UTF-8");
    }
    for (const std::string& page : pages) {
        checkPage(page);
        std::vector<char32_t> chars;
        ZINDLE_FUZZ_CHECK(fuzz::decodeUtf8(page, chars), "a page is UTF-8");
    }
    return 0;
}
