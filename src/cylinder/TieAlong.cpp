/*
 * Builds the list of passes a tyer steps through, from one of two sources. A usable cylinder knot
 * gives pin-to-pin passes worded by cylinderTying; otherwise the passes of the supplied tying are
 * used and worded here. In both cases the cells come from the cord's traced path, and the next
 * crossing is the first one in the pass's order of travel.
 */
#include "cylinder/TieAlong.h"

#include "cylinder/CylinderTying.h"

namespace zindle {
namespace {

// Both ends are included. A negative `first` is raised to 0 and `last` is cut off at the end of
// the path, so the unset pair -1, -1 yields no cells, while 2, 4 on a path of four cells yields
// cells 2 and 3.
std::vector<CellPosition> cellsBetween(const CordTrace& cord, int first, int last) {
    std::vector<CellPosition> cells;
    for (int i = std::max(first, 0); i <= last && i < int(cord.path.size()); ++i) cells.push_back(cord.path[i]);
    return cells;
}

std::string nextText(bool any, bool over, const std::string& met) {
    if (!any) return "No crossing on this pass";
    return std::string("Next crossing: ") + (over ? "over" : "under") + ", meeting " + met;
}

}  // namespace

std::vector<TieAlongPass> tieAlongPasses(const LinkTrace& trace, const std::vector<CordTying>& tying,
                                         const CylinderKnot* knot) {
    std::vector<TieAlongPass> passes;
    // The null test has to come first, as the knot is optional. A refused knot falls through to
    // the tying passes below.
    if (knot && knot->ok()) {
        const bool severalCords = knot->cords.size() > 1;
        for (const CylinderPassTying& p : cylinderTying(*knot)) {
            const CylinderCord& cord = knot->cords[p.cord];
            const CylinderTraverse& traverse = knot->traverses[p.traverse];
            TieAlongPass pass;
            pass.layer = cord.layer;
            pass.pass = p.pass;
            pass.traverse = p.traverse;
            // When the trace has no such cord the pass is still listed, with its text but no
            // cells.
            if (const CordTrace* traced = trace.cord(cord.layer))
                pass.cells = cellsBetween(*traced, traverse.firstPathIndex, traverse.lastPathIndex);
            pass.text = p.text;
            if (p.crossings.empty()) {
                pass.next = nextText(false, false, {});
            } else {
                // otherPass is already 1-based in this type, unlike TyingCrossing's further down,
                // so it is shown without adding 1.
                const CylinderTyingCrossing& x = p.crossings.front();
                pass.next = nextText(true, x.over,
                                     (severalCords ? "cord " + std::to_string(x.otherCord + 1) + " pass " : "pass ") +
                                         std::to_string(x.otherPass));
            }
            passes.push_back(std::move(pass));
        }
        return passes;
    }
    // These passes keep `traverse` at -1, since they have no line on the chart.
    for (const CordTying& cordTying : tying) {
        const CordTrace* traced = trace.cord(cordTying.cord);
        for (std::size_t n = 0; n < cordTying.passes.size(); ++n) {
            const TyingPass& p = cordTying.passes[n];
            TieAlongPass pass;
            pass.layer = cordTying.cord;
            pass.pass = int(n) + 1;
            if (traced) pass.cells = cellsBetween(*traced, p.firstPathIndex, p.lastPathIndex);
            pass.text = "Cord " + std::to_string(cordTying.cord + 1) + ", pass " + std::to_string(n + 1) + ": " +
                        (p.runs.empty() ? std::string("no crossings") : p.runs);
            if (p.crossings.empty()) {
                pass.next = nextText(false, false, {});
            } else {
                // Cord and pass both count from 0 here: otherCord 1, otherPass 2 reads "cord 2
                // pass 3".
                const TyingCrossing& x = p.crossings.front();
                pass.next = nextText(true, x.over,
                                     "cord " + std::to_string(x.otherCord + 1) + " pass " +
                                         std::to_string(x.otherPass + 1));
            }
            passes.push_back(std::move(pass));
        }
    }
    return passes;
}

}  // namespace zindle
