// Making and showing the largest Turk's head that fits, side by side with
// opening a cypher file of the same cells and showing that: the first pair
// the Qt-free work alone, the second with the dialog's picture painted.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "files/CypherDocument.h"
#include "templates/Templates.h"
#include "templates/qt/TemplatePreview.h"
#include "BenchSetup.h"

namespace {

using namespace zindle;

using benchsetup::largestTurksHead;

// Built on the first call and then kept, so later iterations hand openCypher the same bytes and
// don't pay for making the knot or writing it.
const std::string& largestFile() {
    static const std::string bytes = [] {
        const auto [leads, bights] = largestTurksHead();
        return writeCypher(templateRecord(turksHead(leads, bights)));
    }();
    return bytes;
}

// The size is found before the loop, so only turksHead itself is timed.
void BM_MakeLargestTurksHead(benchmark::State& state) {
    const auto [leads, bights] = largestTurksHead();
    for (auto _ : state) benchmark::DoNotOptimize(turksHead(leads, bights));
    state.SetLabel(std::to_string(leads) + " x " + std::to_string(bights));
}
BENCHMARK(BM_MakeLargestTurksHead)->Unit(benchmark::kMillisecond);

void BM_OpenSameCells(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(openCypher(largestFile(), SparPositions{}));
}
BENCHMARK(BM_OpenSameCells)->Unit(benchmark::kMillisecond);

// The preview is made and sized once outside the loop, at the same 560 x 320 as in
// BM_OpenAndShowSameCells, so the two differ only in where the cells come from.
void BM_MakeAndShowLargestTurksHead(benchmark::State& state) {
    const auto [leads, bights] = largestTurksHead();
    TemplatePreview preview;
    preview.resize(560, 320);
    for (auto _ : state) {
        const GeneratedKnot knot = turksHead(leads, bights);
        // The cells go in by address and the knot lasts until the end of the iteration, so the
        // grab has to come before the closing brace.
        preview.setCells(&knot.cells);
        // grab() paints the widget into a pixmap at once, without its ever being shown.
        benchmark::DoNotOptimize(preview.grab());
    }
}
BENCHMARK(BM_MakeAndShowLargestTurksHead)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowSameCells(benchmark::State& state) {
    TemplatePreview preview;
    preview.resize(560, 320);
    for (auto _ : state) {
        const OpenedCypher opened = openCypher(largestFile(), SparPositions{});
        preview.setCells(&opened.cells);
        benchmark::DoNotOptimize(preview.grab());
    }
}
BENCHMARK(BM_OpenAndShowSameCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the QApplication is constructed, so this has to be set
    // first; the benchmark then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
