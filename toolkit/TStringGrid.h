#pragma once

#include "CellStore.h"
#include "ColumnWidths.h"
#include "TControl.h"

#include <cstdint>

enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goEditing = 1u << 6,
  goTabs = 1u << 7,
};
using TGridOptions = unsigned;

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class GridView;

// A table of text cells with no fixed rows or columns, painted by the toolkit itself: it keeps
// the texts apart from the counts, so a count may be anything in the 32-bit range and costs
// nothing until cells are written. One editor is moved over the cell being edited.
class TStringGrid : public TWinControl {
public:
  explicit TStringGrid(TComponent* Owner);

  std::int32_t ColCount() const { return fColCount; }
  // A count below 1 gives 1. Texts stay; columns that come back take the default width.
  void SetColCount(std::int32_t Value);
  std::int32_t RowCount() const { return fRowCount; }
  void SetRowCount(std::int32_t Value);

  std::int32_t ColWidths(std::int32_t Col) const;
  // Kept inline: laying out a row sets every column of it, and each set after the first only
  // extends a run that is already waiting to be painted.
  void SetColWidths(std::int32_t Col, std::int32_t Width) {
    if (static_cast<std::uint32_t>(Col) < static_cast<std::uint32_t>(fColCount) && fWidths.Extend(Col, Width))
      return;
    SetColWidthsSlow(Col, Width);
  }

  const String& Cells(std::int32_t Col, std::int32_t Row) const {
    return ValidCell(Col, Row) ? fCells.Get(Col, Row) : RejectedCell(Col, Row);
  }
  void SetCells(std::int32_t Col, std::int32_t Row, String Text);

  void SetOptions(TGridOptions Value);

  // The focused cell.
  std::int32_t Col() const { return fCol; }
  std::int32_t Row() const { return fRow; }
  TGridRect Selection() const;
  bool EditorMode() const;

  // The focused cell.
  TRect64 FocusBounds() const override;

protected:
  void PlaceWidget(const TRect64& Bounds, int ViewWidth, int ViewHeight) override;

private:
  friend class GridView;
  static constexpr std::int32_t BorderWidth = 2;

  void SetColWidthsSlow(std::int32_t Col, std::int32_t Width);
  void RejectIndex(std::int32_t Col, std::int32_t Row) const;
  bool ValidCell(std::int32_t Col, std::int32_t Row) const {
    return Col >= 0 && Col < fColCount && Row >= 0 && Row < fRowCount;
  }
  const String& RejectedCell(std::int32_t Col, std::int32_t Row) const;
  void RequestRepaint();
  std::int32_t ColLine() const { return fOptions & goVertLine ? fGridLineWidth : 0; }
  std::int32_t RowLine() const { return fOptions & goHorzLine ? fGridLineWidth : 0; }
  // Left edge of Col, and top edge of Row, inside the border, from the first column and row shown.
  std::int64_t ColX(std::int32_t Col) const;
  std::int64_t RowY(std::int32_t Row) const;
  // The cell at a point inside the border, clamped to the grid.
  std::int32_t ColAt(std::int64_t X) const;
  std::int32_t RowAt(std::int64_t Y) const;
  // Moves the focused cell, or with Extend the far corner of the selection, and shows it.
  void MoveTo(std::int32_t Col, std::int32_t Row, bool Extend);
  void ScrollToCell(std::int32_t Col, std::int32_t Row);
  // Where a cell lies in the form's client area.
  TRect64 CellBounds(std::int32_t Col, std::int32_t Row) const;
  // Tells assistive technology where the focus is and what the cell holds.
  void DescribeCurrentCell();

  GridView* fView;
  std::int32_t fColCount = 1;
  std::int32_t fRowCount = 1;
  std::int32_t fDefaultRowHeight = 24;
  std::int32_t fGridLineWidth = 1;
  TGridOptions fOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  ColumnWidths fWidths{64};
  CellStore fCells;
  std::int32_t fCol = 0, fRow = 0;
  std::int32_t fAnchorCol = 0, fAnchorRow = 0;
  std::int32_t fLeftCol = 0, fTopRow = 0;
};
