// Reads Regina's knot census once and writes the index the program loads:
// each knot's crossing number, name, HOMFLY-PT polynomial, the signature of
// its complement, its chirality and its knot signature, then the classical
// and common names of the knots that known constructions give.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <link/examplelink.h>
#include <link/link.h>
#include <link/tangle.h>
#include <packet/packet.h>

#include "identify/naming/Complement.h"
#include "identify/naming/Families.h"
#include "identify/naming/KnotSignature.h"
#include "identify/naming/Polynomial.h"
#include "identify/naming/ReginaLink.h"
#include "parallel/ParallelFor.h"

namespace {

using namespace zindle;

struct Entry {
    std::string name;
    const regina::Link* link;
    int crossings;
    std::string homfly;
    std::string complement = "-";
    char chirality = '?';
    bool torus = false;
    char hand = '-';  // 'R' or 'L' where the census image has a customary hand
    int signature = 0;
};

// "3at_1 (DT: 3a_1)": the census marks its torus knots so.
bool isTorus(const std::string& label) { return label.find("t_") != std::string::npos; }

// "3at_1 (DT: 3a_1)" gives "3a_1"; a label with no DT name stays whole.
std::string censusName(const std::string& label) {
    auto dt = label.find("(DT: ");
    if (dt == std::string::npos) return label;
    auto end = label.find(')', dt);
    return label.substr(dt + 5, end - dt - 5);
}

struct Construction {
    regina::Link link;
    std::string classical;
    std::string common;
};

std::vector<Construction> constructions() {
    std::vector<Construction> out;
    const char* torusNames[] = {"trefoil", "cinquefoil", "septafoil", ""};
    for (int n = 3, i = 0; n <= 9; n += 2, ++i)
        out.push_back({regina::ExampleLink::torus(2, n), std::to_string(n) + "_1", torusNames[i]});
    const char* twistNames[] = {"figure-eight", "three-twist knot", "stevedore", "", "", "", ""};
    const char* twistClassical[] = {"4_1", "5_2", "6_1", "7_2", "8_1", "9_2", "10_1"};
    for (int n = 2; n <= 8; ++n)
        out.push_back({regina::Tangle(2 * n + 1, 2).numClosure(), twistClassical[n - 2], twistNames[n - 2]});
    struct Turk {
        int leads, bights;
        const char* classical;
    };
    for (Turk t : {Turk{3, 2, "4_1"}, Turk{3, 4, "8_18"}, Turk{3, 5, "10_123"}, Turk{3, 7, ""}, Turk{4, 3, ""},
                   Turk{5, 2, ""}, Turk{5, 3, ""}}) {
        std::vector<int> word;
        for (int b = 0; b < t.bights; ++b)
            for (int g = 1; g < t.leads; ++g) word.push_back(g % 2 ? g : -g);
        out.push_back({braidClosure(t.leads, word), t.classical,
                       std::to_string(t.leads) + "-lead " + std::to_string(t.bights) + "-bight Turk's head"});
    }
    return out;
}

// The torus knots of the census (to 14 crossings) as positive braids,
// every crossing right-handed.
std::vector<regina::Link> rightHandedTorusKnots() {
    std::vector<regina::Link> out;
    auto positive = [](int strands, int twists) {
        std::vector<int> word;
        for (int t = 0; t < twists; ++t)
            for (int g = 1; g < strands; ++g) word.push_back(g);
        regina::Link link = braidClosure(strands, word);
        if (link.writhe() < 0) link.changeAll();
        return link;
    };
    for (int n = 3; n <= 13; n += 2) out.push_back(positive(2, n));
    for (int n : {4, 5, 7}) out.push_back(positive(3, n));
    return out;
}

// The links the index names, by construction: the torus links T(2, 2k)
// the templates draw, the Whitehead link, the Borromean rings, the closed
// Turk's heads of two and three cords to this many crossings (larger ones
// are compared with the drawing when asked).
constexpr int kIndexedTurksHeadCrossings = 40;

struct NamedLink {
    regina::Link link;
    std::string name;
    std::string common;  // the words it adds to an earlier link's common names, when the same
    int hand = 0;        // +1 right-handed as made
};

std::vector<NamedLink> linkConstructions() {
    std::vector<NamedLink> out;
    for (int n = 2; n <= maxTorusCrossings(); n += 2) {
        regina::Link torus = braidClosure(2, std::vector<int>(std::size_t(n), 1));
        if (torus.writhe() < 0) torus.changeAll();
        const std::string name = "T(2, " + std::to_string(n) + ")";
        out.push_back({std::move(torus), name, n == 2 ? "Hopf link" : n == 4 ? "Solomon's knot" : "", 1});
    }
    out.push_back({regina::ExampleLink::whitehead(), "L5a1", "Whitehead link"});
    out.push_back({regina::ExampleLink::borromean(), "L6a4", "Borromean rings"});
    for (TurksHeadPattern pattern :
         {TurksHeadPattern::Over1Under1, TurksHeadPattern::Over2Under2, TurksHeadPattern::Over3Under3})
        for (int leads = kMinLeads; leads <= maxLeads(); ++leads)
            for (int bights = kMinBights; bights <= maxBights(leads); ++bights) {
                const int crossings = (leads - 1) * bights;
                const int cords = std::gcd(leads, bights);
                if (crossings > kIndexedTurksHeadCrossings || cords < 2 || cords > 3) continue;
                if (pattern == TurksHeadPattern::Over2Under2 && !over2Under2Possible(leads, bights)) continue;
                const GeneratedKnot knot = turksHead(leads, bights, pattern, true);
                if (!knot.ok()) continue;
                const std::string words = turksHeadWords(leads, bights, pattern);
                out.push_back({reginaLinkOf(knot.cells), words + " (" + std::to_string(crossings) + " crossings)", words});
            }
    return out;
}

// The index's lines for the links, the same link made twice named once:
// by its first name, with the others' words among its common names.
std::string linkLines() {
    struct Made {
        NamedLink made;
        std::vector<int> linking;
        std::optional<Complement> complement;
        bool amphichiral = false;
        Polynomial jones;
    };
    std::vector<NamedLink> constructions = linkConstructions();
    std::vector<Made> all(constructions.size());
    parallelFor(all.size(), [&](std::size_t i) {
        Made& m = all[i];
        m.made = std::move(constructions[i]);
        const regina::Link& link = m.made.link;
        m.linking = linkingSizes(link);
        m.complement = complementOf(link);
        if (m.complement) m.amphichiral = amphichiralComplement(m.complement->signature);
        // The polynomial where it is quick; the complement names the rest.
        if (!m.complement || treeWidth(link) <= 6) m.jones = unorientedJones(link);
        if (!m.complement) m.amphichiral = m.jones == mirrored(m.jones);
    });
    std::vector<Made*> kept;
    std::vector<std::string> commons;
    for (Made& m : all) {
        // A link not shown to hold together might be drawn as well by cords
        // lying apart: no name.
        const bool linked = m.linking.back() != 0 && (m.linking.size() == 1 || m.linking[m.linking.size() - 2] != 0);
        if (!m.complement && !linked && (m.jones.empty() || !jonesHoldsTogether(m.jones))) continue;
        auto same = [&](const Made* k) {
            if (k->made.link.countComponents() != m.made.link.countComponents() || k->linking != m.linking)
                return false;
            if (k->complement || m.complement)
                return k->complement && m.complement && k->complement->signature == m.complement->signature;
            return k->jones == m.jones || k->jones == mirrored(m.jones);
        };
        auto it = std::find_if(kept.begin(), kept.end(), same);
        if (it == kept.end()) {
            kept.push_back(&m);
            commons.push_back(m.made.name.find("Turk's head") == std::string::npos ? m.made.common : "");
            continue;
        }
        // A pattern that comes out as a simpler link is no name a tyer gives it.
        std::string& common = commons[std::size_t(it - kept.begin())];
        if (!m.made.common.empty() && m.made.common.find(", over") == std::string::npos &&
            common.find(m.made.common) == std::string::npos)
            common += (common.empty() ? "" : "; ") + m.made.common;
    }
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Made& m = *kept[i];
        std::string linking;
        for (int l : m.linking) linking += (linking.empty() ? "" : ",") + std::to_string(l);
        std::string chirality = m.amphichiral   ? "a"
                                : m.complement  ? (m.complement->orientation > 0 ? "+" : "-")
                                                : "c";
        if (!m.amphichiral && m.made.hand) chirality += m.made.hand > 0 ? 'R' : 'L';
        out += "L\t" + std::to_string(m.made.link.countComponents()) + '\t' + linking + '\t' +
               (m.complement ? m.complement->signature : "-") + '\t' + chirality + '\t' +
               (m.jones.empty() ? "-" : encode(m.jones)) + '\t' + m.made.name + '\t' + commons[i] + '\n';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_census_index CENSUS.rga OUT\n";
        return 2;
    }
    auto root = regina::open(argv[1]);
    if (!root) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Entry> entries;
    for (auto& p : *root)
        if (auto link = std::dynamic_pointer_cast<regina::PacketOf<regina::Link>>(p.shared_from_this()))
            entries.push_back({censusName(p.label()), link.get(), int(link->size()), {}, "-", '?', isTorus(p.label())});
    // Each knot is its own work, most of it SnapPea's and the polynomial's.
    parallelFor(entries.size(), [&](std::size_t i) {
        Entry& e = entries[i];
        const Polynomial homfly = homflyTerms(e.link->homfly());
        e.homfly = encode(homfly);
        e.signature = knotSignature(*e.link);
        if (auto complement = complementOf(*e.link)) {
            e.complement = complement->signature;
            e.chirality = amphichiralComplement(e.complement) ? 'a' : complement->orientation > 0 ? '+' : '-';
        } else if (homfly != mirrored(homfly) || e.torus) {
            e.chirality = 'c';  // a torus knot's hand is found below
        }
    });
    // A reduced alternating diagram's writhe is the same for every such
    // diagram of the knot: its sign is the alternating knot's hand, as the
    // torus knot's below.
    for (Entry& e : entries)
        if (e.chirality != 'a' && e.link->isAlternating() && e.link->writhe() != 0)
            e.hand = e.link->writhe() > 0 ? 'R' : 'L';
    for (const regina::Link& torus : rightHandedTorusKnots()) {
        const std::string right = encode(homflyTerms(torus.homfly()));
        const std::string left = encode(mirrored(homflyTerms(torus.homfly())));
        for (Entry& e : entries)
            if (e.torus && (e.homfly == right || e.homfly == left)) e.hand = e.homfly == right ? 'R' : 'L';
    }

    std::string out = "zindle-census 3\n";
    for (const Entry& e : entries)
        out += std::to_string(e.crossings) + '\t' + e.name + '\t' + e.homfly + '\t' + e.complement + '\t' +
               e.chirality + (e.hand == '-' ? "" : std::string(1, e.hand)) + '\t' + std::to_string(e.signature) +
               '\n';
    std::map<std::string, std::pair<std::string, std::string>> named;
    for (Construction& c : constructions()) {
        Polynomial h = homflyTerms(c.link.homfly());
        std::string asDrawn = encode(h), mirror = encode(mirrored(h));
        std::vector<const Entry*> found;
        for (const Entry& e : entries)
            if (e.homfly == asDrawn || e.homfly == mirror) found.push_back(&e);
        // The construction has as few crossings as its knot can; a census
        // knot with more and the same polynomial (10_132 beside 5_1) is another.
        std::erase_if(found, [&](const Entry* e) { return e->crossings > int(c.link.size()); });
        if (found.size() != 1) {
            std::cerr << "make_census_index: " << c.classical << " " << c.common << " matches " << found.size()
                      << " census knots\n";
            continue;
        }
        auto& [classical, common] = named[found[0]->name];
        // Two tables' names for one knot are both given.
        if (classical.empty())
            classical = c.classical;
        else if (!c.classical.empty() && (", " + classical + ", ").find(", " + c.classical + ", ") == std::string::npos)
            classical += ", " + c.classical;
        if (!c.common.empty()) common += (common.empty() ? "" : "; ") + c.common;
    }
    for (const auto& [name, n] : named) out += "#\t" + name + '\t' + n.first + '\t' + n.second + '\n';
    out += linkLines();
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
