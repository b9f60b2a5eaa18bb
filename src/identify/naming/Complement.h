#pragma once

#include <optional>
#include <string>

#include <link/link.h>
#include <triangulation/dim3.h>

namespace zindle {

// The canonical triangulation of a hyperbolic knot's complement, by
// SnapPea: its isomorphism signature is the same for every drawing of the
// knot and of its mirror image (and by Gordon and Luecke names the knot up
// to mirror image), and which image was drawn shows in the orientation.
struct Complement {
    std::string signature;  // isoSig of the canonical retriangulation
    // +1 or -1: whether the drawn complement's orientation agrees with the
    // one the triangulation rebuilt from the signature takes. Two drawings
    // with the same value are the same image; meaningless when amphichiral.
    int orientation = 0;
};

// None when SnapPea finds no hyperbolic structure (torus knots, sums,
// satellites) or cannot make the canonical triangulation.
std::optional<Complement> complementOf(const regina::Link& link);

// Regina's isoSigDetail<IsoSigEdgeDegrees<3>>() of a connected, non-empty
// triangulation, the same signature and isomorphism, but each starting
// point given up as soon as its signature is past the least so far: on a
// symmetric knot's complement most of the naming's work.
std::pair<std::string, regina::Isomorphism<3>> leastIsoSig(const regina::Triangulation<3>& triangulation);

// Whether the canonical triangulation with this signature has an
// orientation-reversing symmetry: the knot is its own mirror image.
bool amphichiralComplement(const std::string& signature);

// Past this many crossings SnapPea's work is left undone, so that a name
// depends on the diagram's size alone and never on the clock: a 100-crossing
// Turk's head takes it a few seconds.
inline constexpr std::size_t kComplementCrossings = 160;

}  // namespace zindle
