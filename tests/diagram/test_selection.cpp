/*
 * Checks the operations on a rectangle of cells: copying, pasting, deleting, mirroring, turning,
 * and packing a block into bytes for the clipboard. Single tiles are compared through the sides
 * they join, and whole blocks through identities such as four quarter turns giving the block back.
 * A knot drawn with PathDrawing then shows that a transformed block still joins up and what
 * signature it has. Cells travel from the grid into a CellBlock and back, with positions in the
 * block counted from its top-left corner.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cypher/Signature.h"
#include "diagram/Grid.h"
#include "diagram/PathDrawing.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"

namespace zindle {
namespace {

using test::emptygrid;
using test::put;

// The sides a tile joins, read from the exit table (an end joins the side
// its code names).
std::set<int> sidesJoined(int code) {
    // Ends have no way through, so the exit table gives 0 for them; their codes 1 to 4 are the
    // side numbers themselves. A crossing yields all four sides, and code 0 or an unknown code
    // yields none.
    if (isEnd(code)) return {code};
    std::set<int> sides;
    for (int side = kLeft; side <= kBottom; ++side)
        if (exitDirection(code, side) != 0) sides.insert(side);
    return sides;
}

// Every tile's image joins the images of its sides, and the pictures that
// the sides do not tell apart go where they should.
TEST(Selection, EachTileBecomesTheTileOfItsMirroredOrTurnedSides) {
    struct Mapping {
        const char* name;
        int (*tile)(int);
        int side[5];
    };
    // side is indexed by the old side and gives the new one; slot 0 is a filler because sides
    // start at 1. A left-bottom bend, sides 1 and 4, must become the tile with sides 3 and 4 when
    // mirrored left to right.
    const Mapping mappings[] = {
        {"left-right", tileMirroredLeftRight, {0, kRight, kTop, kLeft, kBottom}},
        {"top-bottom", tileMirroredTopBottom, {0, kLeft, kBottom, kRight, kTop}},
        {"quarter turn", tileRotatedClockwise, {0, kTop, kRight, kBottom, kLeft}},
    };
    for (const Mapping& m : mappings)
        for (int code = 1; code <= kTileCount; ++code) {
            std::set<int> expected;
            for (int side : sidesJoined(code)) expected.insert(m.side[side]);
            EXPECT_EQ(sidesJoined(m.tile(code)), expected) << m.name << " of " << kTiles[code].name;
        }

    struct Picture {
        int code, leftRight, topBottom, turned;
    };
    // Both crossings join all four sides, and arrows and dashes share their sides with a straight,
    // so the loop above cannot tell them apart. Mirroring keeps the strand on top, while a quarter
    // turn makes a horizontal one vertical. Codes outside the catalogue pass through unchanged.
    const Picture pictures[] = {
        {kHorizontalOver, kHorizontalOver, kHorizontalOver, kVerticalOver},
        {kVerticalOver, kVerticalOver, kVerticalOver, kHorizontalOver},
        {kLeftArrow, kRightArrow, kLeftArrow, kUpArrow},
        {kUpArrow, kUpArrow, kDownArrow, kRightArrow},
        {kDownArrow, kDownArrow, kUpArrow, kLeftArrow},
        {kRightArrow, kLeftArrow, kRightArrow, kDownArrow},
        {kHorizontalDashes, kHorizontalDashes, kHorizontalDashes, kVerticalDashes},
        {kVerticalDashes, kVerticalDashes, kVerticalDashes, kHorizontalDashes},
        {0, 0, 0, 0},
        {19, 19, 19, 19},
        {-31, -31, -31, -31},
    };
    for (const Picture& p : pictures) {
        EXPECT_EQ(tileMirroredLeftRight(p.code), p.leftRight) << p.code;
        EXPECT_EQ(tileMirroredTopBottom(p.code), p.topBottom) << p.code;
        EXPECT_EQ(tileRotatedClockwise(p.code), p.turned) << p.code;
    }
}

// Three columns by five rows with every code in some layer somewhere.
CellBlock patternedBlock() {
    CellBlock block(3, 5);
    int code = -2;
    // The block holds 3 * 5 * 3 = 45 codes, counted from -2 to 42. The remainder keeps the sign in
    // C++, so the first two stay -2 and -1, and the rest run through 0 to 20 twice and end on 0.
    for (std::int32_t& c : block.codes) c = code++ % 21;
    return block;
}

TEST(Selection, MirroringTwiceAndTurningFourTimesGiveTheBlockBack) {
    const CellBlock block = patternedBlock();
    EXPECT_EQ(mirroredLeftRight(mirroredLeftRight(block)), block);
    EXPECT_EQ(mirroredTopBottom(mirroredTopBottom(block)), block);
    // A cell (c, r) goes to (rows - 1 - r, c), so the block becomes 5 columns by 3 rows and its
    // top-left cell lands in column 4. The unequal sides would show up a mix-up of columns and
    // rows.
    const CellBlock once = rotatedClockwise(block);
    EXPECT_EQ(once.columns, 5);
    EXPECT_EQ(once.rows, 3);
    EXPECT_EQ(once.at(4, 0, 1), tileRotatedClockwise(block.at(0, 0, 1)));  // top-left goes top-right
    EXPECT_EQ(rotatedClockwise(rotatedClockwise(rotatedClockwise(once))), block);
    EXPECT_EQ(rotatedClockwise(rotatedClockwise(block)), mirroredTopBottom(mirroredLeftRight(block)));
}

// Every side a tile joins meets a neighbour joining it back.
bool wellFormed(const CellArray& cells) {
    // The neighbour is looked for in all layers, since a crossing is kept in the layer of the cord
    // on top and carries the other cord as well. A side facing out of the grid finds no partner
    // and fails; inGrid is tested before each read of the neighbour.
    for (int c = 0; c <= kLastIndex; ++c)
        for (int r = 0; r <= kLastIndex; ++r)
            for (int k = 0; k < kCords; ++k) {
                const int code = cells.at(c, r, k);
                if (!isTile(code)) continue;
                for (int side : sidesJoined(code)) {
                    const int nc = c + kStepColumn[side], nr = r + kStepRow[side];
                    bool joined = false;
                    for (int j = 0; inGrid(nc, nr) && j < kCords; ++j)
                        joined = joined || (isTile(cells.at(nc, nr, j)) &&
                                            sidesJoined(cells.at(nc, nr, j)).count(entrySide(side)));
                    if (!joined) return false;
                }
            }
    return true;
}

// A figure of eight in columns 2 to 6, rows 0 to 4: its ends at (2, 2) and
// (4, 0), the working end, from which the walk passes over, then under.
std::unique_ptr<CellArray> figureOfEight() {
    const auto empty = emptygrid();
    PathDrawing path(*empty, 0);
    path.press(2, 2);
    path.moveTo(6, 2, false);
    path.moveTo(6, 4, false);
    path.moveTo(4, 4, false);
    path.moveTo(4, 0, false);
    return std::make_unique<CellArray>(path.cells());
}

TEST(Selection, AMirroredOrTurnedKnotIsStillWellFormed) {
    struct Case {
        const char* name;
        BlockTransform transform;
        CellRect covered;
        const char* signature;  // the walk starts from the image of the working end, or of the other end
    };
    // In these cases the walk begins at the end further right. Mirroring left to right moves (2,
    // 2) to (6, 2), past the other end at (4, 0), so the walk runs backwards and reads 01. The
    // turn sends (4, 0) to (6, 2) and the flip sends it to (4, 4), still the end further right, so
    // 10 stays.
    const Case cases[] = {
        // (2, 2) becomes (6, 2), now the working end: the walk runs the other way.
        {"left-right", BlockTransform::MirrorLeftRight, {2, 0, 5, 5}, "01"},
        {"top-bottom", BlockTransform::MirrorTopBottom, {2, 0, 5, 5}, "10"},
        {"quarter turn", BlockTransform::RotateClockwise, {2, 0, 5, 5}, "10"},
    };
    const auto original = figureOfEight();
    ASSERT_TRUE(wellFormed(*original));
    ASSERT_EQ(computeSignature(*original), "10");
    for (const Case& t : cases) {
        auto cells = std::make_unique<CellArray>(*original);
        EXPECT_EQ(transformCells(*cells, {2, 0, 5, 5}, t.transform), t.covered) << t.name;
        EXPECT_TRUE(wellFormed(*cells)) << t.name;
        EXPECT_EQ(computeSignature(*cells), t.signature) << t.name;
        // One transform has been made already: three more complete the full turn, and one more
        // undoes a mirroring. The same rectangle can be reused because it is square.
        const int times = t.transform == BlockTransform::RotateClockwise ? 3 : 1;
        for (int i = 0; i < times; ++i) transformCells(*cells, {2, 0, 5, 5}, t.transform);
        EXPECT_EQ(*cells, *original) << t.name;
    }
    auto turned = std::make_unique<CellArray>(*original);
    transformCells(*turned, {2, 0, 5, 5}, BlockTransform::RotateClockwise);
    EXPECT_EQ(turned->at(6, 2, 0), kLeftEnd);
    EXPECT_EQ(turned->at(4, 2, 0), kHorizontalOver);  // the vertical strand over, now lying across
}

TEST(Selection, ATurnedBlockTradesWidthForHeightClippedAtTheEdge) {
    auto cells = emptygrid();
    put(*cells, {{98, 10, 1, kHorizontal}, {99, 10, 1, kHorizontal}, {100, 10, 1, kLeftEnd}});
    // Corners may come in either order, and both cells count: columns 98 to 100 make 3, rows 10
    // and 11 make 2.
    const CellRect rect = cellRectBetween({100, 11}, {98, 10});
    EXPECT_EQ(rect, (CellRect{98, 10, 3, 2}));
    EXPECT_EQ(transformCells(*cells, rect, BlockTransform::RotateClockwise), (CellRect{98, 10, 2, 3}));
    // The top-left corner stays at (98, 10), and the old top row becomes the right column: (100,
    // 10), third in its row, goes to (99, 12), below the original rectangle.
    EXPECT_EQ(cells->at(99, 10, 1), kVertical);
    EXPECT_EQ(cells->at(99, 11, 1), kVertical);
    EXPECT_EQ(cells->at(99, 12, 1), kTopEnd);
    // Counts the whole layer, which shows that the old places (98, 10) and (100, 10) were emptied.
    EXPECT_EQ(test::occupied(*cells, 1), 3);
}

TEST(Selection, PasteReplacesTheCellsItCoversAndIsClippedAtTheEdge) {
    auto source = emptygrid();
    put(*source, {{0, 0, 0, kRightEnd}, {1, 0, 2, kVertical}, {1, 1, 1, kLeftTopBend}, {1, 1, 2, 19}});
    const CellBlock block = copyBlock(*source, cellRectBetween({0, 0}, {2, 1}));  // (2, *) and (0, 1) empty

    auto cells = emptygrid();
    put(*cells, {{10, 10, 1, kHorizontal}, {10, 10, 2, kVertical}, {12, 10, 0, kTopEnd}, {10, 11, 2, kBottomEnd}});
    // A filled cell of the block replaces all three layers beneath it, so its single end in layer
    // 0 also removes the tiles in layers 1 and 2. A wholly empty cell leaves the grid alone.
    pasteBlock(*cells, block, 10, 10);
    EXPECT_EQ(cells->at(10, 10, 0), kRightEnd);
    EXPECT_EQ(cells->at(10, 10, 1), 0);
    EXPECT_EQ(cells->at(10, 10, 2), 0);
    EXPECT_EQ(cells->at(11, 11, 1), kLeftTopBend);
    EXPECT_EQ(cells->at(11, 11, 2), 19);
    EXPECT_EQ(cells->at(12, 10, 0), kTopEnd);     // under an empty cell of the block
    EXPECT_EQ(cells->at(10, 11, 2), kBottomEnd);  // likewise

    auto edge = emptygrid();
    pasteBlock(*edge, block, 100, 100);
    pasteBlock(*edge, block, -1, -1);
    EXPECT_EQ(edge->at(100, 100, 0), kRightEnd);
    EXPECT_EQ(edge->at(0, 0, 1), kLeftTopBend);
    // At (100, 100) the block's first cell alone fits, giving one code. At (-1, -1) its cell (1,
    // 1) lands on (0, 0) with two codes, which makes three.
    EXPECT_EQ(test::occupied(*edge, 0) + test::occupied(*edge, 1) + test::occupied(*edge, 2), 3);
}

TEST(Selection, DeleteEmptiesTheRectangleOnly) {
    auto cells = emptygrid();
    put(*cells, {{4, 4, 0, kHorizontal}, {5, 5, 1, kVertical}, {5, 5, 2, 19}, {6, 5, 0, kLeftEnd}, {4, 6, 2, 1}});
    deleteCells(*cells, cellRectBetween({5, 5}, {4, 4}));
    EXPECT_EQ(test::occupied(*cells, 0), 1);
    EXPECT_EQ(cells->at(6, 5, 0), kLeftEnd);
    EXPECT_EQ(test::occupied(*cells, 1), 0);
    EXPECT_EQ(test::occupied(*cells, 2), 1);
}

TEST(Selection, BlockBytesReadBackAndBadBytesAreRefused) {
    CellBlock block(2, 3);
    // Runs from -96 to 159, which are 256 values, as many as one byte can tell apart.
    const std::int32_t codes[] = {-96, 159, 0, 1, 18, 19, 7, 8, -31, 5, 6, 12, 13, 14, 15, 16, 17, 2};
    std::copy(std::begin(codes), std::end(codes), block.codes.begin());
    std::string error;
    const std::string bytes = encodeCellBlock(block);
    // Four bytes of mark, one each for columns and rows, then a byte for each of the 2 * 3 * 3
    // codes.
    EXPECT_EQ(bytes.size(), 6u + 18u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("ZCB1\x02\x03"));
    EXPECT_EQ(decodeCellBlock(bytes, error), block);

    // The largest block allowed, 101 cells each way.
    const CellBlock whole = copyBlock(*figureOfEight(), cellRectBetween({0, 0}, {100, 100}));
    EXPECT_EQ(decodeCellBlock(encodeCellBlock(whole), error), whole);

    struct Bad {
        std::string bytes;
        const char* error;
    };
    // Lengths are given explicitly because a zero byte would otherwise end the string early. The 1
    // by 102 entry carries its full 1 * 102 * 3 = 306 code bytes, so the measure alone is at
    // fault, and the ZCB2 entry likewise differs in its mark alone.
    const Bad bad[] = {
        {"", "The clipboard holds no Zindle cells."},
        {" abc bbg", "The clipboard holds no Zindle cells."},
        {std::string("ZCB2\x01\x01", 6) + "```", "The clipboard holds no Zindle cells."},
        {std::string("ZCB1\x00\x01", 6), "The copied cells measure 0 by 1; a block is 1 to 101 cells each way."},
        {std::string("ZCB1\x01\x66", 6) + std::string(306, '`'), "The copied cells measure 1 by 102; a block is 1 to 101 cells each way."},
        {bytes.substr(0, bytes.size() - 1), "The copied cells are cut short or too long."},
        {bytes + "`", "The copied cells are cut short or too long."},
    };
    for (const Bad& b : bad) {
        // Emptied so that a message from the previous entry cannot pass for this one.
        error.clear();
        EXPECT_FALSE(decodeCellBlock(b.bytes, error).has_value()) << b.error;
        EXPECT_EQ(error, b.error);
    }
}

}  // namespace
}  // namespace zindle
