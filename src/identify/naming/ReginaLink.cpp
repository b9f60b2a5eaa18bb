#include "identify/naming/ReginaLink.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

#include <mutex>

#include <treewidth/treedecomposition.h>
#include <utilities/randutils.h>

namespace zindle {

regina::Link reginaLink(const LinkData& data) {
    return regina::Link::fromData(data.signs.begin(), data.signs.end(), data.components.begin(),
                                  data.components.end());
}

namespace {

// Past this many crossings the diagram is far beyond naming anyway, and
// trying the orders would cost more than it could save.
constexpr std::size_t kOrderedCrossings = 600;

// The data of the crossings `met` (trace indices, in order of first
// meeting), numbered from 1 in the order `rank` gives them.
LinkData numbered(const LinkTrace& trace, const std::vector<int>& cords, const std::vector<int>& met,
                  const std::vector<int>& rank) {
    std::vector<int> number(trace.crossings.size(), 0);
    LinkData data;
    data.signs.resize(met.size());
    for (std::size_t i = 0; i < met.size(); ++i) {
        number[met[i]] = rank[i] + 1;
        data.signs[rank[i]] = trace.crossings[met[i]].sign;
    }
    for (int k : cords) {
        const CordTrace* t = trace.cord(k);
        if (!t || t->kind == PathKind::BreaksOff) continue;
        std::vector<int> component;
        for (const Passage& p : t->passages)
            if (number[p.crossing]) component.push_back(p.over ? number[p.crossing] : -number[p.crossing]);
        data.components.push_back(std::move(component));
    }
    return data;
}

}  // namespace

regina::Link reginaLink(const LinkTrace& trace, const std::vector<int>& cords) {
    auto wanted = [&](int k) { return std::find(cords.begin(), cords.end(), k) != cords.end(); };
    std::vector<int> met;
    std::vector<bool> seen(trace.crossings.size(), false);
    for (int k : cords) {
        const CordTrace* t = trace.cord(k);
        if (!t || t->kind == PathKind::BreaksOff) continue;
        for (const Passage& p : t->passages) {
            const LinkCrossing& c = trace.crossings[p.crossing];
            if (seen[p.crossing] || !wanted(c.overCord) || !wanted(c.underCord)) continue;
            seen[p.crossing] = true;
            met.push_back(p.crossing);
        }
    }
    // Ranks in the order as met, by column then row, by row then column.
    auto ranked = [&](auto key) {
        std::vector<int> order(met.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(met[a]) < key(met[b]); });
        std::vector<int> rank(met.size());
        for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = int(i);
        return rank;
    };
    const auto cell = [&](int c) { return trace.crossings[c].cell; };
    std::vector<std::vector<int>> ranks;
    ranks.push_back(ranked([&](int c) { return std::pair(cell(c).column, cell(c).row); }));
    if (met.size() <= kOrderedCrossings) {
        ranks.push_back(ranked([&](int c) { return std::pair(cell(c).row, cell(c).column); }));
        ranks.push_back(ranked([](int) { return 0; }));
    }
    regina::Link best;
    int bestWidth = 0;
    for (const auto& rank : ranks) {
        regina::Link link = reginaLink(numbered(trace, cords, met, rank));
        if (ranks.size() == 1) return link;
        const int width = treeWidth(link);
        if (&rank == &ranks.front() || width < bestWidth) {
            best = std::move(link);
            bestWidth = width;
        }
        // No other order can be narrower than the diagram's graph allows.
        if (&rank == &ranks.front() && bestWidth <= treeWidthAtLeast(best)) break;
    }
    return best;
}

std::mutex& reginaRandomLock() {
    static std::mutex mutex;
    return mutex;
}

std::mutex& snapPeaRandomLock() {
    static std::mutex mutex;
    return mutex;
}

void reseedRegina() { regina::RandomEngine::reseedWithDefault(); }

void reseedSnapPea() { std::srand(1); }

void simplifyLink(regina::Link& link) {
    std::lock_guard lock(reginaRandomLock());
    reseedRegina();
    link.intelligentSimplify();
}

regina::Link reginaLinkOf(const CellArray& cells) {
    const LinkTrace trace = traceLink(cells);
    std::vector<int> whole;
    for (const CordTrace& t : trace.cords)
        if (t.kind != PathKind::BreaksOff) whole.push_back(t.cord);
    regina::Link link = reginaLink(trace, whole);
    simplifyLink(link);
    return link;
}

Polynomial unorientedJones(const regina::Link& link) { return unorientedJones(link.jones(), link.linking()); }

Polynomial unorientedJones(const regina::Laurent<regina::Integer>& jones, long linking) {
    const long shift = -3 * linking;
    Polynomial out;
    for (long e = jones.minExp(); e <= jones.maxExp(); ++e)
        if (jones[e] != 0) out.push_back({int(e + shift), 0, jones[e].longValue()});
    return normalised(out);
}

bool jonesHoldsTogether(const Polynomial& unoriented) {
    long long re = 0, im = 0;
    for (const Term& t : unoriented) switch (((t.a % 4) + 4) % 4) {
        case 0: re += t.coefficient; break;
        case 1: im += t.coefficient; break;
        case 2: re -= t.coefficient; break;
        case 3: im -= t.coefficient; break;
        }
    return re != 0 || im != 0;
}

std::vector<int> linkingSizes(const regina::Link& link) {
    const std::size_t n = link.countComponents();
    std::vector<long> componentOf(2 * link.size(), -1);  // by strand: twice the crossing, and 1 for the upper
    for (std::size_t c = 0; c < n; ++c) {
        const regina::StrandRef start = link.component(c);
        if (!start) continue;
        regina::StrandRef s = start;
        do {
            componentOf[2 * s.crossing()->index() + s.strand()] = long(c);
            s = s.next();
        } while (s != start);
    }
    std::vector<int> twice(n * n, 0);
    for (std::size_t i = 0; i < link.size(); ++i) {
        regina::Crossing* x = link.crossing(i);
        const long a = componentOf[2 * i + 1], b = componentOf[2 * i];  // the upper strand, the lower
        if (a != b && a >= 0 && b >= 0) twice[std::size_t(std::min(a, b)) * n + std::size_t(std::max(a, b))] += x->sign();
    }
    std::vector<int> out;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) out.push_back(std::abs(twice[a * n + b]) / 2);
    std::sort(out.begin(), out.end());
    return out;
}

int treeWidthAtLeast(const regina::Link& link) {
    // The graph of the crossings, joined where a strand runs from one to
    // the next; its minors are no wider than it, and a graph whose every
    // vertex has d neighbours is at least d wide. Contracting the vertex of
    // fewest neighbours into its neighbour of fewest gives such minors.
    const std::size_t n = link.size();
    std::vector<std::set<std::size_t>> next(n);
    for (std::size_t i = 0; i < n; ++i)
        for (int strand = 0; strand < 2; ++strand) {
            const std::size_t j = link.crossing(i)->next(strand).crossing()->index();
            if (j != i) {
                next[i].insert(j);
                next[j].insert(i);
            }
        }
    std::vector<bool> gone(n, false);
    int most = 0;
    for (std::size_t left = n; left > 1; --left) {
        std::size_t v = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!gone[i] && (v == n || next[i].size() < next[v].size())) v = i;
        most = std::max(most, int(next[v].size()));
        if (next[v].empty()) {
            gone[v] = true;
            continue;
        }
        std::size_t u = *next[v].begin();
        for (std::size_t w : next[v])
            if (next[w].size() < next[u].size()) u = w;
        for (std::size_t w : next[v]) {
            next[w].erase(v);
            if (w != u) {
                next[w].insert(u);
                next[u].insert(w);
            }
        }
        next[v].clear();
        gone[v] = true;
    }
    return most;
}

int treeWidth(const regina::Link& link) {
    if (link.size() == 0) return 0;
    return int(regina::TreeDecomposition(link).width());
}

// Regina offers no walk over the terms, so its own printing is read back:
// "a^-2 z^2 + 2 a^-2 - a^-4".
Polynomial homflyTerms(const regina::Laurent2<regina::Integer>& homfly) {
    if (homfly.isZero()) return {};
    return homflyTerms(homfly.str("a", "z"));
}

Polynomial homflyTerms(const std::string& text) {
    Polynomial out;
    std::istringstream in(text);
    std::string token;
    Term term{0, 0, 1};
    long long sign = 1;
    bool open = false;
    auto close = [&] {
        if (open) out.push_back({term.a, term.z, sign * term.coefficient});
        term = {0, 0, 1};
        sign = 1;
        open = false;
    };
    while (in >> token) {
        if (token == "+" || token == "-") {
            close();
            sign = token == "-" ? -1 : 1;
            continue;
        }
        if (token[0] == '-') {
            sign = -sign;
            token.erase(0, 1);
        }
        open = true;
        if (token[0] == 'a' || token[0] == 'z') {
            int e = token.size() > 2 && token[1] == '^' ? std::atoi(token.c_str() + 2) : 1;
            (token[0] == 'a' ? term.a : term.z) = e;
        } else {
            term.coefficient = std::atoll(token.c_str());
        }
    }
    close();
    return normalised(out);
}

std::string jonesText(const regina::Laurent<regina::Integer>& jones) {
    if (jones.isZero()) return jones.str("t");
    for (long e = jones.minExp(); e <= jones.maxExp(); ++e)
        if (e % 2 != 0 && jones[e] != 0) return jones.str(regina::Link::jonesVar);
    std::vector<regina::Integer> coefficients;
    for (long e = jones.minExp(); e <= jones.maxExp(); e += 2) coefficients.push_back(jones[e]);
    return regina::Laurent<regina::Integer>(jones.minExp() / 2, coefficients.begin(), coefficients.end()).str("t");
}

regina::Laurent<regina::Integer> alexanderOf(const Polynomial& homfly) {
    // The Conway polynomial is the HOMFLY-PT polynomial at alpha = 1, and
    // z^2 = t - 2 + 1/t.
    std::map<int, long long> conway;
    for (const Term& t : homfly) conway[t.z] += t.coefficient;
    regina::Laurent<regina::Integer> result;
    const regina::Laurent<regina::Integer> square(-1, {1, -2, 1});
    for (const auto& [power, c] : conway) {
        if (c == 0 || power < 0 || power % 2) continue;
        regina::Laurent<regina::Integer> term(0);
        for (int i = 0; i < power / 2; ++i) term *= square;
        term *= regina::Integer(c);
        result += term;
    }
    return result;
}

regina::Laurent<regina::Integer> jonesOf(const Polynomial& homfly) {
    // Regina's skein relations, alpha P(L+) - P(L-) / alpha = z P(L0) and
    // V(L+) / t - t V(L-) = (√t - 1/√t) V(L0), meet at alpha = 1/t,
    // z = √t - 1/√t; in Regina's x = √t, (x - 1/x)^n is the sum over k
    // of C(n, k) (-1)^(n - k) x^(2k - n).
    std::map<long, regina::Integer> terms;
    for (const Term& t : homfly) {
        regina::Integer binomial = 1;
        for (int k = 0; k <= t.z; ++k) {
            regina::Integer c = binomial * regina::Integer(t.coefficient);
            if ((t.z - k) % 2) c.negate();
            terms[2L * (k - t.a) - t.z] += c;
            binomial *= regina::Integer(t.z - k);
            binomial.divByExact(regina::Integer(k + 1));
        }
    }
    std::erase_if(terms, [](const auto& term) { return term.second == 0; });
    if (terms.empty()) return {};
    std::vector<regina::Integer> coefficients;
    for (long e = terms.begin()->first; e <= terms.rbegin()->first; ++e) {
        const auto it = terms.find(e);
        coefficients.push_back(it == terms.end() ? regina::Integer(0) : it->second);
    }
    return regina::Laurent<regina::Integer>(terms.begin()->first, coefficients.begin(), coefficients.end());
}

}  // namespace zindle
