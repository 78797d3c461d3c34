#pragma once

#include "GridRect.h"

#include <cstdint>
#include <optional>

// Where the keyboard is in a grid: the focused cell, and the selection from its anchor to its
// far corner, which grows from the focused cell; and where each navigation key takes them.
class GridNavigation {
public:
  // Keeps every cell inside the new counts.
  void SetCounts(std::int32_t ColCount, std::int32_t RowCount);

  TGridCoord Focus() const { return fFocus; }
  TGridRect Selection() const;
  bool Selected(std::int32_t Col, std::int32_t Row) const;

  // Moves the focus, or with Extend only the far corner of the selection.
  void MoveTo(TGridCoord Cell, bool Extend);
  // Selects every cell; the focus stays.
  void SelectAll();
  // How many cells the selection holds.
  std::int64_t SelectedCount() const;

  struct Move {
    TGridCoord Cell;
    bool Extend;
  };
  // Where a key goes, given as Qt's key code and modifier flags, or nothing for a key that is not
  // a move. Shift extends the selection when RangeSelect allows it.
  std::optional<Move> ForKey(int Key, int Modifiers, bool RangeSelect) const;
  // The cell after or before the focus in reading order, wrapping around at both ends.
  TGridCoord TabStep(bool Forward) const;

private:
  std::int32_t fColCount = 1, fRowCount = 1;
  TGridCoord fFocus, fAnchor, fCorner;
};
