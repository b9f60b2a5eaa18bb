#include "identify/naming/KnotNamer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

#include <progress/progresstracker.h>
#include <utilities/randutils.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "identify/naming/Complement.h"
#include "identify/naming/Families.h"
#include "identify/naming/KnotSignature.h"
#include "identify/naming/ReginaLink.h"
#include "identify/naming/SumParts.h"

namespace zindle {
namespace {

using Clock = std::chrono::steady_clock;

// Cancels Regina's tracker once the budget is spent or the caller gives up.
class Watchdog {
public:
    Watchdog(regina::ProgressTracker& tracker, Clock::time_point deadline, const std::atomic<bool>* cancel)
        : thread_([this, &tracker, deadline, cancel] {
              std::unique_lock lock(mutex_);
              while (!done_) {
                  if (Clock::now() >= deadline || (cancel && *cancel)) {
                      tracker.cancel();
                      return;
                  }
                  wake_.wait_for(lock, std::chrono::milliseconds(20));
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

struct Budget {
    Clock::time_point deadline;
    const std::atomic<bool>* cancel;
    bool cancelled() const { return cancel && *cancel; }
    bool spent() const { return Clock::now() >= deadline || cancelled(); }
};

// Below this many crossings the polynomials take milliseconds at most, and
// a watchdog thread would cost more than the work.
constexpr std::size_t kWatchedCrossings = 20;

// Regina's treewidth algorithms work bag by bag through a tree
// decomposition of the diagram, their work growing with the crossings and
// far faster with the width. Within these bounds every diagram the
// templates draw takes about a second at most and a few hundred MB (the
// 5-lead 12-bight Turk's head, width 6, 1.4 s and 280 MB; the 7-lead
// 5-bight, width 7, 1.3 s and 100 MB); past them nothing is started, so
// what is named does not depend on how busy the machine is.
struct Reach {
    int width;
    int crossings;
};
constexpr Reach kReach[] = {{4, 150}, {5, 80}, {6, 48}, {7, 30}};

bool withinReach(const regina::Link& link) {
    const int crossings = int(link.size());
    // No decomposition is wider than the crossings less one.
    if (crossings <= kReach[std::size(kReach) - 1].width + 1) return true;
    int most = 0;
    for (const Reach& r : kReach) most = std::max(most, r.crossings);
    if (crossings > most) return false;  // not worth even the decomposition
    const int width = treeWidth(link);
    for (const Reach& r : kReach)
        if (width <= r.width) return crossings <= r.crossings;
    return false;
}

void simplify(regina::Link& link) { simplifyLink(link); }

// Up to this many crossings Regina's backtracking works out the HOMFLY-PT
// polynomial faster than its tree decomposition; past it, far slower.
constexpr std::size_t kBacktrackCrossings = 10;

// Computes `f(tracker)`; false when the caller gave up or the budget, a
// last resort the bounds above keep the templates' knots well within,
// ran out first.
template <typename F>
bool withinBudget(const Budget& budget, std::size_t crossings, F&& f) {
    if (budget.spent()) return false;
    regina::ProgressTracker tracker;
    if (crossings < kWatchedCrossings) {
        f(&tracker);
        return true;
    }
    Watchdog watchdog(tracker, budget.deadline, budget.cancel);
    f(&tracker);
    return !tracker.isCancelled();
}

// The polynomials' working memory, freed, stays with the process unless
// handed back. Trimming takes every arena's lock and costs more than a
// small knot's whole naming, so it is done once the last naming at work
// ends, and only after a large knot: a library named on every core trims
// once at the end rather than after each file.
constexpr int kTrimAfterCrossings = 24;

class NamingAtWork {
public:
    NamingAtWork() { ++atWork(); }
    ~NamingAtWork() {
        if (large) wanted() = true;
        if (--atWork() == 0 && wanted().exchange(false)) {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }
    }
    bool large = false;

private:
    static std::atomic<int>& atWork() {
        static std::atomic<int> count{0};
        return count;
    }
    static std::atomic<bool>& wanted() {
        static std::atomic<bool> trim{false};
        return trim;
    }
};

std::string tooLarge(int crossings) { return "too large to name here; " + std::to_string(crossings) + " crossings"; }

void setChirality(CordIdentity& id, Chirality chirality) {
    id.chiralityKind = chirality;
    id.chirality = chirality == Chirality::Unknown ? "" : chiralityWords(chirality);
}

void nameUnknot(CordIdentity& id) {
    id.knot = "0_1";
    id.namedBy = NamedBy::Polynomials;
    setChirality(id, Chirality::Amphichiral);
    id.jones = id.homfly = id.alexander = "1";
    id.determinant = 1;
}

KnotPart partOf(const CensusIndex& census, const CensusMatch& m) {
    const CensusKnot k = census.knot(m.knot);
    return {std::string(k.name), m.mirror && k.symmetry != Symmetry::Amphichiral, std::string(k.classical),
            std::string(k.commonName)};
}

// A prime census knot's chirality, drawn as `mirror` says of the census
// image; `imageKnown` false where the invariants could not tell which.
Chirality primeChirality(const CensusKnot& k, bool mirror, bool imageKnown) {
    if (k.symmetry == Symmetry::Amphichiral) return Chirality::Amphichiral;
    if (!imageKnown) return Chirality::NotDecided;
    if (k.hand != 0) return (k.hand > 0) != mirror ? Chirality::RightHanded : Chirality::LeftHanded;
    if (k.symmetry == Symmetry::NotDecided) return Chirality::NotDecided;
    return mirror ? Chirality::MirrorImage : Chirality::AsListed;
}

void namePrime(CordIdentity& id, const CensusIndex& census, const CensusMatch& m, bool imageKnown) {
    const CensusKnot k = census.knot(m.knot);
    id.knot = k.name;
    id.classical = k.classical;
    id.commonName = k.commonName;
    id.parts = {partOf(census, m)};
    setChirality(id, primeChirality(k, m.mirror, imageKnown));
}

// A knot beyond the census that a template makes.
void nameFamily(CordIdentity& id, const FamilyMatch& m, NamedBy by) {
    id.knot = m.name;
    id.parts = {KnotPart{m.name, m.mirror, "", ""}};
    id.namedBy = by;
    id.note.clear();
    if (m.amphichiral)
        setChirality(id, Chirality::Amphichiral);
    else if (m.hand != 0)
        setChirality(id, (m.hand > 0) != m.mirror ? Chirality::RightHanded : Chirality::LeftHanded);
    else
        setChirality(id, m.mirror ? Chirality::MirrorImage : Chirality::AsListed);
}

// A sum by its parts, in index order: "3a_1 # 3a_1*". Its mirror image is
// the sum of the parts' mirror images; it is its own where those are the
// same parts. A part whose polynomial is its mirror's has its image known
// only with `imagesKnown`.
void nameSum(CordIdentity& id, const CensusIndex& census, std::vector<CensusMatch> parts, bool imagesKnown = false) {
    std::vector<CensusMatch> image;
    bool decided = true, handed = true;
    int hands = 0;
    for (CensusMatch& m : parts) {
        const CensusKnot k = census.knot(m.knot);
        const bool amphichiral = k.symmetry == Symmetry::Amphichiral;
        const bool unknownImage = !amphichiral && !imagesKnown && k.symmetric;
        if (amphichiral || unknownImage) m.mirror = false;
        if (unknownImage || k.symmetry == Symmetry::NotDecided) decided = false;
        image.push_back({m.knot, amphichiral || unknownImage ? false : !m.mirror});
        handed = handed && k.hand != 0;
        if (k.hand != 0) hands += (k.hand > 0) != m.mirror ? 1 : -1;
    }
    std::sort(parts.begin(), parts.end());
    std::sort(image.begin(), image.end());
    std::string name;
    for (const CensusMatch& m : parts) {
        KnotPart part = partOf(census, m);
        name += (name.empty() ? "" : " # ") + part.name + (part.mirror ? "*" : "");
        id.parts.push_back(std::move(part));
    }
    id.knot = name;
    if (parts.size() == 2 && id.parts[0].classical == "3_1" && id.parts[1].classical == "3_1")
        id.commonName = id.parts[0].mirror == id.parts[1].mirror ? "granny knot" : "reef knot (square knot)";
    // A part of unknown image may be a mirror of another part or not.
    if (!decided)
        setChirality(id, Chirality::NotDecided);
    else if (image == parts)
        setChirality(id, Chirality::Amphichiral);
    else if (handed && std::abs(hands) == int(parts.size()))
        setChirality(id, hands > 0 ? Chirality::RightHanded : Chirality::LeftHanded);
    else
        setChirality(id, parts < image ? Chirality::AsListed : Chirality::MirrorImage);
}

// A knot the complement does not decide and the index does not name:
// chiral where its polynomial, or else its signature, tells it from its
// mirror image.
Chirality unlistedChirality(const Polynomial& homfly, const regina::Link& link) {
    if (homfly != mirrored(homfly) || knotSignature(link) != 0) return Chirality::Chiral;
    return Chirality::NotDecided;
}

std::string sumName(const CensusIndex& census, const std::vector<CensusMatch>& parts) {
    CordIdentity id;
    nameSum(id, census, parts);
    return *id.knot;
}

// Which image of a census knot has this signature: false the census's own,
// true its mirror; none where the knot's signature is 0 or neither has it.
std::optional<bool> mirrorBySignature(const CensusKnot& knot, int signature) {
    if (knot.signature == 0 || (signature != knot.signature && signature != -knot.signature)) return std::nullopt;
    return signature != knot.signature;
}

// A sum's parts whose polynomial is their mirror image's have their images
// found by the signature, which adds over a sum: the parts, in index
// order, where exactly one sum of them has the drawn knot's `signature`;
// none where another fits as well, none fits, or no part needs it.
std::optional<std::vector<CensusMatch>> sumBySignature(const CensusIndex& census, std::vector<CensusMatch> parts,
                                                       int signature) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const CensusKnot k = census.knot(parts[i].knot);
        if (k.symmetry != Symmetry::Amphichiral && k.symmetric) open.push_back(i);
    }
    if (open.empty()) return std::nullopt;
    std::set<std::vector<CensusMatch>> fits;
    for (unsigned images = 0; images < 1u << open.size(); ++images) {
        std::vector<CensusMatch> choice = parts;
        for (std::size_t j = 0; j < open.size(); ++j) choice[open[j]].mirror = (images >> j) & 1;
        int sum = 0;
        for (const CensusMatch& m : choice) {
            const int part = census.knot(m.knot).signature;
            sum += m.mirror ? -part : part;
        }
        if (sum != signature) continue;
        std::sort(choice.begin(), choice.end());
        fits.insert(std::move(choice));
    }
    if (fits.size() != 1) return std::nullopt;
    return *fits.begin();
}

// A sum whose diagram shows its parts, each named on its own: by its
// complement where it has one, which tells its image even where the
// polynomial cannot, else by a polynomial only one census knot has. The
// parts are taken only where their polynomials multiply to the drawn
// knot's, with whether every part's image is known. None where a part has
// no such name or the diagram shows no parts.
std::optional<std::pair<std::vector<CensusMatch>, bool>> sumOfDiagramParts(const regina::Link& link,
                                                                           const Polynomial& homfly,
                                                                           const CensusIndex& census,
                                                                           const Budget& budget) {
    std::vector<CensusMatch> parts;
    bool imagesKnown = true;
    for (regina::Link& part : diagramParts(link)) {
        simplify(part);
        if (part.size() == 0) continue;
        if (const auto complement = budget.cancelled() ? std::nullopt : complementOf(part)) {
            const auto m = census.byComplement(complement->signature, complement->orientation);
            if (!m) return std::nullopt;
            parts.push_back(*m);
            continue;
        }
        Polynomial own;
        if (!withinBudget(budget, part.size(), [&](regina::ProgressTracker* t) {
                const auto& h = part.homflyAZ(regina::ALG_DEFAULT, t);
                if (!t->isCancelled()) own = homflyTerms(h);
            }))
            return std::nullopt;
        const auto matches = census.lookup(own, int(part.size()));
        if (matches.empty() || std::any_of(matches.begin(), matches.end(),
                                           [&](const CensusMatch& m) { return m.knot != matches[0].knot; }))
            return std::nullopt;
        if (matches.size() > 1) imagesKnown = false;  // its polynomial is its mirror's
        parts.push_back(matches.front());
    }
    if (parts.size() < 2) return std::nullopt;
    Polynomial product{{0, 0, 1}};
    for (const CensusMatch& m : parts) {
        const Polynomial p = census.knot(m.knot).homfly();
        product = zindle::product(product, m.mirror ? mirrored(p) : p);
    }
    if (product != homfly) return std::nullopt;
    std::sort(parts.begin(), parts.end());
    return std::pair(std::move(parts), imagesKnown);
}

void nameCord(CordIdentity& id, const LinkTrace& trace, const CensusIndex& census, const Budget& budget) {
    id.crossings = int(std::count_if(trace.crossings.begin(), trace.crossings.end(), [&](const LinkCrossing& c) {
        return c.overCord == id.cord && c.underCord == id.cord;
    }));
    if (id.crossings == 0) return nameUnknot(id);
    regina::Link link;
    try {
        link = reginaLink(trace, {id.cord});
    } catch (const std::exception& e) {
        id.note = e.what();
        return;
    }
    simplify(link);
    id.reducedCrossings = int(link.size());
    if (id.reducedCrossings == 0) return nameUnknot(id);

    // The complement first: one name whatever the drawing, and it never
    // waits for the polynomials.
    const std::optional<Complement> complement = budget.cancelled() ? std::nullopt : complementOf(link);
    if (complement) {
        id.complement = complement->signature;
        if (auto m = census.byComplement(complement->signature, complement->orientation)) {
            namePrime(id, census, *m, true);
            id.namedBy = NamedBy::Complement;
        } else {
            // Hyperbolic, so prime: a knot beyond the census.
            setChirality(id, amphichiralComplement(complement->signature) ? Chirality::Amphichiral
                                                                          : Chirality::Chiral);
            if (!census.empty()) id.note = "not in the census of prime knots";
            // Those the templates make by that many crossings are compared.
            if (!census.empty())
                if (auto m = familyByComplement(*complement, 1, {id.reducedCrossings, id.crossings}, budget.cancel))
                    nameFamily(id, *m, NamedBy::Complement);
        }
    }

    if (!withinReach(link)) {
        if (!id.knot && id.note.empty()) id.note = tooLarge(id.reducedCrossings);
        return;
    }
    Polynomial homfly;
    const auto algorithm = link.size() <= kBacktrackCrossings ? regina::ALG_BACKTRACK : regina::ALG_DEFAULT;
    const bool done = withinBudget(budget, link.size(), [&](regina::ProgressTracker* t) {
        const auto& h = link.homflyAZ(algorithm, t);
        if (!t->isCancelled() && !h.isZero()) {
            // Printed once: in alpha it differs only in the letter.
            const std::string text = h.str("a", regina::Link::homflyAZVarY);
            homfly = homflyTerms(text);
            for (char c : text)
                if (c == 'a') id.homfly += regina::Link::homflyAZVarX;
                else id.homfly += c;
        } else if (!t->isCancelled()) {
            id.homfly = h.str(regina::Link::homflyAZVarX, regina::Link::homflyAZVarY);
        }
    });
    // The Jones polynomial follows from it.
    if (done) id.jones = jonesText(jonesOf(homfly));
    if (!done) {
        id.homfly.clear();
        id.jones.clear();
        if (!id.knot && id.note.empty()) id.note = tooLarge(id.reducedCrossings);
        return;
    }
    const auto alexander = alexanderOf(homfly);
    id.alexander = alexander.str("t");
    {
        // |Alexander(-1)|
        regina::Integer sum = 0;
        for (long e = alexander.minExp(); e <= alexander.maxExp(); ++e)
            sum += (e % 2 ? regina::Integer(-1) : regina::Integer(1)) * alexander[e];
        id.determinant = std::llabs(sum.longValue());
    }
    if (complement) return;  // named, or known to be beyond the census

    // No hyperbolic structure: a torus knot, a satellite or a sum, told by
    // the polynomial.
    const bool symmetric = homfly == mirrored(homfly);
    const auto matches = census.lookup(homfly, id.reducedCrossings);
    std::set<std::size_t> knots;
    for (const CensusMatch& m : matches) knots.insert(m.knot);
    if (knots.size() == 1) {
        CensusMatch match = matches.front();
        bool imageKnown = !symmetric;
        if (!imageKnown) {
            const auto mirror = mirrorBySignature(census.knot(match.knot), knotSignature(link));
            match.mirror = mirror.value_or(false);
            imageKnown = mirror.has_value();
        }
        namePrime(id, census, match, imageKnown);
        id.namedBy = NamedBy::Polynomials;
    } else if (knots.size() > 1) {
        for (std::size_t k : knots) id.candidates.emplace_back(census.knot(k).name);
    } else if (!census.empty() && !budget.cancelled()) {
        if (const auto drawn = sumOfDiagramParts(link, homfly, census, budget)) {
            nameSum(id, census, drawn->first, drawn->second);
            id.namedBy = NamedBy::Polynomials;
            return;
        }
        const auto sums = census.sums(homfly, id.reducedCrossings);
        if (sums.size() == 1) {
            const auto images = sumBySignature(census, sums.front(), knotSignature(link));
            nameSum(id, census, images.value_or(sums.front()), images.has_value());
            id.namedBy = NamedBy::Polynomials;
        } else {
            std::set<std::string> names;
            for (const auto& parts : sums) names.insert(sumName(census, parts));
            id.candidates.assign(names.begin(), names.end());
        }
    }
    if (!id.knot && id.candidates.empty() && !census.empty()) {
        if (auto m = torusKnotByHomfly(homfly, id.determinant)) return nameFamily(id, *m, NamedBy::Polynomials);
        id.note = "not in the census of prime knots";
    }
    if (!id.knot) setChirality(id, unlistedChirality(homfly, link));
}

void setChirality(LinkIdentity& link, Chirality chirality) {
    link.chiralityKind = chirality;
    link.chirality = chirality == Chirality::Unknown ? "" : chiralityWords(chirality);
}

// Whether some linking number joins every cord to every other.
bool linkedThrough(const LinkIdentity& link, const std::vector<int>& cords) {
    std::set<int> reached{cords.front()};
    for (bool grew = true; grew;) {
        grew = false;
        for (const LinkingNumber& l : link.linkingNumbers)
            if (l.value != 0 && reached.count(l.first) != reached.count(l.second)) {
                reached.insert({l.first, l.second});
                grew = true;
            }
    }
    return reached.size() == cords.size();
}

void nameLink(Identification& result, const CensusIndex& census, const Budget& budget) {
    // The components and linking numbers are the traced cells' already.
    LinkIdentity& out = result.link;
    std::vector<int> whole;
    for (const CordTrace& t : result.trace.cords)
        if (t.kind != PathKind::BreaksOff) whole.push_back(t.cord);
    if (whole.empty()) return;
    if (whole.size() == 1) {
        // One cord: the link is its knot, already worked out.
        for (const CordIdentity& c : result.cords)
            if (c.cord == whole[0]) out.jones = c.jones;
        if (!out.jones.empty()) return;
    }
    regina::Link link;
    try {
        link = reginaLink(result.trace, whole);
    } catch (const std::exception& e) {
        out.note = e.what();
        return;
    }
    const int drawnCrossings = int(link.size());
    simplify(link);
    // Falls apart when some component meets none of the others after simplifying.
    const std::size_t n = link.countComponents();
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](std::size_t x) {
        while (parent[x] != x) x = parent[x];
        return x;
    };
    std::vector<long> crossingComponent(link.size(), -1);
    for (std::size_t c = 0; c < n; ++c) {
        regina::StrandRef start = link.component(c);
        if (!start) continue;
        regina::StrandRef s = start;
        do {
            long& seen = crossingComponent[s.crossing()->index()];
            if (seen >= 0) parent[root(std::size_t(seen))] = root(c);
            else seen = long(c);
            s = s.next();
        } while (s != start);
    }
    std::set<std::size_t> pieces;
    for (std::size_t c = 0; c < n; ++c) pieces.insert(root(c));
    out.split = pieces.size() > 1;
    const bool several = whole.size() > 1;

    // The complement first, as for a cord: a link in pieces has none.
    std::optional<Complement> complement;
    if (several && !out.split && !budget.cancelled()) complement = complementOf(link);
    if (complement) out.complement = complement->signature;

    std::optional<regina::Laurent<regina::Integer>> jones;
    if (!withinReach(link)) {
        out.note = tooLarge(int(link.size()));
    } else if (!withinBudget(budget, link.size(), [&](regina::ProgressTracker* t) {
                   const auto& j = link.jones(regina::ALG_DEFAULT, t);
                   if (!t->isCancelled()) jones = j;
               })) {
        jones.reset();
        out.note = tooLarge(int(link.size()));
    }
    if (jones) out.jones = jonesText(*jones);
    if (!several) return;

    std::vector<int> sizes;
    for (const LinkingNumber& l : out.linkingNumbers) sizes.push_back(std::abs(l.value));
    std::sort(sizes.begin(), sizes.end());
    const Polynomial unoriented = jones ? unorientedJones(*jones, link.linking()) : Polynomial{};
    const auto named = out.split ? decltype(census.links(0, {}, "", 0, {})){}
                                 : census.links(out.components, sizes, out.complement,
                                                complement ? complement->orientation : 0, unoriented);
    if (!named.empty()) {
        const auto [listed, mirror] = named.front();
        out.name = listed->name;
        out.commonName = listed->commonName;
        out.namedBy = complement ? NamedBy::Complement : NamedBy::Polynomials;
        if (listed->symmetry == Symmetry::Amphichiral)
            setChirality(out, Chirality::Amphichiral);
        else if (listed->hand != 0)
            setChirality(out, (listed->hand > 0) != mirror ? Chirality::RightHanded : Chirality::LeftHanded);
        else if (listed->symmetry == Symmetry::Chiral)
            setChirality(out, mirror ? Chirality::MirrorImage : Chirality::AsListed);
        else
            setChirality(out, Chirality::NotDecided);
    } else if (auto m = complement && !census.empty()
                            ? familyByComplement(*complement, out.components, {int(link.size()), drawnCrossings},
                                                 budget.cancel)
                            : std::nullopt) {
        out.name = m->name;
        out.namedBy = NamedBy::Complement;
        setChirality(out, m->amphichiral ? Chirality::Amphichiral
                          : m->mirror    ? Chirality::MirrorImage
                                         : Chirality::AsListed);
    } else {
        out.name = "a link of " + std::to_string(out.components) + " cords";
        if (complement)
            setChirality(out, amphichiralComplement(complement->signature) ? Chirality::Amphichiral
                                                                           : Chirality::Chiral);
        else if (jones)
            setChirality(out, unoriented == mirrored(unoriented) ? Chirality::NotDecided : Chirality::Chiral);
    }

    if (out.split)
        out.holdsTogether = false;
    else if (complement || !named.empty() || linkedThrough(out, whole) || (jones && jonesHoldsTogether(unoriented)))
        out.holdsTogether = true;
}

// A cord's name in a list of a link's cords: its classical name where it
// has one.
std::string shortName(const CordIdentity& c) {
    if (!c.classical.empty()) return c.classical;
    if (c.knot) return *c.knot;
    if (!c.candidates.empty()) return "one of " + c.candidates.front() + "...";
    return "not named";
}

std::string listed(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return out;
}

}  // namespace

const char* chiralityWords(Chirality chirality) {
    switch (chirality) {
    case Chirality::Unknown: return "unknown";
    case Chirality::Amphichiral: return "amphichiral";
    case Chirality::RightHanded: return "right-handed";
    case Chirality::LeftHanded: return "left-handed";
    case Chirality::AsListed: return "as drawn";
    case Chirality::MirrorImage: return "mirror image";
    case Chirality::Chiral: return "chiral";
    case Chirality::NotDecided: return "not decided";
    }
    return "";
}

Identification identify(const CellArray& cells, const CensusIndex& census, const IdentifyOptions& options) {
    NamingAtWork atWork;
    Identification result = tracedCells(cells, options);
    const Budget budget{Clock::now() + std::chrono::milliseconds(options.budgetMs), options.cancel};
    for (CordIdentity& id : result.cords)
        if (id.kind != PathKind::BreaksOff) nameCord(id, result.trace, census, budget);
    nameLink(result, census, budget);
    // Only the large knots leave megabytes behind.
    int crossings = 0;
    for (const CordIdentity& c : result.cords) crossings += c.crossings;
    atWork.large = crossings >= kTrimAfterCrossings;
    return result;
}

std::string linkLine(const Identification& id) {
    const LinkIdentity& link = id.link;
    if (link.components < 2) return {};
    std::vector<std::string> cords;
    bool rings = true;
    for (const CordIdentity& c : id.cords)
        if (c.kind != PathKind::BreaksOff) {
            cords.push_back(shortName(c));
            rings = rings && c.knot == "0_1";
        }
    std::string line;
    if (link.namedBy != NamedBy::Nothing) {
        std::vector<std::string> names;
        for (std::string_view rest = link.commonName; !rest.empty();) {
            const auto semicolon = rest.find("; ");
            names.emplace_back(rest.substr(0, semicolon));
            rest.remove_prefix(semicolon == std::string_view::npos ? rest.size() : semicolon + 2);
        }
        names.push_back(link.name);
        for (const std::string& name : names) line += (line.empty() ? "" : ", ") + name;
        if (!link.chirality.empty() && link.chiralityKind != Chirality::Amphichiral) line += ", " + link.chirality;
    } else {
        line = link.name + " (" + listed(cords) + ")";
        std::vector<std::string> values;
        for (const LinkingNumber& l : link.linkingNumbers) values.push_back(std::to_string(l.value));
        line += values.size() == 1 ? "; linking number " : "; linking numbers ";
        line += listed(values);
    }
    bool unlinked = true;
    for (const LinkingNumber& l : link.linkingNumbers) unlinked = unlinked && l.value == 0;
    const std::string who = rings ? "the rings" : "the cords";
    if (!link.holdsTogether)
        line += "; whether " + who + " hold together is not decided";
    else if (!*link.holdsTogether)
        line += "; " + who + " come apart";
    else if (unlinked)
        line += (link.namedBy != NamedBy::Nothing ? ": " : "; ") + who + " hold together though " +
                (link.components == 2 ? "their linking number is 0" : "no two are linked");
    else if (link.namedBy == NamedBy::Nothing)
        line += "; " + who + " hold together";
    return line;
}

const CensusIndex& sharedCensus(std::string* error) {
    static std::string loadError;
    static const CensusIndex* index = [] {
        auto* census = new CensusIndex;  // lives as long as the program
        census->load(CensusIndex::defaultPath(), loadError);
        return census;
    }();
    if (error) *error = loadError;
    return *index;
}

}  // namespace zindle
