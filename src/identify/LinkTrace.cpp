#include "identify/LinkTrace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

constexpr bool isCrossing(int code) { return code == kHorizontalOver || code == kVerticalOver; }
constexpr bool horizontalSide(int side) { return side == kLeft || side == kRight; }

// What the walk of one cord finds in a cell: the tile that steers it, or
// why none does.
struct CellTile {
    int code = 0;
    const char* problem = nullptr;
};

// A crossing steers whichever layer holds it; any other tile steers only
// its own cord, so no cord runs on along another's.
CellTile tileAt(const CellArray& cells, int column, int row, int cord) {
    int crossing = 0;
    int plain = 0;
    int plainCount = 0;
    bool any = false;
    for (int i = 0; i < kCords; ++i) {
        int value = cells.at(column, row, (cord + i) % kCords);
        if (value == 0) continue;
        any = true;
        if (!isTile(value)) return {0, "a code outside 1 to 18"};
        if (isCrossing(value)) {
            crossing = value;
        } else {
            plain = value;
            ++plainCount;
        }
    }
    if (!any) return {0, "an empty cell"};
    const int own = cells.at(column, row, cord);
    if (crossing) {
        // The cord would both stop and pass through here.
        if (isEnd(own)) return {0, "an end tile in a cell with a crossing"};
        return {crossing, nullptr};
    }
    if (plainCount > 1) return {0, "two tiles in one cell without a crossing"};
    if (own == 0) return {0, "a tile of another cord"};
    return {plain, nullptr};
}

// The smallest rectangle of cells holding every tile: a small knot on the
// large grid is traced without sweeping the whole grid. Its cells are
// numbered column by column, as the grid's are, so that their order is the
// grid's.
struct Bounds {
    int column = 0, row = 0;
    int columns = 0, rows = 0;

    int size() const { return columns * rows; }
    int index(CellPosition at) const { return (at.column - column) * rows + (at.row - row); }
    CellPosition at(int index) const { return {column + index / rows, row + index % rows}; }
};

Bounds boundsOf(const CellArray& cells) {
    constexpr int kColumnSize = kRows * kCords;
    static const std::array<std::int32_t, kColumnSize> empty{};
    auto column = [&](int c) { return &cells.cells[std::size_t(c) * kColumnSize]; };
    // Rows [from, to) of the column are empty; compared a block at a time.
    auto blank = [&](const std::int32_t* cells, int from, int to) {
        return from >= to || std::memcmp(cells + from * kCords, empty.data(),
                                         std::size_t(to - from) * kCords * sizeof(std::int32_t)) == 0;
    };
    auto rowEmpty = [&](const std::int32_t* cells, int r) { return blank(cells, r, r + 1); };
    int first = 0, last = kColumns - 1;
    while (first < kColumns && blank(column(first), 0, kRows)) ++first;
    if (first == kColumns) return {};
    while (blank(column(last), 0, kRows)) --last;
    // Each column is searched only outside the rows found so far.
    int top = kRows, bottom = -1;
    for (int c = first; c <= last; ++c) {
        const std::int32_t* here = column(c);
        if (!blank(here, 0, top))
            for (int r = 0; r < top; ++r)
                if (!rowEmpty(here, r)) {
                    top = r;
                    break;
                }
        if (!blank(here, bottom + 1, kRows))
            for (int r = kRows - 1; r > bottom; --r)
                if (!rowEmpty(here, r)) {
                    bottom = r;
                    break;
                }
    }
    return {first, top, last - first + 1, bottom - top + 1};
}

struct Visit {
    int cord = -1;
    int direction = 0;  // of travel through the cell
    int pathIndex = 0;
};

// Each crossing cell is passed at most once along each axis, every other
// cell at most once.
// Cells are numbered by the bounds.
struct Usage {
    std::vector<std::array<Visit, 2>> crossing;  // [cell][0 horizontal, 1 vertical]
    std::vector<signed char> plain;              // cord + 1, or 0
    std::vector<int> crossingCells;              // cells with a crossing passed at least once
    explicit Usage(const Bounds& bounds) : crossing(std::size_t(bounds.size())), plain(std::size_t(bounds.size()), 0) {}
};

struct Point {
    double x, y;
};

Point centre(CellPosition c) { return {c.column + 0.5, c.row + 0.5}; }
Point stepVector(int direction) { return {double(kStepColumn[direction]), double(kStepRow[direction])}; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Right-handed when the under strand passes from right to left of the
// over strand, seen on screen (rows grow downwards).
int crossingSign(Point over, Point under) { return cross(over, under) < 0 ? 1 : -1; }

// Each layer's last end tile in memory order.
std::array<CellPosition, kCords> workingEnds(const CellArray& cells, const Bounds& bounds,
                                             std::array<bool, kCords>& found) {
    std::array<CellPosition, kCords> ends{};
    found.fill(false);
    for (int c = bounds.column + bounds.columns - 1; c >= bounds.column; --c)
        for (int r = bounds.row + bounds.rows - 1; r >= bounds.row; --r)
            for (int k = kCords - 1; k >= 0; --k) {
                if (found[k] || !isEnd(cells.at(c, r, k))) continue;
                found[k] = true;
                ends[k] = {c, r};
            }
    return ends;
}

bool layerHasTiles(const CellArray& cells, const Bounds& bounds, int cord) {
    for (int c = bounds.column; c < bounds.column + bounds.columns; ++c)
        for (int r = bounds.row; r < bounds.row + bounds.rows; ++r)
            if (cells.at(c, r, cord) != 0) return true;
    return false;
}

// A loop's starting cell: its layer's first tile in memory order, one
// that is not a crossing where there is one.
std::optional<CellPosition> loopStart(const CellArray& cells, const Bounds& bounds, int cord) {
    std::optional<CellPosition> any;
    for (int c = bounds.column; c < bounds.column + bounds.columns; ++c)
        for (int r = bounds.row; r < bounds.row + bounds.rows; ++r) {
            int code = cells.at(c, r, cord);
            if (code == 0) continue;
            if (!isCrossing(code)) return CellPosition{c, r};
            if (!any) any = CellPosition{c, r};
        }
    return any;
}

struct Walker {
    const CellArray& cells;
    const Bounds& bounds;
    Usage& usage;
    CordTrace& trace;
    // Tile crossings met, by path index: cell index and axis.
    std::vector<std::pair<int, int>> tileCrossings;

    void fail(CellPosition at, const char* reason) {
        trace.kind = PathKind::BreaksOff;
        trace.breakAt = TraceBreak{at, reason};
    }

    // Marks the cell as passed; false when it already was.
    bool enter(CellPosition at, int code, int side, int direction) {
        int cell = bounds.index(at);
        int index = int(trace.path.size());
        if (isCrossing(code)) {
            int axis = horizontalSide(side) ? 0 : 1;
            Visit& visit = usage.crossing[cell][axis];
            if (visit.cord >= 0) {
                fail(at, visit.cord == trace.cord ? "the cord meets itself twice along the same axis"
                                                 : "another cord already passes this way");
                return false;
            }
            if (usage.crossing[cell][1 - axis].cord < 0) usage.crossingCells.push_back(cell);
            visit = {trace.cord, direction, index};
            tileCrossings.emplace_back(cell, axis);
        } else {
            if (usage.plain[cell]) {
                fail(at, usage.plain[cell] == trace.cord + 1 ? "the cord meets itself in a cell with no crossing"
                                                             : "another cord passes this cell with no crossing");
                return false;
            }
            usage.plain[cell] = static_cast<signed char>(trace.cord + 1);
        }
        trace.path.push_back(at);
        return true;
    }

    // Walks from `at`, leaving towards `direction`, until the path ends
    // at an end tile, comes back to `loop` (entered through `loopSide`),
    // or breaks.
    void walk(CellPosition at, int direction, std::optional<CellPosition> loop, int loopSide) {
        for (;;) {
            CellPosition next{at.column + kStepColumn[direction], at.row + kStepRow[direction]};
            if (!inGrid(next.column, next.row)) return fail(at, "the path runs off the grid");
            int side = entrySide(direction);
            if (loop && next == *loop && side == loopSide) {
                trace.kind = PathKind::ClosedLoop;
                return;
            }
            CellTile tile = tileAt(cells, next.column, next.row, trace.cord);
            if (tile.problem) return fail(next, tile.problem);
            if (isEnd(tile.code)) {
                if (tile.code != side) return fail(next, "a tile entered through a side it does not join");
                if (!enter(next, tile.code, side, direction)) return;
                if (loop) return fail(next, "a loop that reaches an end tile");
                trace.kind = PathKind::EndsJoined;
                return;
            }
            int exit = exitDirection(tile.code, side);
            if (exit == 0) return fail(next, "a tile entered through a side it does not join");
            if (!enter(next, tile.code, side, exit)) return;
            at = next;
            direction = exit;
        }
    }
};

void traceCord(const CellArray& cells, const Bounds& bounds, Usage& usage, CordTrace& trace, bool hasEnd,
               CellPosition end, std::vector<std::pair<int, int>>& tileCrossings) {
    Walker walker{cells, bounds, usage, trace, {}};
    if (hasEnd) {
        int code = cells.at(end.column, end.row, trace.cord);
        // The working end's cell is read as any other: a tile beside the
        // end there leaves the cord no way out of it.
        if (CellTile tile = tileAt(cells, end.column, end.row, trace.cord); tile.problem)
            walker.fail(end, tile.problem);
        else if (walker.enter(end, code, code, code))
            walker.walk(end, code, std::nullopt, 0);
    } else if (auto start = loopStart(cells, bounds, trace.cord)) {
        CellTile tile = tileAt(cells, start->column, start->row, trace.cord);
        if (tile.problem) {
            walker.fail(*start, tile.problem);
        } else {
            int side = 1;
            while (side <= 4 && exitDirection(tile.code, side) == 0) ++side;
            if (side > 4) {
                walker.fail(*start, "a tile entered through a side it does not join");
            } else {
                int exit = exitDirection(tile.code, side);
                if (walker.enter(*start, tile.code, side, exit)) walker.walk(*start, exit, *start, side);
            }
        }
    }
    tileCrossings = std::move(walker.tileCrossings);
}

struct Segment {
    Point a, b;
    int cord;
    bool arc;
    int index;  // path segment index, or n - 1 + arc piece
};

// Where segments p and q cross inside both: parameters along each.
std::optional<std::pair<double, double>> intersect(const Segment& p, const Segment& q) {
    // Most pairs lie well apart.
    constexpr double apart = 1e-6;
    if (std::max(p.a.x, p.b.x) < std::min(q.a.x, q.b.x) - apart ||
        std::max(q.a.x, q.b.x) < std::min(p.a.x, p.b.x) - apart ||
        std::max(p.a.y, p.b.y) < std::min(q.a.y, q.b.y) - apart ||
        std::max(q.a.y, q.b.y) < std::min(p.a.y, p.b.y) - apart)
        return std::nullopt;
    Point r = minus(p.b, p.a);
    Point s = minus(q.b, q.a);
    double d = cross(r, s);
    if (std::fabs(d) < 1e-12) return std::nullopt;
    Point qp = minus(q.a, p.a);
    double t = cross(qp, s) / d;
    double u = cross(qp, r) / d;
    constexpr double eps = 1e-9;
    if (t < eps || t > 1 - eps || u < eps || u > 1 - eps) return std::nullopt;
    return std::make_pair(t, u);
}

struct Event {
    int segment;
    double t;
    int crossing;
    bool over;
    bool onArc;
};

}  // namespace

bool LinkTrace::whole() const {
    return std::all_of(cords.begin(), cords.end(), [](const CordTrace& c) { return c.kind != PathKind::BreaksOff; });
}

const CordTrace* LinkTrace::cord(int k) const {
    for (const CordTrace& c : cords)
        if (c.cord == k) return &c;
    return nullptr;
}

LinkTrace traceLink(const CellArray& cells) {
    LinkTrace result;
    const Bounds bounds = boundsOf(cells);
    Usage usage(bounds);
    std::array<bool, kCords> hasEnd{};
    const auto ends = workingEnds(cells, bounds, hasEnd);
    std::array<std::vector<std::pair<int, int>>, kCords> tileCrossings;
    for (int k = 0; k < kCords; ++k) {
        if (!layerHasTiles(cells, bounds, k)) continue;
        CordTrace trace;
        trace.cord = k;
        traceCord(cells, bounds, usage, trace, hasEnd[k], ends[k], tileCrossings[k]);
        result.cords.push_back(std::move(trace));
    }
    auto traceOf = [&](int k) -> CordTrace* {
        for (CordTrace& c : result.cords)
            if (c.cord == k) return &c;
        return nullptr;
    };

    // A crossing passed along one axis only breaks the cord through it.
    std::sort(usage.crossingCells.begin(), usage.crossingCells.end());
    for (int cell : usage.crossingCells) {
        const auto& visits = usage.crossing[cell];
        if (visits[0].cord >= 0 && visits[1].cord >= 0) continue;
        const Visit& only = visits[0].cord >= 0 ? visits[0] : visits[1];
        CellPosition at = bounds.at(cell);
        result.oneStrandCrossings.push_back(at);
        CordTrace* t = traceOf(only.cord);
        if (t->kind != PathKind::BreaksOff) {
            t->kind = PathKind::BreaksOff;
            t->breakAt = TraceBreak{at, "a crossing with only one strand through it"};
        }
    }
    // Cells that hold a crossing no walk reached count as stray too.
    std::vector<unsigned char> onPath(std::size_t(bounds.size()), 0);
    for (const CordTrace& t : result.cords)
        for (CellPosition p : t.path) onPath[std::size_t(bounds.index(p))] = 1;
    for (int c = bounds.column; c < bounds.column + bounds.columns; ++c)
        for (int r = bounds.row; r < bounds.row + bounds.rows; ++r) {
            if (onPath[std::size_t(bounds.index({c, r}))]) continue;
            for (int k = 0; k < kCords; ++k)
                if (cells.at(c, r, k) != 0) {
                    result.strayTiles.push_back({c, r});
                    break;
                }
        }

    auto whole = [&](int k) {
        const CordTrace* t = traceOf(k);
        return t && t->kind != PathKind::BreaksOff;
    };
    std::array<std::vector<Event>, kCords> events;

    // Tile crossings between whole cords.
    for (int cell : usage.crossingCells) {
        const auto& visits = usage.crossing[cell];
        if (visits[0].cord < 0 || visits[1].cord < 0) continue;
        if (!whole(visits[0].cord) || !whole(visits[1].cord)) continue;
        CellPosition at = bounds.at(cell);
        // The tile the walk steers by decides which strand lies over.
        const CellTile tile = tileAt(cells, at.column, at.row, visits[0].cord);
        const bool horizontalOver = tile.code == kHorizontalOver;
        const Visit& over = visits[horizontalOver ? 0 : 1];
        const Visit& under = visits[horizontalOver ? 1 : 0];
        int id = int(result.crossings.size());
        result.crossings.push_back(
            {crossingSign(stepVector(over.direction), stepVector(under.direction)), over.cord, under.cord, false, at});
        events[over.cord].push_back({over.pathIndex, -1.0, id, true, false});
        events[under.cord].push_back({under.pathIndex, -1.0, id, false, false});
    }

    // Segments of the whole cords, and the joining arcs.
    std::vector<Segment> strands;
    std::vector<Segment> arcs;
    std::size_t pathCells = 0;
    for (const CordTrace& t : result.cords) pathCells += t.path.size();
    strands.reserve(pathCells);
    arcs.reserve(3 * result.cords.size());
    for (const CordTrace& t : result.cords) {
        if (t.kind == PathKind::BreaksOff) continue;
        int n = int(t.path.size());
        for (int i = 0; i + 1 < n; ++i) strands.push_back({centre(t.path[i]), centre(t.path[i + 1]), t.cord, false, i});
        if (t.kind == PathKind::ClosedLoop && n > 1)
            strands.push_back({centre(t.path[n - 1]), centre(t.path[0]), t.cord, false, n - 1});
        if (t.kind == PathKind::EndsJoined && n > 1) {
            // Odd offsets keep the arc off the cells' centres and off the
            // other arcs' ends.
            const double e = 0.3;
            Point u{0.2137 + 0.0311 * t.cord, 0.1371 - 0.0173 * t.cord};
            Point v{-0.1623 + 0.0229 * t.cord, 0.2417 + 0.0137 * t.cord};
            Point s = centre(t.path[n - 1]);
            Point w = centre(t.path[0]);
            Point a{s.x + e * u.x, s.y + e * u.y};
            Point b{w.x + e * v.x, w.y + e * v.y};
            arcs.push_back({s, a, t.cord, true, n - 1});
            arcs.push_back({a, b, t.cord, true, n});
            arcs.push_back({b, w, t.cord, true, n + 1});
        }
    }
    auto nearestCell = [&](const Segment& s, double t) {
        Point p{s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
        return CellPosition{std::clamp(int(std::floor(p.x)), 0, kLastIndex), std::clamp(int(std::floor(p.y)), 0, kLastIndex)};
    };
    auto addArcCrossing = [&](const Segment& over, double tOver, const Segment& under, double tUnder) {
        int id = int(result.crossings.size());
        result.crossings.push_back({crossingSign(minus(over.b, over.a), minus(under.b, under.a)), over.cord, under.cord,
                                    true, nearestCell(under, tUnder)});
        events[over.cord].push_back({over.index, tOver, id, true, over.arc});
        events[under.cord].push_back({under.index, tUnder, id, false, under.arc});
    };
    for (const Segment& arc : arcs) {
        for (const Segment& strand : strands)
            if (auto hit = intersect(arc, strand)) addArcCrossing(arc, hit->first, strand, hit->second);
    }
    for (std::size_t i = 0; i < arcs.size(); ++i)
        for (std::size_t j = i + 1; j < arcs.size(); ++j) {
            if (arcs[i].cord == arcs[j].cord) continue;
            if (auto hit = intersect(arcs[i], arcs[j])) {
                // arcs are in cord order, so i's cord is the lower one.
                addArcCrossing(arcs[i], hit->first, arcs[j], hit->second);
            }
        }

    for (CordTrace& t : result.cords) {
        auto& list = events[t.cord];
        std::sort(list.begin(), list.end(), [](const Event& a, const Event& b) {
            return a.segment != b.segment ? a.segment < b.segment : a.t < b.t;
        });
        int last = int(t.path.size()) - 1;
        for (const Event& e : list) {
            int index = e.onArc ? last : std::min(e.t > 0.5 ? e.segment + 1 : e.segment, last);
            if (t.kind == PathKind::ClosedLoop && e.segment == last && e.t > 0.5) index = 0;
            t.passages.push_back({e.crossing, e.over, e.onArc, index});
        }
    }
    return result;
}

int linkingNumber(const LinkTrace& trace, int a, int b) {
    int sum = 0;
    for (const LinkCrossing& c : trace.crossings)
        if ((c.overCord == a && c.underCord == b) || (c.overCord == b && c.underCord == a)) sum += c.sign;
    return sum / 2;
}

LinkData linkData(const LinkTrace& trace, const std::vector<int>& cords) {
    LinkData data;
    auto wanted = [&](int k) { return std::find(cords.begin(), cords.end(), k) != cords.end(); };
    std::vector<int> number(trace.crossings.size(), 0);
    for (int k : cords) {
        const CordTrace* t = trace.cord(k);
        if (!t || t->kind == PathKind::BreaksOff) continue;
        std::vector<int> component;
        for (const Passage& p : t->passages) {
            const LinkCrossing& c = trace.crossings[p.crossing];
            if (!wanted(c.overCord) || !wanted(c.underCord)) continue;
            if (number[p.crossing] == 0) {
                data.signs.push_back(c.sign);
                number[p.crossing] = int(data.signs.size());
            }
            component.push_back(p.over ? number[p.crossing] : -number[p.crossing]);
        }
        data.components.push_back(std::move(component));
    }
    return data;
}

bool isPlanar(const LinkData& data) {
    const int n = int(data.signs.size());
    // Ports of crossing c: 4c + 0 over in, 1 over out, 2 under in, 3 under out.
    std::vector<int> overSeen(n, 0), underSeen(n, 0);
    std::vector<int> partner(4 * n, -1);
    for (const auto& component : data.components) {
        const int m = int(component.size());
        for (int i = 0; i < m; ++i) {
            int id = std::abs(component[i]);
            if (id < 1 || id > n) return false;
            (component[i] > 0 ? overSeen : underSeen)[id - 1]++;
            int next = component[(i + 1) % m];
            int from = 4 * (id - 1) + (component[i] > 0 ? 1 : 3);
            int to = 4 * (std::abs(next) - 1) + (next > 0 ? 0 : 2);
            if (std::abs(next) < 1 || std::abs(next) > n) return false;
            partner[from] = to;
            partner[to] = from;
        }
    }
    for (int c = 0; c < n; ++c)
        if (overSeen[c] != 1 || underSeen[c] != 1) return false;
    if (n == 0) return true;
    // Counter-clockwise order of the ports on the page.
    auto nextPort = [&](int port) {
        int c = port / 4;
        static constexpr std::array<int, 4> positive{1, 3, 0, 2};  // over out, under out, over in, under in
        static constexpr std::array<int, 4> negative{1, 2, 0, 3};  // over out, under in, over in, under out
        const auto& order = data.signs[c] > 0 ? positive : negative;
        int at = int(std::find(order.begin(), order.end(), port % 4) - order.begin());
        return 4 * c + order[(at + 1) % 4];
    };
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (int p = 0; p < 4 * n; ++p) parent[root(p / 4)] = root(partner[p] / 4);
    std::vector<int> vertices(n, 0), faces(n, 0);
    for (int c = 0; c < n; ++c) vertices[root(c)]++;
    std::vector<unsigned char> seen(4 * n, 0);
    for (int p = 0; p < 4 * n; ++p) {
        if (seen[p]) continue;
        faces[root(p / 4)]++;
        for (int q = p; !seen[q]; q = nextPort(partner[q])) seen[q] = 1;
    }
    for (int c = 0; c < n; ++c)
        if (root(c) == c && vertices[c] - 2 * vertices[c] + faces[c] != 2) return false;
    return true;
}

}  // namespace zindle
