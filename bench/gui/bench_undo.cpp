// Undo and redo in the real main window, offscreen: the time of a step
// against the edit it takes back, and the memory a long history holds,
// and the largest one.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "KnotFixtures.h"
#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "cypher/Notation.h"
#include "diagram/CellChange.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"
#include "document/KnotDocument.h"
#include "files/CypherFile.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/controls/NotationField.h"
#include "shell/controls/UpDown.h"

namespace {

using Clock = std::chrono::steady_clock;

// A main window shown with a diagram opened from a cypher file.
struct Window {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    QWidget* drawingArea = form->findChild<DrawingAreaWidget*>();

    explicit Window(void (*fill)(zindle::CellArray&)) {
        benchgui::showKnot(*form, folder, fill);
    }
    QAction* action(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    template <typename T>
    T* control(const QString& name) const {
        return form->findChild<T*>(name);
    }
    // `run` and everything it causes, up to the drawing area painted.
    template <typename F>
    double timed(F run) {
        const auto start = Clock::now();
        run();
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(drawingArea, button, {}, QPoint(48 * column + 20, 48 * row + 20));
    }
    void chooseTool(int image) {
        QTest::mouseClick(shelltest::paletteImage(*form, image), Qt::LeftButton);
    }
};

// Swap Hand of a packed grid, every layer of every cell, then its undo and
// its redo, each up to the paint. The yardstick is what Swap Hand cost
// before it was recorded: the same command less the recording, which is
// timed alone (a copy of the cells, the change between them, and the
// notations that the fields are compared with).
void BM_UndoRedoFullGridSwapHand(benchmark::State& state) {
    Window full(benchgui::fullgrid);
    QAction* swap = full.action("SwapHand");
    QAction* undo = full.action("EditUndo");
    QAction* redo = full.action("EditRedo");
    double swaptime = 0, undotime = 0, redotime = 0, recordtime = 0;
    std::size_t entries = 0;
    auto before = std::make_unique<zindle::CellArray>();
    for (auto _ : state) {
        const double s = full.timed([&] { swap->trigger(); });
        const double u = full.timed([&] { undo->trigger(); });
        const double r = full.timed([&] { redo->trigger(); });
        undo->trigger();  // back to the knot opened, untimed
        QCoreApplication::processEvents();

        const zindle::CellArray& cells = full.form->document().cells();
        auto after = std::make_unique<zindle::CellArray>(cells);
        zindle::swapHand(*after);
        const auto start = Clock::now();
        *before = cells;
        for (int cord = 0; cord < zindle::kCords; ++cord)
            benchmark::DoNotOptimize(zindle::writtenNotation(cells, cord));
        const zindle::CellChange change(*before, *after);
        const double record = std::chrono::duration<double>(Clock::now() - start).count();
        entries = change.size();

        swaptime += s;
        undotime += u;
        redotime += r;
        recordtime += record;
        state.SetIterationTime(u);
    }
    const double n = static_cast<double>(state.iterations());
    const double yardstick = (swaptime - recordtime) / n;
    state.counters["swap_ms"] = 1e3 * swaptime / n;
    state.counters["record_ms"] = 1e3 * recordtime / n;
    state.counters["undo_ms"] = 1e3 * undotime / n;
    state.counters["redo_ms"] = 1e3 * redotime / n;
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["undo_ratio"] = undotime / n / yardstick;
    state.counters["redo_ratio"] = redotime / n / yardstick;
}
BENCHMARK(BM_UndoRedoFullGridSwapHand)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1,000 steps of edits of a typical knot, as a user makes them: mostly tiles placed
// and cleared with the mouse, with nudges, spar arrows, Swap Hand and a
// cord drawn from a typed notation among them. The figure is the history's
// own accounting of what it holds.
void BM_HistoryOfTypicalEdits(benchmark::State& state) {
    constexpr int kSteps = 1000;
    std::size_t bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        Window typical(benchgui::typicalknot);
        NotationField* notation = shelltest::cordField(*typical.form, 2);
        UpDown* sparRow = shelltest::sparRowControl(*typical.form);
        const char* nudges[] = {"NudgeDown", "NudgeRight", "NudgeUp", "NudgeLeft"};
        const zindle::KnotDocument& document = typical.form->document();
        // Clicks that change nothing make no step; edits go on until there
        // are 1,000 steps.
        for (int i = 0; document.historySteps() < kSteps && i < 10 * kSteps; ++i) {
            switch (i % 20) {
                case 5: typical.action(nudges[(i / 20) % 4])->trigger(); break;
                case 10: QTest::mouseClick(sparRow->previousButton(), Qt::LeftButton); break;
                case 11: QTest::mouseClick(sparRow->nextButton(), Qt::LeftButton); break;
                case 15: typical.action("SwapHand")->trigger(); break;
                case 19: {
                    std::string text;
                    zindle::appendNotationEntry(text, i % 17, 14, zindle::kHorizontal);
                    notation->setBytes(notation->bytes() + text);
                    QTest::mouseClick(shelltest::drawCordButton(*typical.form, 2), Qt::LeftButton);
                    break;
                }
                default:
                    // A straight or a crossing, the other one each time a cell comes round.
                    typical.chooseTool((i + i / 120) % 2 ? 5 : 7);
                    typical.click(4 + i % 12, 1 + (i / 12) % 10);
            }
        }
        QCoreApplication::processEvents();
        bytes = typical.form->document().historyBytes();
        steps = 0;
        QAction* undo = typical.action("EditUndo");
        while (undo->isEnabled()) {
            undo->trigger();
            ++steps;
        }
    }
    state.counters["steps"] = steps;
    state.counters["history_KB"] = static_cast<double>(bytes) / 1024;
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / steps;
}
BENCHMARK(BM_HistoryOfTypicalEdits)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest history: 1,000 nudges of a packed grid, down and up in
// turn, each changing nearly every entry, on the document alone. The
// bytes bound keeps the last steps that fit, and never fewer than the last
// hundred; the figure is what that holds, beside what the 1,000 steps
// would hold with the step bound alone.
void BM_LargestHistory(benchmark::State& state) {
    using zindle::KnotDocument;
    std::size_t bytes = 0, steps = 0, stepBytes = 0;
    for (auto _ : state) {
        KnotDocument document;
        auto cells = std::make_unique<zindle::CellArray>();
        benchgui::fullgrid(*cells);
        document.newWork(*cells, {}, {});
        for (int i = 0; i < KnotDocument::kHistorySteps; ++i) {
            document.nudge(i % 2 ? zindle::Direction::Up : zindle::Direction::Down);
            if (i == 0) stepBytes = document.historyBytes();
        }
        bytes = document.historyBytes();
        steps = document.historySteps();
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["step_KB"] = static_cast<double>(stepBytes) / 1024;
    state.counters["history_MiB"] = static_cast<double>(bytes) / kMiB;
    state.counters["bound_MiB"] = static_cast<double>(KnotDocument::kHistoryBytes) / kMiB;
    state.counters["steps_only_MiB"] = static_cast<double>(stepBytes) * KnotDocument::kHistorySteps / kMiB;
    // What the bounds allow: the bytes bound, or the last hundred steps where those hold more.
    const double allowed = std::max(static_cast<double>(KnotDocument::kHistoryBytes),
                                    static_cast<double>(stepBytes) * KnotDocument::kHistoryKeptSteps);
    state.counters["bound_ratio"] = static_cast<double>(bytes) / allowed;
}
BENCHMARK(BM_LargestHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    using benchgoals::counterGoal;
    return benchgui::runWindowBenchmarks(
        argc, argv,
        {counterGoal("undo of Swap Hand, packed grid / Swap Hand unrecorded", "BM_UndoRedoFullGridSwapHand",
                     "undo_ratio", 1),
         counterGoal("redo of Swap Hand, packed grid / Swap Hand unrecorded", "BM_UndoRedoFullGridSwapHand",
                     "redo_ratio", 1),
         counterGoal("largest history / what its bounds allow", "BM_LargestHistory", "bound_ratio", 1)});
}
