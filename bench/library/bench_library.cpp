// The knot library over ten thousand cypher files: the first index, the
// refresh when nothing or one file changed, and the pages.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>

#include "library/folder/LibraryFolder.h"
#include "library/index/LibraryPages.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kFolders = 100;

// A knot of one or two cords with 4 to 40 random crossings, as a cypher file.
std::string randomcypher(std::mt19937& random, int n) {
    auto letter = [](int i) { return static_cast<char>('a' + i); };
    std::string cords[2];
    const int count = 1 + static_cast<int>(random() % 2);
    for (int k = 0; k < count; ++k) {
        const int row = 2 + 3 * k;
        const int crossings = 4 + static_cast<int>(random() % 37);
        std::string& cord = cords[k];
        cord += std::string(" a") + letter(row) + 'a';
        for (int c = 1; c <= crossings; ++c) cord += std::string(" ") + letter(c) + letter(row) + (random() % 2 ? 'g' : 'h');
        cord += std::string(" ") + letter(crossings + 1) + letter(row) + 'a';
    }
    return "Zindle Version 4.x\r\nKnot " + std::to_string(n) + "\r\nAshley #" + std::to_string(n) + "\r\n\r\n" +
           cords[0] + "\r\n" + cords[1] + "\r\n\r\n12\r\n0\r\n";
}

// Made once for all the benchmarks.
struct Library {
    QTemporaryDir temp;
    QString dir;
    zindle::LibraryFolder warm{QString()};  // indexed once, for the refreshes and pages
    Library() {
        dir = temp.filePath(QStringLiteral("Zindle Library"));
        std::mt19937 random(42);
        for (int f = 0; f < kFolders; ++f) QDir().mkpath(QStringLiteral("%1/set %2").arg(dir).arg(f));
        for (int n = 0; n < kFiles; ++n) {
            QFile file(QStringLiteral("%1/set %2/knot %3.cyp").arg(dir).arg(n % kFolders).arg(n));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(randomcypher(random, n)));
        }
        warm = zindle::LibraryFolder(dir);
        warm.refresh();
    }
};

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
