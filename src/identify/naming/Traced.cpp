/*
 * Traces the cords through the cells and records what follows from the paths alone, the tying,
 * breaks and linking numbers, without setting any knot name.
 */
#include "identify/naming/KnotNamer.h"

namespace zindle {

Identification tracedCells(const CellArray& cells, const IdentifyOptions& options) {
    Identification result;
    result.trace = traceLink(cells);
    result.tying = tyingOf(result.trace, options.cellMm, options.allowance);
    for (const CordTrace& t : result.trace.cords) {
        CordIdentity& id = result.cords.emplace_back();
        id.cord = t.cord;
        id.kind = t.kind;
        id.breakAt = t.breakAt;
    }
    // A cord that breaks off counts as no component; whole cords 0, 1 and 2 give the pairs (0, 1),
    // (0, 2), (1, 2).
    std::vector<int> whole;
    for (const CordTrace& t : result.trace.cords)
        if (t.kind != PathKind::BreaksOff) whole.push_back(t.cord);
    result.link.components = int(whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        for (std::size_t j = i + 1; j < whole.size(); ++j)
            result.link.linkingNumbers.push_back({whole[i], whole[j], linkingNumber(result.trace, whole[i], whole[j])});
    return result;
}

}  // namespace zindle
