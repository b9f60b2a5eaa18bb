#include "identify/naming/KnotSignature.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <maths/integer.h>

namespace zindle {
namespace {

// The four ends at a crossing, counterclockwise, seen from above: a
// positive crossing turns the upper strand a quarter counterclockwise onto
// the lower one. Regina's strand 1 is the upper, 0 the lower.
struct End {
    int strand;
    bool out;
};
constexpr std::array<End, 4> kPositive{{{1, true}, {0, true}, {1, false}, {0, false}}};
constexpr std::array<End, 4> kNegative{{{1, true}, {0, false}, {1, false}, {0, true}}};

int positionOf(int sign, int strand, bool out) {
    const auto& ends = sign > 0 ? kPositive : kNegative;
    for (int k = 0; k < 4; ++k)
        if (ends[k].strand == strand && ends[k].out == out) return k;
    return 0;
}

// The signature of a symmetric integer matrix by Sylvester's law: pivot by
// congruence, keeping each remaining block a positive whole multiple of the
// exact Schur complement, made primitive again each step so the entries
// stay as small as Bareiss's.
int matrixSignature(std::vector<std::vector<regina::Integer>> m) {
    const std::size_t n = m.size();
    int signature = 0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        while (p < n && m[p][p].isZero()) ++p;
        if (p == n) {
            // No pivot on the diagonal: adding row and column j to row and
            // column i makes one, 2 m[i][j], by a unimodular congruence.
            std::size_t i = n, j = n;
            for (std::size_t r = k; r < n && i == n; ++r)
                for (std::size_t c = r + 1; c < n; ++c)
                    if (!m[r][c].isZero()) {
                        i = r;
                        j = c;
                        break;
                    }
            if (i == n) break;  // what is left is zero
            for (std::size_t c = k; c < n; ++c) m[i][c] += m[j][c];
            for (std::size_t r = k; r < n; ++r) m[r][i] += m[r][j];
            p = i;
        }
        if (p != k) {
            std::swap(m[p], m[k]);
            for (auto& row : m) std::swap(row[p], row[k]);
        }
        const regina::Integer pivot = m[k][k];
        const int sign = pivot.sign();
        signature += sign;
        regina::Integer content = 0;
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = i; j < n; ++j) {
                regina::Integer v = m[i][j] * pivot - m[i][k] * m[k][j];
                if (sign < 0) v.negate();
                content.gcdWith(v);
                m[i][j] = v;
            }
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = i; j < n; ++j) {
                if (content > 1) m[i][j] = m[i][j].divExact(content);
                m[j][i] = m[i][j];
            }
    }
    return signature;
}

}  // namespace

int knotSignature(const regina::Link& link, bool otherShading) {
    const std::size_t n = link.size();
    if (n == 0) return 0;
    auto sign = [&](std::size_t c) { return link.crossing(c)->sign(); };

    // The corners between neighbouring ends, 4c + k from end k to end k + 1;
    // walking out along end k keeps that corner on the left, and at the
    // next crossing the face goes on in the corner clockwise of the end
    // arrived by.
    auto nextCorner = [&](std::size_t corner) {
        const std::size_t c = corner / 4;
        const End end = (sign(c) > 0 ? kPositive : kNegative)[corner % 4];
        const regina::Crossing* crossing = link.crossing(c);
        const regina::StrandRef to = end.out ? crossing->next(end.strand) : crossing->prev(end.strand);
        const std::size_t d = to.crossing()->index();
        return 4 * d + std::size_t((positionOf(sign(d), to.strand(), !end.out) + 3) % 4);
    };
    constexpr std::size_t kNone = std::size_t(-1);
    std::vector<std::size_t> face(4 * n, kNone);
    std::size_t faces = 0;
    for (std::size_t start = 0; start < 4 * n; ++start) {
        if (face[start] != kNone) continue;
        for (std::size_t at = start; face[at] == kNone; at = nextCorner(at)) face[at] = faces;
        ++faces;
    }

    // The diagram's pieces, each shaded on its own; neighbouring corners
    // at a crossing lie in faces of opposite shades.
    std::vector<std::vector<std::size_t>> neighbours(faces);
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t f = face[4 * c + k], g = face[4 * c + (k + 1) % 4];
            neighbours[f].push_back(g);
            neighbours[g].push_back(f);
        }
    std::vector<int> shade(faces, -1);
    std::vector<std::size_t> piece(faces, kNone);
    std::vector<std::array<int, 2>> counts;
    for (std::size_t f = 0; f < faces; ++f) {
        if (shade[f] >= 0) continue;
        const std::size_t p = counts.size();
        counts.push_back({0, 0});
        std::vector<std::size_t> queue{f};
        shade[f] = 0;
        piece[f] = p;
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const std::size_t g = queue[q];
            ++counts[p][std::size_t(shade[g])];
            for (std::size_t h : neighbours[g])
                if (shade[h] < 0) {
                    shade[h] = 1 - shade[g];
                    piece[h] = p;
                    queue.push_back(h);
                }
        }
    }
    // The white faces (the fewer, for the smaller matrix) give the rows,
    // one left out for each piece.
    std::vector<int> white(counts.size());
    for (std::size_t p = 0; p < counts.size(); ++p) white[p] = (counts[p][1] < counts[p][0]) != otherShading ? 1 : 0;
    std::vector<std::size_t> row(faces, kNone);
    std::vector<bool> leftOut(counts.size(), false);
    std::size_t rows = 0;
    for (std::size_t f = 0; f < faces; ++f) {
        if (shade[f] != white[piece[f]]) continue;
        if (!leftOut[piece[f]])
            leftOut[piece[f]] = true;
        else
            row[f] = rows++;
    }
    auto isWhite = [&](std::size_t f) { return shade[f] == white[piece[f]]; };

    // At a crossing the corners between an incoming and an outgoing end are
    // 1 and 3 of a positive crossing, 0 and 2 of a negative one. Where they
    // are white the black surface is not oriented along the knot there:
    // those crossings make up Gordon and Litherland's correction.
    std::vector<std::vector<regina::Integer>> goeritz(rows, std::vector<regina::Integer>(rows));
    int correction = 0;
    for (std::size_t c = 0; c < n; ++c) {
        const int s = sign(c);
        const std::size_t mixed = s > 0 ? 1 : 0;
        const bool mixedWhite = isWhite(face[4 * c + mixed]);
        const int eta = mixedWhite ? s : -s;
        if (mixedWhite) correction += s;
        const std::size_t first = mixedWhite ? mixed : mixed + 1;
        const std::size_t f = face[4 * c + first], g = face[4 * c + (first + 2) % 4];
        if (f == g) continue;  // a crossing a twist undoes
        const std::size_t i = row[f], j = row[g];
        if (i != kNone) goeritz[i][i] += eta;
        if (j != kNone) goeritz[j][j] += eta;
        if (i != kNone && j != kNone) {
            goeritz[i][j] -= eta;
            goeritz[j][i] -= eta;
        }
    }
    return matrixSignature(std::move(goeritz)) - correction;
}

}  // namespace zindle
