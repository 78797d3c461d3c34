#pragma once

#include "ChangeScope.h"
#include "GridRect.h"
#include "TControl.h"

#include <cstdint>
#include <memory>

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

class GridEditor;
class GridView;

// A table of text cells with no fixed rows or columns, painted by the toolkit itself: it keeps
// the texts apart from the counts, so a count may be anything in the 32-bit range and costs
// nothing until cells are written. One editor is moved over the cell being edited.
class TStringGrid : public TWinControl {
public:
  explicit TStringGrid(TComponent* Owner);
  ~TStringGrid() override;

  std::int32_t ColCount() const { return fColCount; }
  // A count below 1 gives 1. Texts stay; columns that come back take the default width.
  void SetColCount(std::int32_t Value);
  std::int32_t RowCount() const { return fRowCount; }
  void SetRowCount(std::int32_t Value);

  std::int32_t ColWidths(std::int32_t Col) const;
  void SetColWidths(std::int32_t Col, std::int32_t Width);

  // Columns First to Last, both included, take Width at once, whatever their number.
  void SetColWidthsRange(std::int32_t First, std::int32_t Last, std::int32_t Width);

  const String& Cells(std::int32_t Col, std::int32_t Row) const {
    // Reading along a row takes a page of cells at a time: the store's cells at hand, all inside
    // the counts, which one comparison of cell numbers finds.
    const std::uint64_t cell = CellNumber(Col, Row);
    if (fRead.Holds(cell)) return fRead.At(cell);
    return CellsElsewhere(Col, Row);
  }
  void SetCells(std::int32_t Col, std::int32_t Row, String Text);

  void SetOptions(TGridOptions Value);

  // The focused cell.
  std::int32_t Col() const;
  std::int32_t Row() const;
  TGridRect Selection() const;
  bool EditorMode() const;

  // What the form scrolls into view to show the focused cell whole.
  TRect64 FocusBounds() const override;
  TRect64 ScrollBounds() const override;

protected:
  void PlaceWidget(const TRect64& Bounds, int ViewWidth, int ViewHeight) override;

private:
  class Events;
  // The grid's store, widths, geometry, navigation and history.
  struct Parts;
  const String& CellsElsewhere(std::int32_t Col, std::int32_t Row) const;

  void RejectIndex(std::int32_t Col, std::int32_t Row) const;
  // One unsigned comparison a bound: a negative index wraps past every count.
  bool ValidCell(std::int32_t Col, std::int32_t Row) const {
    return static_cast<std::uint32_t>(Col) < static_cast<std::uint32_t>(fColCount) &&
           static_cast<std::uint32_t>(Row) < static_cast<std::uint32_t>(fRowCount);
  }
  const String& RejectedCell(std::int32_t Col, std::int32_t Row) const;
  void SetCounts(std::int32_t ColCount, std::int32_t RowCount);
  TRect64 Box() const;
  // The client area of the form the grid is on; none without a form.
  int ViewWidth() const;
  int ViewHeight() const;
  TRect64 ScrollTarget(TGridCoord Cell) const;
  // The counts, widths or lines changed: the form's scroll range and what shows follow.
  void ExtentChanged();
  // Inside a handler's step the grid repaints once, as the step closes, however often its
  // writes and setters ask.
  void RequestRepaint();
  void Repaint();
  // Moves the focused cell, or with Extend the far corner of the selection, and scrolls it into
  // view unless it was pointed at, and so is in view already.
  enum class Scroll { IntoView, Stay };
  void MoveTo(TGridCoord Cell, bool Extend, Scroll How = Scroll::IntoView);
  // The clipboard's and the Delete key's work, on the selection or from the focused cell on.
  void CopySelection();
  void Cut();
  void ClearSelection();
  void PasteClipboard();
  void Paste(const String& Text);
  void SelectAll();
  // A change of texts that the user does not type begins: a reader hears the focused cell anew
  // once it is over.
  void UntypedChangeBegins();
  void CellsChanged();
  // Takes back the last change of the texts, or does the next one again, and shows its cells.
  void Undo();
  void Redo();
  void ShowChanged(const TGridRect& Cells);
  void BeginEdit(const String* Replacement);
  void CommitEdit();
  void CancelEdit();
  void PlaceEditor();
  // Tells assistive technology where the focus is and what the cell holds.
  void DescribeCurrentCell();

  std::int32_t fColCount = 1;
  std::int32_t fRowCount = 1;
  TGridOptions fOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  // The store's cells at hand, which the store alone writes, and keeps true as its texts and
  // the counts change. It outlives the store.
  CellWindow fRead;
  TDeferred<TStringGrid, &TStringGrid::Repaint> fRepaint{*this};
  std::unique_ptr<Parts> fParts;
  std::unique_ptr<Events> fEvents;
  GridView* fView;
  std::unique_ptr<GridEditor> fEditor;
};
