// The notation field's editing state under big edits: a 2 MB paste into a
// full layer's notation and its undo, a long typing run, and the memory
// the history holds after 61 such pastes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/LineEditModel.h"

namespace {

using zindle::LineEditModel;

constexpr std::size_t kLayer = 40804;  // a full layer's notation
constexpr std::size_t kPaste = 2'000'000;

std::string layerText() {
    std::string text;
    while (text.size() < kLayer) text += " aae";
    text.resize(kLayer);
    return text;
}

void BM_PasteAndUndo(benchmark::State& state) {
    const std::string paste(kPaste, 'g');
    LineEditModel model;
    model.setText(layerText());
    model.moveCursor(static_cast<int>(kLayer / 2));
    for (auto _ : state) {
        model.replaceSelection(paste);
        model.undo();
        benchmark::DoNotOptimize(model.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kPaste));
}
BENCHMARK(BM_PasteAndUndo)->Unit(benchmark::kMicrosecond);

// One undo step that grows byte by byte.
void BM_TypingRun(benchmark::State& state) {
    for (auto _ : state) {
        LineEditModel model;
        for (std::size_t i = 0; i < kLayer; ++i) model.replaceSelection("a", LineEditModel::EditKind::Typing);
        benchmark::DoNotOptimize(model.text().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLayer));
}
BENCHMARK(BM_TypingRun)->Unit(benchmark::kMicrosecond);

// 61 pastes of 2 MB at the end of the text; the counters give what the
// text and the history hold afterwards.
void BM_SixtyOnePastes(benchmark::State& state) {
    const std::string paste(kPaste, 'g');
    std::size_t history = 0, text = 0, steps = 0;
    for (auto _ : state) {
        LineEditModel model;
        for (int i = 0; i < 61; ++i) {
            model.moveCursor(model.size());
            model.replaceSelection(paste);
        }
        history = model.historyBytes();
        text = model.text().size();
        steps = model.undoSteps();
    }
    state.counters["historyMiB"] = static_cast<double>(history) / (1 << 20);
    state.counters["textMiB"] = static_cast<double>(text) / (1 << 20);
    state.counters["undoSteps"] = static_cast<double>(steps);
}
BENCHMARK(BM_SixtyOnePastes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
