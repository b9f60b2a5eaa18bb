// Reads Regina's knot census once and writes the index the program loads:
// each knot's crossing number, name, HOMFLY-PT polynomial, the signature of
// its complement and its chirality, then the classical and common names of
// the knots that known constructions give.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <link/examplelink.h>
#include <link/link.h>
#include <link/tangle.h>
#include <packet/packet.h>

#include "identify/naming/Complement.h"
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

// The closure of a braid word on `strands` strings: +i is sigma_i, -i
// its inverse.
regina::Link braidClosure(int strands, const std::vector<int>& word) {
    const int n = int(word.size());
    std::vector<int> signs(n);
    // Where each string of each level goes, and the crossing it meets.
    std::vector<std::vector<int>> components;
    std::vector<bool> started(strands, false);
    for (int s = 0; s < strands; ++s) {
        if (started[s]) continue;
        std::vector<int> component;
        int at = s;
        do {
            started[at] = true;
            for (int j = 0; j < n; ++j) {
                int g = std::abs(word[j]);  // between positions g-1 and g
                if (at != g - 1 && at != g) continue;
                // Strings run down the page; in sigma_i the string from the
                // left passes over.
                bool fromLeft = at == g - 1;
                bool over = word[j] > 0 ? fromLeft : !fromLeft;
                component.push_back(over ? j + 1 : -(j + 1));
                signs[j] = word[j] > 0 ? -1 : 1;
                at = fromLeft ? g : g - 1;
            }
        } while (at != s);
        components.push_back(component);
    }
    return regina::Link::fromData(signs.begin(), signs.end(), components.begin(), components.end());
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

    std::string out = "zindle-census 2\n";
    for (const Entry& e : entries)
        out += std::to_string(e.crossings) + '\t' + e.name + '\t' + e.homfly + '\t' + e.complement + '\t' +
               e.chirality + (e.hand == '-' ? "" : std::string(1, e.hand)) + '\n';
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
        if (classical.empty()) classical = c.classical;
        if (!c.common.empty()) common += (common.empty() ? "" : "; ") + c.common;
    }
    for (const auto& [name, n] : named) out += "#\t" + name + '\t' + n.first + '\t' + n.second + '\n';
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
