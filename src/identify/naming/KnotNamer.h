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

// The whole link of two or more cords; of one cord, the knot is the cord's.
struct LinkIdentity {
    int components = 0;
    std::vector<LinkingNumber> linkingNumbers;
    // "T(2, 4)", "L6a4", "3-lead 6-bight Turk's head (12 crossings)"; a link
    // no construction names "a link of N cords". Empty for one cord.
    std::string name;
    std::string commonName;  // "Solomon's knot", "Borromean rings; 3-lead 3-bight Turk's head"
    NamedBy namedBy = NamedBy::Nothing;  // Nothing for "a link of N cords"
    Chirality chiralityKind = Chirality::Unknown;
    std::string chirality;   // chiralityWords(chiralityKind); empty when Unknown
    std::string complement;  // as a cord's
    std::string jones;  // empty when not worked out
    bool split = false;  // the diagram falls apart into pieces
    // Whether the cords are held together: false when they fall apart,
    // none where nothing worked out shows that they cannot be pulled apart.
    std::optional<bool> holdsTogether;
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

// The cells traced, each cord with its path (no names yet), the tying
// passes laid out, and how many whole cords there are and how they link:
// all that needs no naming, and no Regina.
Identification tracedCells(const CellArray& cells, const IdentifyOptions& options = {});

// Traces the cells, names each whole cord and the whole link, and lays out
// the tying passes. `census` may be empty: the polynomials are given and
// no name beyond the unknot.
Identification identify(const CellArray& cells, const CensusIndex& census, const IdentifyOptions& options = {});

// The link in a tyer's words, for two or more cords: its names ("Borromean
// rings, 3-lead 3-bight Turk's head, L6a4"), or "a link of N cords" with
// each cord's name and the linking numbers; then whether it holds
// together ("the rings hold together though no two are linked").
std::string linkLine(const Identification& id);

// The census index loaded once from CensusIndex::defaultPath(); empty, with
// `error` set, when it cannot be read. Safe to call from any thread.
const CensusIndex& sharedCensus(std::string* error = nullptr);

}  // namespace zindle
