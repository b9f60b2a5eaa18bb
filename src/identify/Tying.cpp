#include "identify/Tying.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace zindle {
namespace {

// The pass of every path cell.
std::vector<int> passOfCells(const CordTrace& t) {
    const int n = int(t.path.size());
    std::vector<int> pass(n, 0);
    int across = 0, along = 0;
    for (int i = 1; i < n; ++i) {
        across += std::abs(t.path[i].column - t.path[i - 1].column);
        along += std::abs(t.path[i].row - t.path[i - 1].row);
    }
    const bool horizontal = across >= along;
    int heading = 0;
    int current = 0;
    for (int i = 1; i < n; ++i) {
        int step = horizontal ? t.path[i].column - t.path[i - 1].column : t.path[i].row - t.path[i - 1].row;
        if (step != 0) {
            if (heading != 0 && step != heading) ++current;
            heading = step;
        }
        pass[i] = current;
    }
    return pass;
}

}  // namespace

std::string overUnderRuns(const std::vector<bool>& overs) {
    std::string out;
    for (std::size_t i = 0; i < overs.size();) {
        std::size_t j = i;
        while (j < overs.size() && overs[j] == overs[i]) ++j;
        if (!out.empty()) out += ' ';
        out += overs[i] ? 'O' : 'U';
        out += std::to_string(j - i);
        i = j;
    }
    return out;
}

std::vector<CordTying> tyingOf(const LinkTrace& trace, double cellMm, double allowance) {
    std::map<int, std::vector<int>> passes;  // cord -> pass of each path cell
    // Crossing -> the (cord, pass) of its over and under strands.
    std::map<std::pair<int, bool>, std::pair<int, int>> strand;
    for (const CordTrace& t : trace.cords) {
        if (t.kind == PathKind::BreaksOff) continue;
        auto& p = passes[t.cord] = passOfCells(t);
        for (const Passage& s : t.passages)
            if (!s.onArc) strand[{s.crossing, s.over}] = {t.cord, p[s.pathIndex]};
    }
    std::vector<CordTying> result;
    for (const CordTrace& t : trace.cords) {
        if (t.kind == PathKind::BreaksOff) continue;
        const auto& pass = passes[t.cord];
        CordTying tying;
        tying.cord = t.cord;
        tying.pathCells = int(t.path.size());
        tying.lengthMm = tying.pathCells * cellMm * (1.0 + allowance);
        tying.passes.resize(pass.empty() ? 1 : pass.back() + 1);
        std::vector<std::vector<bool>> overs(tying.passes.size());
        for (const Passage& s : t.passages) {
            const LinkCrossing& c = trace.crossings[s.crossing];
            if (c.onArc) continue;
            auto other = strand.find({s.crossing, !s.over});
            if (other == strand.end()) continue;
            int at = pass[s.pathIndex];
            tying.passes[at].crossings.push_back({s.over, other->second.first, other->second.second, c.cell});
            overs[at].push_back(s.over);
        }
        for (std::size_t i = 0; i < overs.size(); ++i) tying.passes[i].runs = overUnderRuns(overs[i]);
        result.push_back(std::move(tying));
    }
    return result;
}

}  // namespace zindle
