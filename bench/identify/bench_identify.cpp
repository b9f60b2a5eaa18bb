#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "identify/BraidLayout.h"
#include "identify/naming/KnotNamer.h"
#include "identify/naming/ReginaLink.h"

namespace {

using namespace zindle;

struct Knot {
    int strands;
    std::vector<int> word;
};

// A trefoil, the figure-eight, the 3-lead 4-bight Turk's head, and a
// 30-crossing cord (the 3-lead 14-bight Turk's head and a twist, far past the census).
std::vector<int> turk(int bights) {
    std::vector<int> w;
    for (int b = 0; b < bights; ++b) w.insert(w.end(), {1, -2});
    return w;
}
std::vector<int> thirty() {
    auto w = turk(14);
    w.insert(w.end(), {1, 1});
    return w;
}
const Knot kKnots[] = {{2, {1, 1, 1}}, {3, turk(2)}, {3, turk(4)}, {3, thirty()}};

std::unique_ptr<CellArray> cellsOf(const Knot& k) {
    auto cells = std::make_unique<CellArray>();
    test::layBraid(*cells, k.strands, k.word, true);
    return cells;
}

void identifyKnot(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    const CensusIndex& census = sharedCensus();
    for (auto _ : state) benchmark::DoNotOptimize(identify(*cells, census));
}
BENCHMARK(identifyKnot)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The yardstick: Regina's HOMFLY-PT polynomial of the same link, unsimplified.
void reginaHomfly(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    const LinkData data = linkData(traceLink(*cells), {0});
    for (auto _ : state) {
        regina::Link link = reginaLink(data);
        benchmark::DoNotOptimize(link.homflyAZ());
    }
}
BENCHMARK(reginaHomfly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void traceOnly(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(traceLink(*cells));
}
BENCHMARK(traceOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void loadCensus(benchmark::State& state) {
    for (auto _ : state) {
        CensusIndex census;
        std::string error;
        benchmark::DoNotOptimize(census.load(CensusIndex::defaultPath(), error));
    }
}
BENCHMARK(loadCensus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
