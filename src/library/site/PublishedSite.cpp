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

void appendIndexGroup(std::string& out, std::span<const LibraryEntry> group) {
    const std::string page = siteUrl(sitePageFolder(group.front()) + "/");
    const std::string href = "<a href=\"" + htmlEscape(page) + "\">";
    out += "<section class=\"group\"><h2>";
    out += href;
    out += pageGroupLabel(group.front());
    out += "</a> <span class=\"count\">(";
    out += std::to_string(group.size());
    out += ")</span></h2>\n<ul>\n";
    for (const LibraryEntry& e : group) {
        out += "<li class=\"entry\">";
        out += href;
        out += "<img src=\"";
        out += htmlEscape(siteUrl(sitePicturePath(e)));
        out += "\" alt=\"\" loading=\"lazy\"></a><span>";
        out += href;
        out += pageKnotName(e);
        out += "</a>";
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

// Each name a file or its knot goes by, with the folder or signature it
// is drawn under; sorted and made unique, rather than kept in a map of
// sets, since a library of ten thousand files holds about as many names.
// Views of the entries' texts, made again at every publishing that
// changes a knot: only names that are not ASCII are converted and kept.
struct NamedUnder {
    std::string_view name;  // UTF-8
    std::string_view under;
    friend bool operator==(const NamedUnder&, const NamedUnder&) = default;
};

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a name is listed under: the canonical signature, or the name of
// the page of the knots that have none.
std::string_view listedUnder(const LibraryEntry& e) {
    if (hasSignaturePage(e)) return e.canonical;
    return e.signature == kWaitingMessage ? "no-working-end" : "no-crossings";
}

// Orders by name, whatever the case of ASCII letters when `folded`, then
// by the exact name and the folder.
bool before(const NamedUnder& a, const NamedUnder& b, bool folded) {
    if (folded) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        const std::size_t n = std::min(a.name.size(), b.name.size());
        for (std::size_t i = 0; i < n; ++i)
            if (const char x = lower(a.name[i]), y = lower(b.name[i]); x != y)
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    }
    if (a.name != b.name) return a.name < b.name;
    return a.under < b.under;
}

template <typename Under>
std::vector<NamedUnder> namesUnder(std::span<const LibraryEntry> entries, bool folded, Under under,
                                   std::deque<std::string>& converted) {
    std::vector<NamedUnder> names;
    names.reserve(entries.size() * 2);
    for (const LibraryEntry& e : entries) {
        const std::string_view where = under(e);
        if (!e.name.empty()) {
            std::string_view name = e.name;
            if (!isAscii(name)) name = converted.emplace_back(utf8(name));
            names.push_back({name, where});
        }
        for (const std::string& name : e.knotNames)
            if (!name.empty()) names.push_back({name, where});
    }
    const auto less = [folded](const NamedUnder& a, const NamedUnder& b) { return before(a, b, folded); };
    // Halves sorted side by side and merged: the list is as long as the
    // library. The other list of names is sorted meanwhile, so the halves
    // pay only on a third core.
    const auto middle = names.begin() + std::ptrdiff_t(names.size() / 2);
    if (names.size() >= 4096 && parallelThreads(3) == 3) {
        parallelFor(2, [&](std::size_t half) {
            if (half) std::sort(middle, names.end(), less);
            else std::sort(names.begin(), middle, less);
        });
        std::inplace_merge(names.begin(), middle, names.end(), less);
    } else {
        std::sort(names.begin(), names.end(), less);
    }
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string indexByName(std::span<const LibraryEntry> entries) {
    // Each name once, with every signature it is drawn under.
    std::deque<std::string> converted;
    const auto names = namesUnder(entries, true, listedUnder, converted);
    std::string out = "<h2 id=\"by-name\">By name</h2>\n<ul class=\"names\">\n";
    out.reserve(names.size() * 128);
    std::string url;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NamedUnder& n = names[i];
        if (i == 0 || names[i - 1].name != n.name) {
            if (i) out += "</li>\n";
            out += "<li>";
            appendPageText(out, n.name);
            out += ':';
        }
        out += " <a href=\"";
        if (isSignature(n.under)) {
            // Digits alone, or digits, "-" and hexadecimal digits for a
            // long one: nothing to encode or escape.
            if (n.under.size() <= kLongestSignatureName) out += n.under;
            else out += signaturePageName(n.under);
            out += "/\"><code>";
            out += n.under;
            out += "</code></a>";
            continue;
        }
        url.clear();
        appendPercentEncoded(url, n.under);
        url += '/';
        appendHtmlEscaped(out, url);
        out += "\">";
        appendHtmlEscaped(out, n.under);
        out += "</a>";
    }
    if (!names.empty()) out += "</li>\n";
    out += "</ul>\n";
    return out;
}

// Megabytes of pieces, copied once: room is made for them and `slack`
// bytes more, what is written after them.
void appendJoined(std::string& out, std::span<const std::string_view> pieces, std::string_view between,
                  std::size_t slack) {
    std::size_t size = out.size() + slack;
    for (std::string_view piece : pieces) size += piece.size() + between.size();
    out.reserve(size);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k) out += between;
        out += pieces[k];
    }
}

std::string indexPage(const LibraryIndex& index, std::span<const std::string_view> groups, std::string_view byName,
                      std::string_view title, std::size_t& start) {
    const auto entries = index.entries();
    std::string out = head(title);
    out += "<h1>" + pageText(title) + "</h1>\n";
    if (entries.empty()) {
        out += "<p>This library holds no knots yet.</p>\n";
        return out + std::string(kPageTail);
    }
    out += "<p>" + pageCount(entries.size(), "cypher", "cyphers") + " under " +
           pageCount(groups.size(), "signature", "signatures") + ". Download <a href=\"knots.json\">knots.json</a> " +
           "for programs.</p>\n<p><a href=\"#by-signature\">By signature</a> &middot; "
           "<a href=\"#by-name\">By name</a></p>\n";
    out += "<h2 id=\"by-signature\">By signature</h2>\n";
    start = out.size();
    appendJoined(out, groups, {}, entries.size() * 128 + 1024);
    out += byName;
    out += kPageTail;
    return out;
}

std::string signaturePage(const LibraryIndex& index, std::span<const LibraryEntry> group, std::string_view title) {
    const LibraryEntry& first = group.front();
    const std::string folder = sitePageFolder(first);
    const std::string shown = hasSignaturePage(first) ? utf8(first.canonical) : folder;
    std::string out = head(shown + " - " + std::string(title));
    out += "<p>" + pageLink("../", "All knots of " + pageText(title)) + "</p>\n";
    out += "<h1>Signature " + pageGroupLabel(first) + "</h1>\n";
    if (group.size() > 1) out += pageSameSequence(group.size());
    out += "<ul>\n";
    for (const LibraryEntry& e : group) {
        out += "<li class=\"knot\"><img src=\"" + htmlEscape(relative(folder, sitePicturePath(e))) +
               "\" alt=\"Diagram\" loading=\"lazy\">";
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
    out += pageRelatedKnots(index, group, [](const LibraryEntry& e) { return "../" + siteUrl(sitePageFolder(e) + "/"); });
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

std::string jsonNames(std::span<const LibraryEntry> entries) {
    std::deque<std::string> converted;
    const auto signature = [&](const LibraryEntry& e) -> std::string_view {
        return isAscii(e.canonical) ? std::string_view(e.canonical) : converted.emplace_back(utf8(e.canonical));
    };
    const auto names = namesUnder(entries, false, signature, converted);
    std::string out;
    out.reserve(names.size() * 64);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool first = i == 0 || names[i - 1].name != names[i].name;
        if (first) {
            if (i) out += "]";
            out += i ? ",\n" : "\n";
            appendJson(out, names[i].name);
            out += ":[";
        } else {
            out += ',';
        }
        appendJson(out, names[i].under);
    }
    if (!names.empty()) out += "]";
    return out;
}

std::string jsonIndex(const LibraryIndex& index, std::span<const std::string_view> groups, std::string_view names,
                      std::string_view title, std::size_t& start) {
    std::string out = "{\"title\":" + jsonString(title) + ",\"signatures\":{";
    if (!groups.empty()) out += "\n";
    start = out.size();
    appendJoined(out, groups, kSiteJsonBetween, index.entries().size() * 64 + 1024);
    out += "},\n\"names\":{";
    out += names;
    out += "}}\n";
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
    for (const std::string& name : entry.knotNames)
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

std::vector<std::span<const LibraryEntry>> siteGroups(const LibraryIndex& index) {
    std::vector<std::span<const LibraryEntry>> groups;
    eachGroup(index.entries(), [&](std::span<const LibraryEntry> group) { groups.push_back(group); });
    return groups;
}

SiteFile siteSignaturePage(const LibraryIndex& index, std::span<const LibraryEntry> group, std::string_view title) {
    return {sitePagePath(group.front()), signaturePage(index, group, title)};
}

std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::string_view title) {
    auto names = std::async(std::launch::async, [&] { return siteNames(index); });
    const auto groups = siteGroups(index);
    std::vector<SiteIndexPiece> pieces(groups.size());
    // Megabytes of text: made on every core.
    parallelFor(groups.size(), [&](std::size_t k) { pieces[k] = siteIndexPiece(groups[k]); }, 64);
    std::vector<std::string_view> html, json;
    for (const SiteIndexPiece& piece : pieces) {
        html.push_back(piece.html);
        json.push_back(piece.json);
    }
    return siteIndexes(index, html, json, names.get(), title);
}

SiteIndexPiece siteIndexPiece(std::span<const LibraryEntry> group) {
    SiteIndexPiece piece;
    appendIndexGroup(piece.html, group);
    appendJsonGroup(piece.json, group);
    return piece;
}

SiteNames siteNames(const LibraryIndex& index) {
    if (index.entries().empty()) return {};
    auto json = std::async(std::launch::async, [&] { return jsonNames(index.entries()); });
    SiteNames names;
    names.html = indexByName(index.entries());
    names.json = json.get();
    return names;
}

std::vector<SiteFile> siteIndexes(const LibraryIndex& index, std::span<const std::string_view> html,
                                  std::span<const std::string_view> json, const SiteNames& names,
                                  std::string_view title, SiteIndexStarts* starts) {
    SiteIndexStarts at;
    // The two large ones side by side.
    auto knots = std::async(std::launch::async, [&] { return jsonIndex(index, json, names.json, title, at.json); });
    std::vector<SiteFile> files;
    files.reserve(3);
    files.push_back({"index.html", indexPage(index, html, names.html, title, at.html)});
    files.push_back({"404.html", notFoundPage(title)});
    files.push_back({"knots.json", knots.get()});
    if (starts) *starts = at;
    return files;
}

std::vector<std::string> siteFiles(const LibraryIndex& index) {
    std::vector<std::string> files(std::begin(kSiteIndexFiles), std::end(kSiteIndexFiles));
    for (const LibraryEntry& e : index.entries()) {
        files.push_back(sitePicturePath(e));
        files.push_back(siteCypherPath(e));
    }
    for (std::span<const LibraryEntry> group : siteGroups(index))
        files.push_back(sitePagePath(group.front()));
    return files;
}

std::vector<SiteFile> sitePages(const LibraryIndex& index, std::string_view title) {
    std::vector<SiteFile> files = siteIndexes(index, title);
    for (std::span<const LibraryEntry> group : siteGroups(index)) files.push_back(siteSignaturePage(index, group, title));
    return files;
}

}  // namespace zindle
