// A file opened, saved as Save writes it and opened again gives the same
// fields, cells and signature; a second save writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CellChecks.h"
#include "FuzzCheck.h"
#include "files/CypherDocument.h"

using namespace zindle;

namespace {

CypherRecord recordOf(const OpenedCypher& opened) {
    CypherRecord record;
    record.name = opened.lines.name();
    record.references = opened.lines.references();
    record.oversIndex = opened.oversIndex;
    record.cords = opened.notations;
    record.rowPosition = opened.spar.rowPosition;
    record.columnPosition = opened.spar.columnPosition;
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const OpenedCypher first = openCypher(bytes, SparPositions{});
    const std::string saved = writeCypher(recordOf(first));
    const OpenedCypher again = openCypher(saved, SparPositions{});

    ZINDLE_FUZZ_CHECK(again.headerOk, "a saved file has the header");
    ZINDLE_FUZZ_CHECK(again.sparError.empty(), "a saved file's spar lines are integers");
    ZINDLE_FUZZ_CHECK(again.spar == first.spar, "same spar");
    ZINDLE_FUZZ_CHECK(again.lines.name() == first.lines.name(), "same name");
    ZINDLE_FUZZ_CHECK(again.lines.references() == first.lines.references(), "same references");
    ZINDLE_FUZZ_CHECK(again.lines.oversIndexLine() == first.oversIndex, "the overs index as saved");
    ZINDLE_FUZZ_CHECK(again.notations == first.notations, "same notations");
    ZINDLE_FUZZ_CHECK(again.cells == first.cells, "same cells");
    ZINDLE_FUZZ_CHECK(again.signature == first.signature, "same signature");
    ZINDLE_FUZZ_CHECK(again.oversIndex == first.oversIndex, "same overs index");
    ZINDLE_FUZZ_CHECK(writeCypher(recordOf(again)) == saved, "a second save writes the same bytes");
    return 0;
}
