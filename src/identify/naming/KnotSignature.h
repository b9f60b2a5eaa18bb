#pragma once

#include <optional>
#include <vector>

#include <link/link.h>

#include "identify/naming/CensusIndex.h"

namespace zindle {

// The knot signature (Trotter's, of the symmetrised Seifert form), from a
// Goeritz matrix of the diagram's checkerboard shading with Gordon and
// Litherland's correction: sigma = sign(G) - mu. Exact, in integers.
//
// The usual sign: the right-handed (positive) trefoil has -2, T(2, n) drawn
// with positive crossings 1 - n. The mirror image has the negative, a sum
// the sum of its parts', an amphichiral knot 0. For a link it is that of
// the link as oriented; a diagram in pieces gives the sum of theirs.
//
// Either checkerboard shading gives the same value; `otherShading` takes
// the one not taken otherwise, for checking just that.
int knotSignature(const regina::Link& link, bool otherShading = false);

// Which image of a census knot has this signature: false the census's own,
// true its mirror; none where the knot's signature is 0 or neither has it.
std::optional<bool> mirrorBySignature(const CensusKnot& knot, int signature);

// A sum's parts whose polynomial is their mirror image's have their images
// found by the signature, which adds over a sum: the parts, in index
// order, where exactly one sum of them has the drawn knot's `signature`;
// none where another fits as well, none fits, or no part needs it.
std::optional<std::vector<CensusMatch>> sumBySignature(const CensusIndex& census, std::vector<CensusMatch> parts,
                                                       int signature);

}  // namespace zindle
