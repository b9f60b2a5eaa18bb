// The drawing tools' refresh in the real main window, offscreen, against
// the refresh after a click on the same knot: each pointer move of a path
// or a selection dragged across the visible area, and a paste of the
// whole grid placed with its click.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "KnotFixtures.h"
#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"
#include "shell/mainwindow/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The typical knot opened in a shown window.
struct Window {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    QWidget* area = shelltest::drawingArea(*form);
    explicit Window(void (*fill)(zindle::CellArray&)) {
        benchgui::showKnot(*form, folder, fill);
    }
    void tool(shelltest::Tool tool) { shelltest::toolAction(*form, tool)->trigger(); }
    // A click that swaps a tile of the knot, as bench_gui times it.
    double click(bool crossing) {
        tool(shelltest::Tool::Place);
        shelltest::chooseTool(*form, crossing ? zindle::kHorizontalOver : zindle::kHorizontal);
        const auto start = Clock::now();
        QTest::mouseClick(area, Qt::LeftButton, {}, shelltest::cellCentre(6, 3));
        QCoreApplication::processEvents();
        return since(start);
    }
    // A drag from `from` through `steps` cells, each move timed with its
    // paint; the drag is released and undone untimed.
    double drag(QPoint from, QPoint step, int steps) {
        QTest::mousePress(area, Qt::LeftButton, {}, shelltest::cellCentre(from.x(), from.y()));
        QCoreApplication::processEvents();
        double seconds = 0;
        QPoint cell = from;
        for (int i = 0; i < steps; ++i) {
            cell += step;
            const auto start = Clock::now();
            QTest::mouseMove(area, shelltest::cellCentre(cell.x(), cell.y()));
            QCoreApplication::processEvents();
            seconds += since(start);
        }
        QTest::mouseRelease(area, Qt::LeftButton, {}, shelltest::cellCentre(cell.x(), cell.y()));
        QCoreApplication::processEvents();
        return seconds / steps;
    }
    void undo() {
        shelltest::command(*form, "EditUndo")->trigger();
        QCoreApplication::processEvents();
    }
};

// A row of the visible columns free of tiles, for a path across the view.
int freeRow(const zindle::CellArray& cells) {
    for (int row = 0; row < 12; ++row) {
        bool free = true;
        for (int column = 0; column < 19; ++column)
            for (int cord = 0; cord < zindle::kCords; ++cord) free = free && cells.at(column, row, cord) == 0;
        if (free) return row;
    }
    return 12;
}

void BM_DragMoveVsClick(benchmark::State& state) {
    const bool path = state.range(0) == 0;
    Window w(benchgui::typicalknot);
    const int row = freeRow(w.form->document().cells());
    double moves = 0, clicks = 0;
    int flip = 0;
    for (auto _ : state) {
        clicks += w.click(flip++ % 2);
        double move = 0;
        if (path) {
            w.tool(shelltest::Tool::DrawPath);
            move = w.drag({0, row}, {1, 0}, 18);
            w.undo();
        } else {
            w.tool(shelltest::Tool::Select);
            move = w.drag({0, 0}, {1, 1}, 11);
        }
        moves += move;
        state.SetIterationTime(move);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(path ? "path" : "selection");
    state.counters["move_ms"] = 1e3 * moves / n;
    state.counters["click_ms"] = 1e3 * clicks / n;
    state.counters["ratio"] = moves / clicks;
}
BENCHMARK(BM_DragMoveVsClick)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The whole 101 x 101 grid pasted at the corner with one click.
void BM_PasteWholeGridVsClick(benchmark::State& state) {
    Window w(benchgui::typicalknot);
    auto full = std::make_unique<zindle::CellArray>();
    benchgui::fullgrid(*full);
    const std::string bytes = zindle::encodeCellBlock(zindle::copyBlock(*full, {0, 0, 101, 101}));
    double pastes = 0, clicks = 0;
    int flip = 0;
    for (auto _ : state) {
        clicks += w.click(flip++ % 2);
        auto* data = new QMimeData;
        data->setData(QLatin1String(zindle::kCellBlockMimeType), QByteArray(bytes.data(), qsizetype(bytes.size())));
        QApplication::clipboard()->setMimeData(data);
        shelltest::command(*w.form, "EditPaste")->trigger();
        QTest::mouseMove(w.area, shelltest::cellCentre(0, 0));
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        QTest::mouseClick(w.area, Qt::LeftButton, {}, shelltest::cellCentre(0, 0));
        QCoreApplication::processEvents();
        const double paste = since(start);
        pastes += paste;
        state.SetIterationTime(paste);
        w.undo();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paste_ms"] = 1e3 * pastes / n;
    state.counters["click_ms"] = 1e3 * clicks / n;
    state.counters["ratio"] = pastes / clicks;
}
BENCHMARK(BM_PasteWholeGridVsClick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    using benchgoals::counterGoal;
    return benchgui::runWindowBenchmarks(
        argc, argv,
        {counterGoal("path drag, each move / click refresh", "BM_DragMoveVsClick/0", "ratio", 1),
         counterGoal("selection drag, each move / click refresh", "BM_DragMoveVsClick/1", "ratio", 1),
         counterGoal("whole-grid paste / click refresh", "BM_PasteWholeGridVsClick", "ratio", 2)});
}
