// A published site of real knots at the size of a large library: the
// templates' knots (Turk's heads, torus and twist knots, the shipped
// knots) with their crossings flipped at random, written as cypher files
// once and kept in the build tree for the next run. Publishing them the
// first time against their first index and against Hugo making a site of
// as many pages of one picture each, publishing again after one change
// against an index refresh, and the site's size a knot.
//
//   bench_site                  100,000 knots
//   bench_site --knots=10000    a quick run

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "BenchGoals.h"
#include "BenchSetup.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"
#include "files/CypherFile.h"
#include "library/folder/LibraryFolder.h"
#include "library/publish/SitePublisher.h"
#include "templates/Templates.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 29;
// Made again whenever the knots it makes change.
constexpr int kGeneratorVersion = 1;
constexpr int kFolders = 100;

int knotCount = 100000;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One of the templates' knots, its size and family drawn from `random`.
zindle::GeneratedKnot templateKnot(std::mt19937& random) {
    auto pick = [&](int low, int high) { return low + static_cast<int>(random() % unsigned(high - low + 1)); };
    for (;;) {
        zindle::GeneratedKnot knot;
        switch (random() % 4) {
            case 0: {
                const int leads = pick(2, 5);
                const int bights = pick(2, std::min(zindle::maxBights(leads), 9));
                if (std::gcd(leads, bights) > zindle::kMaxCordsInTemplate) continue;
                knot = zindle::turksHead(leads, bights);
                break;
            }
            case 1: knot = zindle::torusKnot(pick(3, std::min(zindle::maxTorusCrossings(), 15))); break;
            case 2: knot = zindle::twistKnot(pick(1, std::min(zindle::maxHalfTwists(), 10))); break;
            default: {
                const auto& shipped = zindle::shippedKnots();
                knot = zindle::drawShippedKnot(shipped[random() % shipped.size()]);
            }
        }
        if (knot.ok()) return knot;
    }
}

// Knot `n` of the library: a template's knot with each crossing turned
// over or not as a coin falls, so it is a real knot, most often another
// one than the template's.
std::string knotFile(int n) {
    std::mt19937 random(kSeed * 1000003u + unsigned(n));
    zindle::GeneratedKnot knot = templateKnot(random);
    int flips = 0;
    // Generators place the drawing one cell in from the corner.
    for (int column = 0; column <= std::min(knot.columns + 1, zindle::kLastIndex); ++column)
        for (int row = 0; row <= std::min(knot.rows + 1, zindle::kLastIndex); ++row) {
            bool crossing = false;
            for (int cord = 0; cord < zindle::kCords; ++cord) {
                const int code = knot.cells.at(column, row, cord);
                crossing = crossing || code == zindle::kHorizontalOver || code == zindle::kVerticalOver;
            }
            if (crossing && random() % 2) flips += zindle::flipCrossing(knot.cells, column, row);
        }
    zindle::CypherRecord record = zindle::templateRecord(knot);
    record.name = knot.name + ", knot " + std::to_string(n);
    record.references = std::to_string(flips) + " crossings flipped";
    return zindle::writeCypher(record);
}

fs::path knotPath(const fs::path& dir, int n) {
    return dir / ("set " + std::to_string(n % kFolders)) / ("knot " + std::to_string(n) + ".cyp");
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The library folder of `knotCount` knots, in the build tree. A folder
// whose last file, "made", is missing was left half made and is made again.
struct Library {
    fs::path dir;
    bool reused = false;
    double makeSeconds = 0;
    Library() {
        dir = fs::path(ZINDLE_BENCH_SITE_CACHE) /
              ("knots " + std::to_string(knotCount) + " seed " + std::to_string(kSeed) + " v" +
               std::to_string(kGeneratorVersion));
        const fs::path made = dir / "made";
        reused = fs::exists(made);
        if (reused) return;
        const auto start = Clock::now();
        fs::remove_all(dir);
        for (int f = 0; f < kFolders; ++f) fs::create_directories(dir / ("set " + std::to_string(f)));
        for (int n = 0; n < knotCount; ++n) writeFile(knotPath(dir, n), knotFile(n));
        makeSeconds = since(start);
        // Not a cypher file, so the library leaves it out.
        writeFile(made, std::to_string(knotCount) + " knots\n");
    }
};

Library& library() {
    static Library made;
    return made;
}

// The sites and Hugo's folders, removed at the end of the run.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}
fs::path scratchPath(const char* name) { return fs::path(scratch().filePath(QString::fromLatin1(name)).toStdString()); }

zindle::PublishResult publish(const fs::path& out) {
    zindle::PublishResult result;
    QString error;
    if (!zindle::publishSite(library().dir, out, "Bench", result, error) || !result.failures.empty())
        throw std::runtime_error(error.toStdString());
    return result;
}

// The site published once, for the benchmarks that need one to start from.
const fs::path& site() {
    static const fs::path out = [] {
        const fs::path path = scratchPath("site");
        if (!fs::exists(path / zindle::kPublishStateFile)) publish(path);
        return path;
    }();
    return out;
}

// One file of the library changed to another real knot, and given back at
// the end of the run so the kept library stays as made.
struct ChangedFile {
    fs::path path = knotPath(library().dir, 0);
    int round = 0;
    void change() {
        ++round;
        // Another knot, and another length each time, so the change shows
        // whatever the clock's grain.
        writeFile(path, knotFile(knotCount + round) + std::string(round % 7 + 1, ' '));
    }
    ~ChangedFile() {
        if (round > 0) writeFile(path, knotFile(0));
    }
};
ChangedFile& changedFile() {
    static ChangedFile file;
    return file;
}

void BM_MakeLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(library().dir);
    state.SetLabel(library().reused ? "kept from an earlier run" : "made");
    state.counters["knots"] = knotCount;
    if (!library().reused) state.counters["make_s"] = library().makeSeconds;
}
BENCHMARK(BM_MakeLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);

// The folder indexed once, kept for the refreshes.
std::unique_ptr<zindle::LibraryFolder>& indexedFolder() {
    static std::unique_ptr<zindle::LibraryFolder> folder;
    return folder;
}

void BM_FirstIndex(benchmark::State& state) {
    double seconds = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto folder = std::make_unique<zindle::LibraryFolder>(QString::fromStdString(library().dir.string()));
        folder->refresh();
        entries = folder->index().entries().size();
        seconds = since(start);
        indexedFolder() = std::move(folder);
    }
    state.counters["entries"] = double(entries);
    state.counters["us_per_knot"] = 1e6 * seconds / knotCount;
}
BENCHMARK(BM_FirstIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

// The site it makes is the one the benchmarks after it start from.
void BM_PublishFirst(benchmark::State& state) {
    const fs::path out = scratchPath("site");
    double seconds = 0, indexSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        const auto start = Clock::now();
        indexSeconds = publish(out).indexSeconds;
        seconds = since(start);
    }
    // The index is the library window's first index, knots named and all;
    // the rest is the site's own making, as Hugo's is.
    state.counters["index_s"] = indexSeconds;
    state.counters["site_s"] = seconds - indexSeconds;
    std::uintmax_t bytes = 0, pictures = 0, files = 0, largestPage = 0;
    for (const auto& item : fs::recursive_directory_iterator(out)) {
        if (!item.is_regular_file()) continue;
        ++files;
        bytes += item.file_size();
        if (item.path().extension() == ".svg") pictures += item.file_size();
        if (item.path().extension() == ".html") largestPage = std::max(largestPage, item.file_size());
    }
    // What a browser opens at most: the pictures on a page are fewer than
    // a signature page's files.
    state.counters["largest_page_KB"] = double(largestPage) / 1e3;
    state.counters["site_MB"] = double(bytes) / 1e6;
    state.counters["pictures_MB"] = double(pictures) / 1e6;
    state.counters["files"] = double(files);
    state.counters["KB_per_knot"] = double(bytes) / 1e3 / knotCount;
    state.counters["us_per_knot"] = 1e6 * seconds / knotCount;
}
BENCHMARK(BM_PublishFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick of a static site generator: Debian's Hugo making a site of
// as many pages, each a title and the picture of one knot (the first
// publishing's pictures, linked into Hugo's static folder), and a list of
// them in pages of 200.
void BM_Hugo(benchmark::State& state) {
    const QString hugo = QStandardPaths::findExecutable(QStringLiteral("hugo"));
    if (hugo.isEmpty()) {
        state.SkipWithError("hugo is not installed (apt install hugo)");
        return;
    }
    const fs::path source = scratchPath("hugo"), out = scratchPath("hugo site");
    if (!fs::exists(source / "hugo.toml")) {
        fs::create_directories(source / "layouts" / "_default");
        fs::create_directories(source / "content" / "knots");
        fs::create_directories(source / "static" / "pictures");
        writeFile(source / "hugo.toml",
                  "baseURL = '/'\ntitle = 'Bench'\npaginate = 200\n"
                  "disableKinds = ['taxonomy', 'term', 'RSS', 'sitemap']\n");
        writeFile(source / "layouts" / "index.html",
                  "<!DOCTYPE html><html><head><title>{{ .Site.Title }}</title></head><body><ul>\n"
                  "{{ range (.Paginate (where .Site.RegularPages \"Section\" \"knots\")).Pages }}"
                  "<li><a href=\"{{ .RelPermalink }}\">{{ .Title }}</a></li>\n{{ end }}</ul></body></html>\n");
        writeFile(source / "layouts" / "_default" / "single.html",
                  "<!DOCTYPE html><html><head><title>{{ .Title }}</title></head><body><h1>{{ .Title }}</h1>"
                  "<img src=\"/pictures/{{ .File.BaseFileName }}.svg\" alt=\"\">{{ .Content }}</body></html>\n");
        writeFile(source / "layouts" / "_default" / "list.html",
                  "<!DOCTYPE html><html><body>{{ range .Pages }}<a href=\"{{ .RelPermalink }}\">{{ .Title }}</a>"
                  "{{ end }}</body></html>\n");
        int n = 0;
        for (const auto& item : fs::recursive_directory_iterator(site())) {
            if (!item.is_regular_file() || item.path().extension() != ".svg") continue;
            const std::string name = "knot-" + std::to_string(n++);
            writeFile(source / "content" / "knots" / (name + ".md"),
                      "---\ntitle: \"Knot " + std::to_string(n) + "\"\n---\n");
            std::error_code error;
            fs::create_hard_link(item.path(), source / "static" / "pictures" / (name + ".svg"), error);
            if (error) fs::copy_file(item.path(), source / "static" / "pictures" / (name + ".svg"));
        }
        state.counters["pages"] = n;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        const QStringList arguments{QStringLiteral("--quiet"),
                                    QStringLiteral("--source"),
                                    QString::fromStdString(source.string()),
                                    QStringLiteral("--destination"),
                                    QString::fromStdString(out.string()),
                                    QStringLiteral("--cacheDir"),
                                    QString::fromStdString((source / "cache").string())};
        state.ResumeTiming();
        process.start(hugo, arguments);
        const bool done = process.waitForFinished(-1);
        if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError("hugo failed");
            break;
        }
    }
    fs::remove_all(out);
}
BENCHMARK(BM_Hugo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RefreshOneChanged(benchmark::State& state) {
    if (!indexedFolder()) {
        indexedFolder() = std::make_unique<zindle::LibraryFolder>(QString::fromStdString(library().dir.string()));
        indexedFolder()->refresh();
    }
    zindle::LibraryFolder& folder = *indexedFolder();
    for (auto _ : state) {
        state.PauseTiming();
        changedFile().change();
        state.ResumeTiming();
        benchmark::DoNotOptimize(folder.refresh());
    }
}
BENCHMARK(BM_RefreshOneChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PublishAgainOneChanged(benchmark::State& state) {
    const fs::path& out = site();
    for (auto _ : state) {
        state.PauseTiming();
        changedFile().change();
        state.ResumeTiming();
        publish(out);
    }
}
BENCHMARK(BM_PublishAgainOneChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // --knots=N is ours; the rest are Google Benchmark's.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--knots=", 8) == 0)
            knotCount = std::max(1, std::atoi(argv[i] + 8));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    const benchsetup::OffscreenGui gui(argv[0]);
    using benchgoals::counterGoal;
    using benchgoals::partTimeGoal;
    using benchgoals::timeGoal;
    const int status = benchgoals::runBenchmarks(
        count, args.data(),
        {timeGoal("first publishing / first index", "BM_PublishFirst", "BM_FirstIndex", 10),
         timeGoal("first publishing / Hugo", "BM_PublishFirst", "BM_Hugo", 1),
         partTimeGoal("first publishing beyond its index / Hugo", "BM_PublishFirst", "site_s", "BM_Hugo", 1),
         timeGoal("publishing again after one change / index refresh", "BM_PublishAgainOneChanged",
                  "BM_RefreshOneChanged", 2),
         counterGoal("site size a knot", "BM_PublishFirst", "KB_per_knot", 10, " KB")});
    indexedFolder().reset();
    return status;
}
