// Publishing ten thousand cypher files as a static site, against the
// first index of the same folder, and publishing again after one change
// against an index refresh; the size of knots.json and of the site a knot.
// (bench_site does the same for real knots, up to 100,000 of them.)

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "library/publish/SitePublisher.h"
#include "library/site/PublishedSite.h"

#include "BenchGoals.h"
#include "BenchSetup.h"
#include "RandomLibrary.h"

namespace {

namespace fs = std::filesystem;

Library& library() {
    static Library made;
    return made;
}

fs::path siteFolder(const char* name) { return fs::path(library().temp.filePath(QString::fromLatin1(name)).toStdString()); }

void publish(const fs::path& out) {
    zindle::PublishResult result;
    QString error;
    if (!zindle::publishSite(library().dir.toStdString(), out, "Bench", result, error) || !result.failures.empty())
        throw std::runtime_error(error.toStdString());
}

void changeOneFile(std::mt19937& random, int round) {
    QFile file(library().dir + QStringLiteral("/set 0/knot 0.cyp"));
    file.open(QIODevice::WriteOnly);
    // Another length each time, so the change shows whatever the clock's grain.
    file.write(QByteArray::fromStdString(randomcypher(random, 0) + std::string(round % 7 + 1, ' ')));
}

void BM_FirstIndex(benchmark::State& state) {
    for (auto _ : state) {
        zindle::LibraryFolder folder(library().dir);
        folder.refresh();
        benchmark::DoNotOptimize(folder.index().entries().size());
    }
}
BENCHMARK(BM_FirstIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PublishFirst(benchmark::State& state) {
    const fs::path out = siteFolder("first site");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        publish(out);
    }
    std::uintmax_t bytes = 0;
    for (const auto& item : fs::recursive_directory_iterator(out))
        if (item.is_regular_file()) bytes += item.file_size();
    state.counters["site_MB"] = double(bytes) / 1e6;
    state.counters["knots_json_MB"] = double(fs::file_size(out / "knots.json")) / 1e6;
    state.counters["index_html_MB"] = double(fs::file_size(out / "index.html")) / 1e6;
    state.counters["KB_per_knot"] = double(bytes) / 1e3 / kFiles;
}
BENCHMARK(BM_PublishFirst)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RefreshOneChanged(benchmark::State& state) {
    zindle::LibraryFolder& folder = library().warm;
    folder.refresh();
    std::mt19937 random(3);
    for (auto _ : state) {
        state.PauseTiming();
        changeOneFile(random, int(state.iterations()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(folder.refresh());
    }
}
BENCHMARK(BM_RefreshOneChanged)->Unit(benchmark::kMillisecond);

void BM_PublishAgainOneChanged(benchmark::State& state) {
    const fs::path out = siteFolder("site again");
    publish(out);
    std::mt19937 random(5);
    for (auto _ : state) {
        state.PauseTiming();
        changeOneFile(random, int(state.iterations()));
        state.ResumeTiming();
        publish(out);
    }
}
BENCHMARK(BM_PublishAgainOneChanged)->Unit(benchmark::kMillisecond)->Iterations(20);

// The pages over all the knots, made again at every publishing that changes one.
void BM_SiteIndexes(benchmark::State& state) {
    const zindle::LibraryIndex& index = library().warm.index();
    for (auto _ : state) benchmark::DoNotOptimize(zindle::siteIndexes(index, "Bench"));
}
BENCHMARK(BM_SiteIndexes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const benchsetup::OffscreenGui gui(argv[0]);
    using benchgoals::counterGoal;
    using benchgoals::timeGoal;
    return benchgoals::runBenchmarks(
        argc, argv,
        {timeGoal("first publishing / first index", "BM_PublishFirst", "BM_FirstIndex", 10),
         timeGoal("publishing again after one change / index refresh", "BM_PublishAgainOneChanged",
                  "BM_RefreshOneChanged", 2),
         counterGoal("site size a knot", "BM_PublishFirst", "KB_per_knot", 10, " KB")});
}
