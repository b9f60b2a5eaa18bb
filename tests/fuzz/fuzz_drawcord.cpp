// Cords drawn from arbitrary notation text (up to three, one a line), then
// the signature walk, Swap Hand and the four nudges on the cells they give.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CellChecks.h"
#include "FuzzCheck.h"
#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"

using namespace zindle;

namespace {

// Either code marks the tile of a crossing, and which of the two it is tells which strand lies
// over.
bool isCrossing(int code) { return code == kHorizontalOver || code == kVerticalOver; }

// The layers of a cell are counted together, because several cords may each have a tile in the
// same cell.
int crossingsIn(const CellArray& cells, int c, int r) {
    int n = 0;
    for (int k = 0; k < kCords; ++k) n += isCrossing(cells.at(c, r, k));
    return n;
}

// The lowest layer wins when several hold a crossing, so callers use this only after counting
// exactly one. It gives 0 when there is none.
int crossingIn(const CellArray& cells, int c, int r) {
    for (int k = 0; k < kCords; ++k)
        if (isCrossing(cells.at(c, r, k))) return cells.at(c, r, k);
    return 0;
}

// Arbitrary notation can stack cords in one cell. This picks out the diagrams where that does not
// happen, for which checkSwapHand can demand more.
bool oneTilePerCell(const CellArray& cells) {
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) {
            int n = 0;
            for (int k = 0; k < kCords; ++k) n += cells.at(c, r, k) != 0;
            if (n > 1) return false;
        }
    return true;
}

// The input text itself is not compared, since it may hold broken entries. What the cells write
// must draw the same cells and then write the same text.
void checkNotationRoundTrip(const CellArray& cells) {
    CellArray redrawn;
    for (int k = 0; k < kCords; ++k) {
        const std::string written = writtenNotation(cells, k);
        ZINDLE_FUZZ_CHECK(written.size() % 4 == 0, "whole entries");
        drawCord(redrawn, k, written);
        ZINDLE_FUZZ_CHECK(writtenNotation(redrawn, k) == written, "the written notation writes itself again");
    }
    ZINDLE_FUZZ_CHECK(!fuzz::holdsNegativeCode(cells), "no code below 0 is stored");
    ZINDLE_FUZZ_CHECK(redrawn == cells, "the written notation draws the same cord");
}

void checkSwapHand(const CellArray& cells, const std::string& signature) {
    // The work is done on copies, so the original cells stay available for comparison.
    CellArray once = cells;
    swapHand(once);
    CellArray twice = once;
    swapHand(twice);
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) {
            const int before = crossingsIn(cells, c, r);
            if (before == 0) {
                for (int k = 0; k < kCords; ++k)
                    ZINDLE_FUZZ_CHECK(once.at(c, r, k) == cells.at(c, r, k), "a cell without a crossing is left alone");
                continue;
            }
            // The count may fall where several crossings share a cell, so equality is demanded
            // only for a lone one.
            ZINDLE_FUZZ_CHECK(crossingsIn(once, c, r) <= before, "no crossing appears");
            // A layer may keep its tile, receive a crossing or lose one. A tile of another kind
            // must not change.
            for (int k = 0; k < kCords; ++k)
                ZINDLE_FUZZ_CHECK(once.at(c, r, k) == cells.at(c, r, k) || isCrossing(once.at(c, r, k)) ||
                                      (isCrossing(cells.at(c, r, k)) && once.at(c, r, k) == 0),
                                  "only crossings move");
            if (before == 1) {
                const int kind = crossingIn(cells, c, r);
                ZINDLE_FUZZ_CHECK(crossingsIn(once, c, r) == 1, "a lone crossing stays one crossing");
                // The sum of both codes less the one found is the other one, so this holds in both
                // directions.
                ZINDLE_FUZZ_CHECK(crossingIn(once, c, r) == kVerticalOver + kHorizontalOver - kind,
                                  "a lone crossing is turned over");
                ZINDLE_FUZZ_CHECK(crossingsIn(twice, c, r) == 1 && crossingIn(twice, c, r) == kind,
                                  "turned twice, a lone crossing is back as it was");
            }
        }
    // With one tile to a cell the walks do not change and every bit flips.
    if (oneTilePerCell(cells)) {
        const std::string swapped = computeSignature(once);
        if (signature == kWaitingMessage) {
            ZINDLE_FUZZ_CHECK(swapped == signature, "still waiting for a working end");
        } else {
            // Equal length is checked first, so the loop below can index both strings. Both hold
            // only 0 and 1 there, so unequal characters mean a flipped bit.
            ZINDLE_FUZZ_CHECK(swapped.size() == signature.size(), "as many crossings met");
            for (std::size_t i = 0; i < swapped.size(); ++i)
                ZINDLE_FUZZ_CHECK(swapped[i] != signature[i], "every over becomes an under");
        }
    }
}

// dc and dr say how far the tiles travel, so a cell is compared with the one they came from. For
// nudgeUp dr is -1: cell (2, 3) must hold what (2, 4) held, and the bottom row must be empty, as
// its source lies outside the grid.
void checkNudge(const CellArray& cells, void (*nudge)(CellArray&), int dc, int dr) {
    CellArray moved = cells;
    nudge(moved);
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) {
            const int fromC = c - dc, fromR = r - dr;
            for (int k = 0; k < kCords; ++k) {
                const int expected = inGrid(fromC, fromR) ? cells.at(fromC, fromR, k) : 0;
                ZINDLE_FUZZ_CHECK(moved.at(c, r, k) == expected, "every tile moves one cell, none wraps");
            }
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, kCords> notations;
    // Text after the third line is ignored. Cords without a line keep an empty notation.
    for (int k = 0; k < kCords && !text.empty(); ++k) {
        const std::size_t lf = text.find('\n');
        // Without an LF, find gives npos and substr takes all the text that is left.
        notations[k] = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
    }

    CellArray cells;
    for (int k = 0; k < kCords; ++k) drawCord(cells, k, notations[k]);
    // The middle cord is drawn again after the last one, so this also shows that the order of
    // drawing leaves no trace in the other layers.
    CellArray again = cells;
    drawCord(again, 1, notations[1]);
    ZINDLE_FUZZ_CHECK(again == cells, "drawing a cord again changes nothing, the other layers included");

    checkNotationRoundTrip(cells);

    const std::string signature = computeSignature(cells);
    // checkSwapHand relies on this, because its bit by bit comparison means a flip only for
    // strings of 0 and 1.
    ZINDLE_FUZZ_CHECK(signature == kWaitingMessage || fuzz::isSignatureText(signature),
                      "signature of overs and unders only");
    checkSwapHand(cells, signature);

    // Rows grow downwards and columns to the right, so up is -1 in rows and left is -1 in columns.
    checkNudge(cells, nudgeUp, 0, -1);
    checkNudge(cells, nudgeDown, 0, 1);
    checkNudge(cells, nudgeLeft, -1, 0);
    checkNudge(cells, nudgeRight, 1, 0);
    return 0;
}
