#include "GridAccessible.h"

#include "AccessibleCells.h"
#include "GridScene.h"
#include "QtBridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// Cells kept for assistive technology between its questions; past it, the least recently asked
// for are let go.
constexpr std::size_t KeptCells = 4096;
// A list of cells, the selected ones or the table's children, holds at most this many: a
// client's question is answered in bounded time and memory whatever the count, and the table
// interface still reaches every cell.
constexpr int ListedCells = 1024;

int ToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }

// Where a cell lies in its row, as a reader says it. What a reader hears of the grid is in the
// desktop's language, from the toolkit's own translation, which the application loads beside Qt's.
QString SpokenPlace(int Col, int ColCount) {
  return QCoreApplication::translate("TStringGrid", "column %1 of %2", "a cell's place in its row")
      .arg(Col + 1)
      .arg(ColCount);
}

// The part of Text around Offset that a reader asks for by character, word, sentence or line:
// its start and end.
std::pair<int, int> Around(const QString& Text, int Offset, QAccessible::TextBoundaryType Boundary) {
  const int size = static_cast<int>(Text.size());
  Offset = std::clamp(Offset, 0, size);
  const auto finderType = [Boundary] {
    switch (Boundary) {
    case QAccessible::CharBoundary: return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    default: return QTextBoundaryFinder::Line;
    }
  }();
  // A cell's text is one line and one paragraph.
  if (Boundary == QAccessible::LineBoundary || Boundary == QAccessible::ParagraphBoundary ||
      Boundary == QAccessible::NoBoundary)
    return {0, size};
  QTextBoundaryFinder finder(finderType, Text);
  finder.setPosition(Offset);
  const int start = finder.isAtBoundary() ? Offset : static_cast<int>(finder.toPreviousBoundary());
  finder.setPosition(Offset);
  const int end = static_cast<int>(finder.toNextBoundary());
  return {std::max(start, 0), end < 0 ? size : end};
}

// The text interface's reading questions, asked of a cell or of its editor, answered from the
// text it reads now.
class ReadText : public QAccessibleTextInterface {
public:
  QString text(int Start, int End) const override { return Read().mid(Start, End - Start); }
  QString textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* Start,
                       int* End) const override {
    return At(Read(), Offset, Boundary, Start, End);
  }
  QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* Start,
                           int* End) const override {
    const QString text = Read();
    const int start = Around(text, Offset, Boundary).first;
    if (start <= 0) return None(Start, End);
    return At(text, start - 1, Boundary, Start, End);
  }
  QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* Start,
                          int* End) const override {
    const QString text = Read();
    const int end = Around(text, Offset, Boundary).second;
    if (end >= text.size()) return None(Start, End);
    return At(text, end, Boundary, Start, End);
  }
  int characterCount() const override { return static_cast<int>(Read().size()); }
  QString attributes(int Offset, int* Start, int* End) const override {
    *Start = *End = Offset;
    return {};
  }

protected:
  ~ReadText() = default;
  virtual QString Read() const = 0;

private:
  static QString At(const QString& Text, int Offset, QAccessible::TextBoundaryType Boundary, int* Start,
                    int* End) {
    const auto [s, e] = Around(Text, Offset, Boundary);
    *Start = s;
    *End = e;
    return Text.mid(s, e - s);
  }
  static QString None(int* Start, int* End) {
    *Start = *End = -1;
    return {};
  }
};

// The grid a widget shows; only grids' widgets are ever asked.
const GridSource& SourceOf(const QWidget& View) { return dynamic_cast<const GridSource&>(View); }
GridScene SceneOf(const QWidget& View) { return SourceOf(View).Scene(); }

QAccessibleTableInterface* TableOf(QWidget& View) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&View);
  return iface ? iface->tableInterface() : nullptr;
}

// The column header a reader names a cell's place by: the grid has no heading row, so each column
// is headed by where it lies.
class GridHeaderAccessible : public QAccessibleInterface {
public:
  GridHeaderAccessible(QWidget* View, int Col) : fView(View), fSource(&SourceOf(*View)), fCol(Col) {}

  bool isValid() const override { return fView && fCol >= 0 && fCol < fSource->Geometry().ColCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return fView ? fView->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(fView.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return SpokenPlace(fCol, fSource->Geometry().ColCount());
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = true;
    return s;
  }

private:
  QPointer<QWidget> fView;
  const GridSource* fSource;
  int fCol;
};

class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public ReadText {
public:
  GridCellAccessible(QWidget* View, int Col, int Row)
      : fView(View), fSource(&SourceOf(*View)), fCol(Col), fRow(Row) {}

  bool isValid() const override {
    if (!fView || fCol < 0 || fRow < 0) return false;
    const GridGeometry& geometry = fSource->Geometry();
    return fCol < geometry.ColCount() && fRow < geometry.RowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return fView ? fView->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* editor = Editor();
    return editor && editor->rect().contains(x, y) ? editor : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(fView.data());
  }
  // While the cell is edited, its editor is its one child.
  QAccessibleInterface* child(int index) const override { return index == 0 ? Editor() : nullptr; }
  int childCount() const override { return Editor() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child == Editor() ? 0 : -1;
  }
  // An assistive technology may hold a cell past its grid or its column: it then reads nothing.
  // A cell without text is named as empty, which a reader says; its value and text stay empty.
  using ReadText::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    if (t != QAccessible::Name || !isValid()) return {};
    const QString text = Text();
    return text.isEmpty() ? QCoreApplication::translate("TStringGrid", "empty", "a cell without text") : text;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const TRect64 cell = fSource->Geometry().CellInWidget(fCol, fRow);
    // Far-off cells keep their direction from the widget, within Qt's coordinates.
    const QRect near = ClippedRect(cell, fView->rect().adjusted(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20));
    return QRect(fView->mapToGlobal(near.topLeft()), near.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const GridScene scene = fSource->Scene();
    s.selectable = true;
    s.focusable = true;
    s.selected = scene.Navigation.Selected(fCol, fRow);
    s.focused = !fFormer && scene.HasFocus && scene.Navigation.Focus() == TGridCoord{fCol, fRow};
    s.editable = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // The table cell.
  bool isSelected() const override { return isValid() && fSource->Scene().Navigation.Selected(fCol, fRow); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return fCol; }
  int rowIndex() const override { return fRow; }
  // A cell that is not there spans nothing.
  int columnExtent() const override { return isValid() ? 1 : 0; }
  int rowExtent() const override { return isValid() ? 1 : 0; }
  QAccessibleInterface* table() const override { return parent(); }

  // The cell's text, read by character, word or as a whole; it is edited through its editor.
  void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int Offset) const override {
    if (!isValid()) return {};
    const QRect cell = rect();
    const QFontMetrics metrics(fView->font());
    const QString text = Text();
    const int x = metrics.horizontalAdvance(text.left(Offset));
    return {cell.left() + 2 + x, cell.top(), metrics.horizontalAdvance(text.mid(Offset, 1)), cell.height()};
  }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}

  // The cell's text is about to change under a reader that was given this cell: the cell goes on
  // as a new object, and this one answers as the cell was, never focused, until it is let go.
  void Retire() { fFormer = Text(); }

private:
  QString Read() const override { return Text(); }
  QString Text() const {
    if (fFormer) return *fFormer;
    return isValid() ? ToQString(fSource->Scene().Cells.Get(fCol, fRow)) : QString();
  }
  QAccessibleInterface* Editor() const;

  QPointer<QWidget> fView;
  const GridSource* fSource;
  int fCol, fRow;
  std::optional<QString> fFormer;
};

// The one cell that stands for every place outside the table sits in a row of its own.
constexpr TGridCoord Nowhere{0, -2};

class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit GridTableAccessible(QWidget* View)
      : QAccessibleWidget(View, QAccessible::Table), fSource(&SourceOf(*View)) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Where the focus is and what its cell holds, made when asked: a write to the focused cell
  // costs nothing while no assistive technology listens.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    const GridScene scene = fSource->Scene();
    const TGridCoord focus = scene.Navigation.Focus();
    return QCoreApplication::translate("TStringGrid", "Column %1 of %2, row %3 of %4: %5",
                                       "the focused cell's place and text")
        .arg(focus.Col + 1)
        .arg(scene.Geometry.ColCount())
        .arg(focus.Row + 1)
        .arg(scene.Geometry.RowCount())
        .arg(ToQString(scene.Cells.Get(focus.Col, focus.Row)));
  }

  // The children listed are the first cells; every cell is a child by its index all the same.
  int childCount() const override {
    return static_cast<int>(std::min<std::int64_t>(CellCount(), ListedCells));
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= CellCount()) return nullptr;
    return Cell(index / columnCount(), index % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || child->role() != QAccessible::Cell || !child->isValid()) return -1;
    auto* cell = static_cast<const GridCellAccessible*>(child);
    return ToInt(std::int64_t{cell->rowIndex()} * columnCount() + cell->columnIndex());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = View()->mapFromGlobal(QPoint(x, y));
    if (!View()->rect().contains(p)) return nullptr;
    const GridGeometry& g = fSource->Geometry();
    return Cell(g.RowAtWidget(p.y()), g.ColAtWidget(p.x()));
  }
  QAccessibleInterface* focusChild() const override {
    const TGridCoord focus = fSource->Scene().Navigation.Focus();
    return Cell(focus.Row, focus.Col);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = fSource->HasKeyboard();
    return s;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Qt's AT-SPI adaptor uses the cell it is given without a check, for any row and column a client
  // names: a place outside the table is answered by a cell that is not there, which spans nothing,
  // is never selected and has no path on the bus.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (QAccessibleInterface* cell = Cell(row, column)) return cell;
    return Kept(Nowhere, [&] { return new GridCellAccessible(View(), -1, -1); });
  }
  // The cell at a place in the table, or none.
  QAccessibleInterface* Cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    return Kept({column, row}, [&] { return new GridCellAccessible(View(), column, row); });
  }
  QAccessibleInterface* Header(int column) const {
    if (column < 0 || column >= columnCount()) return nullptr;
    return Kept({column, AccessibleCells::HeaderRow},
                [&] { return new GridHeaderAccessible(View(), column); });
  }
  // The selection is listed as a copy takes it, up to ListedCells.
  int selectedCellCount() const override { return ToInt(fSource->Scene().Navigation.SelectedCount()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    const TGridRect s = fSource->Scene().Navigation.Selection();
    QList<QAccessibleInterface*> cells;
    for (std::int64_t row = s.Top; row <= s.Bottom; ++row)
      for (std::int64_t col = s.Left; col <= s.Right && cells.size() < ListedCells; ++col)
        cells.append(Cell(static_cast<int>(row), static_cast<int>(col)));
    return cells;
  }
  QString columnDescription(int column) const override {
    return column >= 0 && column < columnCount() ? SpokenPlace(column, columnCount()) : QString();
  }
  QString rowDescription(int row) const override {
    return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return fSource->Geometry().ColCount(); }
  int rowCount() const override { return fSource->Geometry().RowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The counts changed: a client may hold cells of places that are gone.
  void Shaped() const {
    if (!fCells.Empty()) Tidy();
  }
  // The cell at Row, Col is made anew when next asked for; the one handed out before answers as
  // it was.
  void Renew(int Row, int Col) {
    if (auto* kept = static_cast<GridCellAccessible*>(fCells.Find({Col, Row}))) {
      kept->Retire();
      fCells.Forget({Col, Row});
    }
  }

private:
  QWidget* View() const { return widget(); }
  std::int64_t CellCount() const { return std::int64_t{columnCount()} * rowCount(); }

  // Brings the cache back to its bound and to the table's places once the event loop is reached.
  void Tidy() const {
    if (fTidyPending) return;
    fTidyPending = true;
    QTimer::singleShot(0, View(), [view = QPointer<QWidget>(View())] {
      if (!view) return;
      auto* table = static_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(view.data()));
      table->fTidyPending = false;
      table->fCells.DropOutside(table->columnCount(), table->rowCount());
      table->fCells.Trim(table->fSource->Scene().Navigation.Focus());
    });
  }

  template <class Make> QAccessibleInterface* Kept(TGridCoord At, Make&& MakeOne) const {
    if (QAccessibleInterface* kept = fCells.Find(At)) return kept;
    QAccessibleInterface* made = MakeOne();
    if (fCells.Keep(At, made)) Tidy();
    return made;
  }

  // Found once: every question asks it.
  const GridSource* fSource;
  mutable AccessibleCells fCells{KeptCells};
  mutable bool fTidyPending = false;
};

GridTableAccessible* TableAccessibleOf(QWidget* View) {
  return View ? static_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(View)) : nullptr;
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
  if (!isValid()) return {};
  return {TableAccessibleOf(fView)->Header(fCol)};
}

// The editor of a grid is the editable text of the cell it is open over: named by the cell's
// place, the cell's child, and the source of Qt's own events of its text's changes.
class GridEditorAccessible : public QAccessibleWidget,
                             public ReadText,
                             public QAccessibleEditableTextInterface {
public:
  GridEditorAccessible(QLineEdit* Edit, QWidget* View)
      : QAccessibleWidget(Edit, QAccessible::EditableText), fEdit(Edit), fView(View),
        fSource(&SourceOf(*View)) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessibleInterface* parent() const override {
    const auto edited = Edited();
    if (!edited) return QAccessibleWidget::parent();
    return TableAccessibleOf(fView)->cellAt(edited->Row, edited->Col);
  }
  using ReadText::text;
  QString text(QAccessible::Text t) const override {
    const auto edited = Edited();
    if (t == QAccessible::Name)
      return edited ? SpokenPlace(edited->Col, fSource->Geometry().ColCount()) : QString();
    if (t == QAccessible::Value) return fEdit->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& Text) override {
    if (t == QAccessible::Value) fEdit->setText(Text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
  }

  void selection(int, int* Start, int* End) const override {
    *Start = fEdit->hasSelectedText() ? fEdit->selectionStart() : 0;
    *End = fEdit->hasSelectedText() ? fEdit->selectionEnd() : 0;
  }
  int selectionCount() const override { return fEdit->hasSelectedText() ? 1 : 0; }
  void addSelection(int Start, int End) override { setSelection(0, Start, End); }
  void removeSelection(int) override { fEdit->deselect(); }
  void setSelection(int, int Start, int End) override { fEdit->setSelection(Start, End - Start); }
  int cursorPosition() const override { return fEdit->cursorPosition(); }
  void setCursorPosition(int Position) override { fEdit->setCursorPosition(Position); }
  QRect characterRect(int Offset) const override {
    const QFontMetrics metrics(fEdit->font());
    const QString text = fEdit->text();
    const QRect area = fEdit->contentsRect();
    const QPoint at =
        fEdit->mapToGlobal(QPoint(area.left() + metrics.horizontalAdvance(text.left(Offset)), area.top()));
    return {at, QSize(metrics.horizontalAdvance(text.mid(Offset, 1)), area.height())};
  }
  int offsetAtPoint(const QPoint& Point) const override {
    return fEdit->cursorPositionAt(fEdit->mapFromGlobal(Point));
  }
  void scrollToSubstring(int, int End) override { fEdit->setCursorPosition(End); }

  void deleteText(int Start, int End) override {
    fEdit->setSelection(Start, End - Start);
    fEdit->del();
  }
  void insertText(int Offset, const QString& Text) override {
    fEdit->setCursorPosition(Offset);
    fEdit->insert(Text);
  }
  void replaceText(int Start, int End, const QString& Text) override {
    fEdit->setSelection(Start, End - Start);
    fEdit->insert(Text);
  }

private:
  std::optional<TGridCoord> Edited() const { return fView ? fSource->Scene().Edited : std::nullopt; }

  QString Read() const override { return fEdit->text(); }

  QLineEdit* fEdit;
  QPointer<QWidget> fView;
  const GridSource* fSource;
};

QAccessibleInterface* GridCellAccessible::Editor() const {
  if (!isValid() || fFormer) return nullptr;
  const auto edited = fSource->Scene().Edited;
  if (!edited || *edited != TGridCoord{fCol, fRow}) return nullptr;
  return QAccessible::queryAccessibleInterface(fSource->Editor());
}

// A grid's widget is its table, and a line edit on it its editor: Qt may ask for the editor's
// object as soon as the line edit is made, before the grid has been told of it.
QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  const auto isGrid = [](QObject* widget) { return dynamic_cast<const GridSource*>(widget) != nullptr; };
  if (isGrid(object)) return new GridTableAccessible(static_cast<QWidget*>(object));
  if (auto* edit = qobject_cast<QLineEdit*>(object); edit && isGrid(edit->parentWidget()))
    return new GridEditorAccessible(edit, edit->parentWidget());
  return nullptr;
}

// Whether assistive technology listens: the platform says so, and so does a client in the process
// that turns accessibility on.
class Listening : public QAccessible::ActivationObserver {
public:
  void accessibilityActiveChanged(bool Active) override { fActive = Active; }
  bool Active() const { return fActive || QAccessible::isActive(); }

private:
  bool fActive = false;
};

// Made once and kept to the end of the process, as Qt keeps the list of observers.
Listening& Listener() {
  static Listening* listener = [] {
    auto* l = new Listening;
    QAccessible::installActivationObserver(l);
    return l;
  }();
  return *listener;
}

} // namespace

void InstallGridAccessibility() {
  InstallAccessibleFactory(GridFactory);
  Listener();
}

void RenewGridFocusedCell(QWidget& View) {
  if (!Listener().Active()) return;
  const TGridCoord focus = SceneOf(View).Navigation.Focus();
  TableAccessibleOf(&View)->Renew(focus.Row, focus.Col);
}

void AnnounceGridFocus(QWidget& View) {
  if (!Listener().Active() || !SourceOf(View).HasKeyboard()) return;
  QAccessibleTableInterface* table = TableOf(View);
  if (!table) return;
  const TGridCoord focus = SceneOf(View).Navigation.Focus();
  // The cell is asked for again for each event: a client answering the first may have asked for
  // other cells meanwhile.
  for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::Selection}) {
    QAccessibleEvent event(table->cellAt(focus.Row, focus.Col), type);
    QAccessible::updateAccessibility(&event);
  }
}

void AnnounceGridDescription(QWidget& View) {
  if (!Listener().Active()) return;
  QAccessibleEvent changed(&View, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void AnnounceGridCellText(QWidget& View, int Col, int Row) {
  if (!Listener().Active()) return;
  if (QAccessibleTableInterface* table = TableOf(View)) {
    QAccessibleEvent changed(table->cellAt(Row, Col), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void AnnounceGridCellsText(QWidget& View, const TGridRect& Cells) {
  if (!Listener().Active()) return;
  int told = 0;
  for (std::int64_t row = Cells.Top; row <= Cells.Bottom; ++row)
    for (std::int64_t col = Cells.Left; col <= Cells.Right && told < ListedCells; ++col, ++told)
      AnnounceGridCellText(View, static_cast<int>(col), static_cast<int>(row));
}

void AnnounceGridShape(QWidget& View) {
  if (!AccessibleCells::AnyKept()) return;
  if (GridTableAccessible* table = TableAccessibleOf(&View)) table->Shaped();
}
