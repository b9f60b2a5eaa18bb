// The refresh after a click in the real main window, offscreen: the click,
// the handler's rebuild of the fields and the signature, and the paint that
// follows. Each figure is a ratio to a yardstick timed in the same loop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <memory>

#include "KnotFixtures.h"
#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "cypher/Notation.h"
#include "diagram/Tiles.h"
#include "files/CypherFile.h"
#include "files/qt/QtByteText.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/controls/NotationField.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

using benchgui::PaintCounter;

// A main window shown with a diagram opened from a cypher file, so that its
// cells are drawn and their notations and signature are in the fields.
struct Window {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();
    QWidget* drawingArea = form->findChild<DrawingAreaWidget*>();
    PaintCounter counter;
    int paints = 0;  // in the timed clicks
    explicit Window(void (*fill)(zindle::CellArray&)) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
        auto cells = std::make_unique<zindle::CellArray>();
        if (fill) fill(*cells);
        form->openFile(benchgui::writeKnot(folder, *cells));
        QCoreApplication::processEvents();
        drawingArea->installEventFilter(&counter);
    }
    template <typename T>
    T* control(const QString& name) const {
        return form->findChild<T*>(name);
    }
    void chooseTool(int tool) {
        QTest::mouseClick(shelltest::paletteImage(*form, zindle::paletteImageFor(tool)), Qt::LeftButton);
    }
    // One left click in cell (column, row) and everything it causes, up to
    // the drawing area painted.
    double click(int column, int row) {
        const int before = counter.paints;
        const auto start = Clock::now();
        QTest::mouseClick(drawingArea, Qt::LeftButton, {}, QPoint(48 * column + 20, 48 * row + 20));
        QCoreApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        paints += counter.paints - before;
        return seconds;
    }
};

// A typical knot against an empty grid, each clicked in turn: a tile of the
// serpentine swapped between a straight and a crossing, which changes the
// notation and the signature.
void BM_RefreshTypicalVsEmpty(benchmark::State& state) {
    Window empty(nullptr);
    Window typical(benchgui::typicalknot);
    double typicaltime = 0, emptytime = 0;
    int flip = 0;
    for (auto _ : state) {
        const int tool = flip++ % 2 ? zindle::kHorizontal : zindle::kHorizontalOver;
        empty.chooseTool(tool);
        typical.chooseTool(tool);
        const double e = empty.click(6, 3);
        const double t = typical.click(6, 3);
        emptytime += e;
        typicaltime += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tiles"] = benchgui::tilecount(typical.form->document().cells());
    state.counters["typical_ms"] = 1e3 * typicaltime / n;
    state.counters["empty_ms"] = 1e3 * emptytime / n;
    state.counters["ratio"] = typicaltime / emptytime;  // at most 2
    state.counters["paints_per_click"] = (empty.paints + typical.paints) / (2 * n);
}
BENCHMARK(BM_RefreshTypicalVsEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A packed grid, every layer of every cell, against the stock line edit
// given one full layer's notation once. The click empties a cell of all
// three layers, which changes all three notations; between the timings the
// cell is filled again through cords 2 and 3's notations and "Draw Cord",
// and those two fields are given back the text they showed after the click.
void BM_RefreshFullVsLineEdit(benchmark::State& state) {
    Window full(benchgui::fullgrid);
    constexpr int kColumn = 7, kRow = 4;
    auto emptied = std::make_unique<zindle::CellArray>(full.form->document().cells());
    emptied->clearCell(kColumn, kRow);
    std::array<std::string, zindle::kCords> packednotation, emptiednotation;
    std::array<NotationField*, zindle::kCords> notationfields{};
    std::array<QWidget*, zindle::kCords> drawbuttons{};
    for (int cord = 0; cord < zindle::kCords; ++cord) {
        packednotation[cord] = zindle::writtenNotation(full.form->document().cells(), cord);
        emptiednotation[cord] = zindle::writtenNotation(*emptied, cord);
        notationfields[cord] = shelltest::cordField(*full.form, cord);
        drawbuttons[cord] = shelltest::drawCordButton(*full.form, cord);
    }
    zindle::CellArray layer{};
    for (int c = 0; c < zindle::kColumns; ++c)
        for (int r = 0; r < zindle::kRows; ++r) layer.at(c, r, 0) = 1 + (c + r) % zindle::kTileCount;
    QString notations[2] = {zindle::toQString(zindle::writtenNotation(layer, 0)), {}};
    notations[1] = notations[0];
    notations[1][3] = QLatin1Char('a');
    QLineEdit stock;
    stock.setMaxLength(1 << 30);
    stock.resize(954, 21);
    stock.show();
    if (!QTest::qWaitForWindowExposed(&stock)) qWarning("window not exposed");

    double fulltime = 0, stocktime = 0;
    int flip = 0;
    for (auto _ : state) {
        if (flip > 0) {
            for (int cord = 1; cord < zindle::kCords; ++cord) {
                notationfields[cord]->setBytes(packednotation[cord]);
                QTest::mouseClick(drawbuttons[cord], Qt::LeftButton);
            }
            for (int cord = 1; cord < zindle::kCords; ++cord) notationfields[cord]->setBytes(emptiednotation[cord]);
            QCoreApplication::processEvents();
        }
        full.chooseTool(flip % 2 ? zindle::kVertical : zindle::kHorizontal);
        const double f = full.click(kColumn, kRow);
        // A text of its own each time, as a refresh builds one: a stock line
        // edit lays out again only for a new string.
        QString fresh = notations[flip++ % 2];
        fresh[7] = QChar(u'a' + flip % 20);
        const auto start = Clock::now();
        stock.setText(fresh);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        QCoreApplication::processEvents();  // its paint is not counted
        fulltime += f;
        stocktime += s;
        state.SetIterationTime(f);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["notation_bytes"] = static_cast<double>(notations[0].size());
    state.counters["full_ms"] = 1e3 * fulltime / n;
    state.counters["lineedit_ms"] = 1e3 * stocktime / n;
    state.counters["ratio"] = fulltime / stocktime;  // at most 1
    state.counters["paints_per_click"] = full.paints / n;
}
BENCHMARK(BM_RefreshFullVsLineEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yardstick above alone, and the field that replaced it.
void BM_SetFullLayer(benchmark::State& state) {
    zindle::CellArray layer{};
    for (int c = 0; c < zindle::kColumns; ++c)
        for (int r = 0; r < zindle::kRows; ++r) layer.at(c, r, 0) = 1 + (c + r) % zindle::kTileCount;
    std::string bytes[2] = {zindle::writtenNotation(layer, 0), {}};
    bytes[1] = bytes[0];
    bytes[1][3] = 'a';
    const bool notationfield = state.range(0) == 1;
    QLineEdit stock;
    stock.setMaxLength(1 << 30);
    NotationField field;
    QWidget* widget = notationfield ? static_cast<QWidget*>(&field) : &stock;
    widget->resize(954, 21);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget)) qWarning("window not exposed");
    int flip = 0;
    for (auto _ : state) {
        // A new text every time, built outside the timing.
        state.PauseTiming();
        std::string next = bytes[flip++ % 2];
        next[7] = static_cast<char>('a' + flip % 20);
        const QString text = zindle::toQString(next);
        state.ResumeTiming();
        if (notationfield)
            field.setBytes(next);
        else
            stock.setText(text);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(notationfield ? "NotationField" : "QLineEdit");
}
BENCHMARK(BM_SetFullLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Process start to the first painted window, the editor against a bare Qt
// main window, run in turn. The probes are built beside this benchmark and
// say "painted" once their window is; the exit that follows is not timed.
double runprobe(const char* path) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    char* argv[] = {const_cast<char*>(path), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string said;
        char buffer[64];
        ssize_t n = 0;
        while (said.find('\n') == std::string::npos && (n = read(pipefd[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        if (said.rfind("painted", 0) == 0) seconds = std::chrono::duration<double>(Clock::now() - start).count();
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
    }
    close(pipefd[0]);
    return seconds;
}

void BM_StartupVsBareWindow(benchmark::State& state) {
    double zindletime = 0, baretime = 0;
    for (auto _ : state) {
        const double bare = runprobe(ZINDLE_STARTUP_BARE);
        const double zindle = runprobe(ZINDLE_STARTUP_ZINDLE);
        if (bare < 0 || zindle < 0) {
            state.SkipWithError("a start-up probe failed");
            return;
        }
        baretime += bare;
        zindletime += zindle;
        state.SetIterationTime(zindle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["zindle_ms"] = 1e3 * zindletime / n;
    state.counters["bare_ms"] = 1e3 * baretime / n;
    state.counters["ratio"] = zindletime / baretime;  // at most 1.5
}
BENCHMARK(BM_StartupVsBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return benchgui::runWindowBenchmarks(argc, argv); }
