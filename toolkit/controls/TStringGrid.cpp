#include "TStringGrid.h"

#include "CellStore.h"
#include "ColumnWidths.h"
#include "GridGeometry.h"
#include "GridHistory.h"
#include "GridNavigation.h"

#include "ChangeScope.h"
#include "ClassRegistry.h"
#include "EventGuard.h"
#include "Exception.h"
#include "GridAccessible.h"
#include "GridClipboard.h"
#include "GridEditor.h"
#include "GridMenu.h"
#include "GridPainter.h"
#include "GridView.h"
#include "QtBridge.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStringDecoder>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// The grid has no fixed cells: the layout may only say so.
NamedProperty NoFixedCells(String Name) {
  return layout_detail::Make<TStringGrid>(
      std::move(Name), [](TStringGrid&, const LayoutValue& v, LoadContext&) {
        const auto n = layout_detail::ToInt32(v);
        return n && *n == 0 ? std::optional<String>() : std::optional<String>("only 0 is supported");
      });
}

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

const String EmptyText;
constexpr std::int32_t GridLineWidth = 1;
// Milliseconds past which a clipboard that gave nothing is taken to have not answered: a
// program that holds it answers at once.
constexpr qint64 ClipboardPatience = 1000;

// Text that a key types into a cell: anything but control characters, which are keys' own.
bool Typed(const QKeyEvent& Event) {
  if (Event.text().isEmpty() || (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QList<uint> codePoints = Event.text().toUcs4();
  return std::none_of(codePoints.begin(), codePoints.end(),
                      [](uint c) { return QChar::category(c) == QChar::Other_Control; });
}

// The clipboard's data when it offers plain text, else none. Only the list of formats is asked
// for, which costs one of Qt's waits at most; a clipboard that never held anything, as Qt's own
// clipboard is until something is copied, has no data at all.
const QMimeData* ClipboardWithText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->formats().contains("text/plain") ? data : nullptr;
}

bool ClipboardHasText() { return ClipboardWithText() != nullptr; }

// The clipboard's plain text. Only plain text is asked for: a program that holds the clipboard and
// never answers costs one of Qt's waits, not one for each format a text may come in. Bytes that
// are not text become U+FFFD, a sequence cut off at the text's end too, which Qt's own reading
// of the clipboard drops.
QString ClipboardText() {
  const QMimeData* data = ClipboardWithText();
  if (!data) return {};
  const QByteArray raw = data->data("text/plain");
  QStringDecoder decoder(QStringConverter::encodingForData(raw).value_or(QStringConverter::Utf8),
                         QStringConverter::Flag::Stateless);
  return decoder.decode(raw);
}

} // namespace

struct TStringGrid::Parts {
  ColumnWidths Widths{64};
  CellStore Cells;
  GridHistory History{Cells};
  GridGeometry Geometry{Widths};
  GridNavigation Navigation;
};

// The widget's events in the grid's terms.
class TStringGrid::Events final : public GridView::Client {
public:
  explicit Events(TStringGrid& Grid) : fGrid(Grid) {}

  GridScene Scene() const override {
    return {
        fGrid.fParts->Geometry,     fGrid.fParts->Cells,
        fGrid.fParts->Navigation,   (fGrid.fOptions & goDrawFocusSelected) != 0,
        fGrid.fView->HasKeyboard(), fGrid.EditorMode() ? std::optional(fGrid.fEditor->Cell()) : std::nullopt};
  }

  const GridGeometry& Geometry() const override { return fGrid.fParts->Geometry; }

  void Paint(QPainter& Painter, const QRect& Area) override {
    PaintGrid(Painter, *fGrid.fView, Scene(), Area);
  }

  bool KeyPress(const QKeyEvent& Event) override {
    // Keys the open editor leaves come here: none of them may move the focus from under it.
    if (fGrid.EditorMode()) return false;
    if (const Action* command = EditCommand(Event)) {
      command->Run(fGrid);
      return true;
    }
    if (const auto move = fGrid.fParts->Navigation.ForKey(Event.key(), Event.modifiers(), RangeSelect())) {
      fGrid.MoveTo(move->Cell, move->Extend);
      return true;
    }
    switch (Event.key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter: fGrid.BeginEdit(nullptr); return true;
    default: break;
    }
    if (!Typed(Event)) return false;
    // Typing on a cell replaces its text, as in a spreadsheet.
    const String text = ToString(Event.text());
    fGrid.BeginEdit(&text);
    return true;
  }

  bool EditorKeyPress(const QKeyEvent& Event) override {
    switch (Event.key()) {
    case Qt::Key_Escape: fGrid.CancelEdit(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: fGrid.CommitEdit(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      fGrid.CommitEdit();
      KeyPress(Event);
      return true;
    default: return false;
    }
  }

  void EditorFocusOut(Qt::FocusReason Reason) override {
    // The text typed becomes the cell's once the focus leaves for another control; a menu of
    // the editor's own or a switch to another window leaves the edit open.
    if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason) fGrid.CommitEdit();
  }

  bool TabStep(bool Forward) override {
    fGrid.CommitEdit();
    if (!(fGrid.fOptions & goTabs)) return false;
    // Tab walks the cells and wraps at the ends, so it never leaves the grid.
    fGrid.MoveTo(fGrid.fParts->Navigation.TabStep(Forward), false);
    return true;
  }

  void MousePress(QPoint At, Qt::KeyboardModifiers Modifiers) override {
    fGrid.CommitEdit();
    // The cell stays under the pointer: a half-shown cell is not scrolled, which would move it.
    fGrid.MoveTo(CellAt(At), (Modifiers & Qt::ShiftModifier) && RangeSelect(), Scroll::Stay);
  }

  void MouseDrag(QPoint At) override {
    if (!RangeSelect()) return;
    // Past what shows of the grid, the view follows the drag, as a spreadsheet's does.
    fGrid.MoveTo(CellAt(At), true, fGrid.fView->rect().contains(At) ? Scroll::Stay : Scroll::IntoView);
  }

  void ContextMenu(std::optional<QPoint> At) override {
    fGrid.CommitEdit();
    // A right click outside the selection selects the cell under it first, as in a spreadsheet.
    if (At && !fGrid.fParts->Navigation.Selected(CellAt(*At).Col, CellAt(*At).Row))
      fGrid.MoveTo(CellAt(*At), false, Scroll::Stay);
    const TGridCoord focus = fGrid.fParts->Navigation.Focus();
    const QRect cell =
        ClippedRect(fGrid.fParts->Geometry.CellInWidget(focus.Col, focus.Row), fGrid.fView->rect());
    const QPoint at = fGrid.fView->mapToGlobal(At ? *At : cell.isEmpty() ? QPoint() : cell.bottomLeft());
    std::vector<GridMenu::Item> items;
    for (const Action& a : Actions())
      items.push_back({QCoreApplication::translate(a.Words.Context, a.Words.Text), ShownKeys(a),
                       Allowed(a) && a.CanAct(fGrid), a.GroupEnds});
    if (const auto chosen = GridMenu::Choose(fGrid.fView, at, items)) Actions()[*chosen].Run(fGrid);
  }

  void MouseDoubleClick(QPoint At) override {
    fGrid.CommitEdit();
    fGrid.MoveTo(CellAt(At), false, Scroll::Stay);
    fGrid.BeginEdit(nullptr);
  }

private:
  bool RangeSelect() const { return fGrid.fOptions & goRangeSelect; }
  // What the menu calls a command, and where its translations name it: Qt's own line edit menu
  // has words for what a text box can do, which the grid's menu says as the count box's does.
  struct Name {
    const char* Context;
    const char* Text;
  };
  static constexpr Name QtWords(const char* Text) { return {"QLineEdit", Text}; }
  // One editing command, as the keys and the row's menu both know it.
  struct Action {
    Name Words;
    // The platform's standard keys for it, if it has any, which the menu shows; keys that act as
    // well, as spreadsheets have them on every platform, the first shown where there is no
    // standard key.
    QKeySequence::StandardKey Keys;
    std::array<QKeyCombination, 2> MoreKeys;
    // It changes texts: a grid whose texts cannot be edited neither takes its keys nor offers it.
    bool Edits;
    // Whether the menu offers it now; its keys run it all the same, to say why it cannot act.
    bool (*CanAct)(const TStringGrid&);
    void (*Run)(TStringGrid&);
    // A separator follows it in the menu.
    bool GroupEnds;
  };
  static std::span<const Action> Actions();

  bool Allowed(const Action& A) const { return !A.Edits || (fGrid.fOptions & goEditing); }
  static QKeySequence ShownKeys(const Action& A) {
    if (A.Keys != QKeySequence::UnknownKey) return QKeySequence(A.Keys);
    return A.MoreKeys[0].key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(A.MoreKeys[0]);
  }
  // The command a key runs; none for another key, nor for a key that would change texts that
  // cannot be edited.
  const Action* EditCommand(const QKeyEvent& Event) const {
    const auto key = QKeyCombination(Event.modifiers() & ~Qt::KeypadModifier, Qt::Key(Event.key()));
    // The empty slots of MoreKeys are Qt::Key_unknown, which a key Qt cannot name also is.
    const bool named = key.key() != Qt::Key_unknown;
    for (const Action& a : Actions())
      if (Event.matches(a.Keys) ||
          (named && std::find(a.MoreKeys.begin(), a.MoreKeys.end(), key) != a.MoreKeys.end()))
        return Allowed(a) ? &a : nullptr;
    return nullptr;
  }
  TGridCoord CellAt(QPoint At) const {
    return {fGrid.fParts->Geometry.ColAtWidget(At.x()), fGrid.fParts->Geometry.RowAtWidget(At.y())};
  }

  TStringGrid& fGrid;
};

std::span<const TStringGrid::Events::Action> TStringGrid::Events::Actions() {
  constexpr QKeyCombination none = Qt::Key_unknown;
  const auto copyable = [](const TStringGrid& g) {
    return g.fParts->Navigation.SelectedCount() <= GridClipboard::MaxCells;
  };
  static const Action actions[] = {
      {QtWords("&Undo"),
       QKeySequence::Undo,
       {none, none},
       true,
       [](const TStringGrid& g) { return g.fParts->History.CanUndo(); },
       [](TStringGrid& g) { g.Undo(); },
       false},
      {QtWords("&Redo"),
       QKeySequence::Redo,
       {Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z},
       true,
       [](const TStringGrid& g) { return g.fParts->History.CanRedo(); },
       [](TStringGrid& g) { g.Redo(); },
       true},
      {QtWords("Cu&t"),
       QKeySequence::Cut,
       {none, none},
       true,
       copyable,
       [](TStringGrid& g) { g.Cut(); },
       false},
      {QtWords("&Copy"),
       QKeySequence::Copy,
       {none, none},
       false,
       copyable,
       [](TStringGrid& g) { g.CopySelection(); },
       false},
      {QtWords("&Paste"),
       QKeySequence::Paste,
       {none, none},
       true,
       [](const TStringGrid&) { return ClipboardHasText(); },
       [](TStringGrid& g) { g.PasteClipboard(); },
       false},
      {QtWords("Delete"),
       QKeySequence::Delete,
       {Qt::Key_Delete, Qt::Key_Backspace},
       true,
       [](const TStringGrid& g) { return g.fParts->Cells.AnyText(g.Selection()); },
       [](TStringGrid& g) { g.ClearSelection(); },
       true},
      {QtWords("Select All"),
       QKeySequence::SelectAll,
       {none, none},
       false,
       [](const TStringGrid& g) {
         return g.fParts->Navigation.SelectedCount() < std::int64_t{g.fColCount} * g.fRowCount;
       },
       [](TStringGrid& g) { g.SelectAll(); },
       false},
  };
  return actions;
}

TStringGrid::TStringGrid(TComponent* Owner)
    : TWinControl(Owner, new GridView), fParts(std::make_unique<Parts>()),
      fEvents(std::make_unique<Events>(*this)), fView(static_cast<GridView*>(Widget())),
      fEditor(std::make_unique<GridEditor>(fView)) {
  fView->Attach(*fEvents, fEditor->Widget());
  fParts->Cells.KeepWindowIn(fRead);
  fParts->Cells.SetReach(fColCount, fRowCount);
  fParts->Geometry.SetLines(GridLineWidth, GridLineWidth);
  DescribeCurrentCell();
}

// The widget outlives the grid's parts: its editor must not report a focus change to them.
TStringGrid::~TStringGrid() { fEditor->Widget()->removeEventFilter(fView); }

void TStringGrid::DescribeCurrentCell() { AnnounceGridDescription(*fView); }

void TStringGrid::SetColCount(std::int32_t Value) { SetCounts(std::max(Value, 1), fRowCount); }

void TStringGrid::SetRowCount(std::int32_t Value) { SetCounts(fColCount, std::max(Value, 1)); }

void TStringGrid::SetCounts(std::int32_t ColCount, std::int32_t RowCount) {
  if (ColCount == fColCount && RowCount == fRowCount) return;
  if (EditorMode() && (fEditor->Cell().Col >= ColCount || fEditor->Cell().Row >= RowCount)) CommitEdit();
  if (ColCount < fColCount) fParts->Widths.ResetFrom(ColCount);
  fColCount = ColCount;
  fRowCount = RowCount;
  fParts->Cells.SetReach(fColCount, fRowCount);
  fParts->Geometry.SetCounts(fColCount, fRowCount);
  fParts->Navigation.SetCounts(fColCount, fRowCount);
  AnnounceGridShape(*fView);
  DescribeCurrentCell();
  ExtentChanged();
}

void TStringGrid::SetColWidthsRange(std::int32_t First, std::int32_t Last, std::int32_t Width) {
  if (First > Last) return;
  if (!ValidCell(First, 0)) return RejectIndex(First, 0);
  if (!ValidCell(Last, 0)) return RejectIndex(Last, 0);
  if (fParts->Widths.SetRange(First, std::int64_t{Last} + 1, Width)) ExtentChanged();
}

void TStringGrid::SetColWidths(std::int32_t Col, std::int32_t Width) {
  if (!ValidCell(Col, 0)) return RejectIndex(Col, 0);
  if (fParts->Widths.Set(Col, Width)) ExtentChanged();
}

std::int32_t TStringGrid::ColWidths(std::int32_t Col) const {
  if (!ValidCell(Col, 0)) {
    RejectIndex(Col, 0);
    return fParts->Widths.DefaultWidth();
  }
  return fParts->Widths.Width(Col);
}

const String& TStringGrid::RejectedCell(std::int32_t Col, std::int32_t Row) const {
  RejectIndex(Col, Row);
  return EmptyText;
}

void TStringGrid::SetCells(std::int32_t Col, std::int32_t Row, String Text) {
  if (!ValidCell(Col, Row)) return RejectIndex(Col, Row);
  fParts->History.Record(
      [&](CellStore::Change& Into) { fParts->Cells.Write(Col, Row, std::move(Text), Into); });
  if (TGridCoord{Col, Row} == fParts->Navigation.Focus()) DescribeCurrentCell();
  AnnounceGridCellText(*fView, Col, Row);
  fRepaint.Ask();
}

void TStringGrid::SetOptions(TGridOptions Value) {
  fOptions = Value;
  if (!(Value & goEditing)) CancelEdit();
  fParts->Geometry.SetLines(Value & goVertLine ? GridLineWidth : 0, Value & goHorzLine ? GridLineWidth : 0);
  ExtentChanged();
}

bool TStringGrid::EditorMode() const { return fEditor->Open(); }

std::int32_t TStringGrid::Col() const { return fParts->Navigation.Focus().Col; }
std::int32_t TStringGrid::Row() const { return fParts->Navigation.Focus().Row; }
TGridRect TStringGrid::Selection() const { return fParts->Navigation.Selection(); }

const String& TStringGrid::CellsElsewhere(std::int32_t Col, std::int32_t Row) const {
  if (!ValidCell(Col, Row)) return RejectedCell(Col, Row);
  return fParts->Cells.Get(Col, Row);
}

void TStringGrid::RejectIndex(std::int32_t Col, std::int32_t Row) const {
  qWarning("%s: no cell at column %d, row %d", Name().c_str(), Col, Row);
}

TRect64 TStringGrid::Box() const { return {Left(), Top(), Width(), Height()}; }

int TStringGrid::ViewWidth() const { return Parent() ? Parent()->ClientWidth() : 0; }
int TStringGrid::ViewHeight() const { return Parent() ? Parent()->ClientHeight() : 0; }

TRect64 TStringGrid::ScrollTarget(TGridCoord Cell) const {
  return fParts->Geometry.ScrollTarget(Box(), Cell.Col, Cell.Row, ViewWidth(), ViewHeight());
}

TRect64 TStringGrid::FocusBounds() const { return ScrollTarget(fParts->Navigation.Focus()); }

TRect64 TStringGrid::ScrollBounds() const {
  return fParts->Geometry.ScrollBounds(Box(), ViewWidth(), ViewHeight());
}

void TStringGrid::ExtentChanged() {
  if (Parent()) Parent()->ControlBoundsChanged(this);
  RequestRepaint();
}

void TStringGrid::RequestRepaint() {
  fRepaint.Ask();
  PlaceEditor();
}

void TStringGrid::Repaint() { fView->update(); }

void TStringGrid::MoveTo(TGridCoord Cell, bool Extend, Scroll How) {
  fParts->Navigation.MoveTo(Cell, Extend);
  if (Parent() && How == Scroll::IntoView) Parent()->ScrollInView(ScrollTarget(Cell));
  DescribeCurrentCell();
  RequestRepaint();
  AnnounceGridFocus(*fView);
}

void TStringGrid::CopySelection() {
  QGuiApplication::clipboard()->setText(ToQString(GridClipboard::Copy(fParts->Cells, Selection())));
}

void TStringGrid::Cut() {
  CopySelection();
  ClearSelection();
}

void TStringGrid::PasteClipboard() {
  QElapsedTimer asked;
  asked.start();
  const QString text = ClipboardText();
  if (text.isEmpty() && asked.elapsed() >= ClipboardPatience)
    throw Exception("Nothing was pasted: the program that holds the clipboard did not answer.");
  Paste(ToString(text));
}

void TStringGrid::ClearSelection() {
  UntypedChangeBegins();
  fParts->History.Record([&](CellStore::Change& Into) { fParts->Cells.Clear(Selection(), Into); });
  CellsChanged();
}

void TStringGrid::Paste(const String& Text) {
  const TGridCoord focus = fParts->Navigation.Focus();
  // A text of too many values is refused before any cell is written, at the cost of reading its
  // separators; what reaches past the row's end is left out, and never read.
  GridClipboard::ValueReader values(Text);
  values.CheckCount();
  UntypedChangeBegins();
  fParts->History.Record([&](CellStore::Change& Into) {
    fParts->Cells.WriteFrom(focus.Row, focus.Col, std::int64_t{fColCount} - focus.Col, values, Into);
  });
  CellsChanged();
}

void TStringGrid::Undo() {
  UntypedChangeBegins();
  if (const auto changed = fParts->History.Undo()) ShowChanged(*changed);
}

void TStringGrid::Redo() {
  UntypedChangeBegins();
  if (const auto changed = fParts->History.Redo()) ShowChanged(*changed);
}

void TStringGrid::ShowChanged(const TGridRect& Cells) {
  // Cells past the counts got their texts back all the same; what shows of them is selected.
  const auto inside = [this](TGridCoord c) {
    return TGridCoord{std::min(c.Col, fColCount - 1), std::min(c.Row, fRowCount - 1)};
  };
  fParts->Navigation.MoveTo(inside({Cells.Left, Cells.Top}), false);
  MoveTo(inside({Cells.Right, Cells.Bottom}), true, Scroll::Stay);
  if (Parent()) Parent()->ScrollInView(ScrollTarget(fParts->Navigation.Focus()));
  DescribeCurrentCell();
  AnnounceGridCellsText(*fView, Selection());
  fView->update();
}

void TStringGrid::SelectAll() {
  fParts->Navigation.SelectAll();
  RequestRepaint();
}

void TStringGrid::UntypedChangeBegins() { RenewGridFocusedCell(*fView); }

void TStringGrid::CellsChanged() {
  DescribeCurrentCell();
  AnnounceGridCellText(*fView, Col(), Row());
  // The focus stays where it was, on a cell whose text the user did not type: it is heard anew.
  AnnounceGridFocus(*fView);
  fView->update();
}

void TStringGrid::BeginEdit(const String* Replacement) {
  if (!(fOptions & goEditing) || EditorMode()) return;
  const TGridCoord cell = fParts->Navigation.Focus();
  fEditor->Begin(cell, ToQString(Replacement ? *Replacement : fParts->Cells.Get(cell.Col, cell.Row)));
  PlaceEditor();
}

void TStringGrid::CommitEdit() {
  if (!EditorMode()) return;
  const TGridCoord cell = fEditor->Cell();
  SetCells(cell.Col, cell.Row, ToString(fEditor->Close()));
}

void TStringGrid::CancelEdit() {
  if (EditorMode()) fEditor->Close();
}

void TStringGrid::PlaceEditor() {
  if (!EditorMode()) return;
  const TGridCoord cell = fEditor->Cell();
  fEditor->Cover(ClippedRect(fParts->Geometry.CellInWidget(cell.Col, cell.Row), fView->rect()),
                 ClippedRect(fParts->Geometry.InsideInWidget(), fView->rect()));
}

void TStringGrid::PlaceWidget(const TRect64& Bounds, int ViewWidth, int ViewHeight) {
  const TRect64 shownBefore = fParts->Geometry.BoxInWidget();
  const std::int64_t originX = fParts->Geometry.CellX(0), originY = fParts->Geometry.CellY(0);
  const QSize sizeBefore = fView->size();
  fParts->Geometry.SetBoxInView(Bounds, ViewWidth, ViewHeight);
  const TRect64& widget = fParts->Geometry.WidgetRect();
  // Only the visible part becomes a widget; a grid out of view keeps an empty one, which can
  // still hold the focus.
  PlaceQtWidget(*fView, QRect(static_cast<int>(widget.Left), static_cast<int>(widget.Top),
                              static_cast<int>(widget.Width), static_cast<int>(widget.Height)));
  // Qt paints a widget that changed size whole, as the view keeps no contents across a resize:
  // the repaint asked for is done. Moving the widget moves what it shows with it; a change of
  // what shows where needs a paint.
  if (fView->size() != sizeBefore)
    fRepaint.Withdraw();
  else if (fParts->Geometry.BoxInWidget() != shownBefore || fParts->Geometry.CellX(0) != originX ||
           fParts->Geometry.CellY(0) != originY)
    fRepaint.Ask();
  PlaceEditor();
}
