// The core's whole-diagram routines against a plain pass over the same
// bytes. Every size is a number of full grid rows (101 tiles each), so the
// complexity is reported per tile.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/CellArray.h"
#include "diagram/PathDrawing.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"
#include "files/CypherDocument.h"
#include "files/CypherFile.h"

namespace {

using namespace zindle;

int tiles(int rows) { return rows * kColumns; }

void rowrange(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(1, kRows)->Complexity(benchmark::oN);
}

// The yardstick: every byte read once and added up.
std::uint64_t plainsum(const unsigned char* bytes, std::size_t size) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
    return sum;
}

void finish(benchmark::State& state, int rows, std::size_t bytes) {
    state.SetComplexityN(tiles(rows));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["tiles"] = tiles(rows);
}

// Layer 0: a boustrophedon through the first `rows` rows, every straight
// a crossing (over in even rows, under in odd ones), an end at each end.
std::unique_ptr<CellArray> snake(int rows) {
    auto cells = std::make_unique<CellArray>();
    const int last = rows - 1;
    for (int r = 0; r < rows; ++r) {
        const bool rightward = r % 2 == 0;
        for (int c = 1; c < kLastIndex; ++c) cells->at(c, r, 0) = rightward ? kHorizontalOver : kVerticalOver;
        if (rightward) {
            cells->at(0, r, 0) = r == 0 ? kRightEnd : kTopRightBend;
            cells->at(kLastIndex, r, 0) = r == last ? kLeftEnd : kLeftBottomBend;
        } else {
            cells->at(kLastIndex, r, 0) = kLeftTopBend;
            cells->at(0, r, 0) = r == last ? kRightEnd : kRightBottomBend;
        }
    }
    return cells;
}

// All three layers of the first `rows` rows filled with tiles.
std::unique_ptr<CellArray> fulllayers(int rows) {
    auto cells = std::make_unique<CellArray>();
    std::uint32_t seed = 12345;
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < kCords; ++k) {
                seed = seed * 1664525u + 1013904223u;
                cells->at(c, r, k) = 1 + static_cast<int>((seed >> 16) % kTileCount);
            }
    return cells;
}

std::string cypherbytes(const CellArray& cells) {
    CypherRecord record;
    record.name = "Benchmark";
    record.references = "three full layers";
    for (int k = 0; k < kCords; ++k) record.cords[k] = writtenNotation(cells, k);
    return writeCypher(record);
}

// --- signature -------------------------------------------------------------

void BM_Signature(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto cells = snake(rows);
    for (auto _ : state) benchmark::DoNotOptimize(computeSignature(*cells));
    finish(state, rows, static_cast<std::size_t>(tiles(rows)) * kCords * sizeof(std::int32_t));
}
BENCHMARK(BM_Signature)->Apply(rowrange);

// The same cells, every layer, summed.
void BM_PlainPassCells(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto cells = snake(rows);
    const std::size_t run = static_cast<std::size_t>(rows) * kCords * sizeof(std::int32_t);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int c = 0; c <= kLastIndex; ++c)
            sum += plainsum(reinterpret_cast<const unsigned char*>(&cells->at(c, 0, 0)), run);
        benchmark::DoNotOptimize(sum);
    }
    finish(state, rows, run * kColumns);
}
BENCHMARK(BM_PlainPassCells)->Apply(rowrange);

// --- notation --------------------------------------------------------------

void BM_WriteNotation(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto cells = fulllayers(rows);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = writtenNotation(*cells, 0);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    finish(state, rows, size);
}
BENCHMARK(BM_WriteNotation)->Apply(rowrange);

void BM_ReadNotation(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string text = writtenNotation(*fulllayers(rows), 0);
    auto cells = std::make_unique<CellArray>();
    for (auto _ : state) {
        drawCord(*cells, 0, text);
        benchmark::ClobberMemory();
    }
    finish(state, rows, text.size());
}
BENCHMARK(BM_ReadNotation)->Apply(rowrange);

// --- cypher file -----------------------------------------------------------

void BM_WriteCypher(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto cells = fulllayers(rows);
    CypherRecord record;
    for (int k = 0; k < kCords; ++k) record.cords[k] = writtenNotation(*cells, k);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = writeCypher(record);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    finish(state, rows, size);
}
BENCHMARK(BM_WriteCypher)->Apply(rowrange);

void BM_ReadCypherLines(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string bytes = cypherbytes(*fulllayers(rows));
    for (auto _ : state) benchmark::DoNotOptimize(readCypherLines(bytes));
    finish(state, rows, bytes.size());
}
BENCHMARK(BM_ReadCypherLines)->Apply(rowrange);

// Open as a whole: lines, three cords drawn, rewritten, the signature.
void BM_OpenCypher(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string bytes = cypherbytes(*fulllayers(rows));
    for (auto _ : state) benchmark::DoNotOptimize(openCypher(bytes, SparPositions{}));
    finish(state, rows, bytes.size());
}
BENCHMARK(BM_OpenCypher)->Apply(rowrange);

// The yardsticks for the texts: a notation of the same rows, and a file
// of three such layers, summed and copied.
void BM_PlainPassText(benchmark::State& state, int layers, bool copy) {
    const int rows = static_cast<int>(state.range(0));
    const std::string bytes = layers == 1 ? writtenNotation(*fulllayers(rows), 0) : cypherbytes(*fulllayers(rows));
    for (auto _ : state) {
        if (copy) {
            std::string out(bytes);
            benchmark::DoNotOptimize(out);
        } else {
            benchmark::DoNotOptimize(plainsum(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        }
    }
    finish(state, rows, bytes.size());
}
BENCHMARK_CAPTURE(BM_PlainPassText, NotationSum, 1, false)->Apply(rowrange);
BENCHMARK_CAPTURE(BM_PlainPassText, NotationCopy, 1, true)->Apply(rowrange);
BENCHMARK_CAPTURE(BM_PlainPassText, FileSum, 3, false)->Apply(rowrange);
BENCHMARK_CAPTURE(BM_PlainPassText, FileCopy, 3, true)->Apply(rowrange);

// A path dragged in a snake over the window's visible area (20 columns by
// 13 rows), one pointer move a cell: the time per move is what the drawing
// tool adds to each refresh while dragging.
void BM_DragPath(benchmark::State& state) {
    const auto cells = std::make_unique<CellArray>();
    std::int64_t moves = 0;
    for (auto _ : state) {
        PathDrawing path(*cells, 0);
        path.press(0, 0);
        for (int r = 0; r < 13; ++r) {
            for (int c = 1; c < 20; ++c, ++moves) path.moveTo(r % 2 ? 19 - c : c, r, false);
            if (r < 12) path.moveTo(r % 2 ? 0 : 19, r + 1, false), ++moves;
        }
        benchmark::DoNotOptimize(path.cells());
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_DragPath);

// A paste of a block as large as the grid, full in every layer.
void BM_PasteWholeGrid(benchmark::State& state) {
    const CellBlock block = copyBlock(*fulllayers(kRows), {0, 0, kColumns, kRows});
    auto cells = std::make_unique<CellArray>();
    for (auto _ : state) {
        pasteBlock(*cells, block, 0, 0);
        benchmark::DoNotOptimize(cells->cells.data());
    }
}
BENCHMARK(BM_PasteWholeGrid);

}  // namespace

BENCHMARK_MAIN();
