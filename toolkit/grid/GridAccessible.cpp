#include "GridAccessible.h"

#include "GridView.h"
#include "QtBridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <QTimer>

#include <algorithm>
#include <climits>
#include <list>
#include <unordered_map>

namespace {

// Cells kept for assistive technology between its questions; past it, the least recently asked
// for are let go.
constexpr std::size_t KeptCells = 4096;
// A list of cells, the selected ones or the table's children, holds at most this many: a
// client's question is answered in bounded time and memory whatever the count, and the table
// interface still reaches every cell.
constexpr int ListedCells = 1024;

int ToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }

class GridTableAccessible;

class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  GridCellAccessible(GridView* View, int Col, int Row) : fView(View), fCol(Col), fRow(Row) {}

  bool isValid() const override {
    if (!fView) return false;
    const GridScene scene = fView->Scene();
    return fCol < scene.Geometry.ColCount() && fRow < scene.Geometry.RowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return fView ? fView->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(fView.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  // An assistive technology may hold a cell past its grid or its column: it then reads nothing.
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
    return ToQString(fView->Scene().Cells.Get(fCol, fRow));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const GridScene scene = fView->Scene();
    const TRect64 cell = scene.Geometry.CellInWidget(fCol, fRow);
    // Far-off cells keep their direction from the widget, within Qt's coordinates.
    const QRect near = ClippedRect(cell, fView->rect().adjusted(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20));
    return QRect(fView->mapToGlobal(near.topLeft()), near.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const GridScene scene = fView->Scene();
    s.selectable = true;
    s.focusable = true;
    s.selected = scene.Navigation.Selected(fCol, fRow);
    s.focused = scene.HasFocus && scene.Navigation.Focus() == TGridCoord{fCol, fRow};
    s.editable = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return isValid() && fView->Scene().Navigation.Selected(fCol, fRow); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return fCol; }
  int rowIndex() const override { return fRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

private:
  QPointer<GridView> fView;
  int fCol, fRow;
};

// The cells handed to assistive technology, the least recently asked for first. A client holds
// the cells it was given while its question or event is being answered, so the cache is trimmed
// only once the event loop is reached again: a cell handed out is never deleted from under it.
class CellCache {
public:
  ~CellCache() {
    for (const Entry& e : fOrder)
      QAccessible::deleteAccessibleInterface(e.Id);
  }

  // The cell kept for Key, or none.
  QAccessibleInterface* Find(std::uint64_t Key) {
    const auto it = fIndex.find(Key);
    if (it == fIndex.end()) return nullptr;
    fOrder.splice(fOrder.end(), fOrder, it->second);
    return QAccessible::accessibleInterface(it->second->Id);
  }
  // Keeps Cell for Key; true when the cache has grown past its bound and should be trimmed.
  bool Keep(std::uint64_t Key, QAccessibleInterface* Cell) {
    fOrder.push_back({Key, QAccessible::registerAccessibleInterface(Cell)});
    fIndex[Key] = std::prev(fOrder.end());
    return fOrder.size() > KeptCells;
  }
  // Lets the least recently used cells go, down to the bound; the cell for Keep stays.
  void Trim(std::uint64_t Keep) {
    for (auto it = fOrder.begin(); fOrder.size() > KeptCells && it != fOrder.end();) {
      if (it->Key == Keep) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it->Id);
      fIndex.erase(it->Key);
      it = fOrder.erase(it);
    }
  }

private:
  struct Entry {
    std::uint64_t Key;
    QAccessible::Id Id;
  };
  std::list<Entry> fOrder;
  std::unordered_map<std::uint64_t, std::list<Entry>::iterator> fIndex;
};

std::uint64_t CellKey(int Row, int Col) {
  return std::uint64_t{static_cast<std::uint32_t>(Row)} << 32 | static_cast<std::uint32_t>(Col);
}

class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit GridTableAccessible(GridView* View) : QAccessibleWidget(View, QAccessible::Table) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The children listed are the first cells; every cell is a child by its index all the same.
  int childCount() const override {
    return static_cast<int>(std::min<std::int64_t>(CellCount(), ListedCells));
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= CellCount()) return nullptr;
    return cellAt(index / columnCount(), index % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || child->role() != QAccessible::Cell) return -1;
    auto* cell = static_cast<const GridCellAccessible*>(child);
    return ToInt(std::int64_t{cell->rowIndex()} * columnCount() + cell->columnIndex());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = View()->mapFromGlobal(QPoint(x, y));
    if (!View()->rect().contains(p)) return nullptr;
    const GridGeometry& g = View()->Scene().Geometry;
    return cellAt(g.RowAtWidget(p.y()), g.ColAtWidget(p.x()));
  }
  QAccessibleInterface* focusChild() const override {
    const TGridCoord focus = View()->Scene().Navigation.Focus();
    return cellAt(focus.Row, focus.Col);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = View()->HasKeyboard();
    return s;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    const std::uint64_t key = CellKey(row, column);
    if (QAccessibleInterface* kept = fCells.Find(key)) return kept;
    auto* cell = new GridCellAccessible(View(), column, row);
    if (fCells.Keep(key, cell) && !fTrimPending) {
      fTrimPending = true;
      QTimer::singleShot(0, View(), [view = QPointer<GridView>(View())] {
        if (!view) return;
        auto* table = static_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(view.data()));
        table->fTrimPending = false;
        const TGridCoord focus = view->Scene().Navigation.Focus();
        table->fCells.Trim(CellKey(focus.Row, focus.Col));
      });
    }
    return cell;
  }
  int selectedCellCount() const override { return ToInt(View()->Scene().Navigation.SelectedCount()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    const TGridRect s = View()->Scene().Navigation.Selection();
    QList<QAccessibleInterface*> cells;
    for (std::int64_t row = s.Top; row <= s.Bottom; ++row)
      for (std::int64_t col = s.Left; col <= s.Right && cells.size() < ListedCells; ++col)
        cells.append(cellAt(static_cast<int>(row), static_cast<int>(col)));
    return cells;
  }
  QString columnDescription(int column) const override { return QString::number(column + 1); }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return View()->Scene().Geometry.ColCount(); }
  int rowCount() const override { return View()->Scene().Geometry.RowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
  GridView* View() const { return static_cast<GridView*>(widget()); }
  std::int64_t CellCount() const { return std::int64_t{columnCount()} * rowCount(); }

  mutable CellCache fCells;
  mutable bool fTrimPending = false;
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<GridView*>(object)) return new GridTableAccessible(view);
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

QAccessibleTableInterface* TableOf(GridView& View) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&View);
  return iface ? iface->tableInterface() : nullptr;
}

} // namespace

void InstallGridAccessibility() {
  static const bool installed = (QAccessible::installFactory(GridFactory), Listener(), true);
  (void)installed;
}

void AnnounceGridFocus(GridView& View) {
  if (!Listener().Active() || !View.HasKeyboard()) return;
  QAccessibleTableInterface* table = TableOf(View);
  if (!table) return;
  const TGridCoord focus = View.Scene().Navigation.Focus();
  // The cell is asked for again for each event: a client answering the first may have asked for
  // other cells meanwhile.
  for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::Selection}) {
    QAccessibleEvent event(table->cellAt(focus.Row, focus.Col), type);
    QAccessible::updateAccessibility(&event);
  }
}

void AnnounceGridCellText(GridView& View, int Col, int Row) {
  if (!Listener().Active()) return;
  if (QAccessibleTableInterface* table = TableOf(View)) {
    QAccessibleEvent changed(table->cellAt(Row, Col), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void AnnounceGridCellsText(GridView& View, const TGridRect& Cells) {
  if (!Listener().Active()) return;
  int told = 0;
  for (std::int64_t row = Cells.Top; row <= Cells.Bottom; ++row)
    for (std::int64_t col = Cells.Left; col <= Cells.Right && told < ListedCells; ++col, ++told)
      AnnounceGridCellText(View, static_cast<int>(col), static_cast<int>(row));
}
