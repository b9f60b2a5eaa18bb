#include <gtest/gtest.h>

#include "diagram/Tiles.h"
#include "diagram/UsedCells.h"

namespace zindle {
namespace {

TEST(UsedCells, BoxOfEveryTileInAnyLayer) {
    CellArray cells{};
    EXPECT_FALSE(usedCells(cells));
    cells.at(7, 3, 2) = kVertical;
    EXPECT_EQ(usedCells(cells), (CellRect{7, 3, 1, 1}));
    cells.at(2, 9, 0) = kHorizontal;
    cells.at(100, 0, 1) = kLeftEnd;
    cells.at(0, 100, 1) = 19;  // typed codes draw nothing
    cells.at(0, 50, 0) = -2;
    EXPECT_EQ(usedCells(cells), (CellRect{2, 0, 99, 10}));
}

}  // namespace
}  // namespace zindle
