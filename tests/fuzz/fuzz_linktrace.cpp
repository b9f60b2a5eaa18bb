// Cords drawn from arbitrary notation text (up to three, one a line), then
// traced into a link: it must lie in the plane, and its tile crossings are
// exactly the crossing cells that two strands of whole cords pass.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "FuzzCheck.h"
#include "cypher/Notation.h"
#include "diagram/Tiles.h"
#include "identify/LinkTrace.h"
#include "identify/Tying.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CellArray cells;
    for (int k = 0; k < kCords && !text.empty(); ++k) {
        const std::size_t lf = text.find('\n');
        drawCord(cells, k, text.substr(0, lf));
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
    }
    const LinkTrace trace = traceLink(cells);

    std::vector<int> whole;
    std::map<std::pair<int, int>, int> passed;  // crossing cell -> passes by whole cords
    for (const CordTrace& t : trace.cords) {
        ZINDLE_FUZZ_CHECK(t.kind == PathKind::BreaksOff ? t.breakAt.has_value() : !t.breakAt, "a break has a cell");
        if (t.kind == PathKind::BreaksOff) continue;
        whole.push_back(t.cord);
        for (CellPosition p : t.path) {
            bool crossing = false;
            for (int k = 0; k < kCords; ++k) {
                int code = cells.at(p.column, p.row, k);
                crossing |= code == kHorizontalOver || code == kVerticalOver;
            }
            if (crossing) ++passed[{p.column, p.row}];
        }
    }
    std::size_t passedTwice = 0;
    for (const auto& [cell, n] : passed) {
        ZINDLE_FUZZ_CHECK(n <= 2, "a crossing cell is passed at most twice");
        passedTwice += n == 2;
    }
    std::size_t tileCrossings = 0;
    for (const LinkCrossing& c : trace.crossings) tileCrossings += !c.onArc;
    ZINDLE_FUZZ_CHECK(tileCrossings == passedTwice, "one crossing for each crossing cell passed twice");

    const LinkData all = linkData(trace, whole);
    ZINDLE_FUZZ_CHECK(all.signs.size() == trace.crossings.size(), "every crossing is between whole cords");
    ZINDLE_FUZZ_CHECK(isPlanar(all), "the link lies in the plane");
    for (int k : whole) ZINDLE_FUZZ_CHECK(isPlanar(linkData(trace, {k})), "each cord alone lies in the plane");
    (void)tyingOf(trace);
    return 0;
}
