#include "ScrollModel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr int View = 469;

// The bars count in ints: at every range their ends are the range's ends exactly, a value in
// between stands for a position of its own, and no position is cut to 32 bits.
TEST(ScrollModel, TheBarsReachEveryPositionAtEveryRange) {
  const std::int64_t ranges[] = {
      0, 1, INT_MAX, std::int64_t{INT_MAX} + 1, std::int64_t{1} << 40, std::int64_t{2147483647} * 37};
  for (const std::int64_t range : ranges) {
    SCOPED_TRACE(range);
    ScrollModel m;
    m.SetExtent(range + View, 0, View, 100);
    EXPECT_EQ(m.MaxX(), range);
    const ScrollModel::Bar start = m.HorizontalBar();
    EXPECT_EQ(start.Value, 0);
    EXPECT_LE(start.Max, INT_MAX);
    EXPECT_GE(start.Page, 1);
    // The far end, from the bar and to the bar.
    m.HorizontalBarMoved(start.Max);
    EXPECT_EQ(m.X(), range);
    EXPECT_EQ(m.HorizontalBar().Value, start.Max);
    // Half-way along the bar is half-way along the range, within one step of the bar's scale.
    m.HorizontalBarMoved(start.Max / 2);
    const std::int64_t scale = range / INT_MAX + 1;
    EXPECT_EQ(m.X(), std::int64_t{start.Max / 2} * scale);
    EXPECT_LE(std::abs(m.X() - range / 2), scale);
    EXPECT_EQ(m.HorizontalBar().Value, start.Max / 2);
    // A position just short of the end shows short of the bar's end, when the range allows.
    m.ScrollTo(range - 1, 0);
    if (range > 1) {
      EXPECT_LT(m.HorizontalBar().Value, start.Max);
    }
    m.ScrollTo(-5, 0);
    EXPECT_EQ(m.X(), 0);
    m.ScrollTo(range + 5, 0);
    EXPECT_EQ(m.X(), range);
  }
}

// What brings a control or a cell into view, and what does not.
TEST(ScrollModel, TheFocusComesIntoViewFromTheKeyboardAlone) {
  const struct {
    const char* Name;
    std::int64_t From;
    TRect64 Target;
    ScrollModel::FocusCause Cause;
    std::int64_t To;
  } cases[] = {
      {"keyboard, past the right edge",
       0,
       {1000, 0, 36, 24},
       ScrollModel::FocusCause::Keyboard,
       1000 + 36 - View},
      {"keyboard, left of the view", 5000, {3000, 0, 36, 24}, ScrollModel::FocusCause::Keyboard, 3000},
      {"keyboard, within the view", 1000, {1100, 0, 36, 24}, ScrollModel::FocusCause::Keyboard, 1000},
      {"keyboard, wider than the view", 0, {2000, 0, 5000, 24}, ScrollModel::FocusCause::Keyboard, 2000},
      {"keyboard, near the start", 2000, {11, 0, 36, 24}, ScrollModel::FocusCause::Keyboard, 0},
      {"mouse", 0, {1000, 0, 36, 24}, ScrollModel::FocusCause::Mouse, 0},
      {"window", 0, {1000, 0, 36, 24}, ScrollModel::FocusCause::Window, 0},
      {"popup", 0, {1000, 0, 36, 24}, ScrollModel::FocusCause::Popup, 0},
      {"keyboard at the far end",
       std::int64_t{1} << 40,
       {(std::int64_t{1} << 40) + View - 36, 0, 36, 24},
       ScrollModel::FocusCause::Keyboard,
       std::int64_t{1} << 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ScrollModel m;
    m.SetExtent((std::int64_t{1} << 40) + View, 24, View, 100);
    m.ScrollTo(c.From, 0);
    EXPECT_EQ(m.FocusArrived(c.Target, c.Cause), c.To != c.From);
    EXPECT_EQ(m.X(), c.To);
  }
}

TEST(ScrollModel, TheWheelMovesByPixelsAndSidewaysWhenNothingGoesUpAndDown) {
  ScrollModel m;
  m.SetExtent(std::int64_t{1} << 40, 100, View, 100);
  EXPECT_TRUE(m.Wheel(0, -120));
  EXPECT_EQ(m.X(), 120);
  EXPECT_EQ(m.Y(), 0);
  m.SetExtent(std::int64_t{1} << 40, 1000, View, 100);
  EXPECT_TRUE(m.Wheel(0, -120));
  EXPECT_EQ(m.Y(), 120);
  EXPECT_EQ(m.X(), 120);
  EXPECT_TRUE(m.Wheel(0, 50));
  EXPECT_EQ(m.Y(), 70);
  EXPECT_TRUE(m.Wheel(0, 500));
  EXPECT_EQ(m.Y(), 0);
  EXPECT_FALSE(m.Wheel(0, 50));
  // A view that grows past its content keeps the position in range.
  m.SetExtent(300, 50, View, 100);
  EXPECT_EQ(m.X(), 0);
  EXPECT_EQ(m.Y(), 0);
}

} // namespace
