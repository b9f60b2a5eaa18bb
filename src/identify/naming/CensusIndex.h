#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "identify/naming/Polynomial.h"

namespace zindle {

struct CensusKnot {
    std::string name;  // the Dowker-Thistlethwaite name, or the census's own
    int crossings = 0;
    Polynomial homfly;  // of the census's image
    std::uint64_t print = 0;  // firstValue of the polynomial, and of its mirror's
    std::uint64_t mirrorPrint = 0;
    std::string classical;   // "4_1", where a construction fixes it
    std::string commonName;  // "figure-eight"
};

struct CensusMatch {
    std::size_t knot = 0;
    bool mirror = false;  // the knot is the census image's mirror
};

// The prime knots of the census by their HOMFLY-PT polynomial, read from
// the index file the build makes: "zindle-census 1", then a line a knot
// "crossings<TAB>name<TAB>polynomial", then "#<TAB>name<TAB>classical<TAB>common"
// for the knots a construction names.
class CensusIndex {
public:
    // Once for each index: the tables for sums are made on first use.
    bool parse(std::string_view text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The knots whose polynomial, of either image, is `homfly`, with at
    // most `maxCrossings` crossings.
    std::vector<CensusMatch> lookup(const Polynomial& homfly, int maxCrossings) const;
    // Pairs of census knots, of at most `maxCrossings` crossings together,
    // whose polynomials multiply to `homfly`, each pair once.
    std::vector<std::pair<CensusMatch, CensusMatch>> composites(const Polynomial& homfly, int maxCrossings) const;

    const CensusKnot& knot(std::size_t i) const { return knots_[i]; }
    std::size_t size() const { return knots_.size(); }
    bool empty() const { return knots_.empty(); }

    // ZINDLE_CENSUS_INDEX when set, else the installed file, else the one
    // in the build tree.
    static std::string defaultPath();

private:
    std::vector<CensusKnot> knots_;
    // Both images of every knot by the first value of their fingerprint, sorted.
    std::vector<std::pair<std::uint64_t, CensusMatch>> prints_;
    // The inverses of the first values, two a knot (as in the census, then
    // mirrored), made the first time a sum is looked for.
    mutable std::once_flag inversesMade_;
    mutable std::vector<std::uint64_t> inverses_;
    // One bit a value's low bits, so most values not in the index are
    // turned away without a search.
    mutable std::vector<std::uint64_t> seen_;
    mutable std::vector<int> crossings_;  // each knot's, side by side for the search
    mutable std::vector<long long> determinants_;
    std::vector<std::pair<std::uint64_t, CensusMatch>>::const_iterator firstPrint(std::uint64_t value) const;
};

}  // namespace zindle
