// The refresh after a click in the real main window, offscreen, at the
// largest and the smallest zoom against 100 %, the same knot in each. The
// windows are driven through their controls' object names only.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <memory>

#include "KnotFixtures.h"
#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "cypher/Notation.h"
#include "diagram/Tiles.h"
#include "drawing/ViewGeometry.h"
#include "drawing/qt/DrawingAreaWidget.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/controls/NotationField.h"

namespace {

using Clock = std::chrono::steady_clock;

using benchgui::PaintCounter;

// A window showing the typical knot at `percent`, scrolled so that the
// clicked cell is in view.
struct ZoomedWindow {
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    DrawingAreaWidget* area = nullptr;
    PaintCounter counter;
    QPoint pointer;

    ZoomedWindow(int percent, int column, int row) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
        area = form->findChild<DrawingAreaWidget*>();
        // The knot typed into the cord fields and drawn by their labels.
        zindle::CellArray knot{};
        benchgui::typicalknot(knot);
        for (int cord = 0; cord < zindle::kCords; ++cord) {
            shelltest::cordField(*form, cord)->setBytes(zindle::writtenNotation(knot, cord));
            QTest::mouseClick(shelltest::drawCordButton(*form, cord), Qt::LeftButton);
        }
        area->setZoom(percent, {});
        const int side = zindle::atZoom(zindle::kCellSize, percent);
        const QPoint cell(column * side, row * side);
        const QPoint scroll = cell - QPoint(100, 100);
        shelltest::horizontalScrollBar(*area)->setValue(scroll.x());
        shelltest::verticalScrollBar(*area)->setValue(scroll.y());
        pointer = cell - area->scrollPosition() + QPoint(side / 2, side / 2);
        QCoreApplication::processEvents();
        area->installEventFilter(&counter);
    }
    void chooseTool(int image) {
        QTest::mouseClick(shelltest::paletteImage(*form, image), Qt::LeftButton);
    }
    double click() {
        const auto start = Clock::now();
        QTest::mouseClick(area, Qt::LeftButton, {}, pointer);
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// A tile of the serpentine swapped between a straight and a crossing, which
// changes the notation and the signature, in each window in turn.
void BM_RefreshZoomedVsActualSize(benchmark::State& state) {
    ZoomedWindow actual(100, 6, 3);
    ZoomedWindow largest(400, 6, 3);
    ZoomedWindow smallest(25, 6, 3);
    ZoomedWindow* windows[] = {&actual, &largest, &smallest};
    double times[3] = {};
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int tool = flip++ % 2 ? zindle::kHorizontal : zindle::kHorizontalOver;
        for (ZoomedWindow* window : windows) window->chooseTool(tool);
        state.ResumeTiming();
        double slowest = 0;
        for (int i = 0; i < 3; ++i) {
            const double t = windows[i]->click();
            times[i] += t;
            slowest = std::max(slowest, t);
        }
        state.SetIterationTime(slowest);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["actual_ms"] = 1e3 * times[0] / n;
    state.counters["zoom400_ms"] = 1e3 * times[1] / n;
    state.counters["zoom25_ms"] = 1e3 * times[2] / n;
    state.counters["ratio400"] = times[1] / times[0];
    state.counters["ratio25"] = times[2] / times[0];
    int paints = 0;
    for (ZoomedWindow* window : windows) paints += window->counter.paints;
    state.counters["paints_per_click"] = paints / (3 * n);
}
BENCHMARK(BM_RefreshZoomedVsActualSize)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    using benchgoals::counterGoal;
    return benchgui::runWindowBenchmarks(
        argc, argv,
        {counterGoal("click refresh at 400 % / at 100 %", "BM_RefreshZoomedVsActualSize", "ratio400", 2),
         counterGoal("click refresh at 25 % / at 100 %", "BM_RefreshZoomedVsActualSize", "ratio25", 2)});
}
