/*
 * Answers every question from three cells: focus, anchor and corner. ForKey and TabStep only work
 * out a destination and change nothing; it takes effect once handed to MoveTo, which stores it
 * unclamped, so it must lie inside the counts last given to SetCounts.
 */
#include "GridNavigation.h"

#include <Qt>

#include <algorithm>

void GridNavigation::SetCounts(std::int32_t ColCount, std::int32_t RowCount) {
  fColCount = ColCount;
  fRowCount = RowCount;
  // Only the upper side is clamped, so both counts must be at least 1: a count of 0 would leave a
  // cell at -1.
  for (TGridCoord* cell : {&fFocus, &fAnchor, &fCorner}) {
    cell->Col = std::min(cell->Col, ColCount - 1);
    cell->Row = std::min(cell->Row, RowCount - 1);
  }
}

TGridRect GridNavigation::Selection() const {
  return {std::min(fAnchor.Col, fCorner.Col), std::min(fAnchor.Row, fCorner.Row),
          std::max(fAnchor.Col, fCorner.Col), std::max(fAnchor.Row, fCorner.Row)};
}

bool GridNavigation::Selected(std::int32_t Col, std::int32_t Row) const {
  const TGridRect s = Selection();
  return Col >= s.Left && Col <= s.Right && Row >= s.Top && Row <= s.Bottom;
}

void GridNavigation::MoveTo(TGridCoord Cell, bool Extend) {
  fCorner = Cell;
  if (!Extend) fFocus = fAnchor = Cell;
}

void GridNavigation::SelectAll() {
  // With the corner on the last cell, a following Shift+arrow moves from there, not from the
  // focus.
  fAnchor = {0, 0};
  fCorner = {fColCount - 1, fRowCount - 1};
}

std::int64_t GridNavigation::SelectedCount() const { return CellsIn(Selection()); }

std::optional<GridNavigation::Move> GridNavigation::ForKey(int Key, int Modifiers, bool RangeSelect) const {
  // Alt and Meta combinations belong to the window and the desktop, not to the grid.
  if (Modifiers & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const bool extend = (Modifiers & Qt::ShiftModifier) && RangeSelect;
  const bool ctrl = Modifiers & Qt::ControlModifier;
  const auto [col, row] = extend ? fCorner : fFocus;
  const std::int32_t lastCol = fColCount - 1, lastRow = fRowCount - 1;
  // With Ctrl, the arrows go to the edge of the grid, and Home and End to its corners.
  switch (Key) {
  case Qt::Key_Left: return Move{{ctrl ? 0 : std::max(col - 1, 0), row}, extend};
  // Capping before adding stops at the edge: with lastCol 4, column 4 gives min(4, 3) + 1 = 4.
  case Qt::Key_Right: return Move{{ctrl ? lastCol : std::min(col, lastCol - 1) + 1, row}, extend};
  case Qt::Key_Up: return Move{{col, ctrl ? 0 : std::max(row - 1, 0)}, extend};
  case Qt::Key_Down: return Move{{col, ctrl ? lastRow : std::min(row, lastRow - 1) + 1}, extend};
  case Qt::Key_Home: return Move{{0, ctrl ? 0 : row}, extend};
  case Qt::Key_End: return Move{{lastCol, ctrl ? lastRow : row}, extend};
  default: return std::nullopt;
  }
}

TGridCoord GridNavigation::TabStep(bool Forward) const {
  const std::int64_t cells = std::int64_t{fRowCount} * fColCount;
  std::int64_t index = std::int64_t{fFocus.Row} * fColCount + fFocus.Col + (Forward ? 1 : -1);
  // The remainder of a negative index is negative, hence the added count: in 3 columns by 2 rows,
  // back from the first cell is -1, then 5, column 2 of row 1.
  index = (index % cells + cells) % cells;
  return {static_cast<std::int32_t>(index % fColCount), static_cast<std::int32_t>(index / fColCount)};
}
