#include "identify/naming/SumParts.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <stdexcept>

namespace zindle {
namespace {

using Code = std::vector<std::array<int, 4>>;

struct Sides {
    std::vector<std::size_t> root;
    std::size_t find(std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    }
};

// One side of a cut: its crossings, with the two cut edges joined outside.
Code sideOf(const Code& code, const std::vector<bool>& inSide, int kept, int joined) {
    Code side;
    std::map<int, int> label;  // numbered again from 1, as a code must be
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (!inSide[i]) continue;
        std::array<int, 4> x = code[i];
        for (int& e : x) {
            if (e == joined) e = kept;
            e = label.try_emplace(e, int(label.size()) + 1).first->second;
        }
        side.push_back(x);
    }
    return side;
}

// In a connected planar diagram two edges whose removal leaves two
// pieces, each edge joining both, are crossed by a circle through two
// faces and nothing else: a planar graph's minimal cuts are its dual's
// cycles.
void cut(const Code& code, std::vector<Code>& parts) {
    const std::size_t n = code.size();
    std::map<int, std::vector<std::size_t>> ends;
    for (std::size_t i = 0; i < n; ++i)
        for (int e : code[i]) ends[e].push_back(i);
    std::vector<int> edges;
    for (const auto& [e, at] : ends)
        if (at.size() == 2 && at[0] != at[1]) edges.push_back(e);
    for (std::size_t a = 0; a < edges.size(); ++a)
        for (std::size_t b = a + 1; b < edges.size(); ++b) {
            Sides sides{std::vector<std::size_t>(n)};
            std::iota(sides.root.begin(), sides.root.end(), std::size_t(0));
            std::size_t pieces = n;
            for (const auto& [e, at] : ends) {
                if (e == edges[a] || e == edges[b] || at.size() != 2) continue;
                const std::size_t x = sides.find(at[0]), y = sides.find(at[1]);
                if (x != y) {
                    sides.root[x] = y;
                    --pieces;
                }
            }
            const auto& ea = ends[edges[a]];
            const auto& eb = ends[edges[b]];
            if (pieces != 2 || sides.find(ea[0]) == sides.find(ea[1]) || sides.find(eb[0]) == sides.find(eb[1]))
                continue;
            std::vector<bool> inSide(n);
            const std::size_t first = sides.find(0);
            for (std::size_t i = 0; i < n; ++i) inSide[i] = sides.find(i) == first;
            cut(sideOf(code, inSide, edges[a], edges[b]), parts);
            inSide.flip();
            cut(sideOf(code, inSide, edges[a], edges[b]), parts);
            return;
        }
    parts.push_back(code);
}

}  // namespace

std::vector<regina::Link> diagramParts(const regina::Link& knot) {
    std::vector<regina::Link> out;
    if (knot.countComponents() != 1 || knot.size() == 0) return out;
    std::vector<Code> parts;
    try {
        cut(knot.pdData(), parts);
        for (const Code& part : parts) out.push_back(regina::Link::fromPD(part.begin(), part.end()));
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

}  // namespace zindle
