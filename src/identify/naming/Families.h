#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <link/link.h>

#include "identify/naming/Complement.h"
#include "identify/naming/Polynomial.h"
#include "templates/Templates.h"

namespace zindle {

// The words a Turk's head is named by: "5-lead 4-bight Turk's head", then
// ", over two under two" for that pattern.
std::string turksHeadWords(int leads, int bights, TurksHeadPattern pattern);

// A knot or link the templates make, found to be the one drawn.
struct FamilyMatch {
    std::string name;  // "5-lead 4-bight Turk's head (16 crossings)"
    bool mirror = false;  // the drawing is the mirror image of the template's
    bool amphichiral = false;
    // +1 when the template's image is right-handed (a torus knot, or an
    // alternating knot by its writhe), -1 left-handed, 0 no customary hand.
    int hand = 0;
};

// The Turk's heads (every pattern) and twist knots the templates make, of
// `components` cords and one of these numbers of crossings, whose
// complement is `drawn`: the first found, Turk's heads before twist knots,
// O1U1 before O2U2 before O3U3, fewer leads first. The candidates'
// complements are kept for the life of the program. False with nothing
// found, or when `cancel` was set.
std::optional<FamilyMatch> familyByComplement(const Complement& drawn, int components,
                                              const std::vector<int>& crossings,
                                              const std::atomic<bool>* cancel = nullptr);

// The torus knot T(2, n) whose HOMFLY-PT polynomial, of either image, is
// `homfly`, n its determinant; the right-handed image is the one with
// positive crossings.
std::optional<FamilyMatch> torusKnotByHomfly(const Polynomial& homfly, long long determinant);

// The closure of a braid word on `strands` strings: +i is sigma_i, -i its
// inverse (from 1).
regina::Link braidClosure(int strands, const std::vector<int>& word);

}  // namespace zindle
