#pragma once

#include <link/link.h>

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

}  // namespace zindle
