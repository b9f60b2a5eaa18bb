// The cylinder chart of the largest Turk's head the templates make, in the
// real main window offscreen: a redraw of the chart and a crossing flipped
// from it, against the drawing area's refresh after a click (a crossing
// flipped there with the Flip crossing tool) in a window of the same size
// and knot without the chart.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "templates/Templates.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The Turk's head of the most crossings the templates lay out.
zindle::GeneratedKnot largestTurksHead() {
    zindle::GeneratedKnot best;
    for (int leads = zindle::kMinLeads; leads <= zindle::maxLeads(); ++leads) {
        zindle::GeneratedKnot knot = zindle::turksHead(leads, zindle::maxBights(leads));
        if (knot.ok() && knot.crossings > best.crossings) best = std::move(knot);
    }
    return best;
}

struct Window {
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    zindle::GeneratedKnot knot = largestTurksHead();
    int crossing = knot.crossings / 2;
    explicit Window(bool chart) {
        form->resize(1600, 1000);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
        if (chart) shelltest::cylinderChartAction(*form)->trigger();
        shelltest::fillCells(*form, knot.cells);
        shelltest::toolAction(*form, shelltest::Tool::FlipCrossing)->trigger();
        QCoreApplication::processEvents();
        if (chart && !shelltest::cylinderChartKnot(*form).ok())
            qFatal("no chart: %s", shelltest::cylinderChartKnot(*form).error.c_str());
    }
    // A click's refresh: the crossing flipped in the drawing area, painted.
    double click() {
        const zindle::CylinderKnot knotShown = zindle::cylinderFromCells(form->document().cells());
        const zindle::CellPosition cell = *knotShown.crossings[crossing].cell;
        const auto start = Clock::now();
        shelltest::clickCell(*form, cell.column, cell.row);
        QCoreApplication::processEvents();
        return since(start);
    }
    double redraw() {
        const auto start = Clock::now();
        shelltest::cylinderChartView(*form)->repaint();
        return since(start);
    }
    // The click, the edit, the chart made again, and all it asks to be
    // drawn again painted: the chart, the drawing area, the fields.
    double flip() {
        const auto start = Clock::now();
        shelltest::clickChartCrossing(*form, crossing);
        QCoreApplication::processEvents();
        return since(start);
    }
};

// Times `measure` of the chart window against a plain window's refresh
// after a click, turn by turn.
template <typename Measure>
void againstRefresh(benchmark::State& state, Measure measure, const char* counter) {
    Window w(true), plain(false);
    double measured = 0, refreshes = 0;
    for (auto _ : state) {
        refreshes += plain.click();
        const double seconds = measure(w);
        measured += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(w.knot.crossings) + " crossings");
    state.counters[counter] = 1e3 * measured / n;
    state.counters["refresh_ms"] = 1e3 * refreshes / n;
    state.counters["ratio"] = measured / refreshes;
}

void BM_ChartRedrawVsRefresh(benchmark::State& state) {
    againstRefresh(state, [](Window& w) { return w.redraw(); }, "chart_ms");  // ratio at most 1
}
BENCHMARK(BM_ChartRedrawVsRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ChartFlipVsRefresh(benchmark::State& state) {
    againstRefresh(state, [](Window& w) { return w.flip(); }, "flip_ms");  // ratio at most 2
}
BENCHMARK(BM_ChartFlipVsRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return benchgui::runWindowBenchmarks(
        argc, argv,
        {benchgoals::counterGoal("chart redraw / refresh", "BM_ChartRedrawVsRefresh", "ratio", 1),
         benchgoals::counterGoal("chart flip / refresh", "BM_ChartFlipVsRefresh", "ratio", 2)});
}
