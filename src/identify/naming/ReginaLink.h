#pragma once

#include <mutex>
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

// Regina's simplification, from the same seed every time: the same
// diagram simplifies the same way whatever came before.
void simplifyLink(regina::Link& link);

// Regina's simplification draws from Regina's one random engine, and
// SnapPea's retriangulations from the C library's rand(); each is shared by
// every thread, so draws interleaved with another thread's would make a
// result depend on the timing. Each user holds its generator's lock and
// reseeds it first; the two kinds of work run side by side.
std::mutex& reginaRandomLock();  // Regina's engine: simplifying a diagram
std::mutex& snapPeaRandomLock();  // rand(): SnapPea's triangulations
// Under their locks: each generator back to its seed at start-up.
void reseedRegina();
void reseedSnapPea();

// The traced link of every whole cord of some cells, simplified.
regina::Link reginaLinkOf(const CellArray& cells);

// The Jones polynomial of a link times t^(-3/2 x the sum of its linking
// numbers), which reversing a component leaves alone: the terms' `a` the
// powers of the square root of t, `z` 0.
Polynomial unorientedJones(const regina::Link& link);
// The same from a Jones polynomial in Regina's powers of the square root
// of t and the sum of the linking numbers.
Polynomial unorientedJones(const regina::Laurent<regina::Integer>& jones, long linking);

// A split link's Jones polynomial is a multiple of -(t^1/2 + t^-1/2), so
// vanishes where the square root of t is i: where unorientedJones() does
// not, the link cannot be pulled apart.
bool jonesHoldsTogether(const Polynomial& unoriented);

// The sizes of the linking numbers of each pair of components, smallest first.
std::vector<int> linkingSizes(const regina::Link& link);

// The width of the tree decomposition Regina's polynomials work through.
int treeWidth(const regina::Link& link);

// A width no tree decomposition of the diagram can be narrower than.
int treeWidthAtLeast(const regina::Link& link);

// Our terms of a HOMFLY-PT polynomial in Regina's (alpha, z) form.
Polynomial homflyTerms(const regina::Laurent2<regina::Integer>& homfly);
// The same from Regina's printing of it in "a" and "z".
Polynomial homflyTerms(const std::string& text);

// The Jones polynomial in powers of t where every power of √t Regina
// gives is even (every knot, every link of an odd number of components),
// else in √t.
std::string jonesText(const regina::Laurent<regina::Integer>& jones);

// The Alexander polynomial of a knot from its HOMFLY-PT polynomial, in t.
regina::Laurent<regina::Integer> alexanderOf(const Polynomial& homfly);

// The Jones polynomial of a knot from its HOMFLY-PT polynomial, as Regina's
// jones() gives it (in √t), without working it out a second time.
regina::Laurent<regina::Integer> jonesOf(const Polynomial& homfly);

}  // namespace zindle
