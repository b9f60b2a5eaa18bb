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

// Which image of a knot was drawn, in words by chiralityWords().
enum class Chirality {
    Unknown,      // nothing named
    Amphichiral,  // the knot is its own mirror image
    RightHanded,  // a torus or alternating knot by its census image's hand, or a sum of such of one hand
    LeftHanded,
    AsListed,     // chiral, drawn as the census lists it (a sum: as its name lists it)
    MirrorImage,  // chiral, the mirror image of the listed form
    Chiral,       // chiral, with no listed form to compare (beyond the census)
    NotDecided,   // no invariant at hand tells whether it is its own mirror image
};
const char* chiralityWords(Chirality chirality);

// One prime knot of a cord's name: the whole name of a prime knot, one of
// the summands of a sum.
struct KnotPart {
    std::string name;       // "3a_1"
    bool mirror = false;    // the census image's mirror, marked "*" in a sum's name
    std::string classical;  // "3_1"
    std::string commonName;
};

// How a name was found.
enum class NamedBy {
    Nothing,
    Complement,   // the complement's canonical triangulation: one knot, whatever the drawing
    Polynomials,  // the HOMFLY-PT polynomial, with exact multiplication for sums
};

struct CordIdentity {
    int cord = 0;  // 0..2
    PathKind kind = PathKind::BreaksOff;
    std::optional<TraceBreak> breakAt;
    int crossings = 0;
    int reducedCrossings = 0;
    std::optional<std::string> knot;  // "0_1", "3a_1", "3a_1 # 3a_1*"
    std::vector<std::string> candidates;
    std::vector<KnotPart> parts;  // the prime parts, in the name's order; none for the unknot
    NamedBy namedBy = NamedBy::Nothing;
    std::string classical;
    std::string commonName;  // "figure-eight", "granny knot"
    Chirality chiralityKind = Chirality::Unknown;
    std::string chirality;  // chiralityWords(chiralityKind); empty when Unknown
    std::string complement;  // the signature of its hyperbolic complement, when SnapPea found one
    std::string jones;      // the polynomials, empty when not worked out; a knot's Jones in powers of t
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
