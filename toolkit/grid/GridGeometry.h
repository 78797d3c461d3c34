#pragma once

#include "ColumnWidths.h"
#include "Graphics.h"

#include <algorithm>
#include <cstdint>

// Columns First to Last, both included; empty when Last < First.
struct TColumnRange {
  std::int32_t First = 0, Last = -1;

  bool Empty() const { return Last < First; }
};

// Where everything of a grid lies, and the only place that says so: painting, hit-testing, the
// editor, assistive technology and scrolling all ask it. It knows nothing of Qt.
//
// Three kinds of coordinates, all in 64 bits:
// - cell coordinates: (0, 0) is the top-left of the first cell, inside the border;
// - client coordinates: the grid's form, unscrolled, where the grid's box is;
// - widget coordinates: the visible part of the box, which is all a widget ever holds.
//
// A box smaller than its cells shows them through a window that stays in view while the form
// scrolls on, so the form's one scroll position reaches every cell: wherever the box is, a cell
// lies in the scrolled form at the box's left edge plus the cell's own place.
class GridGeometry {
public:
  static constexpr std::int32_t BorderWidth = 2;

  explicit GridGeometry(const ColumnWidths& Widths) : fWidths(Widths) {}

  void SetCounts(std::int32_t ColCount, std::int32_t RowCount) {
    fColCount = ColCount;
    fRowCount = RowCount;
  }
  void SetLines(std::int32_t ColLine, std::int32_t RowLine) {
    fColLine = ColLine;
    fRowLine = RowLine;
  }
  std::int32_t ColCount() const { return fColCount; }
  std::int32_t RowCount() const { return fRowCount; }
  std::int32_t ColLine() const { return fColLine; }
  std::int32_t RowLine() const { return fRowLine; }

  // In cell coordinates.
  std::int64_t ColLeft(std::int32_t Col) const { return fWidths.Offset(Col, fColLine); }
  std::int64_t RowTop(std::int32_t Row) const { return std::int64_t{Row} * RowPitch(); }
  std::int64_t ColWidth(std::int32_t Col) const { return std::max(fWidths.Width(Col), 0); }
  std::int64_t RowHeight() const { return std::max(fRowHeight, 0); }
  TRect64 CellRect(std::int32_t Col, std::int32_t Row) const {
    return {ColLeft(Col), RowTop(Row), ColWidth(Col), RowHeight()};
  }
  // The cell whose area or line covers a point, clamped to the grid.
  std::int32_t ColAt(std::int64_t X) const;
  std::int32_t RowAt(std::int64_t Y) const;
  // The columns whose cell or line meets [X, X + Width).
  TColumnRange ColumnsIn(std::int64_t X, std::int64_t Width) const;
  // The first column after Col that takes room, or ColCount: a run of columns that take none is
  // passed in one step.
  std::int32_t NextShownColumn(std::int32_t Col) const;
  // All the cells with their lines.
  std::int64_t CellsWidth() const { return ColLeft(fColCount); }
  std::int64_t CellsHeight() const { return std::int64_t{fRowCount} * RowPitch(); }

  // In client coordinates: how far the form must scroll for every cell to be seen, and what it
  // must bring into view to show a cell whole, for a box at Box in a view of the size given.
  TRect64 ScrollBounds(const TRect64& Box, int ViewWidth, int ViewHeight) const;
  TRect64 ScrollTarget(const TRect64& Box, std::int32_t Col, std::int32_t Row, int ViewWidth,
                       int ViewHeight) const;

  // Sets where the scrolled form shows the box, BoxInView, in a view of ViewWidth x
  // ViewHeight pixels. Everything below follows from it.
  void SetBoxInView(const TRect64& BoxInView, int ViewWidth, int ViewHeight);

  // The visible part of the box in the scrolled view: where the widget goes.
  const TRect64& WidgetRect() const { return fWidget; }
  // In widget coordinates: the box with its border, the inside where cells show, and a cell.
  const TRect64& BoxInWidget() const { return fBoxInWidget; }
  TRect64 InsideInWidget() const;
  TRect64 CellInWidget(std::int32_t Col, std::int32_t Row) const;
  // What of the cells a part of the widget shows, in cell coordinates.
  std::int64_t CellX(std::int64_t WidgetX) const { return WidgetX + fOriginX; }
  std::int64_t CellY(std::int64_t WidgetY) const { return WidgetY + fOriginY; }
  // The cell under a point of the widget, clamped to the grid.
  std::int32_t ColAtWidget(std::int64_t X) const { return ColAt(CellX(X)); }
  std::int32_t RowAtWidget(std::int64_t Y) const { return RowAt(CellY(Y)); }
  std::int32_t FirstVisibleColumn() const { return ColAtWidget(InsideInWidget().Left); }

private:
  // One direction of the box: its place and size in the form, and the cells along it.
  struct Axis {
    std::int64_t Start, Size, Cells, LastStart;

    // How far the cells reach past the inside of the box; never further than bringing the last
    // cell to the inside's start.
    std::int64_t Overflow() const;
    std::int64_t ScrollExtent(int View) const;
    std::pair<std::int64_t, std::int64_t> Target(std::int64_t CellStart, std::int64_t CellSize,
                                                 int View) const;
  };
  struct AxisInView {
    std::int64_t WidgetStart, WidgetSize, BoxInWidget, Origin;
  };
  static AxisInView InView(const Axis& A, int View);
  Axis Horizontal(const TRect64& Box) const;
  Axis Vertical(const TRect64& Box) const;
  std::int64_t RowPitch() const { return RowHeight() + fRowLine; }

  const ColumnWidths& fWidths;
  std::int32_t fColCount = 1, fRowCount = 1;
  const std::int32_t fRowHeight = 24;
  std::int32_t fColLine = 1, fRowLine = 1;
  TRect64 fWidget;
  TRect64 fBoxInWidget;
  // Where the widget's top-left lies in cell coordinates.
  std::int64_t fOriginX = 0, fOriginY = 0;
};
