#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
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

namespace census {
struct KnotRecord;
struct SumKey;
struct PrintEntry;
struct ComplementEntry;
struct TermRecord;
}  // namespace census

// A census knot as the index holds it: its texts are views into the index,
// valid as long as the index is.
struct CensusKnot {
    std::string_view name;  // the Dowker-Thistlethwaite name, or the census's own
    int crossings = 0;
    std::string_view complement;  // its canonical signature; empty where SnapPea found no hyperbolic structure
    Symmetry symmetry = Symmetry::NotDecided;
    // Of a chiral hyperbolic knot: the census image's Complement::orientation.
    int orientation = 0;
    // Of a torus or alternating chiral knot: +1 when the census image is
    // right-handed, -1 left-handed.
    int hand = 0;
    bool symmetric = false;       // its polynomial is its mirror's
    int signature = 0;            // the knot signature of the census image (the right-handed trefoil's -2)
    std::string_view classical;   // "4_1", where a construction fixes it
    std::string_view commonName;  // "figure-eight"

    // The HOMFLY-PT polynomial of the census's image, read from where it
    // lies in the index each time it is asked for.
    Polynomial homfly() const;

private:
    friend class CensusIndex;
    const census::TermRecord* terms_ = nullptr;
    std::size_t termCount_ = 0;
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
// polynomial. The build writes the index as text: "zindle-census 3",
// then a line a knot "crossings<TAB>name<TAB>polynomial<TAB>complement<TAB>chirality<TAB>knot signature"
// (the complement's signature or "-"; the chirality "a" amphichiral, "+"
// or "-" the census image's orientation, "c" chiral, "?" not decided,
// then "R" or "L" where the census image has a customary hand: a torus
// knot's, an alternating knot's by its writhe), then "#<TAB>name<TAB>classical<TAB>common"
// for the knots a construction names, and for the links one names
// "L<TAB>components<TAB>linking<TAB>complement<TAB>chirality<TAB>jones<TAB>name<TAB>common"
// (the linking numbers' sizes joined by commas, the Jones polynomial of
// unorientedJones() encoded as a polynomial or "-").
//
// It then packs the text into the binary index it installs, which load()
// maps into memory read-only: every table a look-up needs lies in the file
// as it is searched, so loading reads nothing but the header and the few
// links, and a knot's polynomial is decoded only when it must be compared.
// parse() packs text the same way, into memory of its own.
class CensusIndex {
public:
    CensusIndex() = default;
    CensusIndex(const CensusIndex&) = delete;
    CensusIndex& operator=(const CensusIndex&) = delete;
    ~CensusIndex();

    // The text, or a packed index (copied).
    bool parse(std::string_view text, std::string& error);
    bool load(const std::string& path, std::string& error);
    // The packed index, as load() reads it: what the build installs.
    std::string_view bytes() const { return bytes_; }

    // The knots whose polynomial, of either image, is `homfly`, with at
    // most `maxCrossings` crossings.
    std::vector<CensusMatch> lookup(const Polynomial& homfly, int maxCrossings) const;
    // The knot whose complement has this signature, with `orientation`
    // telling which image (never the mirror for an amphichiral knot).
    std::optional<CensusMatch> byComplement(std::string_view signature, int orientation) const;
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

    // A view of knot i (below size()).
    CensusKnot knot(std::size_t i) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // ZINDLE_CENSUS_INDEX when set, else the installed file, else the one
    // in the build tree.
    static std::string defaultPath();

private:
    // Where the packed bytes live: parse()'s own words, or load()'s mapping.
    std::vector<std::uint64_t> owned_;
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::string_view bytes_;

    std::size_t size_ = 0;
    bool byCrossings_ = false;  // the knots in order of crossings, as the census has them
    const census::KnotRecord* knots_ = nullptr;
    const census::SumKey* sumKeys_ = nullptr;     // what the search for sums reads of each knot
    const census::PrintEntry* prints_ = nullptr;  // both images of every knot by their first value, sorted
    std::size_t printCount_ = 0;
    const census::ComplementEntry* complements_ = nullptr;  // every knot with a complement, by its hash, sorted
    std::size_t complementCount_ = 0;
    // One bit a value's low bits, so most values not in the index are
    // turned away without a search.
    const std::uint64_t* seen_ = nullptr;
    std::size_t seenBits_ = 0;
    const census::TermRecord* terms_ = nullptr;
    std::size_t termCount_ = 0;
    std::string_view strings_;
    std::vector<CensusLink> links_;

    void clear();
    bool attach(std::string& error);
    std::string_view text(const void* ref) const;
    const census::PrintEntry* firstPrint(std::uint64_t value) const;
    Polynomial polynomialOf(const CensusMatch& m) const;
};

}  // namespace zindle
