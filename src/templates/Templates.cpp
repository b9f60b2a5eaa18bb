#include "templates/Templates.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <optional>

#include "diagram/Tiles.h"
#include "files/CypherDocument.h"

namespace zindle {

namespace {

// The layouts are built as closed paths of cells in coordinates of their
// own, then laid into tiles and moved to the grid's corner.
struct Point {
    int column = 0;
    int row = 0;
    friend bool operator==(const Point&, const Point&) = default;
    friend auto operator<=>(const Point&, const Point&) = default;
};
using Path = std::vector<Point>;

// Extends `path` cell by cell along a straight line to `to`.
void lineTo(Path& path, Point to) {
    if (path.empty()) {
        path.push_back(to);
        return;
    }
    Point at = path.back();
    const int dc = (to.column > at.column) - (to.column < at.column);
    const int dr = (to.row > at.row) - (to.row < at.row);
    while (at != to) {
        at.column += dc;
        at.row += dr;
        path.push_back(at);
    }
}

void append(Path& path, const Path& more) {
    for (const Point& p : more) lineTo(path, p);
}

int sideTowards(Point from, Point to) {
    if (to.column < from.column) return kLeft;
    if (to.row < from.row) return kTop;
    if (to.column > from.column) return kRight;
    return kBottom;
}

// Where the braid's crossings are and which strand is over: true when the
// vertical one is (the strand moving down).
using Crossings = std::map<Point, bool>;

struct Layout {
    std::vector<Path> cords;  // closed: the last cell joins the first
    Crossings signs;          // empty: choose by the pattern instead
};

// The strands of a braid laid left to right on rows 0, 2, 4, ..., the
// letters of one group side by side in one column, groups `spacing`
// columns apart. A strand moving down turns down in the group's column;
// one moving up climbs one column earlier, crosses it and climbs again one
// later, so the crossing sits between the two rows.
struct BraidDrawing {
    std::vector<Path> strands;   // by starting position
    std::vector<int> endOf;      // starting position -> end position
    int left = 0;                // first and last column of the braid
    int right = 0;
    Crossings signs;
};

BraidDrawing drawBraid(int strands, const std::vector<std::vector<BraidLetter>>& groups, int spacing) {
    BraidDrawing d;
    d.left = -1;
    d.right = groups.empty() ? 1 : spacing * (static_cast<int>(groups.size()) - 1) + 1;
    d.strands.resize(strands);
    std::vector<int> at(strands);  // position -> strand
    for (int p = 0; p < strands; ++p) {
        at[p] = p;
        d.strands[p].push_back({d.left, 2 * p});
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const int x = spacing * static_cast<int>(g);
        for (const BraidLetter& letter : groups[g]) {
            const int p = letter.strand;
            const int down = at[p], up = at[p + 1];
            Path& a = d.strands[down];
            lineTo(a, {x, 2 * p});
            lineTo(a, {x, 2 * p + 2});
            Path& b = d.strands[up];
            lineTo(b, {x - 1, 2 * p + 2});
            lineTo(b, {x - 1, 2 * p + 1});
            lineTo(b, {x + 1, 2 * p + 1});
            lineTo(b, {x + 1, 2 * p});
            d.signs[{x, 2 * p + 1}] = letter.positive;
            std::swap(at[p], at[p + 1]);
        }
    }
    d.endOf.resize(strands);
    for (int p = 0; p < strands; ++p) {
        lineTo(d.strands[at[p]], {d.right, 2 * p});
        d.endOf[at[p]] = p;
    }
    return d;
}

// The usual closure: each end led round over the top, back to the start
// of its row, the top row's arc innermost so that no two arcs cross.
Layout closeBraid(const BraidDrawing& d) {
    Layout layout;
    layout.signs = d.signs;
    const int n = static_cast<int>(d.strands.size());
    std::vector<bool> used(n, false);
    for (int first = 0; first < n; ++first) {
        if (used[first]) continue;
        Path cord;
        int p = first;
        do {
            used[p] = true;
            append(cord, d.strands[p]);
            const int q = d.endOf[p];
            lineTo(cord, {d.right + q + 1, 2 * q});
            lineTo(cord, {d.right + q + 1, -(q + 1)});
            lineTo(cord, {d.left - (q + 1), -(q + 1)});
            lineTo(cord, {d.left - (q + 1), 2 * q});
            lineTo(cord, {d.left, 2 * q});
            p = q;
        } while (p != first);
        cord.pop_back();  // the start again
        layout.cords.push_back(std::move(cord));
    }
    return layout;
}

// A cell a cord passes: the sides it enters and leaves by.
struct Pass {
    int cord;
    int index;  // along the cord's path
    int in;
    int out;
};

bool horizontalPass(const Pass& p) { return (p.in == kLeft || p.in == kRight) && (p.out == kLeft || p.out == kRight); }
bool verticalPass(const Pass& p) { return (p.in == kTop || p.in == kBottom) && (p.out == kTop || p.out == kBottom); }

int tileJoining(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (lo == kLeft && hi == kRight) return kHorizontal;
    if (lo == kTop && hi == kBottom) return kVertical;
    if (lo == kRight && hi == kBottom) return kRightBottomBend;
    if (lo == kLeft && hi == kBottom) return kLeftBottomBend;
    if (lo == kTop && hi == kRight) return kTopRightBend;
    return kLeftTopBend;
}

// The passes of every cell the paths cover, in a block over their bounds.
struct CellPasses {
    std::array<Pass, 2> passes;
    int count = 0;  // more than 2 is an overlap
    const Pass* begin() const { return passes.data(); }
    const Pass* end() const { return passes.data() + std::min(count, 2); }
    std::size_t size() const { return static_cast<std::size_t>(count); }
    const Pass& operator[](std::size_t i) const { return passes[i]; }
};

struct Raster {
    int left = 0, top = 0, columns = 0, rows = 0;
    std::vector<CellPasses> block;
    std::vector<Point> used;  // cells with a pass, in the order first met
    std::string error;

    const CellPasses& at(Point p) const { return block[(p.column - left) * rows + (p.row - top)]; }
    CellPasses& at(Point p) { return block[(p.column - left) * rows + (p.row - top)]; }
};

Raster rasterize(const std::vector<Path>& cords) {
    Raster r;
    int right = INT_MIN, bottom = INT_MIN;
    r.left = INT_MAX;
    r.top = INT_MAX;
    for (const Path& path : cords)
        for (const Point& p : path) {
            r.left = std::min(r.left, p.column);
            r.top = std::min(r.top, p.row);
            right = std::max(right, p.column);
            bottom = std::max(bottom, p.row);
        }
    if (right == INT_MIN) return r;
    r.columns = right - r.left + 1;
    r.rows = bottom - r.top + 1;
    r.block.resize(static_cast<std::size_t>(r.columns) * r.rows);
    for (int k = 0; k < static_cast<int>(cords.size()); ++k) {
        const Path& path = cords[k];
        const int n = static_cast<int>(path.size());
        for (int i = 0; i < n; ++i) {
            const Point prev = path[(i + n - 1) % n], here = path[i], next = path[(i + 1) % n];
            CellPasses& cell = r.at(here);
            if (cell.count == 0) r.used.push_back(here);
            if (cell.count < 2) cell.passes[cell.count] = {k, i, sideTowards(here, prev), sideTowards(here, next)};
            ++cell.count;
        }
    }
    for (const Point& p : r.used) {
        const CellPasses& passes = r.at(p);
        const bool crossing = passes.size() == 2 && ((horizontalPass(passes[0]) && verticalPass(passes[1])) ||
                                                     (verticalPass(passes[0]) && horizontalPass(passes[1])));
        if (passes.size() > 1 && !crossing) r.error = "the layout overlaps itself";
    }
    return r;
}

// Turns each cord's path to begin at its working end: the right-hand cell
// of the cut, in the middle of the cord's topmost straight horizontal run,
// the path running rightwards from it and ending on the cut's left-hand
// cell. False when a cord has no such run.
bool orientForCuts(std::vector<Path>& cords, const Raster& raster) {
    for (Path& path : cords) {
        int bestRow = INT_MAX, bestLength = 0;
        Point bestLeft;
        // Single-pass horizontal straights in runs along a row.
        std::map<int, std::vector<int>> columnsByRow;
        for (const Point& p : path) {
            const CellPasses& passes = raster.at(p);
            if (passes.size() == 1 && horizontalPass(passes[0])) columnsByRow[p.row].push_back(p.column);
        }
        for (auto& [row, columns] : columnsByRow) {
            std::sort(columns.begin(), columns.end());
            for (std::size_t i = 0; i < columns.size();) {
                std::size_t j = i;
                while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) ++j;
                const int length = static_cast<int>(j - i + 1);
                if (length >= 2 && (row < bestRow || (row == bestRow && length > bestLength))) {
                    bestRow = row;
                    bestLength = length;
                    bestLeft = {columns[i] + (length - 2) / 2, row};
                }
                i = j + 1;
            }
        }
        if (bestLength == 0) return false;
        const Point right{bestLeft.column + 1, bestLeft.row};
        auto at = std::find(path.begin(), path.end(), right);
        const std::size_t n = path.size();
        std::size_t i = static_cast<std::size_t>(at - path.begin());
        if (path[(i + 1) % n] != Point{right.column + 1, right.row}) {
            std::reverse(path.begin(), path.end());
            i = n - 1 - i;
        }
        std::rotate(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
    }
    return true;
}

// Over or under for every crossing so that each cord, walked from its
// working end, meets them in runs of `run` overs and `run` unders, the
// first an over; the phase of the other cords searched for agreement.
std::optional<Crossings> patternCrossings(const std::vector<Path>& cords, const Raster& raster, int run) {
    const int period = 2 * run;
    const int n = static_cast<int>(cords.size());
    std::vector<CellPasses> crossings;
    for (const Point& p : raster.used)
        if (raster.at(p).size() == 2) crossings.push_back(raster.at(p));
    // Count each cord's crossing passes, to turn path indices into the
    // order of crossings met.
    std::vector<std::vector<int>> order(n);
    for (int k = 0; k < n; ++k) {
        int count = 0;
        order[k].assign(cords[k].size(), -1);
        for (int i = 0; i < static_cast<int>(cords[k].size()); ++i)
            if (raster.at(cords[k][i]).size() == 2) order[k][i] = count++;
        if (count % period != 0) return std::nullopt;
    }
    std::vector<int> phase(n, 0);
    const auto over = [&](const Pass& p) { return (order[p.cord][p.index] + phase[p.cord]) % period < run; };
    int combinations = 1;
    for (int k = 1; k < n; ++k) combinations *= period;
    for (int c = 0; c < combinations; ++c) {
        for (int k = 1, rest = c; k < n; ++k, rest /= period) phase[k] = rest % period;
        bool agree = true;
        for (const auto& passes : crossings)
            if (over(passes[0]) == over(passes[1])) {
                agree = false;
                break;
            }
        if (!agree) continue;
        Crossings result;
        for (const auto& passes : crossings) {
            const Point cell = cords[passes[0].cord][passes[0].index];
            result[cell] = over(passes[0]) == verticalPass(passes[0]);
        }
        return result;
    }
    return std::nullopt;
}

// The tiles of the layout, moved one cell in from the grid's corner.
GeneratedKnot place(Layout layout, std::string name, bool closed, int patternRun) {
    GeneratedKnot knot;
    if (static_cast<int>(layout.cords.size()) > kCords) {
        knot.error = "a template has at most three cords";
        return knot;
    }
    Raster raster = rasterize(layout.cords);
    if (!raster.error.empty()) {
        knot.error = raster.error;
        return knot;
    }
    if (!orientForCuts(layout.cords, raster)) {
        knot.error = "a cord has no straight run to cut";
        return knot;
    }
    raster = rasterize(layout.cords);
    if (layout.signs.empty()) {
        auto signs = patternCrossings(layout.cords, raster, patternRun);
        if (!signs) {
            knot.error = "no crossing pattern fits";
            return knot;
        }
        layout.signs = std::move(*signs);
    }
    const int minColumn = raster.left, minRow = raster.top;
    knot.columns = raster.columns;
    knot.rows = raster.rows;
    if (1 + knot.columns > kColumns || 1 + knot.rows > kRows) {
        knot.error = "the drawing does not fit the grid";
        return knot;
    }
    const int dc = 1 - minColumn, dr = 1 - minRow;
    for (const Point& cell : raster.used) {
        const CellPasses& passes = raster.at(cell);
        const int c = cell.column + dc, r = cell.row + dr;
        if (passes.size() == 1) {
            knot.cells.at(c, r, passes[0].cord) = tileJoining(passes[0].in, passes[0].out);
            continue;
        }
        const bool verticalOver = layout.signs.at(cell);
        const Pass& overPass = verticalPass(passes[0]) == verticalOver ? passes[0] : passes[1];
        knot.cells.at(c, r, overPass.cord) = verticalOver ? kVerticalOver : kHorizontalOver;
        ++knot.crossings;
    }
    if (!closed) {
        for (int k = 0; k < static_cast<int>(layout.cords.size()); ++k) {
            const Path& path = layout.cords[k];
            const Point working = path.front(), standing = path.back();
            knot.cells.at(working.column + dc, working.row + dr, k) = kRightEnd;
            knot.cells.at(standing.column + dc, standing.row + dr, k) = kLeftEnd;
        }
    }
    knot.cords = static_cast<int>(layout.cords.size());
    knot.name = std::move(name);
    return knot;
}

GeneratedKnot refused(std::string message) {
    GeneratedKnot knot;
    knot.error = std::move(message);
    return knot;
}

// Turk's head groups: the odd letters positive, then the even ones
// negative, B times over; each group's letters commute, and the closure of
// this word is conjugate to that of (s1 s2^-1 s3 ...)^B.
std::vector<std::vector<BraidLetter>> turksHeadGroups(int leads, int bights) {
    std::vector<std::vector<BraidLetter>> groups;
    for (int b = 0; b < bights; ++b)
        for (int parity = 0; parity < 2; ++parity) {
            std::vector<BraidLetter> group;
            for (int p = parity; p + 1 < leads; p += 2) group.push_back({p, parity == 0});
            groups.push_back(std::move(group));
        }
    return groups;
}

// The drawn size, as the layouts give it: the braid's groups two columns
// apart, the arcs one cell each round it.
int turksHeadColumns(int leads, int bights) { return 4 * bights + 2 * leads + 1; }
int turksHeadRows(int leads) { return 3 * leads - 1; }
int torusColumns(int crossings) { return 3 * crossings + 4; }
int twistColumns(int halfTwists) { return 3 * halfTwists + 7; }
int twistRows() { return 9; }

constexpr int kRoom = kColumns - 1;

std::string number(int n);

std::string over3Under3Limits(int leads, int bights) {
    return "O3U3 fits only some knots of one more than a multiple of 3 leads, or of 2 leads and a multiple of 3 "
           "bights; not " +
           number(leads) + " leads and " + number(bights) + " bights";
}  // the grid less the margin

std::string number(int n) { return std::to_string(n); }

}  // namespace

std::string turksHeadName(int leads, int bights, TurksHeadPattern pattern) {
    // "×" as the single byte 0xD7 of the byte mapping.
    std::string name = "Turk's head " + number(leads) + " \xD7 " + number(bights);
    if (pattern == TurksHeadPattern::Over2Under2) name += " (O2U2)";
    if (pattern == TurksHeadPattern::Over3Under3) name += " (O3U3)";
    return name;
}

int maxLeads() {
    int leads = kMinLeads;
    while (turksHeadRows(leads + 1) <= kRoom && turksHeadColumns(leads + 1, kMinBights) <= kRoom) ++leads;
    return leads;
}

int maxBights(int leads) {
    if (leads < kMinLeads || leads > maxLeads()) return 0;
    return (kRoom - 2 * leads - 1) / 4;
}

int maxTorusCrossings() {
    int n = kMinTorusCrossings;
    while (torusColumns(n + 1) <= kRoom) ++n;
    return n;
}

int maxHalfTwists() {
    int n = kMinHalfTwists;
    while (twistColumns(n + 1) <= kRoom && twistRows() <= kRoom) ++n;
    return n;
}

bool over3Under3Possible(int leads, int bights) {
    return turksHead(leads, bights, TurksHeadPattern::Over3Under3, true).ok();
}

bool over2Under2Possible(int leads, int bights) {
    if (leads % 2 == 1) return true;
    return leads == 2 && bights % 4 == 0;
}

GeneratedKnot turksHead(int leads, int bights, TurksHeadPattern pattern, bool closed) {
    const int topLeads = maxLeads();
    if (leads < kMinLeads || leads > topLeads)
        return refused("leads must be " + number(kMinLeads) + " to " + number(topLeads));
    const int topBights = maxBights(leads);
    if (bights < kMinBights || bights > topBights)
        return refused("bights must be " + number(kMinBights) + " to " + number(topBights) + " for " +
                       number(leads) + " leads");
    const int cords = std::gcd(leads, bights);
    if (cords > kMaxCordsInTemplate)
        return refused(number(leads) + " leads and " + number(bights) + " bights make " + number(cords) +
                       " cords; at most 3 (gcd of leads and bights) can be drawn");
    // The crossings by the pattern rather than the word's signs, so that
    // every cord begins with an over; for O1U1 that is the word's own
    // alternating diagram or its mirror image.
    const bool two = pattern == TurksHeadPattern::Over2Under2;
    const bool three = pattern == TurksHeadPattern::Over3Under3;
    if (two && !over2Under2Possible(leads, bights))
        return refused("O2U2 needs an odd number of leads, or 2 leads and a multiple of 4 bights");
    // O3U3 is found by laying it: a closed form of when it fits is not known here.
    if (three && leads % 3 != 1 && !(leads == 2 && bights % 3 == 0)) return refused(over3Under3Limits(leads, bights));
    Layout layout = closeBraid(drawBraid(leads, turksHeadGroups(leads, bights), 2));
    layout.signs.clear();
    GeneratedKnot knot =
        place(std::move(layout), turksHeadName(leads, bights, pattern), closed, three ? 3 : two ? 2 : 1);
    if (two && !knot.ok())
        return refused("O2U2 needs an odd number of leads, or 2 leads and a multiple of 4 bights");
    if (three && !knot.ok()) return refused(over3Under3Limits(leads, bights));
    return knot;
}

GeneratedKnot torusKnot(int crossings, bool closed) {
    const int top = maxTorusCrossings();
    if (crossings < kMinTorusCrossings || crossings > top)
        return refused("crossings must be " + number(kMinTorusCrossings) + " to " + number(top));
    std::vector<std::vector<BraidLetter>> groups(crossings, std::vector<BraidLetter>{{0, true}});
    Layout layout = closeBraid(drawBraid(2, groups, 3));
    layout.signs.clear();
    return place(std::move(layout), "Torus T(2, " + number(crossings) + ")", closed, 1);
}

GeneratedKnot twistKnot(int halfTwists, bool closed) {
    const int top = maxHalfTwists();
    if (halfTwists < kMinHalfTwists || halfTwists > top)
        return refused("half-twists must be " + number(kMinHalfTwists) + " to " + number(top));
    std::vector<std::vector<BraidLetter>> groups(halfTwists, std::vector<BraidLetter>{{0, true}});
    const BraidDrawing d = drawBraid(2, groups, 3);
    const int l = d.left, r = d.right;
    // The band's right loop, and its left loop led over the top to hook
    // through the right one's corner: the clasp.
    const Path rightLoop{{r + 3, 0}, {r + 3, 4}, {r + 1, 4}, {r + 1, 2}, {r, 2}};
    const Path leftLoop{{l - 3, 2},  {l - 3, -4}, {r + 4, -4}, {r + 4, 2}, {r + 2, 2},
                        {r + 2, -2}, {l - 1, -2}, {l - 1, 0},  {l, 0}};
    // Strand 0 starts top left; follow it, the right loop, the other strand
    // backwards and the left loop.
    Path cord;
    append(cord, d.strands[0]);
    Path loop = rightLoop;
    if (d.endOf[0] == 1) {  // strand 0 ends on the bottom row: go round the other way
        loop.assign(rightLoop.rbegin() + 1, rightLoop.rend());
        loop.push_back({r, 0});
    }
    append(cord, loop);
    append(cord, Path(d.strands[1].rbegin(), d.strands[1].rend()));
    append(cord, leftLoop);
    cord.pop_back();
    Layout layout;
    layout.cords.push_back(std::move(cord));
    return place(std::move(layout),
                 "Twist knot, " + number(halfTwists) + (halfTwists == 1 ? " half-twist" : " half-twists"), closed, 1);
}

GeneratedKnot braidClosure(int strands, const std::vector<BraidLetter>& word, std::string name, bool closed) {
    std::vector<std::vector<BraidLetter>> groups;
    for (const BraidLetter& letter : word) {
        if (letter.strand < 0 || letter.strand + 1 >= strands) return refused("a letter names no strand pair");
        groups.push_back({letter});
    }
    Layout layout = closeBraid(drawBraid(strands, groups, 3));
    return place(std::move(layout), std::move(name), closed, 1);
}

CypherRecord templateRecord(const GeneratedKnot& knot) {
    return cypherRecord(knot.cells, knot.name, {}, SparPositions{});
}

const std::vector<ShippedKnot>& shippedKnots() {
    // Ashley Book of Knots numbers only where they are certain.
    static const std::vector<ShippedKnot> knots{
        {"overhand-knot.cyp", "Overhand knot", "ABOK #514"},
        {"figure-eight-knot.cyp", "Figure-eight knot", "ABOK #520"},
        {"stevedore-knot.cyp", "Stevedore knot", ""},
        {"double-overhand-knot.cyp", "Double overhand knot", "closed form of the strangle knot"},
        {"granny-knot.cyp", "Granny knot", ""},
        {"reef-knot.cyp", "Reef knot", "ABOK #1204; square knot"},
        {"turks-head-3x4.cyp", "Turk's head 3 \xD7 4", ""},
    };
    return knots;
}

GeneratedKnot drawShippedKnot(const ShippedKnot& shipped) {
    const std::string file = shipped.fileName;
    GeneratedKnot knot;
    if (file == "overhand-knot.cyp")
        knot = torusKnot(3);
    else if (file == "figure-eight-knot.cyp")
        knot = twistKnot(2);
    else if (file == "stevedore-knot.cyp")
        knot = twistKnot(4);
    else if (file == "double-overhand-knot.cyp")
        knot = twistKnot(3);
    else if (file == "turks-head-3x4.cyp")
        knot = turksHead(3, 4);
    else {
        // Two trefoils side by side: the same hand (granny) or opposite (reef).
        const bool granny = file == "granny-knot.cyp";
        knot = braidClosure(3, {{0, true}, {0, true}, {0, true}, {1, granny}, {1, granny}, {1, granny}}, "");
    }
    knot.name = shipped.name;
    return knot;
}

}  // namespace zindle
