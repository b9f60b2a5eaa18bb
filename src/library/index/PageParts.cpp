/*
 * Turns texts and library entries into pieces of HTML for the pages to join. At the bottom are the
 * escapes, whose append forms write straight onto the caller's string; above them the page head
 * and links, then the phrases about knots. pageRelatedKnots works in two steps: addList gathers
 * the related files of each group member and merges equal lists, and relatedSection prints them.
 * Nothing is kept between calls.
 */
#include "library/index/PageParts.h"

#include <algorithm>

#include "cypher/Signature.h"
#include "files/ByteText.h"

namespace zindle {

std::string htmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendHtmlEscaped(out, utf8);
    return out;
}

void appendHtmlEscaped(std::string& out, std::string_view utf8) {
    // Most texts need nothing escaped: the runs between are copied whole.
    while (!utf8.empty()) {
        const std::size_t special = utf8.find_first_of("&<>\"'");
        // When nothing special is left, `special` is npos and substr takes the whole rest, so the
        // last run is copied before returning. "a<b" goes out as "a", then "&lt;", then "b".
        out.append(utf8.substr(0, special));
        if (special == std::string_view::npos) return;
        switch (utf8[special]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // This can only be the apostrophe, the one character of the search set without a case. A
        // character added to the set needs its own case, or it would come out as an apostrophe.
        default: out += "&#39;"; break;
        }
        utf8.remove_prefix(special + 1);
    }
}

std::string percentEncode(std::string_view bytes) {
    std::string out;
    appendPercentEncoded(out, bytes);
    return out;
}

void appendPercentEncoded(std::string& out, std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        // Unsigned, since a byte above 127 may be negative as a char, and its shifted value would
        // then index before the start of `hex`.
        const auto b = static_cast<unsigned char>(c);
        // ASCII only, whatever the locale says of the other bytes.
        const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first, then low: byte 0xC3 gives 12 and 3, so "%C3".
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void appendPageText(std::string& out, std::string_view utf8) {
    // Pages of a large library hold megabytes of text, nearly none of it
    // with a control character: that is copied once.
    if (!hasControlCharacters(utf8)) return appendHtmlEscaped(out, utf8);
    // Control characters are written out first and the HTML escape runs over the result, so the
    // text it puts in is escaped like the rest.
    appendHtmlEscaped(out, escapeControlCharacters(utf8));
}

std::string pageText(std::string_view utf8) {
    std::string out;
    appendPageText(out, utf8);
    return out;
}

std::string pageByteText(std::string_view bytes) { return pageText(bytesToUtf8(bytes)); }

namespace {

// Goes into the head's style element unescaped, so it must never contain a closing style tag. The
// policy in pageHead allows inline style for its sake.
constexpr std::string_view kStyle =
    "body{font-family:Tahoma,Verdana,sans-serif;font-size:14px;margin:16px 24px;color:#222;background:#fff}"
    "h1{font-size:20px}h2{font-size:16px;margin:18px 0 6px}code{font-size:13px;word-break:break-all}"
    "ul{list-style:none;padding:0}li{margin:4px 0}a{color:#14a}"
    ".entry{display:flex;gap:10px;align-items:center}"
    ".entry img{width:96px;height:64px;object-fit:contain;border:1px solid #ccc;background:#fff}"
    ".knot{display:flex;gap:16px;align-items:flex-start;border-top:1px solid #ccc;padding:12px 0}"
    ".knot img{border:1px solid #bbb;max-width:480px;max-height:480px}"
    ".knot dl{display:grid;grid-template-columns:max-content auto;gap:2px 10px;margin:4px 0}"
    ".knot dt{color:#666}.knot dd{margin:0}"
    ".path{color:#555;font-family:monospace}.note{background:#ffd;padding:4px 8px}"
    ".warning{color:#a40}.error{color:#b00}.unnamed{font-style:italic;color:#777}";

}  // namespace

std::string pageHead(std::string_view title, std::string_view images, std::string_view forms) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'none'; img-src ";
    // The sources sit inside a double-quoted attribute. Quotes such as those of 'self' become
    // &#39; here, and the browser turns them back before it reads the policy.
    appendHtmlEscaped(out, images);
    out += "; style-src 'unsafe-inline'; form-action ";
    appendHtmlEscaped(out, forms);
    out += "; base-uri 'none'\"><meta name=\"viewport\" content=\"width=device-width\"><title>";
    appendPageText(out, title);
    out += "</title><style>";
    out += kStyle;
    out += "</style></head><body>\n";
    return out;
}

// `href` and `cls` are escaped here, `html` is not: a caller must pass markup that is already
// escaped, such as pageKnotName returns.
std::string pageLink(std::string_view href, std::string_view html, std::string_view cls) {
    std::string out = "<a href=\"" + htmlEscape(href) + "\"";
    if (!cls.empty()) out += " class=\"" + htmlEscape(cls) + "\"";
    return out + ">" + std::string(html) + "</a>";
}

std::string pageKnotName(const LibraryEntry& entry) {
    if (entry.name.empty()) return "<span class=\"unnamed\">(no name)</span>";
    return pageByteText(entry.name);
}

// The match is exact. "amphichiral", an empty text or any other wording gives false, and a short
// list then leaves the chirality out.
bool showsHand(std::string_view chirality) {
    return chirality == "right-handed" || chirality == "left-handed" || chirality == "mirror image";
}

std::string pageKnotTitles(const LibraryEntry& entry, bool full) {
    std::string out;
    const std::size_t cords = entry.knotNames.size();
    for (std::size_t i = 0; i < cords; ++i) {
        const std::string& census = entry.knotNames[i];
        // knotTitles may be shorter than knotNames; a cord beyond its end gets an empty title and
        // is shown by its census name.
        const KnotTitle title = i < entry.knotTitles.size() ? entry.knotTitles[i] : KnotTitle{};
        // In the full form of several cords each cord has a line, named or not, so that the
        // numbers match the drawing's cords. Otherwise unnamed cords are skipped and the rest
        // joined with "; ". For the names "3a_1" and "", the full form gives "Cord 1: ..." and
        // "Cord 2: not named", the short form just the first knot.
        if (full && cords > 1) out += (i ? "<br>" : "") + std::string("Cord ") + std::to_string(i + 1) + ": ";
        else if (census.empty()) continue;
        else if (!out.empty()) out += "; ";
        // Reached only in the full form of several cords; the branch above has skipped the unnamed
        // ones elsewhere.
        if (census.empty()) {
            out += "<span class=\"unnamed\">not named</span>";
            continue;
        }
        out += "<span class=\"knotname\">" + pageText(knotTitle(census, title)) + "</span>";
        // Without a classical name the title already shows the census name, so adding it here
        // would say it twice.
        if (full && !title.classical.empty() && title.classical != census)
            out += ", census <code class=\"census\">" + pageText(census) + "</code>";
        if (!title.chirality.empty() && (full || showsHand(title.chirality)))
            out += ", <span class=\"chirality\">" + pageText(title.chirality) + "</span>";
    }
    return out;
}

// Texts are returned in their own case, and the caller folds them. Unnamed cords add nothing, and
// two cords tying the same knot give their names twice.
std::vector<std::string> knotSearchTexts(const LibraryEntry& entry) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < entry.knotNames.size(); ++i) {
        if (entry.knotNames[i].empty()) continue;
        texts.push_back(entry.knotNames[i]);
        if (i < entry.knotTitles.size()) {
            const KnotTitle& t = entry.knotTitles[i];
            for (const std::string* text : {&t.classical, &t.commonName, &t.chirality})
                if (!text->empty()) texts.push_back(*text);
        }
    }
    return texts;
}

namespace {

// One list of related files, and the files of the group it is of.
struct RelatedList {
    // Pointers into the index's entries; they hold as long as the index is neither changed nor
    // destroyed.
    std::vector<const LibraryEntry*> files;
    // The group's files that share this list. addList starts it with one, so front() is always
    // there.
    std::vector<const LibraryEntry*> of;
    bool more = false;  // files are left out
};

// A heading and the lists of a section; each list headed by the files it
// is of, where the group's files do not all share it.
std::string relatedSection(std::string_view heading, std::string_view cls, std::string_view note,
                           const std::vector<RelatedList>& lists, std::size_t groupSize,
                           const std::function<std::string(const LibraryEntry&)>& href,
                           const std::function<std::string(const LibraryEntry&)>& more) {
    if (lists.empty()) return {};
    std::string out = "<h2>" + std::string(heading) + "</h2>\n";
    // The "Of ..." line is dropped only when a single list belongs to the whole group. If two of
    // three files share a list and the third has none, there is one list but `of` holds 2, not 3,
    // and the line is printed.
    const bool shared = lists.size() == 1 && lists.front().of.size() == groupSize;
    for (const RelatedList& list : lists) {
        if (!shared) {
            out += "<p class=\"of\">Of ";
            // Joins the names as "A, B and C": nothing before the first, " and " before the last,
            // a comma before those between. The path follows each name, since files may share a
            // name or have none.
            for (std::size_t i = 0; i < list.of.size(); ++i)
                out += (i == 0 ? "" : i + 1 == list.of.size() ? " and " : ", ") + pageKnotName(*list.of[i]) +
                       " <span class=\"path\">" + pageText(list.of[i]->path) + "</span>";
            out += ":</p>\n";
        } else if (cls == "same") {
            out += "<p class=\"sameknot\">" + pageKnotTitles(*list.of.front(), false) + "</p>\n";
        }
        out += "<ul>\n";
        for (const LibraryEntry* e : list.files) {
            out += "<li class=\"" + std::string(cls) + "\">" + pageLink(href(*e), pageKnotName(*e));
            // A fixed note, as the mirror list has, takes the place of the comparison. Without
            // one, a file whose image could not be told from that of the list's first owner is
            // marked as possibly the mirror image.
            if (!note.empty()) out += " (" + std::string(note) + ")";
            else if (knotRelation(*list.of.front(), *e) == KnotRelation::SameOrMirror)
                out += " (or its mirror image: they are not told apart)";
            out += " <span class=\"path\">" + pageText(e->path) + "</span></li>\n";
        }
        // `more` is called only here. It may be an empty function, which throws when called;
        // pageRelatedKnots then sets no limit, so list.more stays false.
        if (list.more)
            out += "<li class=\"more\">" + pageLink(more(*list.of.front()), "Every drawing of this knot and its mirror image") +
                   "</li>\n";
        out += "</ul>\n";
    }
    return out;
}

void addList(std::vector<RelatedList>& lists, std::vector<const LibraryEntry*> files, const LibraryEntry& of,
             std::size_t most) {
    // A file without relatives adds no list, and when no list is added the section, heading
    // included, is left out.
    if (files.empty()) return;
    // Taken before the cut, as the size no longer tells afterwards.
    const bool more = files.size() > most;
    if (more) files.resize(most);
    // Lists are equal when they hold the same pointers in the same order. The index gives files in
    // the order of entries(), so two drawings of one knot in the group get equal lists and are
    // printed as one, under both names.
    for (RelatedList& list : lists)
        if (list.files == files && list.more == more) {
            list.of.push_back(&of);
            return;
        }
    lists.push_back({std::move(files), {&of}, more});
}

}  // namespace

std::string pageRelatedKnots(const LibraryIndex& index, std::span<const LibraryEntry> group,
                             const std::function<std::string(const LibraryEntry&)>& href, std::size_t most,
                             const std::function<std::string(const LibraryEntry&)>& more) {
    std::vector<RelatedList> same, mirrors;
    // One more than shown, to know whether any are left out.
    const std::size_t looked = more && most < SIZE_MAX ? most + 1 : SIZE_MAX;
    for (const LibraryEntry& e : group) {
        addList(same, index.sameKnotElsewhere(e, looked), e, more ? most : SIZE_MAX);
        addList(mirrors, index.mirrorImages(e, looked), e, more ? most : SIZE_MAX);
    }
    return relatedSection("The same knot drawn differently", "same", {}, same, group.size(), href, more) +
           relatedSection("Its mirror image", "mirror", "mirror image", mirrors, group.size(), href, more);
}

std::string pageGroupLabel(const LibraryEntry& first) {
    // Tested first, so that a file whose signature is the waiting message gets its own remark,
    // whatever its canonical signature holds.
    if (first.signature == kWaitingMessage)
        return "<code>" + pageByteText(first.canonical) + "</code> (no working end in cord 1)";
    if (first.canonical.empty()) return "(no crossings)";
    return "<code>" + pageByteText(first.canonical) + "</code>";
}

// The wording is plural throughout, so callers ask for it only when `count` is above 1.
std::string pageSameSequence(std::size_t count) {
    return "<p class=\"note\">These " + std::to_string(count) +
           " cyphers have the same over/under sequence; they are not necessarily the same knot.</p>\n";
}

// Just 1 takes the singular: 0 gives "0 cyphers".
std::string pageCount(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace zindle
