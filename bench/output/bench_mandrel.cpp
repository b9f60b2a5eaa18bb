// Print Mandrel of the largest Turk's head the templates make, to PDF,
// against render of the same knot's cypher to PDF (the printed pages at
// the default cell), each timed in the same loop. The mandrel is laid
// out for a 50 mm spar and a 4 mm cord at square crossings, and from the
// cells each time, as the command line does it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "cylinder/CylinderKnot.h"
#include "output/MandrelPages.h"
#include "output/PrintedPages.h"
#include "templates/Templates.h"
#include "BenchGoals.h"
#include "BenchSetup.h"

namespace {

using namespace zindle;
using Clock = std::chrono::steady_clock;

using benchsetup::largestTurksHead;

template <class F>
double seconds(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_MandrelVsRender(benchmark::State& state) {
    const auto [leads, bights] = largestTurksHead();
    const GeneratedKnot knot = turksHead(leads, bights);
    const PictureInput picture{knot.cells, {12, 0}, {}, pictureArea(knot.cells, false)};
    double mandrelTime = 0, renderTime = 0;
    qint64 mandrelBytes = 0, renderBytes = 0;
    int pages = 0;
    for (auto _ : state) {
        renderTime += seconds([&] {
            QString error;
            const QByteArray pdf = printedPdfBytes(picture, kDefaultCellMm, kA4, {}, error);
            renderBytes = pdf.size();
            benchmark::DoNotOptimize(pdf.data());
        });
        const double t = seconds([&] {
            MandrelInput input{cylinderFromCells(knot.cells), knot.name, SparSizes{50, 4, 1, 0.1, 0}};
            QString error;
            const QByteArray pdf = mandrelPdfBytes(input, kA4, error);
            mandrelBytes = pdf.size();
            benchmark::DoNotOptimize(pdf.data());
        });
        mandrelTime += t;
        state.SetIterationTime(t);
    }
    pages = planMandrel({cylinderFromCells(knot.cells), knot.name, SparSizes{50, 4, 1, 0.1, 0}}, kA4).pages;
    const double n = static_cast<double>(state.iterations());
    state.counters["mandrel_ms"] = 1e3 * mandrelTime / n;
    state.counters["render_ms"] = 1e3 * renderTime / n;
    state.counters["ratio"] = mandrelTime / renderTime;  // at most 2
    state.counters["mandrel_pages"] = pages;
    state.counters["mandrel_kB"] = mandrelBytes / 1e3;
    state.counters["render_kB"] = renderBytes / 1e3;
    state.SetLabel(std::to_string(leads) + " x " + std::to_string(bights));
}
BENCHMARK(BM_MandrelVsRender)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    const benchsetup::OffscreenGui gui(argv[0]);
    return benchgoals::runBenchmarks(
        argc, argv, {benchgoals::counterGoal("Print Mandrel / render to PDF", "BM_MandrelVsRender", "ratio", 2)});
}
