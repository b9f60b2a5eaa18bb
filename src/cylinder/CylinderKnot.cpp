/*
 * Reads a knot drawn on the cell grid as a Turk's head round a cylinder. The cells are traced into
 * cords, the rows and columns of the crossings give leads and bights, and a Lattice of that size
 * supplies the ideal lines and crossings. Each traced cord is then matched to a cycle of lattice
 * lines, which yields its traverses, pins and working end. Whatever does not fit is returned as a
 * knot holding only an error. Lattice ids serve as crossing indexes until the end of
 * cylinderFromCells, where they are replaced by the chart's order.
 */
#include "cylinder/CylinderKnot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

std::string number(int n) { return std::to_string(n); }

CylinderKnot refused(std::string why) {
    CylinderKnot knot;
    knot.error = std::move(why);
    return knot;
}

CylinderKnot notABraid(const std::string& why) { return refused("not laid out as a closed braid: " + why); }

std::string at(CellPosition c) { return "column " + number(c.column) + ", row " + number(c.row); }

// Brings a place round the cylinder into one turn: 1.375 becomes 0.375 and -0.25 becomes 0.75.
double wrap(double x) { return x - std::floor(x); }

// The Turk's head's strands as lines on the chart, in the +x direction:
// line i < B falls from top pin i to the bottom, line B + j rises from
// where line j ends to the top. Crossing (column g, gap p) lies on falling
// line (g - p) / 2 and rising line (g + p + 2 - 2L) / 2, modulo B; p is the
// gap below strand position p, the chart's row p + 1.
struct Lattice {
    int leads = 0, bights = 0;
    std::vector<std::vector<int>> lines;   // crossing ids in +x order
    std::map<std::pair<int, int>, int> id;  // (g, p) -> crossing
    std::vector<std::pair<int, int>> gp;    // crossing -> (g, p)
    std::vector<std::vector<int>> cycles;  // the cords: lines in +x order

    // Builds the ideal knot of this size. With 3 leads and 2 bights there are 4 groups: gap 0 has
    // crossings at groups 0 and 2 (ids 0 and 1), gap 1 at groups 1 and 3 (ids 2 and 3). That is
    // bights x (leads - 1) crossings in all.
    Lattice(int l, int b) : leads(l), bights(b) {
        const int n = 2 * b;
        for (int p = 0; p + 1 < l; ++p)
            for (int g = 0; g < n; ++g)
                if ((g - p) % 2 == 0) {
                    id[{g, p}] = int(gp.size());
                    gp.push_back({g, p});
                }
        lines.resize(n);
        for (int i = 0; i < b; ++i)
            for (int p = 0; p + 1 < l; ++p) lines[i].push_back(id.at({(2 * i + p) % n, p}));
        for (int j = 0; j < b; ++j)
            for (int p = l - 2; p >= 0; --p) lines[b + j].push_back(id.at({(2 * j + 2 * l - p - 2) % n, p}));
        // Fall i is followed by rise i, which ends at top pin i + leads, where the next fall
        // begins. Following that until a used line comes up gives one cord. For 3 by 2 it gives
        // the single cycle 0, 2, 1, 3; for 4 leads and 2 bights, two cycles: 0, 2 and 1, 3.
        std::vector<bool> used(b, false);
        for (int first = 0; first < b; ++first) {
            if (used[first]) continue;
            std::vector<int> cycle;
            for (int i = first; !used[i]; i = (i + l) % b) {
                used[i] = true;
                cycle.push_back(i);
                cycle.push_back(b + i);
            }
            cycles.push_back(std::move(cycle));
        }
    }

    bool falling(int line) const { return line < bights; }
    // The line's two pins in the +x direction.
    CylinderPin topPin(int i) const { return {Rim::Top, i % bights + 1}; }
    // The whole division drops half a pin when leads is odd. pinX makes up for it by putting the
    // bottom pins at 0.75 of their space instead of 0.25, so the two must change together.
    CylinderPin bottomPinAfterFall(int i) const { return {Rim::Bottom, (i + leads / 2) % bights + 1}; }
    CylinderPin startPin(int line) const {
        return falling(line) ? topPin(line) : bottomPinAfterFall(line - bights);
    }
    CylinderPin endPin(int line) const {
        return falling(line) ? bottomPinAfterFall(line) : topPin(line - bights + leads);
    }
    double startX(int line) const {
        const int i = falling(line) ? line : line - bights;
        return falling(line) ? (i + 0.25) / bights : wrap((i + leads / 2.0 + 0.25) / bights);
    }
    CylinderPoint position(int crossing) const {
        const auto [g, p] = gp[crossing];
        return {wrap((g + 1.5) / (2.0 * bights)), double(p + 1) / leads};
    }
};

// Which way the strand through a crossing cell runs between the strand
// rows above and below it: +1 when it comes from the row above on the left
// (the chart's falling line), -1 when from the row above on the right, 0
// when its cells do not lie so.
int fallOf(const CordTrace& t, int index, CellPosition cell) {
    // Searches up to four cells back and ahead along the path for the nearest one in another
    // column and a neighbouring row. For a crossing at column 10, row 5, finding (9, 4) on one
    // side and (11, 6) on the other gives +1, whichever of the two the cord comes from.
    const int n = int(t.path.size());
    const bool loop = t.kind == PathKind::ClosedLoop;
    struct Side {
        bool found = false, left = false, above = false;
    };
    auto look = [&](int step) {
        Side side;
        for (int k = 1; k <= 4; ++k) {
            int i = index + step * k;
            // Only a closed loop's path carries on past its last cell; for other cords the search
            // stops at the ends.
            if (loop)
                i = ((i % n) + n) % n;
            else if (i < 0 || i >= n)
                break;
            const CellPosition p = t.path[i];
            if (p.column != cell.column && (p.row == cell.row - 1 || p.row == cell.row + 1)) {
                side = {true, p.column < cell.column, p.row == cell.row - 1};
                break;
            }
        }
        return side;
    };
    const Side back = look(-1), ahead = look(1);
    // The two sides must be diagonally opposite. A strand that turns back on the same side or in
    // the same row does not cross as a braid's strand does.
    if (!back.found || !ahead.found || back.left == ahead.left || back.above == ahead.above) return 0;
    const Side& above = back.above ? back : ahead;
    return above.left ? 1 : -1;
}

struct TracedPassage {
    int crossing;  // lattice id
    int line;
    bool over;
    int pathIndex;
};

}  // namespace

// Top pins sit a quarter into their space. Bottom pins do so only for even leads, because a
// traverse goes leads / 2 spaces round and odd leads leave half a space over.
double CylinderKnot::pinX(CylinderPin pin) const {
    if (bights <= 0) return 0;
    const double offset = pin.rim == Rim::Top || leads % 2 == 0 ? 0.25 : 0.75;
    return (pin.number - 1 + offset) / bights;
}

// The cord counts from 0 but the pass from 1, as the chart numbers it. Either out of range gives
// -1.
int CylinderKnot::traverseOf(int cord, int pass) const {
    if (cord < 0 || cord >= int(cords.size())) return -1;
    const auto& list = cords[cord].traverses;
    return pass >= 1 && pass <= int(list.size()) ? list[pass - 1] : -1;
}

// Goes by way of drawn cells, so a generated knot meets the same checks and gets the same
// numbering as one read from a grid.
CylinderKnot cylinderKnot(int leads, int bights, TurksHeadPattern pattern) {
    const GeneratedKnot drawn = turksHead(leads, bights, pattern);
    if (!drawn.ok()) return refused(drawn.error);
    return cylinderFromCells(drawn.cells);
}

// The refusals run from the general to the particular, and later steps lean on earlier ones: the
// lattice lookups use at(), which would throw for a crossing the shape tests had let through. Keep
// the tests ahead of the Lattice.
CylinderKnot cylinderFromCells(const CellArray& cells) {
    const LinkTrace trace = traceLink(cells);
    if (trace.cords.empty()) return refused("there are no cords");
    for (const CordTrace& t : trace.cords)
        if (t.breakAt)
            return refused("cord " + number(t.cord + 1) + " breaks off at " + at(t.breakAt->cell) + ": " +
                           t.breakAt->reason);
    if (!trace.strayTiles.empty())
        return notABraid(number(int(trace.strayTiles.size())) + " tiles lie on no cord's path, the first at " +
                         at(trace.strayTiles.front()));
    for (const LinkCrossing& c : trace.crossings)
        if (c.onArc)
            return notABraid("the join of cord " + number(c.overCord + 1) + "'s ends crosses a strand near " +
                             at(c.cell) + "; cut each cord where its ends lie side by side");
    if (trace.crossings.empty()) return notABraid("there are no crossings");
    // The matching below takes each cord's first passage, so a cord without one has to be refused
    // here.
    for (const CordTrace& t : trace.cords)
        if (t.passages.empty()) return notABraid("cord " + number(t.cord + 1) + " crosses nothing");

    // The braid's gaps from the crossings' rows, its groups from their columns.
    int top = kRows, bottom = -1;
    // Both start beyond the grid's range, so the first crossing sets them; the test above has made
    // sure there is one.
    for (const LinkCrossing& c : trace.crossings) {
        top = std::min(top, c.cell.row);
        bottom = std::max(bottom, c.cell.row);
    }
    std::map<int, std::set<int>> gapsByColumn;
    for (const LinkCrossing& c : trace.crossings) {
        if ((c.cell.row - top) % 2 != 0)
            return notABraid("the crossing at " + at(c.cell) + " is not on every other row from the top one");
        gapsByColumn[c.cell.column].insert((c.cell.row - top) / 2);
    }
    // Crossings lie in the gaps between strand rows, two cell rows apart. Crossing rows 3, 5 and 7
    // are gaps 0, 1 and 2, which makes 4 leads.
    const int leads = (bottom - top) / 2 + 2;
    std::vector<int> columns;
    for (const auto& [column, gaps] : gapsByColumn) columns.push_back(column);
    int firstParity = -1;
    // A column must hold all the even gaps or all the odd ones, and neighbouring columns must
    // differ: with 4 leads, gaps 0 and 2, then gap 1, then 0 and 2 again. Two leads have gap 0
    // alone, so every column has parity 0 and the alternation is not asked for.
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::set<int>& gaps = gapsByColumn[columns[k]];
        const int parity = leads == 2 ? 0 : *gaps.begin() % 2;
        if (k == 0) firstParity = parity;
        std::set<int> wanted;
        for (int p = parity; p + 1 < leads; p += 2) wanted.insert(p);
        const std::string where = "column " + number(columns[k]);
        if (gaps != wanted)
            return notABraid(where + " does not hold a Turk's head's crossings: every other gap between its " +
                             number(leads) + " strands");
        if (leads > 2 && parity != (firstParity + int(k)) % 2)
            return notABraid(where + " has its crossings on the same gaps as the column before it");
    }
    // A bight takes two groups. With 2 leads the odd groups hold no crossings and so have no
    // column; each column then counts for two. Four columns make 2 bights at 3 leads but 4 bights
    // at 2 leads. An odd count would put two like columns side by side across the seam.
    const int groups = int(columns.size()) * (leads == 2 ? 2 : 1);
    if (groups % 2 != 0) return notABraid("the columns of crossings do not pair up into bights");
    const int bights = groups / 2;
    // The closure runs over the top, as the templates lay it.
    for (const CordTrace& t : trace.cords)
        for (CellPosition p : t.path)
            if (p.row > bottom + 1)
                return notABraid("cord " + number(t.cord + 1) + " runs below the lowest strand at " + at(p) +
                                 "; the strands must be closed round the top");

    const Lattice lattice(leads, bights);
    std::map<int, int> groupOfColumn;
    // A group's parity must equal that of its gaps, as in Lattice. When the drawing's first column
    // holds the odd gaps, the columns shift on by one and the last becomes group 0. At 2 leads the
    // columns take the even groups.
    for (std::size_t k = 0; k < columns.size(); ++k)
        groupOfColumn[columns[k]] = leads == 2 ? 2 * int(k) : (int(k) + firstParity) % groups;
    auto latticeId = [&](CellPosition c) { return lattice.id.at({groupOfColumn.at(c.column), (c.row - top) / 2}); };
    std::vector<CellPosition> cellOf(lattice.gp.size());
    for (const LinkCrossing& c : trace.crossings) cellOf[latticeId(c.cell)] = c.cell;
    // The line of each crossing's falling and rising strand.
    std::vector<std::pair<int, int>> linesOf(lattice.gp.size(), {-1, -1});
    // Each lattice crossing lies on one falling and one rising line, so both halves of its pair
    // get filled.
    for (int line = 0; line < int(lattice.lines.size()); ++line)
        for (int c : lattice.lines[line]) (lattice.falling(line) ? linesOf[c].first : linesOf[c].second) = line;

    std::vector<std::vector<TracedPassage>> traced;
    // Counted per crossing so that a pair of strands both read as falling, or both as rising, is
    // caught after the loop.
    std::vector<int> fallingSeen(lattice.gp.size(), 0), risingSeen(lattice.gp.size(), 0);
    for (const CordTrace& t : trace.cords) {
        std::vector<TracedPassage> list;
        for (const Passage& s : t.passages) {
            const CellPosition cell = trace.crossings[s.crossing].cell;
            // The crossing alone leaves two candidate lines; the strand's slope picks one. From
            // here on a passage is known by lattice crossing and line, no longer by cells.
            const int fall = fallOf(t, s.pathIndex, cell);
            if (fall == 0) return notABraid("the strands at " + at(cell) + " do not cross between two strand rows");
            const int id = latticeId(cell);
            ++(fall > 0 ? fallingSeen : risingSeen)[id];
            list.push_back({id, fall > 0 ? linesOf[id].first : linesOf[id].second, s.over, s.pathIndex});
        }
        traced.push_back(std::move(list));
    }
    for (std::size_t c = 0; c < lattice.gp.size(); ++c)
        if (fallingSeen[c] != 1 || risingSeen[c] != 1)
            return notABraid("the strands at " + at(cellOf[c]) + " do not cross as a braid's do");

    // Each cord must follow one of the chart's cords, one way or the other.
    CylinderKnot knot;
    knot.leads = leads;
    knot.bights = bights;
    struct Travel {
        int cycle = -1;
        int direction = 1;  // +1 along +x
        std::vector<int> lines;  // in order of travel from passage 0's line
    };
    std::vector<Travel> travels;
    std::vector<bool> cycleUsed(lattice.cycles.size(), false);
    for (std::size_t k = 0; k < traced.size(); ++k) {
        const auto& list = traced[k];
        const std::string which = "cord " + number(trace.cords[k].cord + 1);
        int cycle = -1;
        // Each line belongs to exactly one cycle, so the first passage settles which cord of the
        // lattice this must be.
        for (std::size_t y = 0; y < lattice.cycles.size(); ++y)
            for (int line : lattice.cycles[y])
                if (line == list.front().line) cycle = int(y);
        // A cord that crosses itself meets that crossing twice, once on each line, so the line is
        // kept beside the crossing to tell the two apart.
        std::vector<std::pair<int, int>> along;  // (crossing, line) in +x order round the cycle
        for (int line : lattice.cycles[cycle])
            for (int c : lattice.lines[line]) along.push_back({c, line});
        const int total = int(along.size());
        // Equal length rules out a partial match, and cycleUsed keeps two traced cords from
        // claiming the same strands.
        if (int(list.size()) != total || cycleUsed[cycle])
            return notABraid(which + " does not follow the braid's strands round the closure");
        // The loop needs no bound: the first passage's line is in this cycle and its crossing is
        // on that line, so the pair is found.
        int start = 0;
        while (along[start] != std::make_pair(list.front().crossing, list.front().line)) ++start;
        int direction = 0;
        // Compares the whole round from the same starting place, once along +x and once against
        // it. The added total keeps the index from going negative when d is -1.
        for (int d : {1, -1}) {
            bool same = true;
            for (int i = 0; i < total && same; ++i) {
                const auto& want = along[((start + d * i) % total + total) % total];
                same = want.first == list[i].crossing && want.second == list[i].line;
            }
            if (same) direction = d;
        }
        if (direction == 0) return notABraid(which + " does not follow the braid's strands round the closure");
        cycleUsed[cycle] = true;
        Travel travel{cycle, direction, {}};
        // Neighbouring passages on one line fold into one entry, leaving the lines in the order
        // the cord travels them, which is also the order of its passes.
        for (const TracedPassage& p : list)
            if (travel.lines.empty() || travel.lines.back() != p.line) travel.lines.push_back(p.line);
        // A working end partway along a line comes round to it again at the end.
        if (travel.lines.size() > 1 && travel.lines.back() == travel.lines.front()) travel.lines.pop_back();
        travels.push_back(std::move(travel));
    }

    // Traverses cord by cord, pass by pass.
    std::vector<int> traverseOfLine(lattice.lines.size(), -1);
    for (std::size_t k = 0; k < travels.size(); ++k) {
        const Travel& travel = travels[k];
        const CordTrace& t = trace.cords[k];
        CylinderCord cord;
        cord.layer = t.cord;
        cord.hasEnds = t.kind == PathKind::EndsJoined;
        // The part of the circumference one traverse covers: 3 leads and 2 bights give 0.75.
        const double run = leads / (2.0 * bights);
        for (std::size_t n = 0; n < travel.lines.size(); ++n) {
            const int line = travel.lines[n];
            CylinderTraverse traverse;
            traverse.cord = int(k);
            traverse.pass = int(n) + 1;
            const bool forward = travel.direction > 0;
            traverse.from = forward ? lattice.startPin(line) : lattice.endPin(line);
            traverse.to = forward ? lattice.endPin(line) : lattice.startPin(line);
            const double startX = lattice.startX(line);
            // Travelling against +x starts at the line's far end, which has to be wrapped. toX is
            // left unwrapped on purpose, so toX - fromX stays the signed run: from 0.625 to 1.375,
            // not to 0.375. ChartLayout takes its slope from that difference.
            traverse.fromX = forward ? startX : wrap(startX + run);
            traverse.toX = forward ? traverse.fromX + run : traverse.fromX - run;
            // Still lattice ids here, put into the order of travel; the working end's search below
            // depends on both.
            traverse.crossings = lattice.lines[line];
            if (!forward) std::reverse(traverse.crossings.begin(), traverse.crossings.end());
            traverseOfLine[line] = int(knot.traverses.size());
            cord.traverses.push_back(int(knot.traverses.size()));
            knot.traverses.push_back(std::move(traverse));
        }
        const auto& list = traced[k];
        // The first and last cell of each traverse's crossings, in its first
        // stretch (pass 1 comes round again when the end lies partway along it).
        const std::size_t count = travel.lines.size();
        std::vector<std::pair<int, int>> span(count, {-1, -1});
        std::vector<bool> left(count, false);
        int current = -1;
        for (const TracedPassage& p : list) {
            const int n = int(std::find(travel.lines.begin(), travel.lines.end(), p.line) - travel.lines.begin());
            if (n != current) {
                // Once the cord has moved on, a traverse's span is closed. Without this, pass 1
                // met again at the end of the path would stretch its span over nearly the whole
                // cord.
                if (current >= 0) left[current] = true;
                current = n;
            }
            if (left[n]) continue;
            if (span[n].first < 0) span[n].first = p.pathIndex;
            span[n].second = p.pathIndex;
        }
        // Each bight's cells split between the two traverses it joins.
        const int lastCell = int(t.path.size()) - 1;
        for (std::size_t n = 0; n < travel.lines.size(); ++n) {
            CylinderTraverse& traverse = knot.traverses[cord.traverses[n]];
            // The ranges join without a gap or overlap and cover the path from its first cell to
            // the last. If one traverse's last crossing is at path index 10 and the next one's
            // first at 17, the first range ends at 13 and the next begins at 14.
            traverse.firstPathIndex = n == 0 ? 0 : knot.traverses[cord.traverses[n - 1]].lastPathIndex + 1;
            traverse.lastPathIndex =
                n + 1 == travel.lines.size() ? lastCell : (span[n].second + span[n + 1].first) / 2;
        }
        // Where the working end lies along pass 1.
        const TracedPassage& first = list.front();
        const auto& crossingsOfFirst = knot.traverses[cord.traverses[0]].crossings;
        // Counts the crossings of pass 1 that lie behind the working end. The first passage is on
        // pass 1's line, so it is found.
        const int before = int(std::find(crossingsOfFirst.begin(), crossingsOfFirst.end(), first.crossing) -
                               crossingsOfFirst.begin());
        cord.firstPin = knot.traverses[cord.traverses[0]].from;
        // Crossing number k of a traverse lies k / leads along it, so this is the middle between
        // the one behind and the one ahead: 2 behind at 5 leads gives 2.5 / 5 = 0.5. With none
        // behind, the cord starts at the pin itself.
        cord.along = before == 0 ? 0.0 : (before + 0.5) / leads;
        const CylinderTraverse& pass1 = knot.traverses[cord.traverses[0]];
        // `along` is measured in the direction of travel, while y runs down from the top rim, so
        // it is turned round for a pass that starts at the bottom.
        const double endY = pass1.from.rim == Rim::Top ? cord.along : 1.0 - cord.along;
        cord.workingEnd = {wrap(pass1.fromX + (pass1.toX - pass1.fromX) * cord.along), endY};
        knot.cords.push_back(std::move(cord));
    }

    // Crossings row by row, left to right, over and under as the cells have them.
    std::vector<int> order(lattice.gp.size());
    // order[i] is the lattice id of chart crossing i, and chartIndex below is its inverse. Rows
    // compare exactly because crossings of one gap get their y from the same division.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const CylinderPoint pa = lattice.position(a), pb = lattice.position(b);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    std::vector<int> chartIndex(lattice.gp.size());
    for (std::size_t i = 0; i < order.size(); ++i) chartIndex[order[i]] = int(i);
    knot.crossings.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        CylinderCrossing& c = knot.crossings[i];
        const int id = order[i];
        c.at = lattice.position(id);
        c.row = lattice.gp[id].second + 1;
        // This is the lattice group, not the cell's column on the grid; the grid position is kept
        // in `cell`.
        c.column = lattice.gp[id].first;
        c.cell = cellOf[id];
    }
    // Each crossing was seen once falling and once rising, so it is visited twice here, and over
    // and under are taken from the traced passages, not from a pattern.
    for (const auto& list : traced)
        for (const TracedPassage& p : list)
            (p.over ? knot.crossings[chartIndex[p.crossing]].over : knot.crossings[chartIndex[p.crossing]].under) =
                traverseOfLine[p.line];
    // Has to come after the working ends are placed, since those searches compare lattice ids.
    // From here `crossings` indexes knot.crossings.
    for (CylinderTraverse& traverse : knot.traverses)
        for (int& c : traverse.crossings) c = chartIndex[c];
    return knot;
}

// The way back from a grid cell to the chart; -1 when the cell holds none of the knot's crossings.
int crossingAtCell(const CylinderKnot& knot, CellPosition cell) {
    for (std::size_t i = 0; i < knot.crossings.size(); ++i)
        if (knot.crossings[i].cell && *knot.crossings[i].cell == cell) return int(i);
    return -1;
}

// Nothing comes back for an index out of range, -1 from crossingAtCell included, nor for a
// crossing that carries no cell.
std::optional<CellPosition> cellOfCrossing(const CylinderKnot& knot, int crossing) {
    if (crossing < 0 || crossing >= int(knot.crossings.size())) return std::nullopt;
    return knot.crossings[crossing].cell;
}

// Reads over and under from the crossings as they stand at the time of the call, so the result
// must be asked for again after one is flipped.
CylinderChecks checkCylinder(const CylinderKnot& knot) {
    CylinderChecks checks;
    checks.cords = std::gcd(knot.leads, knot.bights);
    for (std::size_t k = 0; k < knot.cords.size(); ++k) {
        std::vector<bool> overs;
        bool under = false;
        for (int t : knot.cords[k].traverses)
            for (int c : knot.traverses[t].crossings) {
                // A traverse lists its crossings in travel order and a cord its traverses pass by
                // pass, so `overs` follows the cord from pass 1 onwards.
                overs.push_back(knot.crossings[c].over == t);
                under |= knot.crossings[c].under == t;
            }
        if (!under) checks.neverUnder.push_back(int(k));
        // Round the whole cord: its ends are tied together on the spar.
        for (std::size_t i = 0; i < overs.size(); ++i)
            if (overs[i] == overs[(i + 1) % overs.size()]) {
                checks.notAlternating.push_back(int(k));
                break;
            }
    }
    return checks;
}

// The size and cord count come first, then what would make the knot fail, then the alternation.
// Cords are counted from 1 in the text and from 0 in the checks.
std::vector<std::string> checkLines(const CylinderKnot& knot, const CylinderChecks& checks) {
    std::vector<std::string> lines;
    lines.push_back(number(knot.leads) + " leads, " + number(knot.bights) + " bights: " + number(checks.cords) +
                    (checks.cords == 1 ? " cord" : " cords") + " (the gcd of leads and bights)");
    for (int k : checks.neverUnder)
        lines.push_back("cord " + number(k + 1) + " never goes under: the knot would not hold");
    if (checks.everyCordAlternates())
        lines.push_back(checks.cords == 1 ? "the cord alternates over and under" : "every cord alternates over and under");
    for (int k : checks.notAlternating) lines.push_back("cord " + number(k + 1) + " does not alternate");
    return lines;
}

}  // namespace zindle
