#pragma once

#include <string>

#include "identify/naming/KnotNamer.h"

namespace zindle {

// The naming's few calls that the windows and the library folder make. A
// program either links the naming in (zindle::naming_linked: zindle-cli,
// the core's tests) or loads it, with Regina, from the naming module the
// first time a knot is named (zindle::naming_loader: the editor), so that
// start-up does not pay for a library most sessions hardly use. Only these
// calls cross between the program and the module; the types they pass are
// plain data, free of Regina.
struct NamingCalls {
    // identify() against the census index the naming loads once.
    Identification (*identify)(const CellArray& cells, const IdentifyOptions& options);
    std::string (*linkLine)(const Identification& id);
    const CensusIndex& (*sharedCensus)(std::string* error);
};

// The calls as linked into this binary: what the module hands out.
const NamingCalls& linkedNamingCalls();

// The calls this program names with; null, with `error` saying why, when
// the naming module cannot be loaded. Safe to call from any thread.
const NamingCalls* namingCalls(std::string* error = nullptr);

// The module's one entry point, found by this name.
inline constexpr char kNamingEntry[] = "zindleNamingCalls";
using NamingEntry = const NamingCalls* (*)();

}  // namespace zindle
