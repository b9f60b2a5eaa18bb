/*
 * Recognises a drawn knot or link as one the templates generate, or as a torus knot T(2, n).
 * familyByComplement turns crossing counts into template parameters, generates each candidate and
 * compares complement signatures; the candidates' complements and hands sit in a mutex-guarded
 * cache shared by all threads. torusKnotByHomfly works from the polynomial instead, since torus
 * knots have no hyperbolic complement, and builds its reference knot with braidClosure.
 */
#include "identify/naming/Families.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>

#include "identify/naming/ReginaLink.h"

namespace zindle {
namespace {

// A template's knot or link as far as naming needs it.
struct Candidate {
    std::optional<Complement> complement;
    int hand = 0;
};

// The sign of a reduced alternating knot diagram's writhe, the same for
// every such diagram of the knot.
int handOf(const regina::Link& link) {
    // The diagram must already be reduced, which is not checked here; links, non-alternating
    // diagrams and zero writhe get no hand.
    if (link.countComponents() != 1 || !link.isAlternating() || link.writhe() == 0) return 0;
    return link.writhe() > 0 ? 1 : -1;
}

// Worked out once for each template: a large Turk's head's complement
// takes SnapPea a good part of a second.
const Candidate& candidate(const std::string& key, const GeneratedKnot& knot) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const Candidate>> made;
    {
        // Held only for the look-up, so a slow complement does not block other threads. The
        // returned reference outlives the lock because entries are never erased or replaced.
        std::lock_guard lock(mutex);
        if (auto it = made.find(key); it != made.end()) return *it->second;
    }
    auto c = std::make_unique<Candidate>();
    const regina::Link link = reginaLinkOf(knot.cells);
    // A candidate without a hyperbolic structure is stored too, with an empty complement, so
    // SnapPea is not asked again.
    c->complement = complementOf(link);
    c->hand = handOf(link);
    std::lock_guard lock(mutex);
    // Another thread may have made it meanwhile: the same, so either is kept.
    return *made.try_emplace(key, std::move(c)).first->second;
}

// Its polynomial is cheap at any size; past this the polynomials of the
// drawing are not worked out anyway.
constexpr long long kLargestTorusKnot = 151;

bool cancelled(const std::atomic<bool>* cancel) { return cancel && *cancel; }

std::optional<FamilyMatch> compare(const Complement& drawn, const Candidate& c, std::string name) {
    if (!c.complement || c.complement->signature != drawn.signature) return std::nullopt;
    FamilyMatch m;
    m.name = std::move(name);
    m.amphichiral = amphichiralComplement(drawn.signature);
    // The signature is the same for both images, so only the orientations tell them apart; for an
    // amphichiral knot they mean nothing.
    m.mirror = !m.amphichiral && c.complement->orientation != drawn.orientation;
    m.hand = m.amphichiral ? 0 : c.hand;
    return m;
}

}  // namespace

std::string turksHeadWords(int leads, int bights, TurksHeadPattern pattern) {
    std::string words = std::to_string(leads) + "-lead " + std::to_string(bights) + "-bight Turk's head";
    if (pattern == TurksHeadPattern::Over2Under2) words += ", over two under two";
    if (pattern == TurksHeadPattern::Over3Under3) words += ", over three under three";
    return words;
}

std::optional<FamilyMatch> familyByComplement(const Complement& drawn, int components,
                                              const std::vector<int>& crossings, const std::atomic<bool>* cancel) {
    // The set drops repeated counts and tries smaller ones first.
    const std::set<int> counts(crossings.begin(), crossings.end());
    for (TurksHeadPattern pattern :
         {TurksHeadPattern::Over1Under1, TurksHeadPattern::Over2Under2, TurksHeadPattern::Over3Under3})
        for (int c : counts)
            for (int leads = kMinLeads; leads <= maxLeads(); ++leads) {
                // A Turk's head has (leads - 1) * bights crossings and gcd(leads, bights) cords:
                // 16 crossings with 5 leads give 4 bights and one cord.
                if (c <= 0 || c % (leads - 1) != 0) continue;
                const int bights = c / (leads - 1);
                if (bights < kMinBights || bights > maxBights(leads) || std::gcd(leads, bights) != components)
                    continue;
                if (pattern == TurksHeadPattern::Over2Under2 && !over2Under2Possible(leads, bights)) continue;
                // Checked before each costly candidate; one already under way is finished.
                if (cancelled(cancel)) return std::nullopt;
                const GeneratedKnot knot = turksHead(leads, bights, pattern, true);
                if (!knot.ok()) continue;
                // The key must hold every parameter that shapes the knot, or two templates would
                // share one cached complement.
                const std::string key = "turks " + std::to_string(leads) + " " + std::to_string(bights) + " " +
                                        std::to_string(int(pattern));
                if (auto m = compare(drawn, candidate(key, knot),
                                     turksHeadWords(leads, bights, pattern) + " (" + std::to_string(c) +
                                         " crossings)"))
                    return m;
            }
    if (components != 1) return std::nullopt;
    for (int c : counts) {
        // The clasp takes two crossings: the figure-eight's 4 leave 2 half-twists.
        const int halfTwists = c - 2;
        if (halfTwists < kMinHalfTwists || halfTwists > maxHalfTwists()) continue;
        if (cancelled(cancel)) return std::nullopt;
        const GeneratedKnot knot = twistKnot(halfTwists, true);
        if (!knot.ok()) continue;
        if (auto m = compare(drawn, candidate("twist " + std::to_string(halfTwists), knot),
                             "twist knot of " + std::to_string(halfTwists) + " half-twists (" + std::to_string(c) +
                                 " crossings)"))
            return m;
    }
    return std::nullopt;
}

std::optional<FamilyMatch> torusKnotByHomfly(const Polynomial& homfly, long long determinant) {
    // T(2, n) has determinant n.
    const long long n = determinant;
    // An even n would close to a two-component link, and n = 1 is the unknot.
    if (n < 3 || n % 2 == 0 || n > kLargestTorusKnot) return std::nullopt;
    regina::Link torus = braidClosure(2, std::vector<int>(std::size_t(n), 1));
    // braidClosure gives sigma_1 the sign -1, so this closure has writhe -n; switching every
    // crossing makes it the right-handed image that the hand of 1 below relies on.
    if (torus.writhe() < 0) torus.changeAll();
    const Polynomial right = homflyTerms(torus.homfly());
    const bool mirror = homfly == mirrored(right);
    if (homfly != right && !mirror) return std::nullopt;
    return FamilyMatch{"T(2, " + std::to_string(n) + ")", mirror, false, 1};
}

// Follows each string down the word and back to the top until it returns to its start, noting
// crossing j as j + 1 when passing over and -(j + 1) when under. Two strands with the word 1, 1, 1
// give the single component 1, -2, 3, -1, 2, -3. Letters must have absolute value from 1 to
// strands - 1, as the position indexes `started` unchecked.
regina::Link braidClosure(int strands, const std::vector<int>& word) {
    const int n = int(word.size());
    std::vector<int> signs(n);
    std::vector<std::vector<int>> components;
    std::vector<bool> started(strands, false);
    for (int s = 0; s < strands; ++s) {
        if (started[s]) continue;
        std::vector<int> component;
        int at = s;
        do {
            started[at] = true;
            for (int j = 0; j < n; ++j) {
                int g = std::abs(word[j]);  // between positions g-1 and g
                if (at != g - 1 && at != g) continue;
                // Strings run down the page; in sigma_i the string from the
                // left passes over.
                bool fromLeft = at == g - 1;
                bool over = word[j] > 0 ? fromLeft : !fromLeft;
                component.push_back(over ? j + 1 : -(j + 1));
                signs[j] = word[j] > 0 ? -1 : 1;
                // The string has changed places, so later letters must be tested against its new
                // position.
                at = fromLeft ? g : g - 1;
            }
        } while (at != s);
        components.push_back(component);
    }
    return regina::Link::fromData(signs.begin(), signs.end(), components.begin(), components.end());
}

}  // namespace zindle
