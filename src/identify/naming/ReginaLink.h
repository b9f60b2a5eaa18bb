#pragma once

#include <string>

#include <link/link.h>

#include "identify/LinkTrace.h"
#include "identify/naming/Polynomial.h"

namespace zindle {

// The traced link as the knot library builds it.
regina::Link reginaLink(const LinkData& data);

// Our terms of a HOMFLY-PT polynomial in Regina's (alpha, z) form.
Polynomial homflyTerms(const regina::Laurent2<regina::Integer>& homfly);

// The Alexander polynomial of a knot from its HOMFLY-PT polynomial, in t.
regina::Laurent<regina::Integer> alexanderOf(const Polynomial& homfly);

}  // namespace zindle
