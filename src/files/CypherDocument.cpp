#include "files/CypherDocument.h"

#include "cypher/Notation.h"
#include "cypher/Signature.h"

namespace zindle {

CypherRead readcypher(std::string_view bytes, SparPositions spar) {
    CypherRead out;
    out.lines = readcypherlines(bytes);
    out.headerok = out.lines.header() == kCypherHeader;
    out.spar = spar;
    int* positions[2] = {&out.spar.updown1, &out.spar.updown2};
    const int maxima[2] = {kSparRowMax, kSparColumnMax};
    for (int i = 0; i < 2; ++i) {
        const std::string& line = out.lines.sparline(i);
        if (line.empty()) continue;
        auto value = strtoint(line, out.sparerror);
        if (!value) break;
        *positions[i] = clampspar(*value, maxima[i]);
    }
    return out;
}

RebuiltCypher rebuildcypher(std::string_view bytes, SparPositions spar) {
    RebuiltCypher out;
    static_cast<CypherRead&>(out) = readcypher(bytes, spar);
    for (int k = 0; k < kCords; ++k) DrawCord(out.cells, k, out.lines.cord(k));
    out.signature = computesignature(out.cells);
    out.oversindex = zindle::oversindex(out.signature);
    return out;
}

OpenedCypher opencypher(std::string_view bytes, SparPositions spar) {
    OpenedCypher out;
    static_cast<RebuiltCypher&>(out) = rebuildcypher(bytes, spar);
    for (int k = 0; k < kCords; ++k) out.notations[k] = writtennotation(out.cells, k);
    return out;
}

std::string versionwarning(std::string_view header) {
    return "Version Error - file is " + std::string(header);
}

}  // namespace zindle
