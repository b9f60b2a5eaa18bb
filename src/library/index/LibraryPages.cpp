/*
 * Builds the home library's HTML pages as strings: the list of the whole library, the page of one
 * signature and a plain message. A page starts with head(), gathers its content by appending, and
 * ends with kPageTail. Addresses come from PageLinks, which percent-encodes the variable parts;
 * pageLink or htmlEscape then escapes the result for HTML. The index is only read, and the list
 * page leans on its order: files of one canonical signature stand next to each other.
 */
#include "library/index/LibraryPages.h"

#include "files/ByteText.h"

namespace zindle {

std::string PageLinks::root() const { return base + "knot/"; }
std::string PageLinks::root(std::string_view filter) const {
    return filter.empty() ? root() : root() + "?q=" + percentEncode(filter);
}
// The signature's raw bytes are encoded, not their UTF-8 form, so that decoding the address gives
// back the bytes the index is looked up with.
std::string PageLinks::knot(std::string_view canonical) const {
    return root() + percentEncode(canonical);
}
std::string PageLinks::image(std::string_view path) const {
    return base + "image?path=" + percentEncode(path);
}
std::string PageLinks::open(std::string_view path) const {
    return base + "open?path=" + percentEncode(path) + "&token=" + percentEncode(token);
}
std::string PageLinks::add(std::string_view canonical) const {
    return base + "add?from=" + percentEncode(canonical) + "&token=" + percentEncode(token);
}

namespace {

// Pages run no script and load nothing but the library's own pictures.
std::string head(const PageLinks& links, std::string_view title) {
    // The scheme with its colon: "zindle-library:/" gives "zindle-library:". A base without a
    // colon gives npos + 1, which wraps to 0, and so an empty scheme. The same scheme serves for
    // pictures and for forms, since the filter form goes to links.root().
    const std::string scheme = links.base.substr(0, links.base.find(':') + 1);
    return pageHead(title, scheme, scheme);
}

// `needle` must already be in lower case, as rootPage makes it; the fields are lowered here, one
// by one. Folding is of ASCII alone, so accented letters match in their own case only. An empty
// needle matches every file.
bool matches(const LibraryEntry& e, const std::string& needle) {
    if (needle.empty()) return true;
    // Name and references are single-byte texts and the filter is UTF-8, so they are converted
    // before comparing; path and canonical signature are compared byte for byte apart from case.
    for (const std::string& field : {bytesToUtf8(e.name), bytesToUtf8(e.references), e.path, e.canonical})
        if (asciiLower(field).find(needle) != std::string::npos) return true;
    for (const std::string& name : knotSearchTexts(e))
        if (asciiLower(name).find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string rootPage(const LibraryIndex& index, const PageLinks& links, std::string_view folder,
                     std::string_view filter) {
    const std::string needle = asciiLower(filter);
    std::string out = head(links, "Zindle Library");
    out += "<h1>Zindle Library</h1>\n<p>Folder: <span class=\"path\">" + pageText(folder) + "</span></p>\n";
    out += "<form method=\"get\" action=\"" + htmlEscape(links.root()) +
           // The filter's own bytes, so that filtering again finds the same.
           "\"><input type=\"search\" name=\"q\" placeholder=\"Name, knot, references, file or signature\" value=\"" +
           htmlEscape(filter) + "\" size=\"40\"> <button type=\"submit\">Filter</button></form>\n";

    // The groups are built before the summary line is written, because the summary stands above
    // them and needs the totals counted on the way.
    const auto entries = index.entries();
    std::string groups;
    std::size_t shown = 0, signatures = 0;
    // Each turn takes one run [i, end) of equal canonical signatures. This finds whole groups only
    // because entries() is sorted by that signature; in another order one signature would be split
    // over several headings.
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        while (end < entries.size() && entries[end].canonical == entries[i].canonical) ++end;
        std::string items;
        std::size_t count = 0;
        for (std::size_t j = i; j < end; ++j) {
            const LibraryEntry& e = entries[j];
            if (!matches(e, needle)) continue;
            ++count;
            items += "<li>" + pageLink(links.knot(e.canonical), pageKnotName(e));
            if (const std::string knots = pageKnotTitles(e, false); !knots.empty()) items += " &middot; " + knots;
            if (!e.oversIndex.empty()) items += " &middot; " + pageByteText(e.oversIndex);
            items += " &middot; <span class=\"path\">" + pageText(e.path) + "</span></li>\n";
        }
        // A group with no matching file leaves no heading and is not counted as a signature.
        if (count > 0) {
            ++signatures;
            shown += count;
            // The count is of the files listed: a filter may leave out some
            // of the signature's.
            groups += "<section class=\"group\"><h2>" + pageLink(links.knot(entries[i].canonical), pageGroupLabel(entries[i])) +
                      " <span class=\"count\">(" + std::to_string(count) + ")</span></h2>\n";
            // The note follows the files listed: where a filter leaves one file of three, nothing
            // is said of a shared sequence.
            if (count > 1) groups += pageSameSequence(count);
            groups += "<ul>\n" + items + "</ul></section>\n";
        }
        i = end;
    }

    // With a filter, the number shown is set against all readable files, as in "3 of 120 cyphers
    // match". A folder holding nothing but unreadable files is not called empty: it gets a count
    // of 0 and the list of problems below.
    if (entries.empty() && index.unreadable().empty())
        out += "<p>The library folder holds no cypher files yet.</p>\n";
    else if (needle.empty())
        out += "<p>" + pageCount(shown, "cypher", "cyphers") + " under " + pageCount(signatures, "signature", "signatures") + ".</p>\n";
    else
        out += "<p>" + std::to_string(shown) + " of " + pageCount(entries.size(), "cypher", "cyphers") +
               (shown == 1 ? " matches" : " match") + " &quot;" +
               pageText(filter) + "&quot;. " + pageLink(links.root(), "Show all") + "</p>\n";
    out += groups;

    std::string problems;
    for (const LibraryEntry& e : index.unreadable()) {
        // An unreadable file has just its path and error set, so the filter looks at the path
        // alone.
        if (!needle.empty() && asciiLower(e.path).find(needle) == std::string::npos) continue;
        problems += "<li><span class=\"path\">" + pageText(e.path) + "</span>: <span class=\"error\">" +
                    pageText(e.error) + "</span></li>\n";
    }
    if (!problems.empty())
        out += "<section class=\"unreadable\"><h2>Files that could not be read</h2>\n<ul>\n" + problems + "</ul></section>\n";
    out += kPageTail;
    return out;
}

std::string knotPage(const LibraryIndex& index, const PageLinks& links, std::string_view canonical) {
    // `shown` is for display; lookup and links keep using `canonical`, the raw bytes the index is
    // ordered by.
    const std::string shown = bytesToUtf8(canonical);
    std::string out = head(links, shown + " - Zindle Library");
    out += "<p>" + pageLink(links.root(), "The whole library") + "</p>\n";
    out += "<h1>Signature <code>" + pageText(shown) + "</code></h1>\n";

    const auto found = index.lookup(canonical);
    if (found.empty()) {
        out += "<p class=\"none\">Your library has no knot with this signature.</p>\n";
        out += "<p>" + pageLink(links.add(canonical), "Add this knot to the library", "add") + "</p>\n";
        // With no file found there is nothing to list or relate, so the page ends here with the
        // offer to add, whose link carries the signature and the token.
        return out + std::string(kPageTail);
    }
    if (found.size() > 1) out += pageSameSequence(found.size());
    out += "<ul>\n";
    for (const LibraryEntry& e : found) {
        out += "<li class=\"knot\"><img src=\"" + htmlEscape(links.image(e.path)) + "\" alt=\"Diagram\" loading=\"lazy\">";
        out += "<div><h2 class=\"name\">" + pageKnotName(e) + "</h2><dl>";
        if (const std::string knots = pageKnotTitles(e, true); !knots.empty())
            out += "<dt>Knot</dt><dd class=\"knot\">" + knots + "</dd>";
        out += "<dt>References and AKA</dt><dd class=\"references\">" + pageByteText(e.references) + "</dd>";
        out += "<dt>Overs index</dt><dd class=\"overs\">" + pageByteText(e.oversIndex) + "</dd>";
        out += "<dt>File</dt><dd class=\"path\">" + pageText(e.path) + "</dd></dl>";
        if (!e.warning.empty()) out += "<p class=\"warning\">" + pageText(e.warning) + "</p>";
        out += "<p>" + pageLink(links.open(e.path), "Open in the editor", "open") + "</p></div></li>\n";
    }
    // No `more` link is given, so the related files are listed without a limit.
    out += "</ul>\n";
    // Other signatures of the same knot: drawn another way, or from the
    // other end; and its mirror image, which is not the same knot.
    out += pageRelatedKnots(index, found, [&](const LibraryEntry& e) { return links.knot(e.canonical); });
    return out + std::string(kPageTail);
}

std::string messagePage(const PageLinks& links, std::string_view title, std::string_view text) {
    // The title is passed on unescaped because pageHead escapes it; escaping it here as well would
    // show "&amp;amp;" for an ampersand.
    std::string out = head(links, std::string(title) + " - Zindle Library");
    out += "<p>" + pageLink(links.root(), "The whole library") + "</p>\n";
    out += "<h1>" + pageText(title) + "</h1>\n<p class=\"message\">" + pageText(text) + "</p>\n";
    return out + std::string(kPageTail);
}

}  // namespace zindle
