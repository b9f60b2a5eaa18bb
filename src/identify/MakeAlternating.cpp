#include "identify/MakeAlternating.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>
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

// Where a loop is walked from: where the templates cut a cord, the right
// of the two middle cells of its topmost straight run along a row (the
// longest there), heading right. The path index and the direction along
// the path, or none when the loop has no such run.
std::optional<std::pair<int, int>> loopCut(const CellArray& cells, const CordTrace& t) {
    auto straight = [&](CellPosition p) {
        for (int k = 0; k < kCords; ++k)
            if (cells.at(p.column, p.row, k) != (k == t.cord ? kHorizontal : 0)) return false;
        return true;
    };
    std::map<int, std::vector<int>> columnsByRow;
    std::map<std::pair<int, int>, int> indexOf;
    for (int i = 0; i < int(t.path.size()); ++i) {
        const CellPosition p = t.path[i];
        indexOf[{p.column, p.row}] = i;
        if (straight(p)) columnsByRow[p.row].push_back(p.column);
    }
    for (auto& [row, columns] : columnsByRow) {
        std::sort(columns.begin(), columns.end());
        int bestLength = 0, bestRight = 0;
        for (std::size_t i = 0; i < columns.size();) {
            std::size_t j = i;
            while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) ++j;
            const int length = int(j - i + 1);
            if (length >= 2 && length > bestLength) {
                bestLength = length;
                bestRight = columns[i] + (length - 2) / 2 + 1;
            }
            i = j + 1;
        }
        if (bestLength == 0) continue;
        const int at = indexOf.at({bestRight, row});
        const int n = int(t.path.size());
        const CellPosition next = t.path[(at + 1) % n];
        return std::pair{at, next.column == bestRight + 1 && next.row == row ? 1 : -1};
    }
    return std::nullopt;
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
        std::vector<const Passage*> walked;
        for (const Passage& s : t.passages)
            if (!trace.crossings[s.crossing].onArc) walked.push_back(&s);
        if (t.kind == PathKind::ClosedLoop)
            if (const auto cut = loopCut(cells, t)) {
                const int n = int(t.path.size());
                auto distance = [&](const Passage* s) { return ((s->pathIndex - cut->first) * cut->second + n) % n; };
                std::stable_sort(walked.begin(), walked.end(),
                                 [&](const Passage* a, const Passage* b) { return distance(a) < distance(b); });
            }
        int index = 0;
        for (const Passage* s : walked) {
            meetings[s->crossing].push_back({k, index++, s->pathIndex});
            crossingsOf[k].push_back(s->crossing);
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
        const CellPosition cell = trace.crossings[c].cell;
        const int code = passesAlongRow(t, m->pathIndex) ? kHorizontalOver : kVerticalOver;
        // Only crossing tiles move: anything else in the cell stays.
        for (int layer = 0; layer < kCords; ++layer) {
            std::int32_t& tile = cells.at(cell.column, cell.row, layer);
            const bool crossing = tile == kHorizontalOver || tile == kVerticalOver;
            const int want = layer == t.cord ? code : crossing ? 0 : tile;
            if (tile != want) {
                tile = want;
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace zindle
