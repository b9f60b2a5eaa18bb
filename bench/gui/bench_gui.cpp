// The refresh after a click in the real main window, offscreen: the click,
// the handler's rebuild of the fields and the signature, and the paint that
// follows; and the start-up against a bare window. Each figure is a ratio
// to a yardstick timed in the same loop, said with its goal at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A window's timed paints since a run began: its fixtures outlive the run.
struct Paints {
    const Window& window;
    int before = window.paints;
    int since() const { return window.paints - before; }
};

// A typical knot against an empty grid, each clicked in turn: a tile of the
// serpentine swapped between a straight and a crossing, which changes the
// notation and the signature.
struct TypicalAndEmpty {
    Window empty{nullptr};
    Window typical{benchgui::typicalknot};
    int flip = 0;
};

void BM_RefreshTypicalVsEmpty(benchmark::State& state) {
    auto& [empty, typical, flip] = benchgui::kept<TypicalAndEmpty>("typical and empty");
    const Paints emptypaints{empty}, typicalpaints{typical};
    double typicaltime = 0, emptytime = 0;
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
    state.counters["ratio"] = typicaltime / emptytime;
    state.counters["paints_per_click"] = (emptypaints.since() + typicalpaints.since()) / (2 * n);
}
// A thousand clicks keep the ratio within a few per cent from run to run.
BENCHMARK(BM_RefreshTypicalVsEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

// A packed grid, every layer of every cell, against the stock line edit
// given one full layer's notation once. The click empties a cell of all
// three layers, which changes all three notations; between the timings the
// cell is filled again through cords 2 and 3's notations and "Draw Cord",
// and those two fields are given back the text they showed after the click.
struct FullAndLineEdit {
    static constexpr int kColumn = 7, kRow = 4;
    Window full{benchgui::fullgrid};
    std::array<std::string, zindle::kCords> packednotation, emptiednotation;
    std::array<NotationField*, zindle::kCords> notationfields{};
    std::array<QWidget*, zindle::kCords> drawbuttons{};
    QString notations[2];
    QLineEdit stock;
    int flip = 0;
    FullAndLineEdit() {
        auto emptied = std::make_unique<zindle::CellArray>(full.form->document().cells());
        emptied->clearCell(kColumn, kRow);
        for (int cord = 0; cord < zindle::kCords; ++cord) {
            packednotation[cord] = zindle::writtenNotation(full.form->document().cells(), cord);
            emptiednotation[cord] = zindle::writtenNotation(*emptied, cord);
            notationfields[cord] = shelltest::cordField(*full.form, cord);
            drawbuttons[cord] = shelltest::drawCordButton(*full.form, cord);
        }
        zindle::CellArray layer{};
        for (int c = 0; c < zindle::kColumns; ++c)
            for (int r = 0; r < zindle::kRows; ++r) layer.at(c, r, 0) = 1 + (c + r) % zindle::kTileCount;
        notations[0] = zindle::toQString(zindle::writtenNotation(layer, 0));
        notations[1] = notations[0];
        notations[1][3] = QLatin1Char('a');
        stock.setMaxLength(1 << 30);
        stock.resize(954, 21);
        stock.show();
        if (!QTest::qWaitForWindowExposed(&stock)) qWarning("window not exposed");
    }
};

void BM_RefreshFullVsLineEdit(benchmark::State& state) {
    FullAndLineEdit& f = benchgui::kept<FullAndLineEdit>("full and line edit");
    const Paints paints{f.full};
    double fulltime = 0, stocktime = 0;
    for (auto _ : state) {
        if (f.flip > 0) {
            for (int cord = 1; cord < zindle::kCords; ++cord) {
                f.notationfields[cord]->setBytes(f.packednotation[cord]);
                QTest::mouseClick(f.drawbuttons[cord], Qt::LeftButton);
            }
            for (int cord = 1; cord < zindle::kCords; ++cord) f.notationfields[cord]->setBytes(f.emptiednotation[cord]);
            QCoreApplication::processEvents();
        }
        f.full.chooseTool(f.flip % 2 ? zindle::kVertical : zindle::kHorizontal);
        const double full = f.full.click(FullAndLineEdit::kColumn, FullAndLineEdit::kRow);
        // A text of its own each time, as a refresh builds one: a stock line
        // edit lays out again only for a new string.
        QString fresh = f.notations[f.flip++ % 2];
        fresh[7] = QChar(u'a' + f.flip % 20);
        const auto start = Clock::now();
        f.stock.setText(fresh);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        QCoreApplication::processEvents();  // its paint is not counted
        fulltime += full;
        stocktime += s;
        state.SetIterationTime(full);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["notation_bytes"] = static_cast<double>(f.notations[0].size());
    state.counters["full_ms"] = 1e3 * fulltime / n;
    state.counters["lineedit_ms"] = 1e3 * stocktime / n;
    state.counters["ratio"] = fulltime / stocktime;
    state.counters["paints_per_click"] = paints.since() / n;
}
// Each timed click costs some 15 ms of untimed refilling; a hundred keep
// the ratio's spread as small as thousands did (the machine's own noise).
BENCHMARK(BM_RefreshFullVsLineEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The yardstick above alone, and the field that replaced it. Only the
// setting of the text is timed; the paint that follows costs a hundred
// times the field's own time, so a fixed count keeps the run short.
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
        std::string next = bytes[flip++ % 2];
        next[7] = static_cast<char>('a' + flip % 20);
        const QString text = zindle::toQString(next);
        const auto start = Clock::now();
        if (notationfield)
            field.setBytes(next);
        else
            stock.setText(text);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        QCoreApplication::processEvents();
    }
    state.SetLabel(notationfield ? "NotationField" : "QLineEdit");
}
BENCHMARK(BM_SetFullLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(100);
BENCHMARK(BM_SetFullLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(1)->Iterations(2000);

// Process start to the first painted window, the editor against a bare Qt
// main window, run in turn; with it, each process's peak memory up to then.
// The probes are built beside this benchmark and say "painted" once their
// window is; the exit that follows is not timed. They start with settings
// of their own, empty, as on a first start, their messages silenced.
struct Probe {
    double seconds = -1;
    double peakMiB = 0;
};

Probe runprobe(const char* path, const char* option, const std::string& settings) {
    Probe probe;
    int pipefd[2];
    if (pipe(pipefd) != 0) return probe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path), const_cast<char*>(option), nullptr};
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) environment.emplace_back(*e);
    environment.push_back("XDG_CONFIG_HOME=" + settings);
    // Offscreen, a laptop's screen: the platform's own 800 x 600 would
    // squeeze the editor into a window no one starts it in.
    if (std::string_view(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "") == "offscreen") {
        std::erase_if(environment, [](const std::string& e) { return e.rfind("QT_QPA_PLATFORM=", 0) == 0; });
        environment.push_back("QT_QPA_PLATFORM=offscreen:configfile=" ZINDLE_STARTUP_SCREEN);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (spawned == 0) {
        std::string said;
        char buffer[64];
        ssize_t n = 0;
        while (said.find('\n') == std::string::npos && (n = read(pipefd[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        if (said.rfind("painted ", 0) == 0) {
            probe.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            probe.peakMiB = std::atof(said.c_str() + 8) / 1024;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) probe.seconds = -1;
    }
    close(pipefd[0]);
    return probe;
}

// The editor as a first start leaves it, its Knot panel hidden (0) or
// shown (1), against the bare window.
void BM_StartupVsBareWindow(benchmark::State& state) {
    const bool panel = state.range(0) == 1;
    const char* option = panel ? "--knot-panel=shown" : "--knot-panel=hidden";
    QTemporaryDir settings;
    double zindletime = 0, baretime = 0, zindlememory = 0, barememory = 0;
    for (auto _ : state) {
        const Probe bare = runprobe(ZINDLE_STARTUP_BARE, nullptr, settings.path().toStdString());
        const Probe zindle = runprobe(ZINDLE_STARTUP_ZINDLE, option, settings.path().toStdString());
        if (bare.seconds < 0 || zindle.seconds < 0) {
            state.SkipWithError("a start-up probe failed");
            return;
        }
        baretime += bare.seconds;
        zindletime += zindle.seconds;
        barememory += bare.peakMiB;
        zindlememory += zindle.peakMiB;
        state.SetIterationTime(zindle.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(panel ? "knot panel shown" : "knot panel hidden");
    state.counters["zindle_ms"] = 1e3 * zindletime / n;
    state.counters["bare_ms"] = 1e3 * baretime / n;
    state.counters["ratio"] = zindletime / baretime;
    state.counters["zindle_MiB"] = zindlememory / n;
    state.counters["bare_MiB"] = barememory / n;
    state.counters["memory_ratio"] = zindlememory / barememory;
}
// Twenty starts of each make a steady mean; the first of a run reads the
// libraries from disk, the rest from the page cache.
BENCHMARK(BM_StartupVsBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    using benchgoals::counterGoal;
    return benchgui::runWindowBenchmarks(
        argc, argv,
        {counterGoal("click refresh, typical knot / empty grid", "BM_RefreshTypicalVsEmpty", "ratio", 2),
         counterGoal("click refresh, packed grid / line edit given a full layer", "BM_RefreshFullVsLineEdit",
                     "ratio", 1),
         counterGoal("start-up to first paint / bare window", "BM_StartupVsBareWindow/0", "ratio", 1.15),
         counterGoal("start-up peak memory / bare window", "BM_StartupVsBareWindow/0", "memory_ratio", 1.2),
         counterGoal("start-up with the Knot panel / bare window", "BM_StartupVsBareWindow/1", "ratio", 1.3),
         counterGoal("start-up peak memory with the Knot panel / bare window", "BM_StartupVsBareWindow/1",
                     "memory_ratio", 1.3)});
}
