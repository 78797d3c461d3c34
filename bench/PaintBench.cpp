// 5. Painting what shows of the row at ColCount 2,147,483,647, at its first and at its last
// columns, beside painting a row of 20 columns; and a row whose first cell holds 10,000,000
// characters beside one whose first cell holds 1,000. Every row shows through a grid of the same width, so
// the widgets are the same size.

#include "BenchForm.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr std::int32_t GridWidth = 400;

// A row of Count columns seen through a grid GridWidth pixels wide, with texts in its first and
// last 20 cells; the grid has the focus and has gone to its Home or End cell.
QWidget* PrepareRow(std::int32_t Count, Qt::Key Key, const String& FirstText = "-2147483648") {
  EnsureForm1();
  TStringGrid* grid = Form1->StringGrid1;
  grid->SetColCount(Count);
  grid->SetColWidthsRange(0, Count - 1, 36);
  grid->SetWidth(GridWidth);
  for (std::int32_t i = 0; i < 20 && i < Count; ++i) {
    grid->SetCells(i, 0, "-2147483648");
    grid->SetCells(Count - 1 - i, 0, "-2147483648");
  }
  grid->SetCells(0, 0, FirstText);
  QApplication::setActiveWindow(Form1->Widget());
  QWidget* view = grid->Widget();
  view->setFocus();
  QTest::keyClick(view, Key);
  QApplication::processEvents();
  return view;
}

void Paint(benchmark::State& state, QWidget* view) {
  QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    view->render(&painter);
  }
  state.counters["width_px"] = view->width();
}

void BM_PaintRowOf20(benchmark::State& state) {
  // A row so short that all of it is painted, in the same widget size as the long rows.
  QWidget* view = PrepareRow(20, Qt::Key_Home);
  Paint(state, view);
}

// A first cell of 10^3 characters, already far more than shows, is the floor for 10^7.
void BM_PaintLongTextCell(benchmark::State& state) {
  Paint(state, PrepareRow(20, Qt::Key_Home, String(static_cast<std::size_t>(state.range(0)), '7')));
}

void BM_PaintLongRowFirstColumns(benchmark::State& state) { Paint(state, PrepareRow(INT_MAX, Qt::Key_Home)); }

void BM_PaintLongRowLastColumns(benchmark::State& state) { Paint(state, PrepareRow(INT_MAX, Qt::Key_End)); }

BENCHMARK(BM_PaintRowOf20);
BENCHMARK(BM_PaintLongRowFirstColumns);
BENCHMARK(BM_PaintLongRowLastColumns);
BENCHMARK(BM_PaintLongTextCell)->Arg(1000)->Arg(10000000);

} // namespace
