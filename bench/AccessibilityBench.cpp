// 12. What assistive technology asks most, on the real Form1's grid at 2147483647 columns, beside
// the same questions asked of a small QTableWidget: the table's size, a cell's name, the focused
// cell.

#include "BenchForm.h"

#include <QAccessible>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <climits>

namespace {

// The questions a screen reader asks as the focus moves: the table's size, the focused cell and a
// cell's name, the cells being those it has asked for before.
void Ask(benchmark::State& State, QAccessibleInterface* Table) {
  QAccessibleTableInterface* table = Table->tableInterface();
  if (!table) return State.SkipWithError("no table");
  for (auto _ : State) {
    benchmark::DoNotOptimize(table->rowCount());
    benchmark::DoNotOptimize(table->columnCount());
    benchmark::DoNotOptimize(Table->focusChild());
    benchmark::DoNotOptimize(table->cellAt(0, 2)->text(QAccessible::Name));
  }
}

void BM_AccessibleTableFloor(benchmark::State& state) {
  EnsureForm1();
  QTableWidget widget(1, 5);
  widget.setItem(0, 2, new QTableWidgetItem("7"));
  widget.setCurrentCell(0, 2);
  widget.show();
  QApplication::processEvents();
  Ask(state, QAccessible::queryAccessibleInterface(&widget));
}

void BM_AccessibleTable(benchmark::State& state) {
  EnsureForm1();
  Form1->StringGrid1->SetColCount(INT_MAX);
  Form1->StringGrid1->SetCells(2, 0, "7");
  Form1->StringGrid1->Widget()->setFocus();
  QApplication::processEvents();
  Ask(state, QAccessible::queryAccessibleInterface(Form1->StringGrid1->Widget()));
}

} // namespace

BENCHMARK(BM_AccessibleTableFloor);
BENCHMARK(BM_AccessibleTable);
