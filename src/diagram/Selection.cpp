#include "diagram/Selection.h"

#include <algorithm>
#include <array>

#include "diagram/Tiles.h"

namespace zindle {
namespace {

// Each tile's image in a mirror or a quarter turn, indexed by code. Ends,
// bends and arrows point the other way; a quarter turn also makes
// horizontal vertical, crossings included: the strand over stays over.
constexpr std::array<int, kTileCount + 1> kMirrorLeftRight{
    0,
    kRightEnd, kTopEnd, kLeftEnd, kBottomEnd,
    kHorizontal, kVertical, kHorizontalOver, kVerticalOver,
    kLeftBottomBend, kRightBottomBend, kLeftTopBend, kTopRightBend,
    kRightArrow, kUpArrow, kDownArrow, kLeftArrow,
    kHorizontalDashes, kVerticalDashes,
};
constexpr std::array<int, kTileCount + 1> kMirrorTopBottom{
    0,
    kLeftEnd, kBottomEnd, kRightEnd, kTopEnd,
    kHorizontal, kVertical, kHorizontalOver, kVerticalOver,
    kTopRightBend, kLeftTopBend, kRightBottomBend, kLeftBottomBend,
    kLeftArrow, kDownArrow, kUpArrow, kRightArrow,
    kHorizontalDashes, kVerticalDashes,
};
constexpr std::array<int, kTileCount + 1> kRotateClockwise{
    0,
    kTopEnd, kRightEnd, kBottomEnd, kLeftEnd,
    kVertical, kHorizontal, kVerticalOver, kHorizontalOver,
    kLeftBottomBend, kLeftTopBend, kRightBottomBend, kTopRightBend,
    kUpArrow, kRightArrow, kLeftArrow, kDownArrow,
    kVerticalDashes, kHorizontalDashes,
};

int mapped(const std::array<int, kTileCount + 1>& table, int code) { return isTile(code) ? table[code] : code; }

constexpr char kMagic[] = "ZCB1";
constexpr std::size_t kHeaderSize = 6;

}  // namespace

CellRect cellRectBetween(CellPosition a, CellPosition b) {
    const int left = std::clamp(std::min(a.column, b.column), 0, kLastIndex);
    const int right = std::clamp(std::max(a.column, b.column), 0, kLastIndex);
    const int top = std::clamp(std::min(a.row, b.row), 0, kLastIndex);
    const int bottom = std::clamp(std::max(a.row, b.row), 0, kLastIndex);
    return {left, top, right - left + 1, bottom - top + 1};
}

CellBlock::CellBlock(int columns, int rows)
    : columns(columns), rows(rows), codes(static_cast<std::size_t>(columns) * rows * kCords, 0) {}

CellBlock copyBlock(const CellArray& cells, CellRect rect) {
    if (rect.empty()) return {};
    CellBlock block(rect.columns, rect.rows);
    for (int c = 0; c < rect.columns; ++c)
        for (int r = 0; r < rect.rows; ++r)
            for (int k = 0; k < kCords; ++k)
                if (inGrid(rect.column + c, rect.row + r))
                    block.at(c, r, k) = cells.at(rect.column + c, rect.row + r, k);
    return block;
}

void pasteBlock(CellArray& cells, const CellBlock& block, int column, int row) {
    for (int c = 0; c < block.columns; ++c)
        for (int r = 0; r < block.rows; ++r) {
            if (!inGrid(column + c, row + r)) continue;
            bool holdsTile = false;
            for (int k = 0; k < kCords; ++k) holdsTile = holdsTile || block.at(c, r, k) != 0;
            if (!holdsTile) continue;
            for (int k = 0; k < kCords; ++k) cells.at(column + c, row + r, k) = block.at(c, r, k);
        }
}

void deleteCells(CellArray& cells, CellRect rect) {
    for (int c = std::max(rect.column, 0); c < rect.column + rect.columns && c <= kLastIndex; ++c)
        for (int r = std::max(rect.row, 0); r < rect.row + rect.rows && r <= kLastIndex; ++r) cells.clearCell(c, r);
}

int tileMirroredLeftRight(int code) { return mapped(kMirrorLeftRight, code); }
int tileMirroredTopBottom(int code) { return mapped(kMirrorTopBottom, code); }
int tileRotatedClockwise(int code) { return mapped(kRotateClockwise, code); }

CellBlock mirroredLeftRight(const CellBlock& block) {
    CellBlock out(block.columns, block.rows);
    for (int c = 0; c < block.columns; ++c)
        for (int r = 0; r < block.rows; ++r)
            for (int k = 0; k < kCords; ++k)
                out.at(block.columns - 1 - c, r, k) = tileMirroredLeftRight(block.at(c, r, k));
    return out;
}

CellBlock mirroredTopBottom(const CellBlock& block) {
    CellBlock out(block.columns, block.rows);
    for (int c = 0; c < block.columns; ++c)
        for (int r = 0; r < block.rows; ++r)
            for (int k = 0; k < kCords; ++k)
                out.at(c, block.rows - 1 - r, k) = tileMirroredTopBottom(block.at(c, r, k));
    return out;
}

CellBlock rotatedClockwise(const CellBlock& block) {
    CellBlock out(block.rows, block.columns);
    for (int c = 0; c < block.columns; ++c)
        for (int r = 0; r < block.rows; ++r)
            for (int k = 0; k < kCords; ++k)
                out.at(block.rows - 1 - r, c, k) = tileRotatedClockwise(block.at(c, r, k));
    return out;
}

CellRect transformCells(CellArray& cells, CellRect rect, BlockTransform transform) {
    const CellBlock block = copyBlock(cells, rect);
    const CellBlock turned = transform == BlockTransform::MirrorLeftRight   ? mirroredLeftRight(block)
                             : transform == BlockTransform::MirrorTopBottom ? mirroredTopBottom(block)
                                                                            : rotatedClockwise(block);
    deleteCells(cells, rect);
    pasteBlock(cells, turned, rect.column, rect.row);
    return cellRectBetween({rect.column, rect.row},
                           {rect.column + turned.columns - 1, rect.row + turned.rows - 1});
}

std::string encodeCellBlock(const CellBlock& block) {
    std::string bytes(kMagic);
    bytes += static_cast<char>(block.columns);
    bytes += static_cast<char>(block.rows);
    bytes.reserve(kHeaderSize + block.codes.size());
    for (std::int32_t code : block.codes) bytes += static_cast<char>(static_cast<unsigned char>(code + 96));
    return bytes;
}

std::optional<CellBlock> decodeCellBlock(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kMagic) {
        error = "The clipboard holds no Zindle cells.";
        return std::nullopt;
    }
    const int columns = static_cast<unsigned char>(bytes[4]);
    const int rows = static_cast<unsigned char>(bytes[5]);
    if (columns < 1 || columns > kColumns || rows < 1 || rows > kRows) {
        error = "The copied cells measure " + std::to_string(columns) + " by " + std::to_string(rows) +
                "; a block is 1 to 101 cells each way.";
        return std::nullopt;
    }
    CellBlock block(columns, rows);
    if (bytes.size() != kHeaderSize + block.codes.size()) {
        error = "The copied cells are cut short or too long.";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < block.codes.size(); ++i)
        block.codes[i] = static_cast<unsigned char>(bytes[kHeaderSize + i]) - 96;
    return block;
}

}  // namespace zindle
