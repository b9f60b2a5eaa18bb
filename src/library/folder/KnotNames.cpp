#include "library/folder/KnotNames.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/ByteText.h"
#include "identify/naming/CensusIndex.h"
#include "identify/naming/NamingCalls.h"

namespace zindle {

namespace {

// The census knots that a sum's mirror image leaves as they are: the
// amphichiral ones, and, where the sum's image is not known, those the
// polynomial cannot tell from their mirror, which such a name leaves
// unmarked.
bool mirrorsItself(const std::string& name, bool imageKnown) {
    static const auto itself = [] {
        std::unordered_map<std::string, bool> names;  // amphichiral, or only symmetric in its polynomial
        const NamingCalls* calls = namingCalls();
        if (!calls) return names;
        const CensusIndex& census = calls->sharedCensus(nullptr);
        for (std::size_t i = 0; i < census.size(); ++i) {
            const CensusKnot k = census.knot(i);
            if (k.symmetry == Symmetry::Amphichiral || k.symmetric)
                names.emplace(k.name, k.symmetry == Symmetry::Amphichiral);
        }
        return names;
    }();
    const auto found = itself.find(name);
    return found != itself.end() && (found->second || !imageKnown);
}

std::string partsName(const std::vector<std::pair<std::string, bool>>& parts) {
    std::string name;
    for (const auto& [part, mirror] : parts) name += (name.empty() ? "" : " # ") + part + (mirror ? "*" : "");
    return name;
}

// A sum's name as its mirror image is named: each chiral part marked the
// other way, in the namer's order (a knot's plain image before its mirror).
std::string mirrorSumName(const std::vector<KnotPart>& parts, bool imageKnown) {
    std::vector<std::pair<std::string, bool>> image;
    for (const KnotPart& p : parts)
        image.emplace_back(p.name, mirrorsItself(p.name, imageKnown) ? p.mirror : !p.mirror);
    for (auto run = image.begin(); run != image.end();) {
        auto end = std::find_if(run, image.end(), [&](const auto& p) { return p.first != run->first; });
        std::stable_sort(run, end, [](const auto& a, const auto& b) { return a.second < b.second; });
        run = end;
    }
    return partsName(image);
}

char primeImage(Chirality chirality) {
    switch (chirality) {
    case Chirality::Amphichiral: return '=';
    case Chirality::RightHanded:
    case Chirality::AsListed: return '+';
    case Chirality::LeftHanded:
    case Chirality::MirrorImage: return '-';
    default: return '?';
    }
}

KnotTitle titleOf(const CordIdentity& c) {
    KnotTitle title{c.classical, c.commonName, c.chirality};
    if (c.parts.size() > 1 && title.classical.empty()) {
        for (const KnotPart& p : c.parts)
            title.classical += (title.classical.empty() ? "" : " # ") + (p.classical.empty() ? p.name : p.classical) +
                               (p.mirror ? "*" : "");
    }
    return title;
}

}  // namespace

KnotNaming knotNaming(const Identification& id) {
    KnotNaming naming;
    bool all = !id.cords.empty();
    std::vector<std::string> keys;
    for (const CordIdentity& c : id.cords) {
        naming.names.push_back(c.knot.value_or(std::string()));
        naming.titles.push_back(c.knot ? titleOf(c) : KnotTitle{});
        all = all && c.knot;
        if (!c.knot) continue;
        // A sum's two images have two names: the key is the lesser, the
        // image which of them was drawn.
        std::string key = *c.knot;
        char image = primeImage(c.chiralityKind);
        if (c.parts.size() > 1 && image != '=') {
            std::string mirror = mirrorSumName(c.parts, image != '?');
            if (mirror < key) std::swap(key, mirror);
            if (image != '?') image = key == *c.knot ? '+' : '-';
        }
        keys.push_back(std::move(key));
        naming.image += image;
    }
    if (!all) {
        naming.image.clear();
        return naming;
    }
    for (const CordTying& t : id.tying) {
        std::string line = "Cord " + std::to_string(t.cord + 1) + ":";
        for (std::size_t p = 0; p < t.passes.size(); ++p)
            line += (p ? " / " : " ") + (t.passes[p].runs.empty() ? std::string("-") : t.passes[p].runs);
        naming.tying.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < keys.size(); ++i) naming.sameKnot += (i ? " + " : "") + keys[i];
    for (const LinkingNumber& l : id.link.linkingNumbers)
        naming.sameKnot += "; " + std::to_string(l.first + 1) + "-" + std::to_string(l.second + 1) + ": " +
                           std::to_string(std::abs(l.value));
    return naming;
}

// Without the naming no knot has a name, and the library lists them so.
KnotNaming nameKnots(const CellArray& cells) {
    const NamingCalls* calls = namingCalls();
    return calls ? knotNaming(calls->identify(cells, {})) : KnotNaming{};
}

std::string identifiedName(const Identification& id) {
    std::string out;
    for (const CordIdentity& c : id.cords) {
        if (!c.knot) continue;
        // The first of several common names: a footer has room for one.
        KnotTitle title = titleOf(c);
        if (const std::size_t more = title.commonName.find("; "); more != std::string::npos) title.commonName.resize(more);
        std::string name = knotTitle(*c.knot, title);
        // Which hand to tie; "as drawn" and "not decided" say nothing there.
        const Chirality k = c.chiralityKind;
        if (k == Chirality::RightHanded || k == Chirality::LeftHanded || k == Chirality::MirrorImage)
            name += ", " + c.chirality;
        if (id.cords.size() > 1) name = "cord " + std::to_string(c.cord + 1) + ": " + name;
        out += (out.empty() ? "" : "; ") + name;
    }
    return out;
}

}  // namespace zindle

namespace zindle {

std::string printedKnotName(const Identification* id, std::string_view documentName) {
    if (id)
        if (std::string name = identifiedName(*id); !name.empty()) return name;
    return bytesToUtf8(documentName);
}

}  // namespace zindle
