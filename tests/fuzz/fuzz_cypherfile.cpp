// Open on arbitrary bytes: the nine lines as a plain splitter finds them,
// the spar within its controls' ranges, and notations that draw the same
// cords again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CellChecks.h"
#include "FuzzCheck.h"
#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "files/CypherDocument.h"

using namespace zindle;

namespace {

// Everything after byte 26 gone, every CR dropped, split at LF.
CypherLines plainLines(std::string_view bytes) {
    // A deliberately simple second reading of the format, to compare with openCypher. "a\r\nb"
    // gives "a" and "b", and lines that are not reached stay empty.
    CypherLines out;
    int line = 0;
    for (char c : bytes) {
        if (c == '\x1a') break;
        if (c == '\r') continue;
        if (c == '\n') {
            // Stopping at the last line's LF keeps the index inside the array and drops whatever
            // follows.
            if (++line == kCypherLines) break;
            continue;
        }
        out.lines[line] += c;
    }
    return out;
}

}  // namespace

// Input of all kinds must open without a crash. The checks then compare the result with plainLines
// and with itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const OpenedCypher opened = openCypher(bytes, SparPositions{});

    ZINDLE_FUZZ_CHECK(opened.lines.lines == plainLines(bytes).lines, "the nine lines as split at LF");
    ZINDLE_FUZZ_CHECK(opened.spar.rowPosition >= 0 && opened.spar.rowPosition <= kSparRowMax,
                      "row spar within its control");
    ZINDLE_FUZZ_CHECK(opened.spar.columnPosition >= 0 && opened.spar.columnPosition <= kSparColumnMax,
                      "column spar within its control");
    // The signature is either the waiting message or a string of 0 and 1, which may be empty.
    ZINDLE_FUZZ_CHECK(opened.signature == kWaitingMessage || fuzz::isSignatureText(opened.signature),
                      "signature of overs and unders only");

    // The cords are drawn afresh from the notations alone, so a cell that the notations do not
    // account for shows up as a difference.
    CellArray redrawn;
    for (int k = 0; k < kCords; ++k) {
        const std::string& notation = opened.notations[k];
        ZINDLE_FUZZ_CHECK(notation.size() % 4 == 0, "whole entries");
        // An entry is four bytes: a space, then column, row and tile, as in " aae".
        for (std::size_t i = 0; i < notation.size(); i += 4)
            ZINDLE_FUZZ_CHECK(notation[i] == ' ', "entries separated by a space");
        drawCord(redrawn, k, notation);
    }
    ZINDLE_FUZZ_CHECK(!fuzz::holdsNegativeCode(opened.cells), "no code below 0 is stored");
    ZINDLE_FUZZ_CHECK(redrawn == opened.cells, "the notations draw the same cords");
    return 0;
}
