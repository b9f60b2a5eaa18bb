#include "identify/naming/Complement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include <snappea/snappeatriangulation.h>
#include <triangulation/dim3.h>
#include <triangulation/detail/isosig-impl.h>
#include <triangulation/isosigtype.h>

#include "identify/naming/ReginaLink.h"

namespace zindle {
namespace {

// How `iso`, from `from` to `to`, carries orientation, each triangulation
// oriented as Regina orients its simplices: +1 keeps it.
int orientationOf(const regina::Triangulation<3>& from, const regina::Isomorphism<3>& iso,
                  const regina::Triangulation<3>& to) {
    return iso.facetPerm(0).sign() * from.tetrahedron(0)->orientation() *
           to.tetrahedron(iso.simpImage(0))->orientation();
}

// orientationOf(from, iso, the triangulation rebuilt from iso's signature),
// without rebuilding it: Regina orients the rebuilt one's first
// tetrahedron, the start's image, positively, and an orientation carried
// across by iso stays one, so the start alone decides.
int orientationToRebuilt(const regina::Triangulation<3>& from, const regina::Isomorphism<3>& iso) {
    for (std::size_t i = 0; i < from.size(); ++i)
        if (iso.simpImage(i) == 0) return iso.facetPerm(i).sign() * from.tetrahedron(i)->orientation();
    return 0;
}

}  // namespace

std::pair<std::string, regina::Isomorphism<3>> leastIsoSig(const regina::Triangulation<3>& tri) {
    using Perm = regina::Perm<4>;
    const std::size_t n = tri.size();
    const std::size_t facets = (4 * n + tri.countBoundaryFacets()) / 2;
    std::vector<std::uint8_t> action(facets);
    std::vector<std::size_t> joinDest(facets);
    std::vector<Perm::Index> joinGluing(facets);
    std::vector<long> image(n), preImage(n);
    std::vector<Perm> vertexMap(n);
    std::vector<long> bestImage;
    std::vector<Perm> bestMap;
    std::string best;
    // The characters before the facet actions: the size, and for a large
    // triangulation a marker and a number's width.
    unsigned width = 1;
    if (n >= 63) {
        width = 0;
        for (std::size_t rest = n; rest > 0; rest >>= 6) ++width;
    }
    const std::size_t header = n >= 63 ? 2 + width : 1;

    const regina::Component<3>* component = tri.component(0);
    regina::IsoSigEdgeDegrees<3> type(*component);
    bool first = true;
    do {
        const std::size_t start = component->simplex(type.simplex())->index();
        std::fill(image.begin(), image.end(), -1);
        std::fill(preImage.begin(), preImage.end(), -1);
        image[start] = 0;
        vertexMap[start] = type.perm().inverse();
        preImage[0] = long(start);
        std::size_t facetPos = 0, joinPos = 0, nextUnused = 1, simpImg = 0;
        // Whether the signature so far is the best one's beginning, and so
        // may yet turn out larger.
        bool tied = !first, larger = false;
        for (; simpImg < n && preImage[simpImg] >= 0 && !larger; ++simpImg) {
            const std::size_t src = std::size_t(preImage[simpImg]);
            const regina::Tetrahedron<3>* t = tri.tetrahedron(src);
            for (int facetImg = 0; facetImg < 4; ++facetImg) {
                const int facet = vertexMap[src].pre(facetImg);
                const regina::Tetrahedron<3>* adjacent = t->adjacentSimplex(facet);
                if (!adjacent) {
                    action[facetPos++] = 0;
                } else {
                    const std::size_t dest = adjacent->index();
                    if (image[dest] >= 0 &&
                        (image[dest] < image[src] ||
                         (dest == src && vertexMap[src][t->adjacentFacet(facet)] < vertexMap[src][facet])))
                        continue;  // seen from the other side
                    if (image[dest] < 0) {
                        image[dest] = long(nextUnused++);
                        preImage[std::size_t(image[dest])] = long(dest);
                        vertexMap[dest] = vertexMap[src] * t->adjacentGluing(facet).inverse();
                        action[facetPos++] = 1;
                    } else {
                        joinDest[joinPos] = std::size_t(image[dest]);
                        joinGluing[joinPos] =
                            (vertexMap[dest] * t->adjacentGluing(facet) * vertexMap[src].inverse()).orderedSnIndex();
                        ++joinPos;
                        action[facetPos++] = 2;
                    }
                }
                if (tied && facetPos % 3 == 0) {
                    const char c = regina::Base64SigEncoding::encodeTrits(&action[facetPos - 3], 3);
                    const char b = best[header + facetPos / 3 - 1];
                    if (c > b) {
                        larger = true;
                        break;
                    }
                    tied = c == b;
                }
            }
        }
        if (larger) continue;
        if (tied) {
            // The rest a character at a time, only as far as it differs.
            std::size_t at = header + facetPos / 3;
            int order = 0;
            auto next = [&](char c) {
                if (order == 0) order = c < best[at] ? -1 : c > best[at] ? 1 : 0;
                ++at;
            };
            auto number = [&](std::size_t value, unsigned chars) {
                for (; chars > 0 && order == 0; --chars, value >>= 6)
                    next(regina::Base64SigEncoding::encodeSingle(unsigned(value & 0x3F)));
            };
            if (facetPos % 3)
                next(regina::Base64SigEncoding::encodeTrits(&action[facetPos - facetPos % 3], facetPos % 3));
            for (std::size_t i = 0; i < joinPos && order == 0; ++i) number(joinDest[i], width);
            for (std::size_t i = 0; i < joinPos && order == 0; ++i)
                number(joinGluing[i], regina::IsoSigPrintable<3>::charsPerPerm);
            if (order >= 0) continue;  // of two the same, the first is kept
        }
        std::string signature = regina::IsoSigPrintable<3>::encode(simpImg, facetPos, action.data(), joinPos,
                                                                   joinDest.data(), joinGluing.data());
        if (first || signature < best) {
            best = std::move(signature);
            bestImage = image;
            bestMap = vertexMap;
            first = false;
        }
    } while (type.next());

    regina::Isomorphism<3> iso(n);
    for (std::size_t i = 0; i < n; ++i) {
        iso.simpImage(i) = ssize_t(bestImage[i]);
        iso.facetPerm(i) = bestMap[i];
    }
    return {std::move(best), std::move(iso)};
}

std::optional<Complement> complementOf(const regina::Link& link) {
    if (link.size() == 0 || link.size() > kComplementCrossings || link.countComponents() == 0) return std::nullopt;
    try {
        std::unique_ptr<const regina::Triangulation<3>> canonical;
        {
            // SnapPea retriangulates at random when it must, from rand():
            // from the same seed, and with no other thread drawing, the same
            // link gives the same triangulation. The signature draws nothing,
            // so it is worked out after the lock is given up.
            std::lock_guard lock(snapPeaRandomLock());
            reseedSnapPea();
            const regina::SnapPeaTriangulation snap(link);
            if (snap.isNull()) return std::nullopt;
            const auto solution = snap.solutionType();
            if (solution != regina::SnapPeaTriangulation::geometric_solution &&
                solution != regina::SnapPeaTriangulation::nongeometric_solution)
                return std::nullopt;
            // Made in place: Regina's move reads skeleton flags that a new
            // triangulation leaves unset.
            canonical.reset(new const regina::Triangulation<3>(snap.canonise()));
        }
        // SnapPea keeps its tetrahedra's labels in the manifold's orientation,
        // which is how the mirror image shows.
        if (canonical->isEmpty() || !canonical->isConnected() || !canonical->isOriented()) return std::nullopt;
        // Started only from the tetrahedra whose edge degrees are least: the
        // classic signature tries every start, most of the work on a large knot.
        auto [signature, iso] = leastIsoSig(*canonical);
        return Complement{std::move(signature), orientationToRebuilt(*canonical, iso)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool amphichiralComplement(const std::string& signature) {
    try {
        const auto t = regina::Triangulation<3>::fromIsoSig(signature);
        return t.findAllIsomorphisms(
            t, [&t](const regina::Isomorphism<3>& iso) { return orientationOf(t, iso, t) < 0; });
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zindle
