#include "identify/MakeAlternating.h"

#include <deque>
#include <vector>

#include "diagram/Tiles.h"
#include "identify/LinkTrace.h"

namespace zindle {
namespace {

// Whether the cord passes the cell of path index `i` along a row.
bool passesAlongRow(const CordTrace& t, int i) {
    const int n = int(t.path.size());
    const bool loop = t.kind == PathKind::ClosedLoop;
    for (int step : {-1, 1}) {
        int j = i + step;
        if (loop) j = (j + n) % n;
        if (j < 0 || j >= n || j == i) continue;
        return t.path[j].row == t.path[i].row;
    }
    return true;
}

}  // namespace

bool makeAlternating(CellArray& cells) {
    const LinkTrace trace = traceLink(cells);
    const int cordCount = int(trace.cords.size());
    // Each cord's crossing passages without the joins', numbered along it.
    struct Meeting {
        int cord;  // index into trace.cords
        int index;
        int pathIndex;
    };
    std::vector<std::vector<Meeting>> meetings(trace.crossings.size());
    std::vector<std::vector<int>> crossingsOf(cordCount);
    for (int k = 0; k < cordCount; ++k) {
        const CordTrace& t = trace.cords[k];
        if (t.kind == PathKind::BreaksOff) continue;
        int index = 0;
        for (const Passage& s : t.passages) {
            if (trace.crossings[s.crossing].onArc) continue;
            meetings[s.crossing].push_back({k, index++, s.pathIndex});
            crossingsOf[k].push_back(s.crossing);
        }
    }
    // Each cord's phase from the cords already set, piece by piece: cord k
    // meets its i-th crossing over when (i + phase[k]) is even.
    std::vector<int> phase(cordCount, -1);
    std::vector<int> order;
    std::vector<bool> over(trace.crossings.size(), false), decided(trace.crossings.size(), false);
    std::vector<int> overCord(trace.crossings.size(), -1);
    for (int first = 0; first < cordCount; ++first) {
        if (phase[first] >= 0 || trace.cords[first].kind == PathKind::BreaksOff) continue;
        phase[first] = 0;
        std::deque<int> queue{first};
        while (!queue.empty()) {
            const int k = queue.front();
            queue.pop_front();
            order.push_back(k);
            for (int c : crossingsOf[k])
                for (const Meeting& m : meetings[c]) {
                    if (phase[m.cord] >= 0) continue;
                    // The other strand meets it under where this one is over.
                    const Meeting& mine = meetings[c][0].cord == k ? meetings[c][0] : meetings[c][1];
                    const bool mineOver = (mine.index + phase[k]) % 2 == 0;
                    phase[m.cord] = (m.index + (mineOver ? 1 : 0)) % 2;
                    queue.push_back(m.cord);
                }
        }
    }
    // Each crossing as its first meeting in that order asks.
    std::vector<const Meeting*> overMeeting(trace.crossings.size(), nullptr);
    for (int k : order)
        for (int c : crossingsOf[k]) {
            if (overMeeting[c] || meetings[c].size() != 2) continue;
            const Meeting& a = meetings[c][0].cord == k ? meetings[c][0] : meetings[c][1];
            const Meeting& b = &a == &meetings[c][0] ? meetings[c][1] : meetings[c][0];
            // A cord crossing itself: its earlier meeting in the walk speaks.
            const Meeting& mine = a.cord == b.cord && b.index < a.index ? b : a;
            const Meeting& theirs = &mine == &a ? b : a;
            overMeeting[c] = (mine.index + phase[k]) % 2 == 0 ? &mine : &theirs;
        }
    bool changed = false;
    for (std::size_t c = 0; c < trace.crossings.size(); ++c) {
        const Meeting* m = overMeeting[c];
        if (!m) continue;
        const CordTrace& t = trace.cords[m->cord];
        const CellPoint cell = trace.crossings[c].cell;
        const int code = passesAlongRow(t, m->pathIndex) ? kHorizontalOver : kVerticalOver;
        for (int layer = 0; layer < kCords; ++layer) {
            const int want = layer == t.cord ? code : 0;
            if (cells.at(cell.column, cell.row, layer) != want) {
                cells.at(cell.column, cell.row, layer) = want;
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace zindle
