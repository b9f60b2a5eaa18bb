#include "identify/naming/Complement.h"

#include <mutex>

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

}  // namespace

std::optional<Complement> complementOf(const regina::Link& link) {
    if (link.size() == 0 || link.size() > kComplementCrossings || link.countComponents() == 0) return std::nullopt;
    try {
        // SnapPea retriangulates at random when it must, from rand(): from
        // the same seed, and with no other thread drawing, the same link
        // gives the same triangulation.
        std::lock_guard lock(reginaRandomLock());
        reseedRegina();
        const regina::SnapPeaTriangulation snap(link);
        if (snap.isNull()) return std::nullopt;
        const auto solution = snap.solutionType();
        if (solution != regina::SnapPeaTriangulation::geometric_solution &&
            solution != regina::SnapPeaTriangulation::nongeometric_solution)
            return std::nullopt;
        const regina::Triangulation<3> canonical = snap.canonise();
        // SnapPea keeps its tetrahedra's labels in the manifold's orientation,
        // which is how the mirror image shows.
        if (canonical.isEmpty() || !canonical.isConnected() || !canonical.isOriented()) return std::nullopt;
        // Started only from the tetrahedra whose edge degrees are least: the
        // classic signature tries every start, most of the work on a large knot.
        auto [signature, iso] = canonical.isoSigDetail<regina::IsoSigEdgeDegrees<3>>();
        const auto rebuilt = regina::Triangulation<3>::fromIsoSig(signature);
        return Complement{std::move(signature), orientationOf(canonical, iso, rebuilt)};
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
