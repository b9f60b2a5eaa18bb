// The knot library over ten thousand cypher files: the first index, the
// refresh when nothing or one file changed, and the pages.

#include <benchmark/benchmark.h>

#include <QFile>
#include <random>
#include <string>

#include "library/folder/LibraryFolder.h"
#include "library/index/LibraryPages.h"

#include "RandomLibrary.h"

namespace {

Library& library() {
    static Library made;
    return made;
}

void BM_IndexCypher(benchmark::State& state) {
    std::mt19937 random(7);
    const std::string bytes = randomcypher(random, 1);
    for (auto _ : state) benchmark::DoNotOptimize(zindle::indexCypher("knot.cyp", bytes));
}
BENCHMARK(BM_IndexCypher)->Unit(benchmark::kMicrosecond);

void BM_FirstIndex(benchmark::State& state) {
    const QString dir = library().dir;
    for (auto _ : state) {
        zindle::LibraryFolder folder(dir);
        folder.refresh();
        benchmark::DoNotOptimize(folder.index().entries().size());
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_FirstIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RefreshUnchanged(benchmark::State& state) {
    zindle::LibraryFolder& folder = library().warm;
    folder.refresh();
    for (auto _ : state) benchmark::DoNotOptimize(folder.refresh());
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMillisecond);

void BM_RefreshOneChanged(benchmark::State& state) {
    zindle::LibraryFolder& folder = library().warm;
    folder.refresh();
    std::mt19937 random(3);
    const QString path = library().dir + QStringLiteral("/set 0/knot 0.cyp");
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Another length, so the change shows whatever the clock's grain.
        file.write(QByteArray::fromStdString(randomcypher(random, 0) + std::string(state.iterations() % 7 + 1, ' ')));
        file.close();
        state.ResumeTiming();
        benchmark::DoNotOptimize(folder.refresh());
    }
}
BENCHMARK(BM_RefreshOneChanged)->Unit(benchmark::kMillisecond);

void BM_SortIndex(benchmark::State& state) {
    const auto entries = library().warm.index().entries();
    const std::vector<zindle::LibraryEntry> all(entries.begin(), entries.end());
    for (auto _ : state) {
        std::vector<zindle::LibraryEntry> copy = all;
        benchmark::DoNotOptimize(zindle::LibraryIndex(std::move(copy)));
    }
}
BENCHMARK(BM_SortIndex)->Unit(benchmark::kMillisecond);

void BM_RootPage(benchmark::State& state) {
    const zindle::LibraryFolder& folder = library().warm;
    const zindle::PageLinks links{"zindle-library:/", "token"};
    for (auto _ : state) benchmark::DoNotOptimize(zindle::rootPage(folder.index(), links, "/lib", ""));
}
BENCHMARK(BM_RootPage)->Unit(benchmark::kMillisecond);

void BM_KnotPage(benchmark::State& state) {
    const zindle::LibraryFolder& folder = library().warm;
    const zindle::PageLinks links{"zindle-library:/", "token"};
    const std::string canonical = folder.index().entries()[kFiles / 2].canonical;
    for (auto _ : state) benchmark::DoNotOptimize(zindle::knotPage(folder.index(), links, canonical));
}
BENCHMARK(BM_KnotPage)->Unit(benchmark::kMicrosecond);

}  // namespace
