#include "identify/naming/KnotNamer.h"

#include <algorithm>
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

#include "identify/naming/ReginaLink.h"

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
    int most = 0;
    for (const Reach& r : kReach) most = std::max(most, r.crossings);
    if (crossings > most) return false;  // not worth even the decomposition
    const int width = treeWidth(link);
    for (const Reach& r : kReach)
        if (width <= r.width) return crossings <= r.crossings;
    return false;
}

// Regina's simplification makes random moves; from the same seed every
// time, the same diagram simplifies the same way whatever came before.
void simplify(regina::Link& link) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    regina::RandomEngine::reseedWithDefault();
    link.intelligentSimplify();
}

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
// handed back.
void giveBackMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::string tooLarge(int crossings) { return "too large to name here; " + std::to_string(crossings) + " crossings"; }

void nameUnknot(CordIdentity& id) {
    id.knot = "0_1";
    id.chirality = "amphichiral";
    id.jones = id.homfly = id.alexander = "1";
    id.determinant = 1;
}

void nameCord(CordIdentity& id, const LinkTrace& trace, const CensusIndex& census, const Budget& budget) {
    id.crossings = int(linkData(trace, {id.cord}).signs.size());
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
    if (!withinReach(link)) {
        id.note = tooLarge(id.reducedCrossings);
        return;
    }

    Polynomial homfly;
    bool done = withinBudget(budget, link.size(), [&](regina::ProgressTracker* t) {
        const auto& h = link.homflyAZ(regina::ALG_DEFAULT, t);
        if (!t->isCancelled()) {
            homfly = homflyTerms(h);
            id.homfly = h.str(regina::Link::homflyAZVarX, regina::Link::homflyAZVarY);
        }
    });
    if (done) done = withinBudget(budget, link.size(), [&](regina::ProgressTracker* t) {
        const auto& j = link.jones(regina::ALG_DEFAULT, t);
        if (!t->isCancelled()) id.jones = j.str(regina::Link::jonesVar);
    });
    if (!done) {
        id.note = tooLarge(id.reducedCrossings);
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

    const bool amphichiral = homfly == mirrored(homfly);
    std::optional<bool> mirror;  // of the census image, where one knot is found
    const auto matches = census.lookup(homfly, id.reducedCrossings);
    std::set<std::size_t> knots;
    for (const CensusMatch& m : matches) knots.insert(m.knot);
    if (knots.size() == 1) {
        const CensusKnot& k = census.knot(*knots.begin());
        id.knot = k.name;
        id.classical = k.classical;
        id.commonName = k.commonName;
        mirror = matches.front().mirror;
    } else if (knots.size() > 1) {
        for (std::size_t k : knots) id.candidates.push_back(census.knot(k).name);
    } else if (!census.empty() && !budget.cancelled()) {
        std::set<std::string> sums;
        for (const auto& [a, b] : census.composites(homfly, id.reducedCrossings))
            sums.insert(census.knot(a.knot).name + " # " + census.knot(b.knot).name);
        if (sums.size() == 1)
            id.knot = *sums.begin();
        else
            id.candidates.assign(sums.begin(), sums.end());
    }
    if (!id.knot && id.candidates.empty() && !census.empty()) id.note = "not in the census of prime knots";

    if (amphichiral) {
        id.chirality = "amphichiral";
    } else if (link.isAlternating() && link.writhe() != 0) {
        id.chirality = link.writhe() > 0 ? "right-handed" : "left-handed";
    } else {
        id.chirality = mirror.value_or(false) ? "mirror image" : "as drawn";
    }
}

void nameLink(Identification& result, const Budget& budget) {
    LinkIdentity& out = result.link;
    std::vector<int> whole;
    for (const CordTrace& t : result.trace.cords)
        if (t.kind != PathKind::BreaksOff) whole.push_back(t.cord);
    out.components = int(whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        for (std::size_t j = i + 1; j < whole.size(); ++j)
            out.linkingNumbers.push_back({whole[i], whole[j], linkingNumber(result.trace, whole[i], whole[j])});
    if (whole.empty()) return;
    regina::Link link;
    try {
        link = reginaLink(result.trace, whole);
    } catch (const std::exception& e) {
        out.note = e.what();
        return;
    }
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
    if (whole.size() == 1) {
        // One cord: the link is its knot, already worked out.
        for (const CordIdentity& c : result.cords)
            if (c.cord == whole[0]) out.jones = c.jones;
        if (!out.jones.empty()) return;
    }
    for (std::size_t c = 0; c < n; ++c) pieces.insert(root(c));
    out.split = pieces.size() > 1;
    if (!withinReach(link)) {
        out.note = tooLarge(int(link.size()));
        return;
    }
    bool done = withinBudget(budget, link.size(), [&](regina::ProgressTracker* t) {
        const auto& j = link.jones(regina::ALG_DEFAULT, t);
        if (!t->isCancelled()) out.jones = j.str(regina::Link::jonesVar);
    });
    if (!done) out.note = tooLarge(int(link.size()));
}

}  // namespace

Identification identify(const CellArray& cells, const CensusIndex& census, const IdentifyOptions& options) {
    Identification result;
    result.trace = traceLink(cells);
    result.tying = tyingOf(result.trace, options.cellMm, options.allowance);
    const Budget budget{Clock::now() + std::chrono::milliseconds(options.budgetMs), options.cancel};
    for (const CordTrace& t : result.trace.cords) {
        CordIdentity id;
        id.cord = t.cord;
        id.kind = t.kind;
        id.breakAt = t.breakAt;
        if (t.kind != PathKind::BreaksOff) nameCord(id, result.trace, census, budget);
        result.cords.push_back(std::move(id));
    }
    nameLink(result, budget);
    giveBackMemory();
    return result;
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
