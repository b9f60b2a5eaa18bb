#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// The rectangle with these two cells as opposite corners, clipped to the grid.
CellRect cellRectBetween(CellPosition a, CellPosition b);

// The three layers of a rectangle of cells, cut loose from the grid:
// codes in the order of CellArray, column by column.
struct CellBlock {
    int columns = 0;
    int rows = 0;
    std::vector<std::int32_t> codes;  // columns * rows * 3

    CellBlock() = default;
    CellBlock(int columns, int rows);
    std::int32_t& at(int column, int row, int cord) { return codes[index(column, row, cord)]; }
    std::int32_t at(int column, int row, int cord) const { return codes[index(column, row, cord)]; }
    bool empty() const { return columns <= 0 || rows <= 0; }
    friend bool operator==(const CellBlock&, const CellBlock&) = default;

private:
    std::size_t index(int column, int row, int cord) const {
        return (static_cast<std::size_t>(column) * rows + row) * kCords + cord;
    }
};

CellBlock copyBlock(const CellArray& cells, CellRect rect);

// Pastes the block with its top-left cell at (column, row). Every cell of
// the block that holds a tile replaces the whole cell under it; its empty
// cells leave the cells under them alone, so a pasted motif does not wipe
// out the cords around it. What falls past the grid's edge is dropped.
void pasteBlock(CellArray& cells, const CellBlock& block, int column, int row);

// Empties every cell of the rectangle in all three layers.
void deleteCells(CellArray& cells, CellRect rect);

// The block drawn mirrored or turned a quarter clockwise: the cells move
// and every tile becomes its mirrored or turned tile. Codes no tile has
// move with their cells unchanged.
CellBlock mirroredLeftRight(const CellBlock& block);
CellBlock mirroredTopBottom(const CellBlock& block);
CellBlock rotatedClockwise(const CellBlock& block);

// The tile a mirror or a quarter turn makes of `code`.
int tileMirroredLeftRight(int code);
int tileMirroredTopBottom(int code);
int tileRotatedClockwise(int code);

enum class BlockTransform { MirrorLeftRight, MirrorTopBottom, RotateClockwise };

// Transforms the selected cells in place: the block is lifted out, turned
// and put back with the same top-left cell (a turned block trades its
// width for its height, clipped at the grid's edge). Returns the cells the
// result covers, the selection that follows.
CellRect transformCells(CellArray& cells, CellRect rect, BlockTransform transform);

// Zindle's own clipboard form of a block: "ZCB1", a byte each for the
// columns and the rows (1 to 101), then every code of the block as one
// byte, code + 96 (a typed notation gives codes -96 to 159).
inline constexpr const char* kCellBlockMimeType = "application/x-zindle-cells";
std::string encodeCellBlock(const CellBlock& block);
// The block back from those bytes; nothing, with `error` set, for bytes
// that are not such a block.
std::optional<CellBlock> decodeCellBlock(std::string_view bytes, std::string& error);

}  // namespace zindle
