#include "library/index/LibraryIndex.h"

#include <algorithm>

#include "cypher/Signature.h"
#include "files/ByteText.h"
#include "files/CypherDocument.h"

namespace zindle {

LibraryEntry indexCypher(std::string path, std::string_view bytes, KnotNamer namer) {
    const RebuiltCypher opened = rebuildCypher(bytes, SparPositions{12, 0});
    LibraryEntry entry;
    entry.path = std::move(path);
    entry.name = opened.lines.name();
    entry.references = opened.lines.references();
    entry.signature = opened.signature;
    entry.canonical = canonicalSignature(opened.signature);
    entry.oversIndex = opened.oversIndex;
    if (!opened.headerOk) entry.warning = bytesToUtf8(versionWarning(opened.lines.header()));
    if (!opened.sparError.empty()) {
        if (!entry.warning.empty()) entry.warning += ' ';
        entry.warning += bytesToUtf8(opened.sparError);
    }
    if (namer) {
        KnotNaming naming = namer(opened.cells);
        entry.knotNames = std::move(naming.names);
        entry.sameKnot = std::move(naming.sameKnot);
        entry.tyingRuns = std::move(naming.tying);
        entry.knotTitles = std::move(naming.titles);
        entry.knotImage = std::move(naming.image);
    }
    return entry;
}

LibraryEntry unreadableCypher(std::string path, std::string error) {
    LibraryEntry entry;
    entry.path = std::move(path);
    entry.error = error.empty() ? std::string("cannot be read") : std::move(error);
    return entry;
}

LibraryIndex::LibraryIndex(std::vector<LibraryEntry> entries) {
    // Sorted through an order of indices: entries are moved once, not at
    // every swap.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LibraryEntry& x = entries[a];
        const LibraryEntry& y = entries[b];
        if (x.readable() != y.readable()) return x.readable();
        if (x.readable() && x.canonical != y.canonical) return x.canonical < y.canonical;
        return x.path < y.path;
    });
    for (std::size_t i : order) (entries[i].readable() ? readable_ : unreadable_).push_back(std::move(entries[i]));

    byPath_.resize(readable_.size());
    for (std::size_t i = 0; i < byPath_.size(); ++i) byPath_[i] = i;
    std::sort(byPath_.begin(), byPath_.end(),
              [this](std::size_t a, std::size_t b) { return readable_[a].path < readable_[b].path; });
    for (std::size_t i = 0; i < readable_.size(); ++i)
        if (!readable_[i].sameKnot.empty()) byKnot_.push_back(i);
    std::stable_sort(byKnot_.begin(), byKnot_.end(), [this](std::size_t a, std::size_t b) {
        const LibraryEntry& x = readable_[a];
        const LibraryEntry& y = readable_[b];
        return x.sameKnot != y.sameKnot ? x.sameKnot < y.sameKnot : x.knotImage < y.knotImage;
    });
}

namespace {

struct ByCanonical {
    bool operator()(const LibraryEntry& e, std::string_view s) const { return e.canonical < s; }
    bool operator()(std::string_view s, const LibraryEntry& e) const { return s < e.canonical; }
};

}  // namespace

std::span<const LibraryEntry> LibraryIndex::lookup(std::string_view canonical) const {
    auto [first, last] = std::equal_range(readable_.begin(), readable_.end(), canonical, ByCanonical{});
    return {first, last};
}

const LibraryEntry* LibraryIndex::find(std::string_view path) const {
    auto it = std::lower_bound(byPath_.begin(), byPath_.end(), path,
                               [this](std::size_t i, std::string_view p) { return readable_[i].path < p; });
    if (it == byPath_.end() || readable_[*it].path != path) return nullptr;
    return &readable_[*it];
}

std::span<const std::size_t> LibraryIndex::knotFiles(std::string_view sameKnot) const {
    struct ByKnot {
        std::span<const LibraryEntry> entries;
        bool operator()(std::size_t i, std::string_view s) const { return entries[i].sameKnot < s; }
        bool operator()(std::string_view s, std::size_t i) const { return s < entries[i].sameKnot; }
    };
    const auto [first, last] = std::equal_range(byKnot_.begin(), byKnot_.end(), sameKnot, ByKnot{readable_});
    return {first, last};
}

namespace {

// The files of one knot in runs of one image each: how two files are
// related follows from their images alone, so one of each run tells.
template <typename F>
void eachImage(std::span<const LibraryEntry> entries, std::span<const std::size_t> files, F f) {
    while (!files.empty()) {
        const std::string& image = entries[files.front()].knotImage;
        const auto end = std::upper_bound(files.begin(), files.end(), image, [&](const std::string& s, std::size_t i) {
            return s < entries[i].knotImage;
        });
        const std::size_t n = std::size_t(end - files.begin());
        f(files.first(n));
        files = files.subspan(n);
    }
}

// The first `most` of `files` (in entries()'s order) but those of the
// signature `skip`, if any, which lie together.
void takeFirst(std::span<const LibraryEntry> entries, std::span<const std::size_t> files, const std::string* skip,
               std::size_t most, std::vector<const LibraryEntry*>& out) {
    auto low = files.end(), high = files.end();
    if (skip) {
        low = std::lower_bound(files.begin(), files.end(), *skip,
                               [&](std::size_t i, const std::string& s) { return entries[i].canonical < s; });
        high = std::upper_bound(low, files.end(), *skip,
                                [&](const std::string& s, std::size_t i) { return s < entries[i].canonical; });
    }
    std::size_t taken = 0;
    for (auto it = files.begin(); it != files.end() && taken < most; ++it) {
        if (it == low && (it = high) == files.end()) break;
        out.push_back(&entries[*it]);
        ++taken;
    }
}

void firstInOrder(std::vector<const LibraryEntry*>& files, std::size_t most) {
    std::sort(files.begin(), files.end());
    if (files.size() > most) files.resize(most);
}

}  // namespace

std::vector<const LibraryEntry*> LibraryIndex::sameKnotElsewhere(const LibraryEntry& entry, std::size_t most) const {
    std::vector<const LibraryEntry*> out;
    if (entry.sameKnot.empty()) return out;
    eachImage(readable_, knotFiles(entry.sameKnot), [&](std::span<const std::size_t> files) {
        const KnotRelation relation = knotRelation(entry, readable_[files.front()]);
        if (relation == KnotRelation::Same || relation == KnotRelation::SameOrMirror)
            takeFirst(readable_, files, &entry.canonical, most, out);
    });
    firstInOrder(out, most);
    return out;
}

std::vector<const LibraryEntry*> LibraryIndex::mirrorImages(const LibraryEntry& entry, std::size_t most) const {
    std::vector<const LibraryEntry*> out;
    if (entry.sameKnot.empty()) return out;
    eachImage(readable_, knotFiles(entry.sameKnot), [&](std::span<const std::size_t> files) {
        // A file is never its own mirror image.
        if (knotRelation(entry, readable_[files.front()]) == KnotRelation::Mirror)
            takeFirst(readable_, files, nullptr, most, out);
    });
    firstInOrder(out, most);
    return out;
}

KnotRelation knotRelation(const LibraryEntry& a, const LibraryEntry& b) {
    if (a.sameKnot.empty() || a.sameKnot != b.sameKnot) return KnotRelation::Other;
    // A state of an older form names no image: the same knot, one image or the other.
    if (a.knotImage.size() != b.knotImage.size() || a.knotImage.empty()) return KnotRelation::SameOrMirror;
    bool same = true, mirror = true, unsure = false, chiral = false;
    for (std::size_t i = 0; i < a.knotImage.size(); ++i) {
        const char x = a.knotImage[i], y = b.knotImage[i];
        if (x == '?' || y == '?') {
            unsure = true;
            continue;
        }
        if (x == '=' && y == '=') continue;
        chiral = true;
        same = same && x == y;
        mirror = mirror && x != y && x != '=' && y != '=';
    }
    if (unsure) return same || mirror ? KnotRelation::SameOrMirror : KnotRelation::Other;
    if (same) return KnotRelation::Same;
    return mirror && chiral ? KnotRelation::Mirror : KnotRelation::Other;
}

std::string knotTitle(std::string_view census, const KnotTitle& title) {
    if (census.empty()) return {};
    const std::string known = title.classical.empty() ? std::string(census) : title.classical;
    if (title.commonName.empty()) return known;
    // "reef knot (square knot)" takes no second pair of brackets.
    if (title.commonName.back() == ')') return title.commonName + ", " + known;
    return title.commonName + " (" + known + ")";
}

}  // namespace zindle
