#pragma once

#include <string>
#include <vector>

#include <link/link.h>

#include "identify/LinkTrace.h"
#include "identify/naming/Polynomial.h"

namespace zindle {

// The traced link as the knot library builds it.
regina::Link reginaLink(const LinkData& data);

// The link of some whole cords, its crossings numbered in whichever of a
// few orders (as met along the cords, by column, by row) gives the
// narrowest tree decomposition: the polynomials' work grows steeply with
// its width, and Regina's decomposition follows the numbering.
regina::Link reginaLink(const LinkTrace& trace, const std::vector<int>& cords);

// The width of the tree decomposition Regina's polynomials work through.
int treeWidth(const regina::Link& link);

// Our terms of a HOMFLY-PT polynomial in Regina's (alpha, z) form.
Polynomial homflyTerms(const regina::Laurent2<regina::Integer>& homfly);

// The Jones polynomial in powers of t where every power of √t Regina
// gives is even (every knot, every link of an odd number of components),
// else in √t.
std::string jonesText(const regina::Laurent<regina::Integer>& jones);

// The Alexander polynomial of a knot from its HOMFLY-PT polynomial, in t.
regina::Laurent<regina::Integer> alexanderOf(const Polynomial& homfly);

}  // namespace zindle
