/*
 * Checks the column widths, pixel offsets and column lookup of ColumnWidths, along with how few
 * runs of equal width it needs to hold them. Random-looking edits are replayed on a plain model
 * and compared after each one, while the other tests use totals worked out by hand. Offsets
 * include a grid line after each column, its thickness passed in by the caller.
 */
#include "ColumnWidths.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The plain model: one width per column, offsets by summing.
struct Model {
  std::vector<std::int32_t> Widths;
  std::int64_t Offset(std::int32_t col, std::int32_t line) const {
    std::int64_t x = 0;
    // A negative width takes no room but its line still counts: widths 0 and -5 with a line of 1
    // put column 2 at offset 2.
    for (std::int32_t c = 0; c < col; ++c)
      x += std::max(Widths[c], 0) + line;
    return x;
  }
};

void ExpectSame(const ColumnWidths& widths, const Model& model) {
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(model.Widths.size()); ++c) {
    ASSERT_EQ(widths.Width(c), model.Widths[c]) << "column " << c;
    ASSERT_EQ(widths.Offset(c, 1), model.Offset(c, 1)) << "column " << c;
  }
}

TEST(ColumnWidths, LayingOutARowTakesConstantMemory) {
  ColumnWidths widths(64);
  for (std::int32_t c = 0; c < 1000000; ++c)
    widths.Set(c, 36);
  // One run of 36 and the default 64 after it, so the offset below is 1000000 * (36 + 1).
  EXPECT_EQ(widths.RunCount(), 2u);
  EXPECT_EQ(widths.Width(999999), 36);
  EXPECT_EQ(widths.Width(1000000), 64);
  EXPECT_EQ(widths.Offset(1000000, 1), 37000000);
  // Setting the width a column already has must not split the run or add another.
  for (std::int32_t c = 0; c < 1000000; ++c)
    widths.Set(c, 36);
  EXPECT_EQ(widths.RunCount(), 2u);
}

TEST(ColumnWidths, MatchesOneWidthPerColumn) {
  ColumnWidths widths(64);
  Model model{std::vector<std::int32_t>(40, 64)};
  // Out-of-order sets, re-sets to the default, splits and merges of runs, negative widths.
  const std::pair<std::int32_t, std::int32_t> sets[] = {
      {5, 36},  {6, 36}, {4, 36}, {20, 10}, {5, 64}, {0, 0}, {39, -5}, {21, 10}, {19, 10},
      {20, 64}, {4, 64}, {6, 64}, {7, 7},   {8, 7},  {9, 7}, {8, 7},   {7, 64},  {1, 0}};
  for (const auto& [col, width] : sets) {
    widths.Set(col, width);
    model.Widths[col] = width;
    ExpectSame(widths, model);
  }
}

TEST(ColumnWidths, ANegativeColumnIsIgnored) {
  ColumnWidths widths(64);
  widths.Set(-1, 0);
  EXPECT_EQ(widths.RunCount(), 1u);
  widths.Set(0, 36);
  EXPECT_EQ(widths.RunCount(), 2u);
  // Column 0 now holds 36 too, so a run wrongly joined or started at -1 would show in the count or
  // offset.
  widths.Set(-1, 36);
  EXPECT_EQ(widths.RunCount(), 2u);
  EXPECT_EQ(widths.Width(0), 36);
  EXPECT_EQ(widths.Offset(1, 0), 36);
}

TEST(ColumnWidths, ResetFromRestoresTheDefaultBeyond) {
  ColumnWidths widths(64);
  for (std::int32_t c = 0; c < 5; ++c)
    widths.Set(c, 36);
  widths.ResetFrom(3);
  EXPECT_EQ(widths.Width(2), 36);
  EXPECT_EQ(widths.Width(3), 64);
  EXPECT_EQ(widths.Width(4), 64);
  EXPECT_EQ(widths.RunCount(), 2u);
}

TEST(ColumnWidths, ColumnAtInvertsOffset) {
  ColumnWidths widths(64);
  for (std::int32_t c = 0; c < 10; ++c)
    widths.Set(c, 36);
  widths.Set(12, 0);
  for (std::int32_t c = 0; c < 20; ++c) {
    if (c == 12) continue; // no room of its own: its left edge belongs to the next column
    EXPECT_EQ(widths.ColumnAt(widths.Offset(c, 1), 1), c);
    // The last pixel before the next column, its grid line, still belongs to this one: column 0
    // covers 0 to 36.
    EXPECT_EQ(widths.ColumnAt(widths.Offset(c + 1, 1) - 1, 1), c);
  }
}

TEST(ColumnWidths, OffsetsReachTheEndOfTheRange) {
  ColumnWidths widths(64);
  // Held in 64 bits because the product with 65 is far past the 32-bit range.
  const std::int64_t last = INT_MAX - 1;
  EXPECT_EQ(widths.Offset(INT_MAX - 1, 1), last * 65);
  EXPECT_EQ(widths.ColumnAt(last * 65 + 3, 1), INT_MAX - 1);
}

} // namespace
