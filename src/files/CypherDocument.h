#pragma once

#include <array>
#include <string>
#include <string_view>

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "files/CypherFile.h"

namespace zindle {

// The lines of a cypher file taken in as Open takes them: the header
// checked and the spar lines converted (an empty line leaves its position,
// a bad one stops the reading there). `spar` is where the controls stand
// before the reading: 12 and 0 for Open, as they are for the start-up open.
struct CypherRead {
    CypherLines lines;
    bool headerOk = false;
    SparPositions spar;
    std::string sparError;  // the conversion report, empty when none
};
CypherRead readCypher(std::string_view bytes, SparPositions spar);

// A cypher file read and rebuilt: the cords drawn from lines 5 to 7 and
// the signature computed from the cells, as after an Open.
struct RebuiltCypher : CypherRead {
    CellArray cells;
    std::string signature;
    std::string oversIndex;
};
RebuiltCypher rebuildCypher(std::string_view bytes, SparPositions spar);

// The same with the notations in written form, as the fields show them
// after an Open.
struct OpenedCypher : RebuiltCypher {
    std::array<std::string, 3> notations;
};
OpenedCypher openCypher(std::string_view bytes, SparPositions spar);

// What Save writes of a work: its texts, the three notations as they stand
// (one typed and not drawn included) and the spar.
CypherRecord cypherRecord(std::string name, std::string references, std::string oversIndex,
                          std::array<std::string, 3> cords, SparPositions spar);
// The same for cells as drawn: their notations written from them and the
// overs index of their signature.
CypherRecord cypherRecord(const CellArray& cells, std::string name, std::string references, SparPositions spar);

// The header warning shown when line 1 is not the header.
std::string versionWarning(std::string_view header);

}  // namespace zindle
