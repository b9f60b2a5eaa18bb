#include "identify/Tying.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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
    // The crossings each whole cord ties, in order, with the pass each
    // falls in once runs are kept whole and empty passes merged.
    struct Tied {
        const Passage* passage;
        int pass;
    };
    struct CordPasses {
        std::vector<Tied> tied;
        int count = 1;
        std::vector<std::pair<int, int>> cells;  // each pass's first and last path index
    };
    std::array<CordPasses, kCords> passesOf;
    // By crossing: the (cord, pass) of its under and over strands.
    std::vector<std::array<std::pair<int, int>, 2>> strand(trace.crossings.size());
    std::vector<int> crossingStrands(trace.crossings.size(), 0);
    for (const CordTrace& t : trace.cords)
        if (t.kind != PathKind::BreaksOff)
            for (const Passage& s : t.passages)
                if (!trace.crossings[s.crossing].onArc) ++crossingStrands[s.crossing];
    for (const CordTrace& t : trace.cords) {
        if (t.kind == PathKind::BreaksOff) continue;
        const std::vector<int> turned = passOfCells(t);
        CordPasses& cord = passesOf[t.cord];
        for (const Passage& s : t.passages)
            if (!trace.crossings[s.crossing].onArc && crossingStrands[s.crossing] == 2)
                cord.tied.push_back({&s, turned[s.pathIndex]});
        // A run takes the pass of its first crossing.
        for (std::size_t i = 1; i < cord.tied.size(); ++i)
            if (cord.tied[i].passage->over == cord.tied[i - 1].passage->over) cord.tied[i].pass = cord.tied[i - 1].pass;
        // Passes numbered from 0 among those with crossings; each starts at
        // its turn, or after the run the pass before took past it.
        const int last = int(t.path.size()) - 1;
        std::vector<int> turnStart;  // first path index of each pass as turned
        for (int i = 0; i <= last; ++i)
            if (turned[i] >= int(turnStart.size())) turnStart.push_back(i);
        int previous = -1;
        std::vector<int> starts;
        for (Tied& x : cord.tied) {
            if (x.pass != previous) {
                const int begin = starts.empty() ? 0
                                                 : std::max(turnStart[x.pass], cord.tied[&x - cord.tied.data() - 1]
                                                                                          .passage->pathIndex + 1);
                starts.push_back(begin);
                previous = x.pass;
            }
            x.pass = int(starts.size()) - 1;
        }
        if (starts.empty()) starts.push_back(0);
        cord.count = int(starts.size());
        for (std::size_t p = 0; p < starts.size(); ++p)
            cord.cells.push_back({starts[p], p + 1 < starts.size() ? starts[p + 1] - 1 : last});
        for (const Tied& x : cord.tied) strand[x.passage->crossing][x.passage->over] = {t.cord, x.pass};
    }
    std::vector<CordTying> result;
    for (const CordTrace& t : trace.cords) {
        if (t.kind == PathKind::BreaksOff) continue;
        const CordPasses& cord = passesOf[t.cord];
        CordTying tying;
        tying.cord = t.cord;
        tying.pathCells = int(t.path.size());
        tying.lengthMm = tying.pathCells * cellMm * (1.0 + allowance);
        tying.passes.resize(cord.count);
        std::vector<std::vector<bool>> overs(tying.passes.size());
        for (const Tied& x : cord.tied) {
            const Passage& s = *x.passage;
            const auto& other = strand[s.crossing][!s.over];
            tying.passes[x.pass].crossings.push_back({s.over, other.first, other.second, trace.crossings[s.crossing].cell});
            overs[x.pass].push_back(s.over);
        }
        for (std::size_t i = 0; i < overs.size(); ++i) {
            tying.passes[i].runs = overUnderRuns(overs[i]);
            tying.passes[i].firstPathIndex = cord.cells[i].first;
            tying.passes[i].lastPathIndex = cord.cells[i].second;
        }
        result.push_back(std::move(tying));
    }
    return result;
}

}  // namespace zindle
