// Getting the packed grid off the screen against refreshing it: the
// 101 x 101 grid, every cord of every cell, rendered to PNG at 1x, to the
// Export Image PDF and to the printed pages' PDF, each timed in the same
// loop as a paint of the whole grid by the drawing area's own paint path.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"
#include "drawing/qt/TileSprites.h"
#include "output/ImageExport.h"
#include "output/PrintedPages.h"

#include "BenchGoals.h"
#include "BenchSetup.h"

namespace {

using namespace zindle;
using Clock = std::chrono::steady_clock;

void fullgrid(CellArray& cells) {
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            for (int cord = 0; cord < kCords; ++cord)
                cells.at(column, row, cord) = 1 + (column + 2 * row + 5 * cord) % kTileCount;
}

template <class F>
double seconds(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What DrawingAreaWidget paints for an area showing the whole grid, its
// tile pictures kept from one paint to the next as the widget keeps them.
struct Refresh {
    const CellArray& cells;
    QImage area{kColumns * kCellSize, kRows * kCellSize, QImage::Format_RGB32};
    TileSprites sprites{};
    void paint() {
        QPainter painter(&area);
        const int side = kColumns * kCellSize;
        const PaintInput input{cells, {5, 6}, 0, side, side, side, side};
        {
            QPainterCanvas canvas(painter);
            clearBackground(canvas, side, side);
            drawSpar(canvas, input.spar, side, side);
            drawGrid(canvas, side, side, 0);
        }
        drawTiles(painter, cells, QRect(0, 0, side, side), sprites);
    }
};

enum Output { kPng, kPicturePdf, kPrintedPdf };

void BM_OutputVsRefresh(benchmark::State& state) {
    auto cells = std::make_unique<CellArray>();
    fullgrid(*cells);
    Refresh refresh{*cells};
    refresh.paint();  // the widget's tile pictures are made at its first paint
    const PictureInput input{*cells, {5, 6}, {}, pictureArea(*cells, false)};
    const auto output = static_cast<Output>(state.range(0));
    double outputtime = 0, refreshtime = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        refreshtime += seconds([&] { refresh.paint(); });
        const double t = seconds([&] {
            QString error;
            QByteArray file;
            if (output == kPrintedPdf)
                file = printedPdfBytes(input, kDefaultCellMm, kA4, {}, error);
            else
                file = *imageBytes(output == kPng ? ImageFormat::Png : ImageFormat::Pdf, input, {1, 0}, error);
            bytes = file.size();
            benchmark::DoNotOptimize(file.data());
        });
        outputtime += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["output_ms"] = 1e3 * outputtime / n;
    state.counters["refresh_ms"] = 1e3 * refreshtime / n;
    state.counters["ratio"] = outputtime / refreshtime;
    state.counters["file_MB"] = bytes / 1e6;
}
BENCHMARK(BM_OutputVsRefresh)
    ->ArgName("png0_picturepdf1_printedpdf2")
    ->Arg(kPng)
    ->Arg(kPicturePdf)
    ->Arg(kPrintedPdf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    const benchsetup::OffscreenGui gui(argv[0]);
    using benchgoals::counterGoal;
    return benchgoals::runBenchmarks(
        argc, argv,
        {counterGoal("PNG of the packed grid / its refresh", "BM_OutputVsRefresh/png0_picturepdf1_printedpdf2:0",
                     "ratio", 2),
         counterGoal("picture PDF of the packed grid / its refresh",
                     "BM_OutputVsRefresh/png0_picturepdf1_printedpdf2:1", "ratio", 5),
         counterGoal("printed pages' PDF of the packed grid / its refresh",
                     "BM_OutputVsRefresh/png0_picturepdf1_printedpdf2:2", "ratio", 5)});
}
