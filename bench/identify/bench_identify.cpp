// Naming knots against Regina's own HOMFLY-PT polynomial of the same link,
// the command line's identify against its info of the same file, the
// Turk's heads at the edge of what is named, and loading the census index
// (and its first search for a sum).
// Each goal is said at the end of the run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchGoals.h"

#include "files/CypherFile.h"
#include "identify/BraidLayout.h"
#include "identify/naming/KnotNamer.h"
#include "identify/naming/ReginaLink.h"
#include <snappea/snappeatriangulation.h>
#include "templates/Templates.h"

extern char** environ;

namespace {

using namespace zindle;

struct Knot {
    int strands;
    std::vector<int> word;
};

// A trefoil, the figure-eight, the 3-lead 4-bight Turk's head (8_18), a
// 30-crossing cord (the 3-lead 14-bight Turk's head and a twist, far past
// the census), and two closed braids of the census at its far end: 10a_91
// and 14ah_06771.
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
const Knot kKnots[] = {{2, {1, 1, 1}},
                       {3, turk(2)},
                       {3, turk(4)},
                       {3, thirty()},
                       {3, {1, 1, 1, -2, 1, 1, -2, -2, 1, -2}},
                       {3, {1, 1, 1, -2, -2, 1, -2, 1, 1, -2, 1, -2, -2, -2}}};
constexpr int kLastKnot = 5;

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
BENCHMARK(identifyKnot)->DenseRange(0, kLastKnot)->Unit(benchmark::kMillisecond);

// The yardstick: Regina's HOMFLY-PT polynomial of the same link, unsimplified.
void reginaHomfly(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    const LinkData data = linkData(traceLink(*cells), {0});
    for (auto _ : state) {
        regina::Link link = reginaLink(data);
        benchmark::DoNotOptimize(link.homflyAZ());
    }
}
BENCHMARK(reginaHomfly)->DenseRange(0, kLastKnot)->Unit(benchmark::kMillisecond);

// The complement's yardstick: Regina's canonical triangulation of the same
// link, simplified as the namer simplifies it (of the trefoil, SnapPea
// finding no hyperbolic structure).
void reginaCanonise(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    regina::Link link = reginaLink(traceLink(*cells), {0});
    link.intelligentSimplify();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(regina::SnapPeaTriangulation(link).canonise());
        } catch (const regina::UnsolvedCase&) {
            // No hyperbolic structure: SnapPea gives up, and so does the namer.
        }
    }
}
BENCHMARK(reginaCanonise)->DenseRange(0, kLastKnot)->Unit(benchmark::kMillisecond);

// A 100-crossing Turk's head, the 11-lead 10-bight, by its complement: the
// polynomials are past reach, and the templates of 100 crossings are
// compared with it (each once in the program's life: this is the first).
void turksHeadHundred(benchmark::State& state) {
    const GeneratedKnot knot = zindle::turksHead(11, 10, TurksHeadPattern::Over1Under1);
    const CensusIndex& census = sharedCensus();
    Identification id;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) id = identify(knot.cells, census);
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (id.cords.size() != 1 || id.cords[0].knot != "11-lead 10-bight Turk's head (100 crossings)")
        state.SkipWithError("not named as its Turk's head");
}
BENCHMARK(turksHeadHundred)->Unit(benchmark::kMillisecond)->Iterations(1);

void traceOnly(benchmark::State& state) {
    const auto cells = cellsOf(kKnots[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(traceLink(*cells));
}
BENCHMARK(traceOnly)->DenseRange(0, kLastKnot)->Unit(benchmark::kMillisecond);

// The templates' Turk's heads at the edge of what is named: the 5-lead
// 12-bight (the most memory), the 7-lead 5-bight over-two under-two (the
// widest), and the 19-lead 15-bight, refused before any work. The peak is
// the process's, so run one at a time for each figure
// (--benchmark_filter=turksHead/2).
struct TurksHead {
    int leads;
    int bights;
    TurksHeadPattern pattern;
};
const TurksHead kTurksHeads[] = {{5, 12, TurksHeadPattern::Over1Under1},
                                 {7, 5, TurksHeadPattern::Over2Under2},
                                 {19, 15, TurksHeadPattern::Over1Under1}};

void turksHead(benchmark::State& state) {
    const TurksHead& t = kTurksHeads[state.range(0)];
    const GeneratedKnot knot = zindle::turksHead(t.leads, t.bights, t.pattern);
    const CensusIndex& census = sharedCensus();
    for (auto _ : state) benchmark::DoNotOptimize(identify(knot.cells, census));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
    // What the process still holds once the work is done.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    state.counters["after_MB"] = double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}
BENCHMARK(turksHead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The 5-lead 9-bight Turk's head (36 crossings, one cord), named, against
// Regina's HOMFLY-PT polynomial of its link numbered in the narrowest of
// the orders the naming tries: the best Regina does with it.
const GeneratedKnot& turksHead5x9() {
    static const GeneratedKnot knot = zindle::turksHead(5, 9);
    return knot;
}

void nameTurksHead5x9(benchmark::State& state) {
    const CensusIndex& census = sharedCensus();
    std::string unnamed;
    for (auto _ : state) {
        const Identification found = identify(turksHead5x9().cells, census);
        if (found.cords.empty())
            unnamed = "no cord";
        else if (!found.cords[0].knot && found.cords[0].commonName.empty())
            unnamed = found.cords[0].note;
    }
    // A time without a name is no figure for the goal.
    if (!unnamed.empty()) state.SkipWithError(("no name: " + unnamed).c_str());
}
BENCHMARK(nameTurksHead5x9)->Unit(benchmark::kMillisecond)->Iterations(1);

void reginaTurksHead5x9(benchmark::State& state) {
    const LinkTrace trace = traceLink(turksHead5x9().cells);
    for (auto _ : state) {
        regina::Link link = reginaLink(trace, {0});
        benchmark::DoNotOptimize(link.homflyAZ());
    }
}
BENCHMARK(reginaTurksHead5x9)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef ZINDLE_CLI
// `zindle-cli identify --json` of the trefoil's cypher file against
// `zindle-cli info` of the same file, each a whole process, in turn.
using Clock = std::chrono::steady_clock;

double runCli(const char* command, const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{ZINDLE_CLI, command};
    if (std::string(command) == "identify") words.emplace_back("--json");
    words.push_back(file);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZINDLE_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void cliIdentifyVsInfo(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("bench-identify-trefoil-" + std::to_string(getpid()) + ".cyp");
    {
        const std::string bytes = writeCypher(templateRecord(torusKnot(3)));
        std::ofstream(file, std::ios::binary) << bytes;
    }
    double identifytime = 0, infotime = 0;
    for (auto _ : state) {
        const double info = runCli("info", file.string());
        const double named = runCli("identify", file.string());
        if (info < 0 || named < 0) {
            state.SkipWithError("zindle-cli failed");
            break;
        }
        infotime += info;
        identifytime += named;
        state.SetIterationTime(named);
    }
    std::filesystem::remove(file);
    const double n = static_cast<double>(state.iterations());
    state.counters["identify_ms"] = 1e3 * identifytime / n;
    state.counters["info_ms"] = 1e3 * infotime / n;
    state.counters["ratio"] = identifytime / infotime;
}
BENCHMARK(cliIdentifyVsInfo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
#endif

void loadCensus(benchmark::State& state) {
    for (auto _ : state) {
        CensusIndex census;
        std::string error;
        benchmark::DoNotOptimize(census.load(CensusIndex::defaultPath(), error));
    }
}
BENCHMARK(loadCensus)->Unit(benchmark::kMillisecond);

// Loading, then the first search for a sum (the granny's parts): the tables
// for sums lie in the index as made, so the first costs what any other does.
void loadCensusAndFirstSum(benchmark::State& state) {
    Polynomial trefoil;
    decode("-4:0:-1,-2:0:2,-2:2:1", trefoil);
    const Polynomial granny = product(trefoil, trefoil);
    for (auto _ : state) {
        CensusIndex census;
        std::string error;
        census.load(CensusIndex::defaultPath(), error);
        benchmark::DoNotOptimize(census.sums(granny, 6));
    }
}
BENCHMARK(loadCensusAndFirstSum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using benchgoals::counterGoal;
    using benchgoals::timeGoal;
    return benchgoals::runBenchmarks(
        argc, argv,
        {timeGoal("naming the trefoil / Regina's canonise of it", "identifyKnot/0", "reginaCanonise/0", 2),
         timeGoal("naming the figure-eight / Regina's canonise of it", "identifyKnot/1", "reginaCanonise/1", 2),
         timeGoal("naming 8_18 / Regina's canonise of it", "identifyKnot/2", "reginaCanonise/2", 2),
         timeGoal("naming 10a_91 / Regina's canonise of it", "identifyKnot/4", "reginaCanonise/4", 2),
         timeGoal("naming 14ah_06771 / Regina's canonise of it", "identifyKnot/5", "reginaCanonise/5", 2),
         counterGoal("naming the 100-crossing Turk's head", "turksHeadHundred", "seconds", 5, " s"),
         counterGoal("identify --json of the trefoil / info of it", "cliIdentifyVsInfo", "ratio", 2),
         timeGoal("naming the 5 x 9 Turk's head / Regina's HOMFLY-PT of it", "nameTurksHead5x9",
                  "reginaTurksHead5x9", 2)});
}
