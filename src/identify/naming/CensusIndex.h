#pragma once

#include <compare>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "identify/naming/Polynomial.h"

namespace zindle {

// What the index knows of a census knot's mirror image.
enum class Symmetry : char {
    NotDecided,   // no invariant the index holds tells
    Amphichiral,  // its complement has a symmetry reversing orientation
    Chiral,
};

struct CensusKnot {
    std::string name;  // the Dowker-Thistlethwaite name, or the census's own
    int crossings = 0;
    Polynomial homfly;  // of the census's image
    std::string complement;  // its canonical signature; empty where SnapPea found no hyperbolic structure
    Symmetry symmetry = Symmetry::NotDecided;
    // Of a chiral hyperbolic knot: the census image's Complement::orientation.
    int orientation = 0;
    // Of a torus or alternating chiral knot: +1 when the census image is
    // right-handed, -1 left-handed.
    int hand = 0;
    std::uint64_t print = 0;  // firstValue of the polynomial, and of its mirror's
    std::uint64_t mirrorPrint = 0;
    int signature = 0;  // the knot signature of the census image (the right-handed trefoil's -2)
    std::string classical;   // "4_1", where a construction fixes it
    std::string commonName;  // "figure-eight"
};

// A link of several components that a construction names: the Hopf link,
// Solomon's knot, the Whitehead link, the Borromean rings, the closed
// Turk's heads of a few cords.
struct CensusLink {
    int components = 0;
    std::vector<int> linking;  // the linking numbers' sizes, pair by pair, smallest first
    std::string complement;    // as a knot's; empty where not hyperbolic
    Symmetry symmetry = Symmetry::NotDecided;
    int orientation = 0;  // as a knot's
    int hand = 0;         // +1 when the listed image is right-handed, -1 left-handed, 0 no custom
    Polynomial jones;     // unorientedJones() of the listed image; empty when not worked out
    std::string name;        // "L6a4", "T(2, 4)"
    std::string commonName;  // "Borromean rings; 3-lead 3-bight Turk's head"
};

struct CensusMatch {
    std::size_t knot = 0;
    bool mirror = false;  // the knot is the census image's mirror
    friend auto operator<=>(const CensusMatch&, const CensusMatch&) = default;
};

// The prime knots of the census by their complement and their HOMFLY-PT
// polynomial, read from the index file the build makes: "zindle-census 3",
// then a line a knot "crossings<TAB>name<TAB>polynomial<TAB>complement<TAB>chirality<TAB>knot signature"
// (the complement's signature or "-"; the chirality "a" amphichiral, "+"
// or "-" the census image's orientation, "c" chiral, "?" not decided,
// then "R" or "L" where the census image has a customary hand: a torus
// knot's, an alternating knot's by its writhe), then "#<TAB>name<TAB>classical<TAB>common"
// for the knots a construction names, and for the links one names
// "L<TAB>components<TAB>linking<TAB>complement<TAB>chirality<TAB>jones<TAB>name<TAB>common"
// (the linking numbers' sizes joined by commas, the Jones polynomial of
// unorientedJones() encoded as a polynomial or "-").
class CensusIndex {
public:
    // Once for each index: the tables for sums are made on first use.
    bool parse(std::string_view text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The knots whose polynomial, of either image, is `homfly`, with at
    // most `maxCrossings` crossings.
    std::vector<CensusMatch> lookup(const Polynomial& homfly, int maxCrossings) const;
    // The knot whose complement has this signature, with `orientation`
    // telling which image (never the mirror for an amphichiral knot).
    std::optional<CensusMatch> byComplement(const std::string& signature, int orientation) const;
    // Pairs of census knots, of at most `maxCrossings` crossings together,
    // whose polynomials multiply to `homfly`, each pair once.
    std::vector<std::pair<CensusMatch, CensusMatch>> composites(const Polynomial& homfly, int maxCrossings) const;
    // Every way of writing `homfly` as the product of the polynomials of
    // two to `maxParts` census knots (a sum of them), of at most
    // `maxCrossings` crossings together, each checked by exact
    // multiplication; each set of parts once, in index order, and a knot
    // whose polynomial is its mirror's never marked as mirrored.
    std::vector<std::vector<CensusMatch>> sums(const Polynomial& homfly, int maxCrossings, int maxParts = 4) const;

    // The links of that many components and these linking numbers' sizes
    // (smallest first) whose complement has this signature, or, with no
    // signature, whose Jones polynomial of either image is `jones`; each
    // with whether the drawing is the mirror image of the listed one.
    std::vector<std::pair<const CensusLink*, bool>> links(int components, const std::vector<int>& linking,
                                                          const std::string& complement, int orientation,
                                                          const Polynomial& jones) const;
    const std::vector<CensusLink>& allLinks() const { return links_; }

    const CensusKnot& knot(std::size_t i) const { return knots_[i]; }
    std::size_t size() const { return knots_.size(); }
    bool empty() const { return knots_.empty(); }

    // ZINDLE_CENSUS_INDEX when set, else the installed file, else the one
    // in the build tree.
    static std::string defaultPath();

private:
    std::vector<CensusKnot> knots_;
    std::vector<CensusLink> links_;
    // Both images of every knot by the first value of their fingerprint, sorted.
    std::vector<std::pair<std::uint64_t, CensusMatch>> prints_;
    // Every knot with a complement, by the hash of its signature, sorted.
    std::vector<std::pair<std::size_t, std::size_t>> complements_;
    // The inverses of the first values, two a knot (as in the census, then
    // mirrored), made the first time a sum is looked for.
    mutable std::once_flag inversesMade_;
    mutable std::vector<std::uint64_t> inverses_;
    // One bit a value's low bits, so most values not in the index are
    // turned away without a search.
    mutable std::vector<std::uint64_t> seen_;
    mutable std::vector<int> crossings_;  // each knot's, side by side for the search
    mutable std::vector<long long> determinants_;
    mutable std::vector<bool> symmetric_;  // the polynomial is its mirror's
    mutable bool byCrossings_ = false;     // the knots in order of crossings, as the census has them
    void prepareSums() const;
    std::vector<std::pair<std::uint64_t, CensusMatch>>::const_iterator firstPrint(std::uint64_t value) const;
};

}  // namespace zindle
