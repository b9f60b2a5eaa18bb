#pragma once

// The knots many tests share, each written out once: whole cypher files,
// and the notations of cords for tests that build their own files round
// them. A test whose point is its text (a damaged file, a byte pattern, a
// header under test) keeps that text itself. They are plain character
// arrays so that std::string, std::string_view and QByteArray all take
// them as they are.

namespace gallery {

// One cord of five cells, the notation's worked example, with no name or
// references: examples/single-cord.cyp byte for byte, and what Save
// writes for that cord.
inline constexpr char singleCord[] = "Zindle Version 4.x\r\n\r\n\r\n\r\n cbc dbe ebj ecf edb\r\n\r\n\r\n12\r\n0\r\n";

// The same cord named "Single", with references, for tests that read the
// name back or see the whole file kept.
inline constexpr char namedSingleCord[] =
    "Zindle Version 4.x\r\nSingle\r\nrefs\r\n\r\n cbc dbe ebj ecf edb\r\n\r\n\r\n12\r\n0\r\n";

// The single cord's notation alone.
inline constexpr char singleCordNotation[] = " cbc dbe ebj ecf edb";

// Cord 1 along one row with four crossings, under first: signature 0101,
// overs index 2:4, and a library page named 1010.
inline constexpr char fourCrossingsNotation[] = " aba bbg cbh dbg ebh fba";

// The same four crossings over first: signature 1010, so the same library
// page as fourCrossingsNotation.
inline constexpr char fourCrossingsOverFirstNotation[] = " aba bbh cbg dbh ebg fba";

// fourCrossingsNotation in a file named "Four crossings", no references:
// the plainest entry of a library.
inline constexpr char fourCrossings[] =
    "Zindle Version 4.x\r\nFour crossings\r\n\r\n\r\n aba bbg cbh dbg ebh fba\r\n\r\n\r\n12\r\n0\r\n";

// Two cords, cord 1 crossing over cord 2 once: signature 10.
inline constexpr char twoCordsNotation1[] = " abc bbg cba";
inline constexpr char twoCordsNotation2[] = " bad bcb";

}  // namespace gallery
