#include "CellStore.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CellStore, UnwrittenCellsAreEmpty) {
  CellStore cells;
  EXPECT_EQ(cells.Get(0, 0), "");
  EXPECT_EQ(cells.Get(INT_MAX - 1, 0), "");
  cells.Set(5, 0, "");
  EXPECT_EQ(cells.Get(5, 0), "");
}

TEST(CellStore, KeepsEveryCellApart) {
  CellStore cells;
  // Neighbours within a page, across a page edge, on other rows and at the far end of the range.
  const std::pair<std::int32_t, std::int32_t> places[] = {
      {0, 0},           {1, 0},           {63, 0}, {64, 0},      {0, 1},  {64, 1},
      {INT_MAX - 1, 0}, {INT_MAX - 1, 1}, {65, 0}, {1000000, 0}, {127, 0}};
  for (const auto& [col, row] : places)
    cells.Set(col, row, std::to_string(col) + "/" + std::to_string(row));
  for (const auto& [col, row] : places)
    EXPECT_EQ(cells.Get(col, row), std::to_string(col) + "/" + std::to_string(row)) << col << "," << row;
  EXPECT_EQ(cells.Get(2, 0), "");
  EXPECT_EQ(cells.Get(0, 2), "");
}

TEST(CellStore, OverwritesAndClears) {
  CellStore cells;
  cells.Set(3, 0, "a long text that does not fit a small string");
  cells.Set(3, 0, "b");
  EXPECT_EQ(cells.Get(3, 0), "b");
  cells.Set(3, 0, "");
  EXPECT_EQ(cells.Get(3, 0), "");
}
