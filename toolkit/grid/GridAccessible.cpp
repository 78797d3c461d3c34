#include "GridAccessible.h"

#include "GridView.h"
#include "QtBridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <map>

namespace {

// Cells made and kept for assistive technology at once; past it, the oldest are let go.
constexpr std::size_t KeptCells = 4096;
// Qt asks for cell lists in ints: a selection is listed up to this many cells.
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

class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit GridTableAccessible(GridView* View) : QAccessibleWidget(View, QAccessible::Table) {}
  ~GridTableAccessible() override {
    for (const auto& [cell, id] : fCells)
      QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  int childCount() const override { return ToInt(std::int64_t{columnCount()} * rowCount()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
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
    const auto key = std::pair{row, column};
    if (const auto it = fCells.find(key); it != fCells.end())
      if (QAccessibleInterface* kept = QAccessible::accessibleInterface(it->second)) return kept;
    if (fCells.size() >= KeptCells) {
      for (const auto& [cell, id] : fCells)
        QAccessible::deleteAccessibleInterface(id);
      fCells.clear();
    }
    auto* cell = new GridCellAccessible(View(), column, row);
    fCells[key] = QAccessible::registerAccessibleInterface(cell);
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

  mutable std::map<std::pair<int, int>, QAccessible::Id> fCells;
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<GridView*>(object)) return new GridTableAccessible(view);
  return nullptr;
}

QAccessibleTableInterface* TableOf(GridView& View) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&View);
  return iface ? iface->tableInterface() : nullptr;
}

} // namespace

void InstallGridAccessibility() {
  static const bool installed = (QAccessible::installFactory(GridFactory), true);
  (void)installed;
}

void AnnounceGridFocus(GridView& View) {
  if (!QAccessible::isActive() || !View.HasKeyboard()) return;
  QAccessibleTableInterface* table = TableOf(View);
  if (!table) return;
  const TGridCoord focus = View.Scene().Navigation.Focus();
  QAccessibleInterface* cell = table->cellAt(focus.Row, focus.Col);
  QAccessibleEvent focused(cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&focused);
  QAccessibleEvent selected(cell, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
}

void AnnounceGridCellText(GridView& View, int Col, int Row) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleTableInterface* table = TableOf(View)) {
    QAccessibleEvent changed(table->cellAt(Row, Col), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}
