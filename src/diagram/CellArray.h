#pragma once

#include <array>
#include <cstdint>

namespace zindle {

inline constexpr int kColumns = 101;
inline constexpr int kRows = 101;
inline constexpr int kCords = 3;
inline constexpr int kCellSize = 48;
// A cell printed: by default as the screen shows it at 96 dots an inch.
// The print dialog, the Knot panel's lengths and zindle-cli share these.
inline constexpr double kDefaultCellMm = 12.7;
inline constexpr double kMinCellMm = 1;
inline constexpr double kMaxCellMm = 100;
inline constexpr int kLastIndex = 100;  // last column and last row

inline constexpr bool inGrid(int column, int row) {
    return column >= 0 && column <= kLastIndex && row >= 0 && row <= kLastIndex;
}

// One cell of the grid, by column and row.
struct CellPosition {
    int column = 0;
    int row = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// A rectangle of whole cells, `columns` by `rows` from (column, row).
struct CellRect {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    bool empty() const { return columns <= 0 || rows <= 0; }
    int right() const { return column + columns - 1; }  // the last column in it
    int bottom() const { return row + rows - 1; }       // the last row in it
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

inline constexpr CellRect kWholeGrid{0, 0, kColumns, kRows};

// The three cord layers of every cell in one fixed block: entry
// column * 303 + row * 3 + cord, so a cell's layers sit side by side.
// Codes 1..18 are tiles; 0 is empty; anything else came from a typed
// notation and is kept as it is.
struct CellArray {
    static constexpr int kSize = kColumns * kRows * kCords;  // 30 603

    static constexpr int index(int column, int row, int cord) {
        return column * (kRows * kCords) + row * kCords + cord;
    }

    std::int32_t& at(int column, int row, int cord) { return cells[index(column, row, cord)]; }
    std::int32_t at(int column, int row, int cord) const { return cells[index(column, row, cord)]; }

    void clear() { cells.fill(0); }
    void clearCell(int column, int row) {
        for (int k = 0; k < kCords; ++k) at(column, row, k) = 0;
    }

    friend bool operator==(const CellArray&, const CellArray&) = default;

    std::array<std::int32_t, kSize> cells{};
};

}  // namespace zindle
