#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "diagram/CellArray.h"
#include "identify/LinkTrace.h"
#include "identify/Tying.h"
#include "identify/naming/CensusIndex.h"

namespace zindle {

inline constexpr const char* kEndsJoinedNote = "ends joined over the knot";

struct CordIdentity {
    int cord = 0;  // 0..2
    PathKind kind = PathKind::BreaksOff;
    std::optional<TraceBreak> breakAt;
    int crossings = 0;
    int reducedCrossings = 0;
    std::optional<std::string> knot;  // "0_1", "3a_1", "3a_1 # 3a_1"
    std::vector<std::string> candidates;
    std::string classical;
    std::string commonName;
    std::string chirality;  // "amphichiral", "right-handed", "left-handed", "as drawn", "mirror image"
    std::string jones;      // the polynomials, empty when not worked out
    std::string homfly;
    std::string alexander;
    long long determinant = 0;  // 0 when not worked out: a knot's is odd
    std::string note;  // "too large to name here; N crossings", or why nothing was named
};

struct LinkingNumber {
    int first = 0;   // cords 0..2
    int second = 0;
    int value = 0;
};

struct LinkIdentity {
    int components = 0;
    std::vector<LinkingNumber> linkingNumbers;
    std::string jones;  // empty when not worked out
    bool split = false;
    std::string note;
};

struct Identification {
    LinkTrace trace;
    std::vector<CordIdentity> cords;  // one per cord with tiles, in order
    LinkIdentity link;
    std::vector<CordTying> tying;
};

struct IdentifyOptions {
    double cellMm = kDefaultCellMm;
    double allowance = kDefaultLengthAllowance;
    // A last resort: what is too large to name is decided beforehand by the
    // work it needs, which keeps every template's knot far inside this.
    int budgetMs = 30000;                       // on the polynomials before giving up
    const std::atomic<bool>* cancel = nullptr;  // set to give up at once
};

// Traces the cells, names each whole cord and the whole link, and lays out
// the tying passes. `census` may be empty: the polynomials are given and
// no name beyond the unknot.
Identification identify(const CellArray& cells, const CensusIndex& census, const IdentifyOptions& options = {});

// The census index loaded once from CensusIndex::defaultPath(); empty, with
// `error` set, when it cannot be read. Safe to call from any thread.
const CensusIndex& sharedCensus(std::string* error = nullptr);

}  // namespace zindle
