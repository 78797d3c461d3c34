#include "GridGeometry.h"

namespace {
constexpr std::int64_t B = GridGeometry::BorderWidth;
}

std::int32_t GridGeometry::ColAt(std::int64_t X) const {
  return X < 0 ? 0 : std::min(fWidths.ColumnAt(X, fColLine), fColCount - 1);
}

std::int32_t GridGeometry::RowAt(std::int64_t Y) const {
  // Rows that take no room all lie at the top: the last one wins, as with columns.
  if (RowPitch() == 0) return fRowCount - 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(Y < 0 ? 0 : Y / RowPitch(), fRowCount - 1));
}

TColumnRange GridGeometry::ColumnsIn(std::int64_t X, std::int64_t Width) const {
  const std::int64_t end = std::min(X + Width, CellsWidth());
  X = std::max<std::int64_t>(X, 0);
  if (end <= X) return {};
  return {ColAt(X), ColAt(end - 1)};
}

std::int32_t GridGeometry::NextShownColumn(std::int32_t Col) const {
  const std::int64_t next = std::int64_t{Col} + 1;
  if (next >= fColCount) return fColCount;
  // Columns that take no room all start where the next column starts: the one that covers that
  // pixel is the first that takes room, found in one look.
  const std::int32_t shown = fWidths.ColumnAt(ColLeft(static_cast<std::int32_t>(next)), fColLine);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(shown, next, fColCount));
}

std::int64_t GridGeometry::Axis::Overflow() const {
  const std::int64_t inside = Size - 2 * B;
  return inside > 0 ? std::clamp<std::int64_t>(Cells - inside, 0, LastStart) : 0;
}

std::int64_t GridGeometry::Axis::ScrollExtent(int View) const {
  const std::int64_t size = std::max<std::int64_t>(Size, 0), overflow = Overflow();
  // Past the box's own size the form scrolls the cells through it; a box smaller than the view
  // then needs room to its right to stay whole in view.
  return overflow ? size + overflow + std::max<std::int64_t>(View - size, 0) : size;
}

std::pair<std::int64_t, std::int64_t> GridGeometry::Axis::Target(std::int64_t CellStart,
                                                                 std::int64_t CellSize, int View) const {
  if (Size <= 2 * B) return {Start, std::max<std::int64_t>(Size, 0)};
  if (!Overflow()) return {Start + B + CellStart, CellSize};
  // Scrolled through the box, a cell shows whole once the form shows it with the border on both
  // sides and, for a box smaller than the view, the room that ScrollExtent adds.
  return {Start + CellStart, CellSize + 2 * B + std::max<std::int64_t>(View - Size, 0)};
}

GridGeometry::AxisInView GridGeometry::InView(const Axis& A, int View) {
  const std::int64_t boxInView = A.Start;
  const std::int64_t shown = boxInView + std::clamp<std::int64_t>(-boxInView, 0, A.Overflow());
  const std::int64_t first = std::clamp<std::int64_t>(shown, 0, View);
  const std::int64_t last = std::clamp<std::int64_t>(shown + std::max<std::int64_t>(A.Size, 0), first, View);
  return {first, last - first, shown - first, first - boxInView - B};
}

GridGeometry::Axis GridGeometry::Horizontal(const TRect64& Box) const {
  const auto [lastLeft, cellsWidth] = fWidths.Edges(fColCount - 1, fColLine);
  return {Box.Left, Box.Width, cellsWidth, lastLeft};
}

GridGeometry::Axis GridGeometry::Vertical(const TRect64& Box) const {
  return {Box.Top, Box.Height, CellsHeight(), RowTop(fRowCount - 1)};
}

TRect64 GridGeometry::ScrollBounds(const TRect64& Box, int ViewWidth, int ViewHeight) const {
  return {Box.Left, Box.Top, Horizontal(Box).ScrollExtent(ViewWidth), Vertical(Box).ScrollExtent(ViewHeight)};
}

TRect64 GridGeometry::ScrollTarget(const TRect64& Box, std::int32_t Col, std::int32_t Row, int ViewWidth,
                                   int ViewHeight) const {
  const auto [x, w] = Horizontal(Box).Target(ColLeft(Col), ColWidth(Col), ViewWidth);
  const auto [y, h] = Vertical(Box).Target(RowTop(Row), RowHeight(), ViewHeight);
  return {x, y, w, h};
}

void GridGeometry::SetBoxInView(const TRect64& BoxInView, int ViewWidth, int ViewHeight) {
  const AxisInView x = InView(Horizontal(BoxInView), ViewWidth);
  const AxisInView y = InView(Vertical(BoxInView), ViewHeight);
  fWidget = {x.WidgetStart, y.WidgetStart, x.WidgetSize, y.WidgetSize};
  fBoxInWidget = {x.BoxInWidget, y.BoxInWidget, std::max<std::int64_t>(BoxInView.Width, 0),
                  std::max<std::int64_t>(BoxInView.Height, 0)};
  fOriginX = x.Origin;
  fOriginY = y.Origin;
}

TRect64 GridGeometry::InsideInWidget() const {
  return {fBoxInWidget.Left + B, fBoxInWidget.Top + B, std::max<std::int64_t>(fBoxInWidget.Width - 2 * B, 0),
          std::max<std::int64_t>(fBoxInWidget.Height - 2 * B, 0)};
}

TRect64 GridGeometry::CellInWidget(std::int32_t Col, std::int32_t Row) const {
  const TRect64 cell = CellRect(Col, Row);
  return {cell.Left - fOriginX, cell.Top - fOriginY, cell.Width, cell.Height};
}
