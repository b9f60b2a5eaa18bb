/*
 * Hands out one shared table of naming functions linked into the binary.
 */
#include "identify/naming/NamingCalls.h"

namespace zindle {

const NamingCalls& linkedNamingCalls() {
    // Static, because namingCalls() hands out its address.
    static const NamingCalls calls{
        [](const CellArray& cells, const IdentifyOptions& options) { return identify(cells, sharedCensus(), options); },
        linkLine,
        sharedCensus,
    };
    return calls;
}

// Never null; the error string stays untouched.
const NamingCalls* namingCalls(std::string*) { return &linkedNamingCalls(); }

}  // namespace zindle
