/*
 * Shows a scrollable grid of text cells and lets the user move, select and edit in it. GridView
 * turns keys and mouse into MoveTo calls, which update the current cell, scroll to it and ask for
 * a repaint; an edit runs in one shared line editor and ends in SetCells. Cell positions from ColX
 * and RowY are relative to the first scrolled-to column and row inside the border, while OriginX
 * and OriginY, set by PlaceWidget, account for the part of the grid that the form's window cuts
 * off. The counts stay at 1 or more, so there is a current cell at any time.
 */
#include "TStringGrid.h"

#include "ClassRegistry.h"
#include "QtBridge.h"
#include "TForm.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>

namespace {

// The grid has no fixed cells: the layout may only say so.
NamedProperty NoFixedCells(String Name) {
  return layout_detail::Make<TStringGrid>(
      std::move(Name), [](TStringGrid&, const LayoutValue& v, const LoadContext&) {
        // An empty result accepts the value and a string is the complaint; a value that does not
        // convert to an integer is refused just like a nonzero one.
        const auto n = layout_detail::ToInt32(v);
        return n && *n == 0 ? std::optional<String>() : std::optional<String>("only 0 is supported");
      });
}

// The counts go through the setters, so a layout that asks for 0 columns gets 1.
const ClassRegistration<TStringGrid, TWinControl> Registration{
    "TStringGrid",
    {
        Property("ColCount", &TStringGrid::SetColCount),
        Property("RowCount", &TStringGrid::SetRowCount),
        NoFixedCells("FixedCols"),
        NoFixedCells("FixedRows"),
        SetProperty("Options", &TStringGrid::SetOptions,
                    {{"goFixedVertLine", TGridOptions{goFixedVertLine}},
                     {"goFixedHorzLine", TGridOptions{goFixedHorzLine}},
                     {"goVertLine", TGridOptions{goVertLine}},
                     {"goHorzLine", TGridOptions{goHorzLine}},
                     {"goRangeSelect", TGridOptions{goRangeSelect}},
                     {"goDrawFocusSelected", TGridOptions{goDrawFocusSelected}},
                     {"goEditing", TGridOptions{goEditing}},
                     {"goTabs", TGridOptions{goTabs}}}),
    }};

// RejectedCell returns a reference to this, so it has to outlive the call.
const String EmptyText;

// Qt paints in 32-bit fixed point: anything drawn is first clipped near the widget.
QRect Clipped(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, const QRect& bounds) {
  // One pixel is kept beyond the bounds on either side. QRect::right() is the last pixel inside,
  // so + 2 gives an exclusive edge: with bounds 0 to 99, x = -5000 and w = 5010 become left -1,
  // right 10 and width 11.
  const std::int64_t left = std::max<std::int64_t>(x, bounds.left() - 1);
  const std::int64_t top = std::max<std::int64_t>(y, bounds.top() - 1);
  const std::int64_t right = std::min<std::int64_t>(x + w, bounds.right() + 2);
  const std::int64_t bottom = std::min<std::int64_t>(y + h, bounds.bottom() + 2);
  if (right <= left || bottom <= top) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

} // namespace

// The widget of a grid: paints the visible cells, and turns keys and mouse into moves and edits.
class GridView : public QWidget {
public:
  explicit GridView(TStringGrid& Grid) : fGrid(Grid), fEditor(new QLineEdit(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    fEditor->setFrame(false);
    fEditor->setTextMargins(1, 0, 0, 0);
    fEditor->hide();
    // The filter sees the editor's keys before the editor does, which is how Enter, Escape, Up and
    // Down end an edit.
    fEditor->installEventFilter(this);
  }

  // Where the widget's top-left lies in the grid's own coordinates: the grid may be far larger
  // than its widget, which holds only its visible part.
  std::int64_t OriginX = 0, OriginY = 0;

  bool Editing() const { return fEditing; }

  void BeginEdit(const QString& text, bool replace) {
    if (!(fGrid.fOptions & goEditing) || fEditing) return;
    // The flag goes up before PlaceEditor, which does nothing without it. The cell is remembered
    // separately from the current one, so that the text still lands in the cell where the edit
    // began.
    fEditing = true;
    fEditCol = fGrid.fCol;
    fEditRow = fGrid.fRow;
    fEditor->setText(replace ? text : ToQString(fGrid.Cells(fEditCol, fEditRow)));
    PlaceEditor();
    fEditor->show();
    fEditor->setFocus(Qt::OtherFocusReason);
    // The caret goes to the end with nothing selected, so that after a first typed character the
    // next ones append to it.
    fEditor->end(false);
  }

  void CommitEdit() {
    if (!fEditing) return;
    // The flag drops first: closing the editor takes its focus away, and the focus-out event comes
    // back here through eventFilter. The second call must find nothing to commit.
    fEditing = false;
    fGrid.SetCells(fEditCol, fEditRow, ToString(fEditor->text()));
    CloseEditor();
  }

  void CancelEdit() {
    if (!fEditing) return;
    // With the flag still up, the focus-out caused by CloseEditor would commit the very text being
    // discarded.
    fEditing = false;
    CloseEditor();
  }

  void PlaceEditor() {
    if (!fEditing) return;
    const std::int64_t x = TStringGrid::BorderWidth + fGrid.ColX(fEditCol) - OriginX;
    const std::int64_t y = TStringGrid::BorderWidth + fGrid.RowY(fEditRow) - OriginY;
    // Just tall enough for a line, so that its text sits where the cell draws it.
    const int height = std::min(fGrid.fDefaultRowHeight, fontMetrics().height() + 4);
    fEditor->setGeometry(Clipped(x, y, std::max(fGrid.ColWidths(fEditCol), 0), height, rect()));
  }

protected:
  void paintEvent(QPaintEvent* event) override;

  void keyPressEvent(QKeyEvent* event) override {
    // An extending move starts from the anchor, because MoveTo shifts that end of the selection
    // and leaves the current cell where it is.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && (fGrid.fOptions & goRangeSelect);
    const std::int32_t col = extend ? fGrid.fAnchorCol : fGrid.fCol;
    const std::int32_t row = extend ? fGrid.fAnchorRow : fGrid.fRow;
    switch (event->key()) {
    case Qt::Key_Left: fGrid.MoveTo(std::max(col - 1, 0), row, extend); return;
    // Limiting before adding keeps the result on a real column: of 5 columns, column 4 gives
    // min(4, 3) + 1 = 4, and a single column gives min(0, -1) + 1 = 0.
    case Qt::Key_Right: fGrid.MoveTo(std::min(col, fGrid.fColCount - 2) + 1, row, extend); return;
    case Qt::Key_Up: fGrid.MoveTo(col, std::max(row - 1, 0), extend); return;
    case Qt::Key_Down: fGrid.MoveTo(col, std::min(row, fGrid.fRowCount - 2) + 1, extend); return;
    case Qt::Key_Home: fGrid.MoveTo(0, row, extend); return;
    case Qt::Key_End: fGrid.MoveTo(fGrid.fColCount - 1, row, extend); return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter: BeginEdit({}, false); return;
    default: break;
    }
    const QString text = event->text();
    // Ctrl and Alt combinations are left to the base class. A printable key is consumed even when
    // goEditing is off and BeginEdit does nothing.
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // Typing on a cell replaces its text, as in a spreadsheet.
      BeginEdit(text, true);
      return;
    }
    QWidget::keyPressEvent(event);
  }

  bool focusNextPrevChild(bool next) override {
    // Tab pressed in the editor arrives here too, since a child widget passes the request on to
    // its parent; hence the commit on both paths.
    if (!(fGrid.fOptions & goTabs)) {
      CommitEdit();
      return QWidget::focusNextPrevChild(next);
    }
    // Tab walks the cells and wraps at the ends, so it never leaves the grid.
    CommitEdit();
    // Cells are numbered row by row, in 64 bits because the product of the counts may exceed 32.
    // With 3 columns and 2 rows, Tab on the last cell gives 6, which wraps to 0; Shift+Tab on the
    // first gives -1, and (-1 % 6 + 6) % 6 = 5, that is column 2, row 1.
    std::int64_t index = std::int64_t{fGrid.fRow} * fGrid.fColCount + fGrid.fCol + (next ? 1 : -1);
    const std::int64_t cells = std::int64_t{fGrid.fRowCount} * fGrid.fColCount;
    index = (index % cells + cells) % cells;
    fGrid.MoveTo(static_cast<std::int32_t>(index % fGrid.fColCount),
                 static_cast<std::int32_t>(index / fGrid.fColCount), false);
    return true;
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    CommitEdit();
    const auto [col, row] = CellAt(event->position().toPoint());
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && (fGrid.fOptions & goRangeSelect);
    fGrid.MoveTo(col, row, extend);
    // A press without Shift puts both ends of the selection on the clicked cell; the drag that
    // follows then moves the anchor alone.
    fSelecting = fGrid.fOptions & goRangeSelect;
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!fSelecting || !(event->buttons() & Qt::LeftButton)) return;
    // CellAt limits its result to existing cells, so a drag past the right or bottom edge settles
    // on the last column or row.
    const auto [col, row] = CellAt(event->position().toPoint());
    fGrid.MoveTo(col, row, true);
  }

  void mouseReleaseEvent(QMouseEvent*) override { fSelecting = false; }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    CommitEdit();
    const auto [col, row] = CellAt(event->position().toPoint());
    fGrid.MoveTo(col, row, false);
    BeginEdit({}, false);
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    // A closing popup hands the focus back without scrolling, so the view stays where the user
    // left it.
    if (event->reason() != Qt::PopupFocusReason) fGrid.ScrollToCell(fGrid.fCol, fGrid.fRow);
    update();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != fEditor) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
      case Qt::Key_Escape: CancelEdit(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: CommitEdit(); return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // The commit comes first so that the focus is back on the grid when the move is made;
        // ScrollToCell scrolls the form's window only then. Left and Right are not caught and move
        // the caret.
        CommitEdit();
        keyPressEvent(key);
        return true;
      default: return false;
      }
    }
    if (event->type() == QEvent::FocusOut) {
      // The text typed becomes the cell's once the focus leaves for another control; a menu of
      // the editor's own or a switch to another window leaves the edit open.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) CommitEdit();
    }
    // The editor still has to handle its own focus change, so the event is passed on.
    return false;
  }

private:
  friend class TStringGrid;

  std::pair<std::int32_t, std::int32_t> CellAt(QPoint p) const {
    // Adding the origin turns a widget position into a grid position: with 100 pixels of the grid
    // cut off above the window, a click at y = 10 is at 110 in the grid, less the border.
    return {fGrid.ColAt(p.x() + OriginX - TStringGrid::BorderWidth),
            fGrid.RowAt(p.y() + OriginY - TStringGrid::BorderWidth)};
  }

  void CloseEditor() {
    // The focus moves before the editor is hidden, or Qt would choose the next widget for it. If
    // it has already gone to another control, it is not pulled back.
    if (fEditor->hasFocus()) setFocus(Qt::OtherFocusReason);
    fEditor->hide();
  }

  TStringGrid& fGrid;
  // A child of this widget, which deletes it.
  QLineEdit* fEditor;
  bool fEditing = false;
  bool fSelecting = false;
  // Meaningful only while fEditing is set; SetColCount and SetRowCount commit the edit before this
  // cell would cease to exist.
  std::int32_t fEditCol = 0, fEditRow = 0;
};

void GridView::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect();
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(area, ToQColor(clWindow));

  constexpr int B = TStringGrid::BorderWidth;
  const std::int64_t gridW = std::max(fGrid.Width(), 0), gridH = std::max(fGrid.Height(), 0);
  const TGridRect sel = fGrid.Selection();
  const std::int32_t colLine = fGrid.ColLine(), rowLine = fGrid.RowLine();
  const std::int32_t rowH = fGrid.fDefaultRowHeight;
  const QColor lineColor = pal.color(QPalette::Mid);
  // The editor is a separate widget, but the grid counts as focused while it is in use.
  const bool focused = hasFocus() || fEditor->hasFocus();

  // Only the cells that meet the area are visited, whatever the counts.
  const std::int32_t firstCol = fGrid.ColAt(area.left() + OriginX - B);
  const std::int32_t firstRow = fGrid.RowAt(area.top() + OriginY - B);
  // Cells partly scrolled past the edge must not paint over the border.
  painter.setClipRect(Clipped(B - OriginX, B - OriginY, gridW - 2 * B, gridH - 2 * B, rect()) & area);
  for (std::int32_t row = firstRow; row < fGrid.fRowCount; ++row) {
    const std::int64_t y = B + fGrid.RowY(row) - OriginY;
    if (y > area.bottom()) break;
    for (std::int32_t col = firstCol; col < fGrid.fColCount; ++col) {
      const std::int64_t x = B + fGrid.ColX(col) - OriginX;
      if (x > area.right()) break;
      const std::int32_t w = std::max(fGrid.ColWidths(col), 0);
      const QRect cell = Clipped(x, y, w, rowH, rect());
      const bool isCurrent = col == fGrid.fCol && row == fGrid.fRow;
      // The current cell always lies within the selection; without goDrawFocusSelected it keeps
      // the plain background, so a selection of one cell shows just the focus frame.
      const bool selected = col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom &&
                            (!isCurrent || (fGrid.fOptions & goDrawFocusSelected));
      if (!cell.isEmpty()) {
        if (selected) painter.fillRect(cell, ToQColor(clHighlight));
        const String& text = fGrid.Cells(col, row);
        if (!text.empty()) {
          painter.setPen(ToQColor(selected ? clHighlightText : clWindowText));
          const QRect textRect = Clipped(x + 2, y + 2, w - 2, rowH - 2, rect());
          painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(text));
        }
        if (isCurrent && focused) {
          QStyleOptionFocusRect option;
          option.initFrom(this);
          option.rect = cell;
          option.backgroundColor = ToQColor(selected ? clHighlight : clWindow);
          style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
      }
      // Lines lie to the right of and below their cell, outside its own width and height. Both
      // cover the corner where they cross, so no gap is left there.
      if (colLine) painter.fillRect(Clipped(x + w, y, colLine, rowH + rowLine, rect()), lineColor);
      if (rowLine) painter.fillRect(Clipped(x, y + rowH, w + colLine, rowLine, rect()), lineColor);
    }
  }

  // The single border: a sunken edge two pixels deep.
  painter.setClipRect(area);
  // Draws one ring of the border, inset from the grid's outer edge. With a grid 100 wide and inset
  // 1, the lines run from x = 1 to x = 98. The bottom and right lines come last and own the
  // corners they share. Sides beyond the widget are clipped away.
  const auto edge = [&](std::int64_t inset, const QColor& topLeft, const QColor& bottomRight) {
    const std::int64_t l = inset - OriginX, t = inset - OriginY;
    const std::int64_t w = gridW - 2 * inset, h = gridH - 2 * inset;
    painter.fillRect(Clipped(l, t, w, 1, rect()), topLeft);
    painter.fillRect(Clipped(l, t, 1, h, rect()), topLeft);
    painter.fillRect(Clipped(l, t + h - 1, w, 1, rect()), bottomRight);
    painter.fillRect(Clipped(l + w - 1, t, 1, h, rect()), bottomRight);
  };
  edge(0, pal.color(QPalette::Mid), pal.color(QPalette::Light));
  edge(1, pal.color(QPalette::Dark), pal.color(QPalette::Midlight));
}

// The view is created before this class's own fields are initialised, so the GridView constructor
// may keep the reference but must not read the grid through it.
TStringGrid::TStringGrid(TComponent* Owner) : TWinControl(Owner, new GridView(*this)) {
  fView = static_cast<GridView*>(Widget());
  DescribeCurrentCell();
}

void TStringGrid::DescribeCurrentCell() {
  // Columns and rows are counted from 1 for the listener. The cell's text is filled in last, so
  // that a "%1" within it is not taken for a place marker.
  fView->setAccessibleDescription(QString("Column %1 of %2, row %3 of %4: %5")
                                      .arg(fCol + 1)
                                      .arg(fColCount)
                                      .arg(fRow + 1)
                                      .arg(fRowCount)
                                      .arg(ToQString(fCells.Get(fCol, fRow))));
}

void TStringGrid::SetColCount(std::int32_t Value) {
  // At least one column must remain: the clamping to Value - 1 below and the wrap-around of Tab
  // both depend on it.
  Value = std::max(Value, 1);
  if (Value == fColCount) return;
  // An edit in a column about to go is stored while the column still exists; once fColCount has
  // shrunk, SetCells would reject it.
  if (fView->Editing() && fView->fEditCol >= Value) fView->CommitEdit();
  if (Value < fColCount) fWidths.ResetFrom(Value);
  fColCount = Value;
  fCol = std::min(fCol, Value - 1);
  fAnchorCol = std::min(fAnchorCol, Value - 1);
  fLeftCol = std::min(fLeftCol, Value - 1);
  DescribeCurrentCell();
  RequestRepaint();
}

void TStringGrid::SetRowCount(std::int32_t Value) {
  Value = std::max(Value, 1);
  if (Value == fRowCount) return;
  // Same order as for columns: going from 10 rows to 4 with an edit open in row 7 first stores the
  // text there, then pulls the current row back to 3.
  if (fView->Editing() && fView->fEditRow >= Value) fView->CommitEdit();
  fRowCount = Value;
  fRow = std::min(fRow, Value - 1);
  fAnchorRow = std::min(fAnchorRow, Value - 1);
  fTopRow = std::min(fTopRow, Value - 1);
  DescribeCurrentCell();
  RequestRepaint();
}

void TStringGrid::SetColWidthsSlow(std::int32_t Col, std::int32_t Width) {
  // Row 0 always exists, so this tests the column alone.
  if (!ValidCell(Col, 0)) return RejectIndex(Col, 0);
  fWidths.Set(Col, Width);
  // NB: painting folds the open run, so the first set after a paint comes back here.
  RequestRepaint();
}

std::int32_t TStringGrid::ColWidths(std::int32_t Col) const {
  // A bad column is logged and answered with the default width, so callers need no error path.
  if (!ValidCell(Col, 0)) {
    RejectIndex(Col, 0);
    return fWidths.DefaultWidth();
  }
  return fWidths.Width(Col);
}

const String& TStringGrid::RejectedCell(std::int32_t Col, std::int32_t Row) const {
  RejectIndex(Col, Row);
  return EmptyText;
}

void TStringGrid::SetCells(std::int32_t Col, std::int32_t Row, String Text) {
  if (!ValidCell(Col, Row)) return RejectIndex(Col, Row);
  // An open editor on this cell keeps its own text, and committing it later overwrites what is set
  // here.
  fCells.Set(Col, Row, std::move(Text));
  if (Col == fCol && Row == fRow) DescribeCurrentCell();
  RequestRepaint();
}

void TStringGrid::SetOptions(TGridOptions Value) {
  fOptions = Value;
  // Taking goEditing away discards an open edit rather than storing it.
  if (!(Value & goEditing)) fView->CancelEdit();
  RequestRepaint();
}

TGridRect TStringGrid::Selection() const {
  // The anchor may lie on any side of the current cell: with fCol = 4 and fAnchorCol = 2 the
  // selection runs from 2 to 4, both included.
  return {std::min(fCol, fAnchorCol), std::min(fRow, fAnchorRow), std::max(fCol, fAnchorCol),
          std::max(fRow, fAnchorRow)};
}

bool TStringGrid::EditorMode() const { return fView->Editing(); }

void TStringGrid::RejectIndex(std::int32_t Col, std::int32_t Row) const {
  qWarning("%s: no cell at column %d, row %d", Name().c_str(), Col, Row);
}

void TStringGrid::RequestRepaint() {
  fView->update();
  // Whatever calls for a repaint may also have shifted the edited cell, so the editor is moved
  // along with it.
  fView->PlaceEditor();
}

std::int64_t TStringGrid::ColX(std::int32_t Col) const {
  // Negative for columns scrolled off to the left.
  return fWidths.Offset(Col, ColLine()) - fWidths.Offset(fLeftCol, ColLine());
}

std::int64_t TStringGrid::RowY(std::int32_t Row) const {
  // Widened before multiplying, as the distance may exceed 32 bits. With rows of 20, a line of 1
  // and fTopRow = 5, row 8 is at 3 * 21 = 63 and row 4 at -21.
  return (std::int64_t{Row} - fTopRow) * (fDefaultRowHeight + RowLine());
}

std::int32_t TStringGrid::ColAt(std::int64_t X) const {
  // The inverse of ColX: a point left of the first shown column finds the columns scrolled off
  // there, and one past the end gives the last column.
  const std::int64_t x = X + fWidths.Offset(fLeftCol, ColLine());
  return x < 0 ? 0 : std::min(fWidths.ColumnAt(x, ColLine()), fColCount - 1);
}

std::int32_t TStringGrid::RowAt(std::int64_t Y) const {
  // The line below a row belongs to it: with a pitch of 21, Y = 20 is still the top row and Y = 50
  // the second one after it. Points above the cells give the top row.
  const std::int64_t row = fTopRow + (Y < 0 ? 0 : Y / (fDefaultRowHeight + RowLine()));
  return static_cast<std::int32_t>(std::min<std::int64_t>(row, fRowCount - 1));
}

// Takes the cell as valid; the callers limit it to the counts. The anchor is the end that moves,
// and with Extend the current cell stays as the fixed end. Scrolling precedes the repaint request,
// which places the editor by the new scroll position.
void TStringGrid::MoveTo(std::int32_t Col, std::int32_t Row, bool Extend) {
  fAnchorCol = Col;
  fAnchorRow = Row;
  if (!Extend) {
    fCol = Col;
    fRow = Row;
  }
  ScrollToCell(Col, Row);
  DescribeCurrentCell();
  RequestRepaint();
}

void TStringGrid::ScrollToCell(std::int32_t Col, std::int32_t Row) {
  // First within the grid, when the cell lies beyond its own width or height...
  const std::int64_t clientW = std::int64_t{Width()} - 2 * BorderWidth;
  const std::int64_t clientH = std::int64_t{Height()} - 2 * BorderWidth;
  const std::int32_t w = std::max(fWidths.Width(Col), 0);
  if (clientW > 0) {
    if (Col < fLeftCol) fLeftCol = Col;
    const std::int64_t right = fWidths.Offset(Col, ColLine()) + w;
    if (right - fWidths.Offset(fLeftCol, ColLine()) > clientW) {
      // Looks for the leftmost column that still lets the cell fit whole. With columns 100 wide,
      // no lines and 250 of room, column 4 ends at 500; 250 falls inside column 2, which would be
      // cut, so 3 becomes the first. A cell wider than the room is shown from its own start, hence
      // the limit to Col.
      std::int32_t left = fWidths.ColumnAt(right - clientW, ColLine());
      if (fWidths.Offset(left, ColLine()) < right - clientW) ++left;
      fLeftCol = std::min(left, Col);
    }
  }
  if (clientH > 0) {
    // Counts whole rows, but at least one. With 100 of room and a pitch of 21 that is 4, so going
    // to row 10 from the top makes row 7 the first.
    const std::int64_t rows = std::max<std::int64_t>(clientH / (fDefaultRowHeight + RowLine()), 1);
    if (Row < fTopRow) fTopRow = Row;
    if (Row >= fTopRow + rows) fTopRow = static_cast<std::int32_t>(Row - rows + 1);
  }
  // ...then within the window, while the user works in the grid.
  if (Parent() && fView->hasFocus()) Parent()->ScrollInView(CellBounds(Col, Row));
}

TRect64 TStringGrid::CellBounds(std::int32_t Col, std::int32_t Row) const {
  // In the form's own coordinates before its scrolling, as ScrollInView expects; grid lines are
  // not included.
  return {std::int64_t{Left()} + BorderWidth + ColX(Col), std::int64_t{Top()} + BorderWidth + RowY(Row),
          std::max(fWidths.Width(Col), 0), fDefaultRowHeight};
}

// The form scrolls to this when the grid takes the focus, so a grid larger than the window shows
// its current cell.
TRect64 TStringGrid::FocusBounds() const { return CellBounds(fCol, fRow); }

void TStringGrid::PlaceWidget(const TRect64& Bounds, int ViewWidth, int ViewHeight) {
  // Only the visible part becomes a widget; a grid out of view keeps an empty one, which can
  // still hold the focus.
  const auto span = [](std::int64_t start, std::int64_t size, int view) {
    // A grid starting at -100 with size 500 in a view of 300 gives position 0 and length 300; one
    // starting at 400 gives position 300 and length 0.
    const std::int64_t first = std::clamp<std::int64_t>(start, 0, view);
    const std::int64_t last = std::clamp<std::int64_t>(start + std::max<std::int64_t>(size, 0), first, view);
    return std::pair{static_cast<int>(first), static_cast<int>(last - first)};
  };
  const auto [x, w] = span(Bounds.Left, Bounds.Width, ViewWidth);
  const auto [y, h] = span(Bounds.Top, Bounds.Height, ViewHeight);
  // How much of the grid is cut off at the left and top: for a start of -100 shown at 0, the
  // origin is 100.
  const std::int64_t originX = x - Bounds.Left, originY = y - Bounds.Top;
  if (originX != fView->OriginX || originY != fView->OriginY) {
    fView->OriginX = originX;
    fView->OriginY = originY;
    RequestRepaint();
  }
  fView->setGeometry(x, y, w, h);
  // Placed again after the resize, because the editor is clipped to the widget's current size.
  fView->PlaceEditor();
}
