#include "GridGeometry.h"
#include "ColumnWidths.h"
#include "ScrollModel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr std::int32_t B = GridGeometry::BorderWidth;
constexpr std::int32_t LastCol = INT_MAX - 1;

// A form around the grid, scrolled by the form's own scroll model: one position, clamped to what
// ScrollBounds asks for, moved just far enough to bring a target into view.
struct FormView {
  int Width = 469, Height = 143;
  ScrollModel Scroll;

  void Show(const GridGeometry& g, const TRect64& box, const TRect64& target) {
    const TRect64 bounds = g.ScrollBounds(box, Width, Height);
    Scroll.SetExtent(bounds.Right(), bounds.Bottom(), Width, Height);
    Scroll.ScrollInView(target);
  }
  void Show(GridGeometry& g, const TRect64& box) const {
    g.SetBoxInView({box.Left - Scroll.X(), box.Top - Scroll.Y(), box.Width, box.Height}, Width, Height);
  }
};

struct Layout {
  const char* Name;
  std::int32_t BoxWidth;
  // Every column 36 px, as the form lays out a row, or the default 64 with runs of other widths.
  bool Uniform;
  std::int32_t Line;
};

class GridGeometryAtTheLimit : public testing::TestWithParam<Layout> {
protected:
  void SetUp() override {
    const Layout& l = GetParam();
    if (l.Uniform) {
      widths.SetRange(0, INT_MAX, 36);
    } else {
      for (std::int32_t c = 1000; c < 2000000; ++c)
        widths.Set(c, -5);
      widths.Set(LastCol - 1, 0);
      widths.Set(LastCol, 500);
    }
    g.SetCounts(INT_MAX, 1);
    g.SetLines(l.Line, l.Line);
    box = {9, 64, l.BoxWidth, 25};
  }
  // Sums of the widths above, each column followed by its line; a negative width counts as none.
  std::int64_t ExpectedLeft(std::int32_t col) const {
    const std::int64_t line = GetParam().Line;
    if (GetParam().Uniform) return col * (36 + line);
    std::int64_t left = 0;
    const auto columns = [&](std::int64_t from, std::int64_t to, std::int64_t pitch) {
      left += std::max<std::int64_t>(0, std::min<std::int64_t>(col, to) - from) * pitch;
    };
    columns(0, 1000, 64 + line);
    columns(1000, 2000000, line);
    columns(2000000, LastCol - 1, 64 + line);
    columns(LastCol - 1, LastCol, line);
    return left;
  }

  ColumnWidths widths{64};
  GridGeometry g{widths};
  TRect64 box;
};

// The widths of the box as the form computes them, wrapped to 32 bits as the machine does, and
// as they would be without the wrap, held to the largest 32-bit width.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridGeometryAtTheLimit,
    testing::Values(Layout{"Wrapped24px", 24, true, 1}, Layout{"Wrapped400px", 400, true, 1},
                    Layout{"Unwrapped", INT_MAX, true, 1}, Layout{"MixedWidths", 400, false, 1},
                    Layout{"MixedWidthsNoLines", INT_MAX, false, 0}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.Name); });

TEST_P(GridGeometryAtTheLimit, EveryCellScrolledToShowsWholeAndIsTheOneUnderItsPixels) {
  FormView form;
  const std::int64_t pastInt32 = std::int64_t{1} << 31;
  EXPECT_GT(g.CellsWidth(), pastInt32);
  for (const std::int32_t col :
       {LastCol, 0, 1, 1000, 1999999, 57000000, LastCol / 2, LastCol - 1, LastCol, 3}) {
    SCOPED_TRACE(col);
    form.Show(g, box, g.ScrollTarget(box, col, 0, form.Width, form.Height));
    form.Show(g, box);
    const TRect64 cell = g.CellInWidget(col, 0);
    const TRect64 inside = g.InsideInWidget();
    const TRect64& widget = g.WidgetRect();
    ASSERT_EQ(g.CellRect(col, 0).Left, ExpectedLeft(col));
    // The widget is the shown part of the box, inside the view.
    ASSERT_GE(widget.Left, 0);
    ASSERT_LE(widget.Right(), form.Width);
    if (g.ColWidth(col) == 0) continue;
    // A cell wider than what shows of the box shows from its left edge.
    const std::int64_t shownWidth =
        std::min<std::int64_t>({g.ColWidth(col), inside.Width, form.Width - 2 * B});
    ASSERT_GE(cell.Left, inside.Left);
    ASSERT_LE(cell.Left + shownWidth, inside.Right());
    ASSERT_GE(cell.Left, 0);
    ASSERT_LE(cell.Left + shownWidth, widget.Width);
    // What a click hits is the cell drawn there: first, middle and last pixel.
    for (const std::int64_t x : {cell.Left, cell.Left + shownWidth / 2, cell.Left + shownWidth - 1})
      ASSERT_EQ(g.ColAtWidget(x), col) << "at x " << x;
    ASSERT_EQ(g.RowAtWidget(cell.Top + 5), 0);
    // The first column that shows is the one at the inside's left edge.
    const std::int32_t first = g.FirstVisibleColumn();
    ASSERT_LE(g.CellInWidget(first, 0).Left, inside.Left);
    ASSERT_GT(g.CellInWidget(first, 0).Right() + g.ColLine(), inside.Left);
    // What shows of the inside is a few dozen columns, however long the row.
    const std::int64_t shownLeft = std::max<std::int64_t>(inside.Left, 0);
    const std::int64_t shownRight = std::min<std::int64_t>(inside.Right(), widget.Width);
    const TColumnRange shown = g.ColumnsIn(g.CellX(shownLeft), shownRight - shownLeft);
    ASSERT_LE(shown.First, col);
    ASSERT_GE(shown.Last, col);
    int steps = 0;
    for (std::int32_t c = shown.First; c <= shown.Last; c = g.NextShownColumn(c))
      ++steps;
    ASSERT_LE(steps, shownRight - shownLeft + 1);
  }
}

TEST(GridGeometry, ABoxWithNoInsideShowsNothingAndAsksForNoScroll) {
  ColumnWidths widths(36);
  GridGeometry g(widths);
  g.SetCounts(INT_MAX, 1);
  // WrappingProduct(2147483647, 40) is -40.
  for (const std::int32_t width : {-40, 0, 2 * B}) {
    const TRect64 box{9, 64, width, 25};
    EXPECT_EQ(g.ScrollBounds(box, 469, 143).Width, std::max(width, 0));
    EXPECT_EQ(g.ScrollTarget(box, LastCol, 0, 469, 143), (TRect64{9, 66, std::max(width, 0), 24}));
    g.SetBoxInView({9, 64, width, 25}, 469, 143);
    EXPECT_EQ(g.WidgetRect().Width, std::max(width, 0));
    EXPECT_EQ(g.InsideInWidget().Width, 0);
  }
}

TEST(GridGeometry, ARowThatFitsItsBoxMovesWithTheFormAlone) {
  ColumnWidths widths(36);
  GridGeometry g(widths);
  g.SetCounts(20, 1);
  const TRect64 box{9, 64, 800, 25};
  EXPECT_EQ(g.ScrollBounds(box, 469, 143), box);
  EXPECT_EQ(g.ScrollTarget(box, 19, 0, 469, 143), (TRect64{9 + B + 19 * 37, 64 + B, 36, 24}));
  // Scrolled 300 px: the widget starts at the view's edge and shows from there.
  g.SetBoxInView({9 - 300, 64, 800, 25}, 469, 143);
  EXPECT_EQ(g.WidgetRect(), (TRect64{0, 64, 469, 25}));
  EXPECT_EQ(g.CellInWidget(8, 0).Left, 9 - 300 + B + 8 * 37);
  EXPECT_EQ(g.ColAtWidget(0), (300 - 9 - B) / 37);
}

TEST(GridGeometry, ColumnsThatTakeNoRoomArePassedOverToTheNextThatShows) {
  ColumnWidths widths(36);
  for (std::int32_t c = 1; c < 1000000; ++c)
    widths.Set(c, c % 2 ? -1 : -2); // runs of one column each, none taking room
  GridGeometry g(widths);
  g.SetCounts(INT_MAX, 1);
  g.SetLines(0, 0);
  EXPECT_EQ(g.ColLeft(1000000), 36);
  const TColumnRange all = g.ColumnsIn(0, 100);
  EXPECT_EQ(all.First, 0);
  EXPECT_EQ(all.Last, 1000001);
  EXPECT_EQ(g.NextShownColumn(0), 1000000);
  EXPECT_EQ(g.NextShownColumn(INT_MAX - 1), INT_MAX);
  EXPECT_TRUE(g.ColumnsIn(g.CellsWidth(), 100).Empty());
}

// A point past the last column is on the last column, whatever the widths.
TEST(GridGeometry, APointPastTheRowIsOnItsLastColumn) {
  for (const std::int32_t count : {1, 3, INT_MAX}) {
    ColumnWidths widths(64);
    widths.SetRange(0, count, 36);
    GridGeometry g(widths);
    g.SetCounts(count, 1);
    g.SetLines(1, 1);
    EXPECT_EQ(g.ColAt(g.CellsWidth() + 1000), count - 1) << count;
    EXPECT_EQ(g.ColAt(std::int64_t{1} << 40), count - 1) << count;
    EXPECT_EQ(g.ColAt(-5), 0);
  }
}

} // namespace
