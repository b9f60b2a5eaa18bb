/*
 * Checks the text form of a cord's tiles in both directions: cells are filled and written out as
 * text, or text is drawn into an empty grid and the layer read back. An entry is four bytes: a
 * space, then column and row each counted from 'a' (97), then the code added to 96. So " cbc" is
 * column 2, row 1, code 3. Each case starts from a fresh grid, and the later tests join both
 * directions to show that writing and drawing undo each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/Grid.h"
#include "cypher/Notation.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

using Cell = std::tuple<int, int, int>;  // column, row, code

// Gathers one layer's non-zero codes into a set, so the order in which cells were filled cannot
// affect a comparison. Negative codes are kept too, which lets a test notice one left behind.
std::set<Cell> layer(const CellArray& cells, int cord) {
    std::set<Cell> out;
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            if (cells.at(c, r, cord) != 0) out.insert({c, r, cells.at(c, r, cord)});
    return out;
}

const std::set<Cell> kWorked{{2, 1, 3}, {3, 1, 5}, {4, 1, 10}, {4, 2, 6}, {4, 3, 2}};

TEST(Notation, WorkedExampleIsWrittenRowByRow) {
    auto cells = emptygrid();
    // Put in an order unlike the written one.
    put(*cells, {{4, 3, 0, kTopEnd}, {4, 2, 0, kVertical}, {2, 1, 0, kRightEnd}, {4, 1, 0, kLeftBottomBend},
                 {3, 1, 0, kHorizontal}});
    EXPECT_EQ(writtenNotation(*cells, 0), " cbc dbe ebj ecf edb");
    EXPECT_EQ(writtenNotation(*cells, 1), "");
}

// Row is the first sort key and column the second: (3, 0) comes before (0, 1) although its column
// is larger.
TEST(Notation, RowsBeforeColumns) {
    auto cells = emptygrid();
    put(*cells, {{0, 1, 2, kVertical}, {3, 0, 2, kHorizontal}, {1, 5, 2, kLeftEnd}, {0, 6, 2, kTopEnd}});
    EXPECT_EQ(writtenNotation(*cells, 2), " dae abf bfa agb");
}

TEST(Notation, Letters) {
    struct Case {
        int column, row, code;
        std::string entry;
    };
    // The edges of the byte range: column 26 gives 97 + 26 = 123, '{', and code 159 gives 96 + 159
    // = 255, the largest byte. Literals are split after a hex escape because a following 'a' or
    // 'e' would be read as more hex digits.
    const std::vector<Case> cases = {
        {26, 0, kHorizontal, " {ae"},
        {30, 0, kHorizontal, std::string(" \x7f" "ae")},
        {31, 0, kHorizontal, " \x80" "ae"},
        {100, 100, kVerticalDashes, " \xc5\xc5r"},
        {0, 0, 19, " aas"},
        {0, 0, 159, " aa\xff"},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        cells->at(t.column, t.row, 1) = t.code;
        EXPECT_EQ(writtenNotation(*cells, 1), t.entry) << t.column << "," << t.row << " " << t.code;
        std::string one;
        appendNotationEntry(one, t.column, t.row, t.code);
        EXPECT_EQ(one, t.entry);
    }
}

TEST(Notation, CodesBelowOneAreNotWritten) {
    auto cells = emptygrid();
    // Code 1 is the lowest one written; the zero and both negative codes leave no entry, not even
    // a placeholder.
    put(*cells, {{0, 0, 0, -31}, {1, 0, 0, -96}, {2, 0, 0, 0}, {3, 0, 0, 1}});
    EXPECT_EQ(writtenNotation(*cells, 0), " daa");
}

// Texts read from their end, four bytes at a time.
TEST(drawCord, Texts) {
    struct Case {
        const char* name;
        std::string text;
        std::set<Cell> cells;
    };
    // Reading backwards means the entry nearest the start is drawn last and wins: "aad aae" sets
    // 5, then 4. A column or row byte outside 97 to 197 skips its entry, while a tile byte of 96
    // or less empties the cell, so " aa! aae" ends with nothing. In "cbcdbe", "dbe" is taken, the
    // 'c' before it passes as the separator, and the two bytes left are too few for an entry.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"written form", " cbc dbe ebj ecf edb", kWorked},
        {"another order", " edb ecf ebj dbe cbc", kWorked},
        {"other separators", "cbcxdbexebjxecfxedb", kWorked},
        {"no separators, out of step", "cbcdbeebjecfedb", {{4, 3, 2}, {9, 4, 3}, {1, 4, 5}, {2, 1, 3}}},
        {"six bytes", "cbcdbe", {{3, 1, 5}}},
        {"first entry wins", "aad aae", {{0, 0, 4}}},
        {"first entry wins, reversed", "aae aad", {{0, 0, 5}}},
        {"ends with a space", " aae ", {}},
        {"hand-typed", "aad aae Baf bb ", {{0, 0, 4}}},
        {"column below a", " Zae aaf", {{0, 0, 6}}},
        {"column 96", " `ae aaf", {{0, 0, 6}}},
        {"row above 197", " a\xc6" "e aaf", {{0, 0, 6}}},
        {"column above 197", " \xc6" "ae aaf", {{0, 0, 6}}},
        {"byte 197", " \xc5\xc5r", {{100, 100, 18}}},
        {"byte 197 column, row 0", " \xc5" "ab", {{100, 0, 2}}},
        {"one byte", "a", {}},
        {"two bytes", "ab", {}},
        {"remainder ignored", "ab aaf", {{0, 0, 6}}},
        {"code 19", " aas", {{0, 0, 19}}},
        {"tile byte below a", " aaA", {}},
        {"tile byte below a empties its cell", " aa! aae", {}},
        {"earlier entry wins over it", " aae aa?", {{0, 0, 5}}},
        {"grave accent empties", " aa` aae", {}},
        {"zero byte", std::string(" aa\0", 4), {}},
    };
    for (const Case& t : cases) {
        auto cells = emptygrid();
        drawCord(*cells, 1, t.text);
        EXPECT_EQ(layer(*cells, 1), t.cells) << t.name;
        EXPECT_EQ(test::occupied(*cells, 0) + test::occupied(*cells, 2), 0) << t.name;
    }
}

TEST(drawCord, EveryTileByteButTheSpace) {
    for (int b = 0; b <= 255; ++b) {
        auto cells = emptygrid();
        // The cast can make bytes above 127 negative where char is signed; they must still count
        // as 128 to 255, so 255 gives code 159.
        drawCord(*cells, 0, std::string(" ba") + static_cast<char>(b));
        EXPECT_EQ(cells->at(1, 0, 0), b <= 96 ? 0 : b - 96) << b;
    }
}

TEST(drawCord, EmptiesOnlyItsOwnLayer) {
    auto cells = emptygrid();
    put(*cells, {{2, 1, 0, kHorizontal}, {7, 7, 0, kVertical}, {7, 7, 1, kLeftEnd}, {9, 9, 2, kTopEnd}});
    // The text does not mention (7, 7), yet its layer 1 tile must go: drawing replaces the whole
    // layer rather than adding to it.
    drawCord(*cells, 1, " cbf");
    EXPECT_EQ(layer(*cells, 0), (std::set<Cell>{{2, 1, kHorizontal}, {7, 7, kVertical}}));
    EXPECT_EQ(layer(*cells, 1), (std::set<Cell>{{2, 1, kVertical}}));  // two layers in one cell
    EXPECT_EQ(layer(*cells, 2), (std::set<Cell>{{9, 9, kTopEnd}}));
}

// Rebuilding and writing again gives the written form: sorted, one entry
// per cell, codes below 1 gone, codes above 18 kept.
TEST(drawCord, RebuildWritesTheWrittenForm) {
    const struct {
        std::string typed, written;
    } cases[] = {
        {" cbc dbe ebj ecf edb", " cbc dbe ebj ecf edb"},
        {" edb ecf ebj dbe cbc", " cbc dbe ebj ecf edb"},
        {"cbcxdbexebjxecfxedb", " cbc dbe ebj ecf edb"},
        {"aad aae Baf bb ", " aad"},
        {" aas caA bas", " aas bas"},
        {" \xc5\xc5r \xc5" "a\xff", " \xc5" "a\xff \xc5\xc5r"},
    };
    for (const auto& t : cases) {
        auto cells = emptygrid();
        drawCord(*cells, 2, t.typed);
        EXPECT_EQ(writtenNotation(*cells, 2), t.written) << t.typed;
    }
}

TEST(drawCord, FullLayerRoundTrips) {
    auto cells = emptygrid();
    // The remainder keeps codes within 1 to 159, so no cell is left out of the text and each code
    // fits its byte.
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r) cells->at(c, r, 0) = 1 + (c * 5 + r * 3) % 159;
    const std::string text = writtenNotation(*cells, 0);
    ASSERT_EQ(text.size(), 4u * 101 * 101);
    auto rebuilt = emptygrid();
    drawCord(*rebuilt, 0, text);
    EXPECT_EQ(*rebuilt, *cells);
}

// The clipboard's text: the notation lines of the copied cells where they
// stand, one a cord with tiles there.
TEST(Notation, LinesOfCopiedCells) {
    auto cells = emptygrid();
    drawCord(*cells, 0, " abc bbg cba");
    drawCord(*cells, 1, " bad bcb");
    drawCord(*cells, 2, " zzs yzA");
    // The corners may come in any order; this covers columns 1 to 2 and rows 0 to 2, which leaves
    // out "abc" in column 0.
    const CellBlock crossing = copyBlock(*cells, cellRectBetween({2, 2}, {1, 0}));
    EXPECT_EQ(blockNotationLines(crossing, 1, 0), " bbg cba\n bad bcb\n");
    EXPECT_EQ(blockNotationLines(copyBlock(*cells, cellRectBetween({1, 2}, {1, 2})), 1, 2), " bcb\n");
    EXPECT_EQ(blockNotationLines(copyBlock(*cells, cellRectBetween({24, 25}, {25, 25})), 24, 25), " zzs\n");
    EXPECT_EQ(blockNotationLines(copyBlock(*cells, cellRectBetween({5, 5}, {9, 9})), 5, 5), "");
    // The last two arguments place the block's top left cell. At (100, 100) only that cell stays
    // on the grid, and it holds just cord 2's code 4, so cord 1 gets no line.
    EXPECT_EQ(blockNotationLines(crossing, 100, 100), " \xc5\xc5" "d\n");  // clipped at the edge
}

}  // namespace
}  // namespace zindle
