#pragma once

#include <string>
#include <utility>
#include <vector>

#include "diagram/CellArray.h"
#include "files/CypherFile.h"

namespace zindle {

// A knot made by a generator: the cells exactly as a user placing the
// tiles would leave them (bends and straights in their cord's layer, each
// crossing one tile in the layer of the cord that runs over), placed one
// cell in from the grid's top-left corner. On failure only `error` is set.
struct GeneratedKnot {
    std::string error;   // the reason nothing was made, empty on success
    std::string name;    // single-byte, for the knot name field
    CellArray cells;
    int columns = 0;     // size of the drawing in cells
    int rows = 0;
    int cords = 0;
    int crossings = 0;   // crossing cells

    bool ok() const { return error.empty(); }
};

enum class TurksHeadPattern { Over1Under1, Over2Under2, Over3Under3 };

// Turk's head of `leads` leads and `bights` bights, drawn flat as the
// closure of the braid (s1 s2^-1 s3 s4^-1 ...)^bights on `leads` strands:
// bights x (leads - 1) crossings and gcd(leads, bights) cords. `closed`
// leaves every cord a loop; otherwise each cord is cut once on its top run
// into two facing end tiles, the right one its working end.
GeneratedKnot turksHead(int leads, int bights, TurksHeadPattern pattern = TurksHeadPattern::Over1Under1,
                        bool closed = false);

// The torus knot or link T(2, n): the closure of s1^n, alternating.
GeneratedKnot torusKnot(int crossings, bool closed = false);

// The twist knot of n half-twists closed by a clasp: n + 2 crossings.
GeneratedKnot twistKnot(int halfTwists, bool closed = false);

// One letter of a braid word: the strands at positions `strand` and
// `strand` + 1 (from 0) cross, the one moving down over when `positive`.
struct BraidLetter {
    int strand = 0;
    bool positive = true;
};
// The closure of a braid word on `strands` strands, the crossings as the
// word's signs say (drawn in the order given, one letter a step).
GeneratedKnot braidClosure(int strands, const std::vector<BraidLetter>& word, std::string name,
                           bool closed = false);

// The limits a template must keep to fit the grid with its margin.
inline constexpr int kMinLeads = 2;
inline constexpr int kMinBights = 2;
inline constexpr int kMaxCordsInTemplate = kCords;
int maxLeads();                 // with the fewest bights
int maxBights(int leads);       // 0 when `leads` is out of range
int maxTorusCrossings();
int maxHalfTwists();
inline constexpr int kMinTorusCrossings = 2;
inline constexpr int kMinHalfTwists = 1;

// Whether a Turk's head of these leads and bights takes the over-two
// under-two pattern all round, every cord meeting its crossings over,
// over, under, under from its working end and round its closure: for an
// odd number of leads always, for 2 leads when bights is a multiple of 4,
// for any other even number of leads never.
bool over2Under2Possible(int leads, int bights);
// Whether the over-three under-three pattern fits all round: only ever
// for one more than a multiple of 3 leads, or 2 leads and a multiple of 3
// bights, and then not always (10 leads want an odd number of bights);
// found by laying it out.
bool over3Under3Possible(int leads, int bights);

// The family names, as the command line and the dialog call them.
std::string turksHeadName(int leads, int bights, TurksHeadPattern pattern);

// What Save writes for a new document holding the knot: its name, no
// references, the overs index of its signature, its notations, the spar
// bands hidden.
CypherRecord templateRecord(const GeneratedKnot& knot);

// The knots shipped as cypher files, by file name and the generator call
// that drew them.
struct ShippedKnot {
    const char* fileName;
    const char* name;
    const char* references;
};
const std::vector<ShippedKnot>& shippedKnots();
GeneratedKnot drawShippedKnot(const ShippedKnot& knot);

}  // namespace zindle
