// 5. Painting what shows of the row at ColCount 2,147,483,647, at its first and at its last
// columns, beside painting a row of 20 columns.

#include "BenchForm.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>

#include <climits>

namespace {

// A row of Count columns, 2,000,000,000 pixels wide at most, with texts in its first and last
// 20 cells; the grid has the focus and has gone to its Home or End cell.
QWidget* PrepareRow(std::int32_t Count, Qt::Key Key) {
  EnsureForm1();
  TStringGrid* grid = Form1->StringGrid1;
  grid->SetColCount(Count);
  for (std::int32_t c = 0; c < Count; ++c)
    grid->SetColWidths(c, 36);
  grid->SetWidth(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Count} * 40, 2000000000)));
  for (std::int32_t i = 0; i < 20 && i < Count; ++i) {
    grid->SetCells(i, 0, "-2147483648");
    grid->SetCells(Count - 1 - i, 0, "-2147483648");
  }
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

void BM_PaintLongRowFirstColumns(benchmark::State& state) { Paint(state, PrepareRow(INT_MAX, Qt::Key_Home)); }

void BM_PaintLongRowLastColumns(benchmark::State& state) { Paint(state, PrepareRow(INT_MAX, Qt::Key_End)); }

BENCHMARK(BM_PaintRowOf20);
BENCHMARK(BM_PaintLongRowFirstColumns);
BENCHMARK(BM_PaintLongRowLastColumns);

} // namespace
