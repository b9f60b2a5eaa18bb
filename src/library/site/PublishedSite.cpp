#include "library/site/PublishedSite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <set>

#include "cypher/Signature.h"
#include "files/ByteText.h"
#include "library/index/PageParts.h"
#include "library/index/SignaturePage.h"
#include "parallel/ParallelFor.h"

namespace zindle {

namespace {

bool isSignature(std::string_view text) {
    return !text.empty() && text.find_first_not_of("01") == std::string_view::npos;
}

// Whether a group's page is named for its signature: the waiting message's
// canonical form is a run of zeros, a signature to look at but none.
bool hasSignaturePage(const LibraryEntry& e) { return e.signature != kWaitingMessage && isSignature(e.canonical); }

std::uint64_t pathHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string utf8(std::string_view bytes) { return bytesToUtf8(bytes); }

// Pictures from the site itself only; the pages hold no form.
std::string head(std::string_view title) { return pageHead(title, "'self'", "'none'"); }

void appendJson(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (b < 0x20 || b == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", b);
            out += hex;
        } else if (c == '<') {
            out += "\\u003c";  // harmless wherever the file is pasted
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string jsonString(std::string_view utf8) {
    std::string out;
    appendJson(out, utf8);
    return out;
}

// Runs of entries with the same canonical signature.
template <typename F>
void eachGroup(std::span<const LibraryEntry> entries, F f) {
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        while (end < entries.size() && entries[end].canonical == entries[i].canonical) ++end;
        f(entries.subspan(i, end - i));
        i = end;
    }
}

// A site path as seen from a page in folder `from` (empty for the top).
std::string relative(std::string_view from, std::string_view path) {
    if (!from.empty() && path.starts_with(from) && path.size() > from.size() && path[from.size()] == '/')
        return siteUrl(path.substr(from.size() + 1));
    return (from.empty() ? std::string() : std::string("../")) + siteUrl(path);
}

// Each name a file or its knot goes by, with the file whose signature it
// is drawn under; sorted and made unique, rather than kept in a map of
// sets, since a library of ten thousand files holds about as many names.
// Views of the entries' texts: only names that are not ASCII are
// converted and kept.
struct NamedUnder {
    std::string_view name;  // UTF-8
    const LibraryEntry* entry;
    std::string_view mark;  // which image the file's cord is, where that is said: "mirror image"
};

// Each name a file's cords are known by, with the cord's chirality: its
// census name, its classical name and each of its common names.
template <typename F>
void eachKnotName(const LibraryEntry& e, F f) {
    static const KnotTitle kNone;
    for (std::size_t i = 0; i < e.knotNames.size(); ++i) {
        const std::string& census = e.knotNames[i];
        if (census.empty()) continue;
        const KnotTitle& title = i < e.knotTitles.size() ? e.knotTitles[i] : kNone;
        f(std::string_view(census), std::string_view(title.chirality));
        if (!title.classical.empty() && title.classical != census) f(std::string_view(title.classical), std::string_view(title.chirality));
        for (std::string_view rest = title.commonName; !rest.empty();) {
            const std::size_t end = rest.find("; ");
            if (const std::string_view name = rest.substr(0, end); !name.empty()) f(name, std::string_view(title.chirality));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        }
    }
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a name is listed under: the canonical signature, or the name of
// the page of the knots that have none.
std::string_view listedUnder(const LibraryEntry& e) {
    if (hasSignaturePage(e)) return e.canonical;
    return e.signature == kWaitingMessage ? "no-working-end" : "no-crossings";
}

char folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Orders by name, whatever the case of ASCII letters, then by the exact
// name and the signature.
bool before(const NamedUnder& a, const NamedUnder& b) {
    const std::size_t n = std::min(a.name.size(), b.name.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const char x = folded(a.name[i]), y = folded(b.name[i]); x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    if (a.name != b.name) return a.name < b.name;
    if (a.entry->canonical != b.entry->canonical) return a.entry->canonical < b.entry->canonical;
    return a.mark < b.mark;
}

bool sameListing(const NamedUnder& a, const NamedUnder& b) {
    return a.name == b.name && a.entry->canonical == b.entry->canonical && a.mark == b.mark;
}

std::vector<NamedUnder> namesUnder(std::span<const LibraryEntry> entries, std::deque<std::string>& converted) {
    std::vector<NamedUnder> names;
    names.reserve(entries.size() * 4);
    for (const LibraryEntry& e : entries) {
        if (!e.name.empty()) {
            std::string_view name = e.name;
            if (!isAscii(name)) name = converted.emplace_back(utf8(name));
            names.push_back({name, &e, {}});
        }
        eachKnotName(e, [&](std::string_view name, std::string_view chirality) {
            names.push_back({name, &e, showsHand(chirality) ? chirality : std::string_view()});
        });
    }
    // Halves sorted side by side and merged: the list is as long as the
    // library.
    const auto middle = names.begin() + std::ptrdiff_t(names.size() / 2);
    if (names.size() >= 4096 && parallelThreads(2) == 2) {
        parallelFor(2, [&](std::size_t half) {
            if (half) std::sort(middle, names.end(), before);
            else std::sort(names.begin(), middle, before);
        });
        std::inplace_merge(names.begin(), middle, names.end(), before);
    } else {
        std::sort(names.begin(), names.end(), before);
    }
    names.erase(std::unique(names.begin(), names.end(), sameListing), names.end());
    return names;
}

// One name and the files it is drawn under, as a list shows it.
struct NameRow {
    std::string_view name;
    std::span<const NamedUnder> under;
};

// A part of one of the lists, headed by the first characters of what it
// lists, and its pages.
struct Section {
    std::string key;     // in the pages' file names: digits, letters and "-"
    std::string label;   // UTF-8
    bool signatures = true;
    std::vector<std::span<const LibraryEntry>> groups;  // by signature
    std::vector<NameRow> names;                         // by name
};

// One page of a list, and its part of knots.json.
struct ListPage {
    std::size_t section = 0;
    std::string path;  // without ".html" or ".json"
    std::size_t number = 1, of = 1;  // in its section
    std::vector<std::span<const LibraryEntry>> groups;
    std::span<const NameRow> names;
    std::size_t knots = 0;
};

// A page of the drawings of one knot: indices into the index's entries.
struct KnotPage {
    std::string path;  // without ".html"
    std::size_t number = 1, of = 1;
    std::span<const std::size_t> files;
    std::size_t drawings = 0;  // of the knot, on all its pages
};

// The lists' sections and pages: where every knot and name goes. A
// section's pages move only when a knot of that section comes or goes.
struct SiteLists {
    std::deque<std::string> converted;  // the names that are not ASCII, as UTF-8
    std::vector<NamedUnder> named;
    std::vector<Section> sections;
    std::vector<ListPage> signaturePages, namePages;
    std::vector<KnotPage> knotPages;
};

// The first page of a knot's drawings, without ".html": its name as far as
// a file name takes it, and a digest of the whole that tells knots apart.
std::string knotPageBase(std::string_view sameKnot) {
    std::string slug;
    for (const char c : sameKnot) {
        if (slug.size() >= 48) break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (plain) slug += c;
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(pathHash(sameKnot)));
    return "list/k-" + slug + (slug.empty() || slug.back() == '-' ? "" : "-") + hex;
}

// Six characters of a canonical signature, all of which begin with "1":
// 32 sections, a few pages each for ten thousand knots.
constexpr std::size_t kSectionCharacters = 6;

std::string signatureSection(const LibraryEntry& e) {
    return hasSignaturePage(e) ? e.canonical.substr(0, kSectionCharacters) : "none";
}

std::string nameSection(std::string_view name) {
    const char c = folded(name.front());
    if (c >= 'a' && c <= 'z') return std::string(1, c);
    return c >= '0' && c <= '9' ? "0-9" : "other";
}

std::string sectionLabel(std::string_view key, bool signatures) {
    if (signatures) {
        if (key == "none") return "No crossings, no working end";
        return std::string(key) + (key.size() == kSectionCharacters ? "\xE2\x80\xA6" : "");
    }
    if (key.size() == 1) return std::string(1, char(key[0] - 'a' + 'A'));
    return key == "0-9" ? "0\xE2\x80\x93" "9" : "Other";
}

// The section of `key`, made when new, in order of first appearance.
std::size_t sectionOf(SiteLists& lists, std::map<std::string, std::size_t>& found, std::string key, bool signatures) {
    const auto [at, made] = found.try_emplace(key, lists.sections.size());
    if (made) lists.sections.push_back({std::move(key), sectionLabel(at->first, signatures), signatures, {}, {}});
    return at->second;
}

void numberPages(std::vector<ListPage>& pages, std::size_t from, const Section& section) {
    for (std::size_t k = from; k < pages.size(); ++k) {
        pages[k].number = k - from + 1;
        pages[k].of = pages.size() - from;
        pages[k].path = std::string("list/") + (section.signatures ? "s-" : "n-") + section.key;
        if (pages[k].number > 1) pages[k].path += "-" + std::to_string(pages[k].number);
    }
}

SiteLists siteLists(const LibraryIndex& index) {
    SiteLists lists;
    std::map<std::string, std::size_t> bySignature, byName;
    eachGroup(index.entries(), [&](std::span<const LibraryEntry> group) {
        Section& section = lists.sections[sectionOf(lists, bySignature, signatureSection(group.front()), true)];
        section.groups.push_back(group);
    });
    lists.named = namesUnder(index.entries(), lists.converted);
    for (std::size_t i = 0; i < lists.named.size();) {
        std::size_t end = i + 1;
        while (end < lists.named.size() && lists.named[end].name == lists.named[i].name) ++end;
        Section& section = lists.sections[sectionOf(lists, byName, nameSection(lists.named[i].name), false)];
        // A name drawn under thousands of signatures goes on over pages.
        for (std::size_t k = i; k < end; k += kSiteLinksAPage)
            section.names.push_back({lists.named[i].name, std::span(lists.named).subspan(k, std::min(kSiteLinksAPage, end - k))});
        i = end;
    }
    for (std::size_t s = 0; s < lists.sections.size(); ++s) {
        Section& section = lists.sections[s];
        if (section.signatures) {
            const std::size_t from = lists.signaturePages.size();
            const auto newPage = [&] {
                ListPage page;
                page.section = s;
                lists.signaturePages.push_back(std::move(page));
            };
            newPage();
            for (std::span<const LibraryEntry> group : section.groups) {
                // A signature's files together where they fit on one page.
                if (lists.signaturePages.back().knots && lists.signaturePages.back().knots + group.size() > kSiteKnotsAPage)
                    newPage();
                while (!group.empty()) {
                    ListPage& page = lists.signaturePages.back();
                    const std::size_t taken = std::min(group.size(), kSiteKnotsAPage - page.knots);
                    page.groups.push_back(group.first(taken));
                    page.knots += taken;
                    group = group.subspan(taken);
                    if (!group.empty()) newPage();
                }
            }
            numberPages(lists.signaturePages, from, section);
        } else {
            const std::size_t from = lists.namePages.size();
            for (std::size_t k = 0; k < section.names.size();) {
                std::size_t n = 0, links = 0;
                while (k + n < section.names.size() && n < kSiteNamesAPage &&
                       (n == 0 || links + section.names[k + n].under.size() <= kSiteLinksAPage))
                    links += section.names[k + n++].under.size();
                ListPage page;
                page.section = s;
                page.names = std::span(section.names).subspan(k, n);
                lists.namePages.push_back(std::move(page));
                k += n;
            }
            numberPages(lists.namePages, from, section);
        }
    }
    const auto entries = index.entries();
    for (std::span<const std::size_t> rest = index.filesByKnot(); !rest.empty();) {
        const std::string_view knot = entries[rest.front()].sameKnot;
        const std::span<const std::size_t> files = index.knotFiles(knot);
        rest = rest.subspan(files.size());
        if (files.size() <= kSiteRelatedShown) continue;
        const std::string base = knotPageBase(knot);
        const std::size_t of = (files.size() + kSiteKnotsAPage - 1) / kSiteKnotsAPage;
        for (std::size_t k = 0; k < of; ++k) {
            const std::span<const std::size_t> rest = files.subspan(k * kSiteKnotsAPage);
            lists.knotPages.push_back({k ? base + "-" + std::to_string(k + 1) : base, k + 1, of,
                                       rest.first(std::min(rest.size(), kSiteKnotsAPage)), files.size()});
        }
    }
    return lists;
}

// A link from one list page to another, beside it in list/.
std::string listHref(std::string_view path, std::string_view extension) {
    return siteUrl(path.substr(5)) + std::string(extension);
}
std::string listHref(const ListPage& page, std::string_view extension) { return listHref(page.path, extension); }

void appendNavigation(std::string& out, std::span<const ListPage> pages, std::size_t k, std::string_view title) {
    out += "<p class=\"nav\"><a href=\"../\">All knots of ";
    appendPageText(out, title);
    out += "</a>";
    if (k > 0) out += " &middot; <a rel=\"prev\" href=\"" + listHref(pages[k - 1], ".html") + "\">Previous</a>";
    if (k + 1 < pages.size()) out += " &middot; <a rel=\"next\" href=\"" + listHref(pages[k + 1], ".html") + "\">Next</a>";
    out += "</p>\n";
}

std::string pageHeading(const Section& section, const ListPage& page) {
    std::string heading = section.label;
    if (page.of > 1) heading += " (page " + std::to_string(page.number) + " of " + std::to_string(page.of) + ")";
    return heading;
}

void appendListGroup(std::string& out, std::span<const LibraryEntry> group, std::size_t size) {
    const std::string page = "../" + siteUrl(sitePageFolder(group.front()) + "/");
    const std::string href = "<a href=\"" + htmlEscape(page) + "\">";
    out += "<section class=\"group\"><h2>";
    out += href;
    out += pageGroupLabel(group.front());
    out += "</a> <span class=\"count\">(";
    out += std::to_string(size);
    out += ")</span></h2>\n<ul>\n";
    for (const LibraryEntry& e : group) {
        // No picture: two hundred pictures are a page's weight in a
        // browser, where text is nothing; the signature's page shows them.
        out += "<li class=\"entry\"><span>";
        out += href;
        out += pageKnotName(e);
        out += "</a>";
        if (const std::string knots = pageKnotTitles(e, false); !knots.empty()) {
            out += " &middot; ";
            out += knots;
        }
        if (!e.references.empty()) {
            out += " &middot; ";
            out += pageByteText(e.references);
        }
        if (!e.oversIndex.empty()) {
            out += " &middot; ";
            out += pageByteText(e.oversIndex);
        }
        out += "</span></li>\n";
    }
    out += "</ul></section>\n";
}

std::string signatureListPage(const LibraryIndex& index, const SiteLists& lists, std::size_t k, std::string_view title) {
    const ListPage& page = lists.signaturePages[k];
    const Section& section = lists.sections[page.section];
    const std::string heading = pageHeading(section, page);
    std::string out = head("Signatures " + heading + " - " + std::string(title));
    out.reserve(out.size() + page.knots * 384 + 1024);
    appendNavigation(out, lists.signaturePages, k, title);
    out += "<h1>Signatures " + pageText(heading) + "</h1>\n";
    for (std::span<const LibraryEntry> group : page.groups)
        appendListGroup(out, group, index.lookup(group.front().canonical).size());
    appendNavigation(out, lists.signaturePages, k, title);
    return out + std::string(kPageTail);
}

void appendNameLink(std::string& out, const LibraryEntry& e) {
    const std::string_view under = listedUnder(e);
    out += " <a href=\"../";
    if (isSignature(under)) {
        // Digits alone, or digits, "-" and hexadecimal digits for a long
        // one: nothing to encode or escape.
        if (under.size() <= kLongestSignatureName) out += under;
        else out += signaturePageName(under);
        out += "/\"><code>";
        out += under;
        out += "</code></a>";
        return;
    }
    std::string url;
    appendPercentEncoded(url, under);
    url += '/';
    appendHtmlEscaped(out, url);
    out += "\">";
    appendHtmlEscaped(out, under);
    out += "</a>";
}

std::string nameListPage(const SiteLists& lists, std::size_t k, std::string_view title) {
    const ListPage& page = lists.namePages[k];
    const std::string heading = pageHeading(lists.sections[page.section], page);
    std::string out = head("Names " + heading + " - " + std::string(title));
    out.reserve(out.size() + page.names.size() * 96 + 1024);
    appendNavigation(out, lists.namePages, k, title);
    out += "<h1>Names " + pageText(heading) + "</h1>\n<ul class=\"names\">\n";
    for (const NameRow& row : page.names) {
        out += "<li>";
        appendPageText(out, row.name);
        out += ':';
        const NamedUnder* last = nullptr;
        for (const NamedUnder& n : row.under) {
            // The knots without a signature share a page.
            const std::string_view under = listedUnder(*n.entry);
            if (last && under == listedUnder(*last->entry) && n.mark == last->mark) continue;
            last = &n;
            appendNameLink(out, *n.entry);
            if (!n.mark.empty()) {
                out += " (";
                appendPageText(out, n.mark);
                out += ')';
            }
        }
        out += "</li>\n";
    }
    out += "</ul>\n";
    appendNavigation(out, lists.namePages, k, title);
    return out + std::string(kPageTail);
}

// The names of a page, a name gone on from the page before counted there.
std::size_t distinctNames(const ListPage& page, const ListPage* before) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < page.names.size(); ++i)
        if (i ? page.names[i].name != page.names[i - 1].name : !before || before->names.back().name != page.names[i].name) ++n;
    return n;
}

// The contents: each section, a link to each of its pages.
std::string indexPage(const LibraryIndex& index, const SiteLists& lists, std::string_view title) {
    const auto entries = index.entries();
    std::string out = head(title);
    out += "<h1>" + pageText(title) + "</h1>\n";
    if (entries.empty()) {
        out += "<p>This library holds no knots yet.</p>\n";
        return out + std::string(kPageTail);
    }
    std::size_t signatures = 0;
    eachGroup(entries, [&](std::span<const LibraryEntry>) { ++signatures; });
    out += "<p>" + pageCount(entries.size(), "cypher", "cyphers") + " under " +
           pageCount(signatures, "signature", "signatures") + ". Download <a href=\"knots.json\">knots.json</a> " +
           "for programs.</p>\n<p><a href=\"#by-signature\">By signature</a> &middot; "
           "<a href=\"#by-name\">By name</a></p>\n";
    for (const auto* pages : {&lists.signaturePages, &lists.namePages}) {
        out += pages == &lists.signaturePages ? "<h2 id=\"by-signature\">By signature</h2>\n<ul class=\"parts\">\n"
                                              : "<h2 id=\"by-name\">By name</h2>\n<ul class=\"parts\">\n";
        for (std::size_t k = 0; k < pages->size(); ++k) {
            const ListPage& page = (*pages)[k];
            const Section& section = lists.sections[page.section];
            if (page.number == 1) {
                std::size_t count = 0;
                for (std::size_t j = k; j < k + page.of; ++j)
                    count += section.signatures ? (*pages)[j].knots : distinctNames((*pages)[j], j > k ? &(*pages)[j - 1] : nullptr);
                out += "<li><a href=\"" + htmlEscape(siteUrl(page.path)) + ".html\">";
                out += section.signatures && section.key != "none" ? "<code>" + pageText(section.label) + "</code>"
                                                                   : pageText(section.label);
                out += "</a> <span class=\"count\">(" +
                       pageCount(count, section.signatures ? "cypher" : "name", section.signatures ? "cyphers" : "names") +
                       ")</span>";
                if (page.of > 1) out += " &middot; page";
            }
            if (page.of > 1) out += " <a href=\"" + htmlEscape(siteUrl(page.path)) + ".html\">" + std::to_string(page.number) + "</a>";
            if (page.number == page.of) out += "</li>\n";
        }
        out += "</ul>\n";
    }
    return out + std::string(kPageTail);
}

// A signature page's address from another of its pages.
std::string signaturePageLeaf(std::size_t number) {
    return number == 1 ? std::string("index.html") : "page-" + std::to_string(number) + ".html";
}

std::size_t signaturePageCount(std::size_t files) { return std::max<std::size_t>(1, (files + kSiteFilesAPage - 1) / kSiteFilesAPage); }

void appendPageNavigation(std::string& out, std::string_view up, std::string_view title, std::string_view previous,
                          std::string_view next) {
    out += "<p class=\"nav\"><a href=\"";
    out += up;
    out += "\">All knots of ";
    appendPageText(out, title);
    out += "</a>";
    if (!previous.empty()) out += " &middot; <a rel=\"prev\" href=\"" + htmlEscape(previous) + "\">Previous</a>";
    if (!next.empty()) out += " &middot; <a rel=\"next\" href=\"" + htmlEscape(next) + "\">Next</a>";
    out += "</p>\n";
}

// Page `number` of the files of one canonical signature.
std::string signaturePage(const LibraryIndex& index, std::span<const LibraryEntry> group, std::size_t number,
                          std::string_view title) {
    const LibraryEntry& first = group.front();
    const std::string folder = sitePageFolder(first);
    const std::string shown = hasSignaturePage(first) ? utf8(first.canonical) : folder;
    const std::size_t of = signaturePageCount(group.size());
    const std::string part = of > 1 ? " (page " + std::to_string(number) + " of " + std::to_string(of) + ")" : "";
    const std::span<const LibraryEntry> files =
        group.subspan((number - 1) * kSiteFilesAPage, std::min(kSiteFilesAPage, group.size() - (number - 1) * kSiteFilesAPage));
    std::string out = head(shown + part + " - " + std::string(title));
    const std::string previous = number > 1 ? signaturePageLeaf(number - 1) : "";
    const std::string next = number < of ? signaturePageLeaf(number + 1) : "";
    if (of > 1) appendPageNavigation(out, "../", title, previous, next);
    else out += "<p>" + pageLink("../", "All knots of " + pageText(title)) + "</p>\n";
    out += "<h1>Signature " + pageGroupLabel(first) + pageText(part) + "</h1>\n";
    if (group.size() > 1) out += pageSameSequence(group.size());
    out += "<ul>\n";
    for (const LibraryEntry& e : files) {
        // A box of its own before the picture comes, so that a browser
        // fetches only the pictures in sight: dozens at once would take
        // hundreds of megabytes. The picture keeps its shape inside it.
        out += "<li class=\"knot\"><img src=\"" + htmlEscape(relative(folder, sitePicturePath(e))) +
               "\" alt=\"Diagram\" width=\"480\" height=\"320\" loading=\"lazy\">";
        out += "<div><h2 class=\"name\">" + pageKnotName(e) + "</h2><dl>";
        out += "<dt>References and AKA</dt><dd class=\"references\">" + pageByteText(e.references) + "</dd>";
        out += "<dt>Overs index</dt><dd class=\"overs\">" + pageByteText(e.oversIndex) + "</dd>";
        // The identification's knot names, chirality and tying runs.
        if (const std::string knots = pageKnotTitles(e, true); !knots.empty())
            out += "<dt>Knot</dt><dd class=\"knot\">" + knots + "</dd>";
        if (!e.tyingRuns.empty()) {
            out += "<dt>Tying, from the working end</dt><dd class=\"tying\">";
            for (std::size_t i = 0; i < e.tyingRuns.size(); ++i)
                out += (i ? "<br>" : "") + pageText(e.tyingRuns[i]);
            out += "</dd>";
        }
        out += "<dt>File</dt><dd class=\"path\">" + pageText(e.path) + "</dd></dl>";
        if (!e.warning.empty()) out += "<p class=\"warning\">" + pageText(e.warning) + "</p>";
        out += "<p><a class=\"download\" download href=\"" + htmlEscape(relative(folder, siteCypherPath(e))) +
               "\">Download the cypher file</a></p></div></li>\n";
    }
    out += "</ul>\n";
    // A knot drawn in thousands of files would list them all on each of
    // their pages: a few here, and the rest on the knot's own pages.
    out += pageRelatedKnots(
        index, files, [](const LibraryEntry& e) { return "../" + siteUrl(sitePageFolder(e) + "/"); }, kSiteRelatedShown,
        [](const LibraryEntry& e) { return "../" + siteUrl(siteKnotPagePath(e)); });
    if (of > 1) appendPageNavigation(out, "../", title, previous, next);
    return out + std::string(kPageTail);
}

// What a knot is called, each cord's names without the image drawn.
std::string plainKnotTitles(const LibraryEntry& e) {
    std::string out;
    for (std::size_t i = 0; i < e.knotNames.size(); ++i) {
        if (e.knotNames[i].empty()) continue;
        KnotTitle title = i < e.knotTitles.size() ? e.knotTitles[i] : KnotTitle{};
        title.chirality.clear();
        out += (out.empty() ? "" : "; ") + knotTitle(e.knotNames[i], title);
    }
    return out;
}

// A page of every drawing of one knot, both images.
std::string knotPage(const LibraryIndex& index, const SiteLists& lists, std::size_t k, std::string_view title) {
    const KnotPage& page = lists.knotPages[k];
    const auto entries = index.entries();
    const std::string knot = plainKnotTitles(entries[page.files.front()]);
    const std::string part = page.of > 1 ? " (page " + std::to_string(page.number) + " of " + std::to_string(page.of) + ")" : "";
    std::string out = head("Every drawing of " + knot + part + " - " + std::string(title));
    out.reserve(out.size() + page.files.size() * 256 + 1024);
    const auto leaf = [&](std::size_t j) { return listHref(lists.knotPages[j].path, ".html"); };
    const std::string previous = page.number > 1 ? leaf(k - 1) : "";
    const std::string next = page.number < page.of ? leaf(k + 1) : "";
    appendPageNavigation(out, "../", title, previous, next);
    out += "<h1>Every drawing of " + pageText(knot) + pageText(part) + "</h1>\n<p class=\"note\">" +
           pageCount(page.drawings, "cypher ties", "cyphers tie") + " this knot or its mirror image.</p>\n<ul class=\"drawings\">\n";
    for (const std::size_t i : page.files) {
        const LibraryEntry& e = entries[i];
        out += "<li class=\"drawing\">" + pageLink("../" + siteUrl(sitePageFolder(e) + "/"), pageKnotName(e)) + " &middot; " +
               pageGroupLabel(e) + " &middot; " + pageKnotTitles(e, false) + " <span class=\"path\">" + pageText(e.path) +
               "</span></li>\n";
    }
    out += "</ul>\n";
    appendPageNavigation(out, "../", title, previous, next);
    return out + std::string(kPageTail);
}

std::string notFoundPage(std::string_view title) {
    std::string out = head("Not in this library - " + std::string(title));
    out += "<h1>Not in this library</h1>\n<p class=\"none\">" + pageText(title) +
           " has no knot with this signature.</p>\n";
    return out + std::string(kPageTail);
}

void appendJsonGroup(std::string& out, std::span<const LibraryEntry> group) {
    appendJson(out, utf8(group.front().canonical));
    out += ":[";
    bool firstEntry = true;
    for (const LibraryEntry& e : group) {
        const std::vector<std::string> names = siteKnotNames(e);
        out += firstEntry ? "" : ",";
        firstEntry = false;
        out += "{\"name\":";
        appendJson(out, utf8(e.name));
        out += ",\"references\":";
        appendJson(out, utf8(e.references));
        out += ",\"overs_index\":";
        appendJson(out, utf8(e.oversIndex));
        out += ",\"signature\":";
        appendJson(out, utf8(e.signature));
        out += ",\"knot_names\":[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i) out += ',';
            appendJson(out, names[i]);
        }
        // Each cord's knot by its names, null where none is named, as
        // zindle-cli library --json gives them.
        out += "],\"cords\":[";
        for (std::size_t i = 0; i < e.knotNames.size(); ++i) {
            if (i) out += ',';
            if (e.knotNames[i].empty()) {
                out += "null";
                continue;
            }
            const KnotTitle t = i < e.knotTitles.size() ? e.knotTitles[i] : KnotTitle{};
            out += "{\"name\":";
            appendJson(out, knotTitle(e.knotNames[i], t));
            out += ",\"census\":";
            appendJson(out, e.knotNames[i]);
            for (const auto& [key, text] : {std::pair{"classical", &t.classical}, std::pair{"common_name", &t.commonName},
                                            std::pair{"chirality", &t.chirality}})
                if (!text->empty()) {
                    out += ",\"";
                    out += key;
                    out += "\":";
                    appendJson(out, *text);
                }
            out += '}';
        }
        out += "],\"tying\":[";
        for (std::size_t i = 0; i < e.tyingRuns.size(); ++i) {
            if (i) out += ',';
            appendJson(out, e.tyingRuns[i]);
        }
        out += "],\"page\":";
        appendJson(out, siteUrl(sitePageFolder(e) + "/"));
        out += ",\"file\":";
        appendJson(out, siteUrl(siteCypherPath(e)));
        out += ",\"picture\":";
        appendJson(out, siteUrl(sitePicturePath(e)));
        out += '}';
    }
    out += "]";
}

// A signature list page's part of knots.json: its signatures' files.
std::string signaturePart(const ListPage& page) {
    std::string out = "{\"signatures\":{";
    out.reserve(page.knots * 512 + 64);
    for (std::size_t k = 0; k < page.groups.size(); ++k) {
        out += k ? ",\n" : "\n";
        appendJsonGroup(out, page.groups[k]);
    }
    out += "}}\n";
    return out;
}

// A name list page's part: each name to the signatures it is drawn under.
std::string namePart(const ListPage& page) {
    std::string out = "{\"names\":{";
    out.reserve(page.names.size() * 64 + 64);
    std::string signature;
    for (std::size_t k = 0; k < page.names.size(); ++k) {
        out += k ? ",\n" : "\n";
        appendJson(out, page.names[k].name);
        out += ":[";
        const std::string* last = nullptr;
        for (const NamedUnder& n : page.names[k].under) {
            // One image and the other under one signature: listed once.
            const std::string& canonical = n.entry->canonical;
            if (last && *last == canonical) continue;
            if (last) out += ',';
            last = &canonical;
            appendJson(out, isAscii(canonical) ? canonical : utf8(canonical));
        }
        out += ']';
    }
    out += "}}\n";
    return out;
}

// knots.json: the title and every part, with the first and last of what
// each holds, so that a program reads only the part it needs.
std::string manifest(const LibraryIndex& index, const SiteLists& lists, std::string_view title) {
    std::string out = "{\"title\":" + jsonString(title) + ",\"knots\":" + std::to_string(index.entries().size());
    out += ",\n\"signature_parts\":[";
    for (std::size_t k = 0; k < lists.signaturePages.size(); ++k) {
        const ListPage& page = lists.signaturePages[k];
        out += k ? ",\n" : "\n";
        out += "{\"file\":" + jsonString(siteUrl(page.path) + ".json") + ",\"page\":" + jsonString(siteUrl(page.path) + ".html");
        out += ",\"first\":";
        appendJson(out, utf8(page.groups.front().front().canonical));
        out += ",\"last\":";
        appendJson(out, utf8(page.groups.back().front().canonical));
        out += ",\"knots\":" + std::to_string(page.knots) + "}";
    }
    out += "],\n\"name_parts\":[";
    for (std::size_t k = 0; k < lists.namePages.size(); ++k) {
        const ListPage& page = lists.namePages[k];
        out += k ? ",\n" : "\n";
        out += "{\"file\":" + jsonString(siteUrl(page.path) + ".json") + ",\"page\":" + jsonString(siteUrl(page.path) + ".html");
        out += ",\"first\":";
        appendJson(out, page.names.front().name);
        out += ",\"last\":";
        appendJson(out, page.names.back().name);
        out += ",\"names\":" + std::to_string(page.names.size()) + "}";
    }
    out += "]}\n";
    return out;
}

}  // namespace

std::string sitePageFolder(const LibraryEntry& entry) {
    if (hasSignaturePage(entry)) return signaturePageName(entry.canonical);
    return std::string(listedUnder(entry));
}

std::string sitePagePath(const LibraryEntry& entry) { return sitePageFolder(entry) + "/index.html"; }

std::string sitePicturePath(const LibraryEntry& entry) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(pathHash(entry.path)));
    return sitePageFolder(entry) + "/" + hex + ".svg";
}

std::string siteCypherPath(const LibraryEntry& entry) { return "cyp/" + entry.path; }

std::string siteUrl(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        out += percentEncode(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::vector<std::string> siteKnotNames(const LibraryEntry& entry) {
    std::vector<std::string> names;
    eachKnotName(entry, [&](std::string_view name, std::string_view) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    });
    return names;
}

std::string siteKnotPagePath(const LibraryEntry& entry) { return knotPageBase(entry.sameKnot) + ".html"; }

std::vector<std::span<const LibraryEntry>> siteGroups(const LibraryIndex& index) {
    std::vector<std::span<const LibraryEntry>> groups;
    eachGroup(index.entries(), [&](std::span<const LibraryEntry> group) { groups.push_back(group); });
    return groups;
}

std::vector<SiteFile> siteSignaturePages(const LibraryIndex& index, std::span<const LibraryEntry> group,
                                         std::string_view title) {
    std::vector<std::string> paths = siteSignaturePagePaths(group.front(), group.size());
    std::vector<SiteFile> pages;
    pages.reserve(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) pages.push_back({std::move(paths[k]), signaturePage(index, group, k + 1, title)});
    return pages;
}

std::vector<std::string> siteSignaturePagePaths(const LibraryEntry& first, std::size_t files) {
    const std::string folder = sitePageFolder(first) + "/";
    std::vector<std::string> paths;
    for (std::size_t k = 1; k <= signaturePageCount(files); ++k) paths.push_back(folder + signaturePageLeaf(k));
    return paths;
}

std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::string_view title) {
    const SiteLists lists = siteLists(index);
    const std::size_t signaturePages = lists.signaturePages.size(), pages = signaturePages + lists.namePages.size();
    std::vector<SiteFile> files(3 + 2 * pages + lists.knotPages.size());
    files[0] = {"index.html", indexPage(index, lists, title)};
    files[1] = {"404.html", notFoundPage(title)};
    files[2] = {"knots.json", manifest(index, lists, title)};
    // Hundreds of pages for a large library: made on every core.
    parallelFor(
        pages,
        [&](std::size_t k) {
            const bool bySignature = k < signaturePages;
            const ListPage& page = bySignature ? lists.signaturePages[k] : lists.namePages[k - signaturePages];
            files[3 + 2 * k] = {page.path + ".html", bySignature ? signatureListPage(index, lists, k, title)
                                                                 : nameListPage(lists, k - signaturePages, title)};
            files[4 + 2 * k] = {page.path + ".json", bySignature ? signaturePart(page) : namePart(page)};
        },
        2);
    parallelFor(
        lists.knotPages.size(),
        [&](std::size_t k) { files[3 + 2 * pages + k] = {lists.knotPages[k].path + ".html", knotPage(index, lists, k, title)}; },
        2);
    return files;
}

std::vector<std::string> siteIndexPaths(const LibraryIndex& index) {
    const SiteLists lists = siteLists(index);
    std::vector<std::string> paths{"index.html", "404.html", "knots.json"};
    for (const auto* pages : {&lists.signaturePages, &lists.namePages})
        for (const ListPage& page : *pages) {
            paths.push_back(page.path + ".html");
            paths.push_back(page.path + ".json");
        }
    for (const KnotPage& page : lists.knotPages) paths.push_back(page.path + ".html");
    return paths;
}

bool isSiteIndexPath(std::string_view path) {
    return path == "index.html" || path == "404.html" || path == "knots.json" || path.starts_with("list/");
}

std::vector<std::string> siteFiles(const LibraryIndex& index) {
    std::vector<std::string> files = siteIndexPaths(index);
    for (const LibraryEntry& e : index.entries()) {
        files.push_back(sitePicturePath(e));
        files.push_back(siteCypherPath(e));
    }
    for (std::span<const LibraryEntry> group : siteGroups(index))
        for (std::string& page : siteSignaturePagePaths(group.front(), group.size())) files.push_back(std::move(page));
    return files;
}

std::vector<SiteFile> sitePages(const LibraryIndex& index, std::string_view title) {
    std::vector<SiteFile> files = siteIndexes(index, title);
    for (std::span<const LibraryEntry> group : siteGroups(index))
        for (SiteFile& page : siteSignaturePages(index, group, title)) files.push_back(std::move(page));
    return files;
}

}  // namespace zindle
