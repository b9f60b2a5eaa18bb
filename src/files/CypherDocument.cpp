/*
 * Turns the bytes of a cypher file into lines, cells and derived texts, and gathers the fields for
 * a save. The read functions build on one another: readCypher splits and checks, rebuildCypher
 * draws the cords and computes from the cells, openCypher adds the notations. A wrong header or a
 * bad spar line does not stop them; headerOk and sparError leave that decision to the caller.
 */
#include "files/CypherDocument.h"

#include "cypher/Notation.h"
#include "cypher/Signature.h"

namespace zindle {

CypherRead readCypher(std::string_view bytes, SparPositions spar) {
    CypherRead out;
    out.lines = readCypherLines(bytes);
    out.headerOk = out.lines.header() == kCypherHeader;
    out.spar = spar;
    int* positions[2] = {&out.spar.rowPosition, &out.spar.columnPosition};
    const int maxima[2] = {kSparRowMax, kSparColumnMax};
    for (int i = 0; i < 2; ++i) {
        const std::string& line = out.lines.sparLine(i);
        if (line.empty()) continue;
        auto value = toInteger(line, out.sparError);
        // A bad row line also leaves the column as passed in, even if the column's own line is
        // good; a bad column line keeps the row already set.
        if (!value) break;
        *positions[i] = clampSparPosition(*value, maxima[i]);
    }
    return out;
}

RebuiltCypher rebuildCypher(std::string_view bytes, SparPositions spar) {
    RebuiltCypher out;
    // Assigns the base part only; the cells and the texts are filled below.
    static_cast<CypherRead&>(out) = readCypher(bytes, spar);
    for (int k = 0; k < kCords; ++k) drawCord(out.cells, k, out.lines.cord(k));
    // Needs every cord drawn first. The overs index then follows from this signature, not from the
    // file's fourth line, which stays readable in out.lines.
    out.signature = computeSignature(out.cells);
    out.oversIndex = zindle::oversIndex(out.signature);
    return out;
}

OpenedCypher openCypher(std::string_view bytes, SparPositions spar) {
    OpenedCypher out;
    static_cast<RebuiltCypher&>(out) = rebuildCypher(bytes, spar);
    for (int k = 0; k < kCords; ++k) out.notations[k] = writtenNotation(out.cells, k);
    return out;
}

CypherRecord cypherRecord(std::string name, std::string references, std::string oversIndex,
                          std::array<std::string, 3> cords, SparPositions spar) {
    CypherRecord record;
    record.name = std::move(name);
    record.references = std::move(references);
    record.oversIndex = std::move(oversIndex);
    record.cords = std::move(cords);
    record.rowPosition = spar.rowPosition;
    record.columnPosition = spar.columnPosition;
    return record;
}

CypherRecord cypherRecord(const CellArray& cells, std::string name, std::string references, SparPositions spar) {
    std::array<std::string, 3> cords;
    for (int k = 0; k < kCords; ++k) cords[k] = writtenNotation(cells, k);
    return cypherRecord(std::move(name), std::move(references), zindle::oversIndex(computeSignature(cells)),
                        std::move(cords), spar);
}

std::string versionWarning(std::string_view header) {
    return "Version Error - file is " + std::string(header);
}

}  // namespace zindle
