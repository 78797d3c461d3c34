// 12, 14-16. The grid's store and history through the keys on the real Form1, each beside its
// floor: a refused paste, the edit that lets a large step go, a clear after the row once held
// many texts, and a copy. (13, the history's bound, is HistoryBench.cpp.)

#include "BenchRow.h"
#include "GridClipboard.h"

#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// The heap keeps what it got from the system, as in EditingBench.cpp: glibc's moving threshold
// for mapping large blocks otherwise decides whether a copy's text, or its floor's, comes zeroed
// from the kernel, which made either of them 3 ms or 30 ms from one run to the next.
const bool HeapKept = mallopt(M_MMAP_THRESHOLD, 1 << 30) && mallopt(M_TRIM_THRESHOLD, 1 << 30);

// A form of its own for each benchmark, so that none sees what another left in its row.
QWidget* FreshRow(std::int32_t Count) {
  EnsureForm1();
  Application->DestroyForms();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Application->CreateForm(Form1);
  Form1->Show();
  QApplication::processEvents();
  return Row(Count);
}

// The error box of a refused paste, closed as soon as it shows.
struct ErrorBoxCloser {
  QTimer Timer;
  ErrorBoxCloser() {
    Timer.setInterval(0);
    QObject::connect(&Timer, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    Timer.start();
  }
};

// 12. Ctrl+V of a text of 10^8 values, refused, into 2,147,483,647 cells; its floor, the same
// text into 5 cells, where the row's end leaves almost all of it unread.
void BM_RefusedPaste(benchmark::State& state) {
  QWidget* view = FreshRow(static_cast<std::int32_t>(state.range(0)));
  QString text(200000000 - 1, '\t');
  for (qsizetype i = 0; i < text.size(); i += 2)
    text[i] = '1';
  QApplication::clipboard()->setText(text);
  text = QString();
  const ErrorBoxCloser closer;
  const std::size_t heap = HeapInUse();
  for (auto _ : state) {
    Key(view, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  }
  if (!Form1->StringGrid1->Cells(0, 0).empty()) state.SkipWithError("a cell was written");
  state.counters["heap_kept_MiB"] = static_cast<double>(HeapInUse() - std::min(heap, HeapInUse())) / MiB;
}

// 14. The one-cell edit right after a paste of 10^7 values over a filled row, whose step is
// larger than the bound and goes with the edit; its floor, the next edit after it.
void EditAfterPaste(benchmark::State& state, bool Next) {
  constexpr std::int32_t n = 10000000;
  QWidget* view = FreshRow(n);
  const QString texts[] = {Values(n, 0), Values(n, 1)};
  QApplication::clipboard()->setText(texts[1]);
  Key(view, Qt::Key_V, Qt::ControlModifier);
  int round = 0;
  for (auto _ : state) {
    QApplication::clipboard()->setText(texts[round++ % 2]);
    Key(view, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    const auto edit = [&](Qt::Key Digit) {
      const auto start = std::chrono::steady_clock::now();
      Edit(view, Digit);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      QApplication::processEvents();
      return took.count();
    };
    const double first = edit(Qt::Key_7);
    const double next = edit(Qt::Key_8);
    state.SetIterationTime(Next ? next : first);
  }
}
void BM_EditAfterPaste(benchmark::State& state) { EditAfterPaste(state, false); }
void BM_EditAfterPasteFloor(benchmark::State& state) { EditAfterPaste(state, true); }

// 15. Ctrl+A, Delete and Ctrl+Z at 2,147,483,647 columns with 3 filled cells, on a form that once
// held 10^6 texts, cleared; its floor, the same on a fresh form.
void ClearThreeCells(benchmark::State& state, bool HeldMany) {
  QWidget* view = FreshRow(INT_MAX);
  if (HeldMany) {
    QApplication::clipboard()->setText(Values(1000000));
    Key(view, Qt::Key_V, Qt::ControlModifier);
    Key(view, Qt::Key_A, Qt::ControlModifier);
    Key(view, Qt::Key_Delete);
    QApplication::processEvents();
  }
  for (const std::int32_t col : {0, 1000, INT_MAX - 1})
    Form1->StringGrid1->SetCells(col, 0, "x");
  for (auto _ : state) {
    Key(view, Qt::Key_A, Qt::ControlModifier);
    Key(view, Qt::Key_Delete);
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (Form1->StringGrid1->Cells(1000, 0) != "x") state.SkipWithError("the undo did not bring the cells back");
}
void BM_ClearThreeCellsAfterMillion(benchmark::State& state) { ClearThreeCells(state, true); }
void BM_ClearThreeCellsFloor(benchmark::State& state) { ClearThreeCells(state, false); }

// 16. Ctrl+A Ctrl+C of 10^6 filled cells; its floor, the same texts in a std::vector<std::string>
// joined with tabs, handed to the clipboard as Qt takes it.
void BM_CopyMillion(benchmark::State& state) {
  QWidget* view = FreshRow(1000000);
  QApplication::clipboard()->setText(Values(1000000));
  Key(view, Qt::Key_V, Qt::ControlModifier);
  Key(view, Qt::Key_A, Qt::ControlModifier);
  for (auto _ : state)
    Key(view, Qt::Key_C, Qt::ControlModifier);
  if (QApplication::clipboard()->text() != Values(1000000)) state.SkipWithError("a wrong copy");
}
void BM_CopyMillionFloor(benchmark::State& state) {
  EnsureForm1();
  std::vector<std::string> cells;
  for (const QString& text : Values(1000000).split('\t'))
    cells.push_back(text.toStdString());
  for (auto _ : state) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) text += '\t';
      text += cells[i];
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
  }
}

// The same for 2^24 cells never written; its floor, std::string(2^24 - 1, '\t').
void BM_CopyEmptyCells(benchmark::State& state) {
  QWidget* view = FreshRow(GridClipboard::MaxCells);
  Key(view, Qt::Key_A, Qt::ControlModifier);
  for (auto _ : state)
    Key(view, Qt::Key_C, Qt::ControlModifier);
  if (QApplication::clipboard()->text().size() != GridClipboard::MaxCells - 1) state.SkipWithError("no copy");
}
void BM_CopyEmptyCellsFloor(benchmark::State& state) {
  EnsureForm1();
  for (auto _ : state)
    QApplication::clipboard()->setText(
        QString::fromStdString(std::string(static_cast<std::size_t>(GridClipboard::MaxCells - 1), '\t')));
}

BENCHMARK(BM_RefusedPaste)->Arg(5)->Arg(INT_MAX)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditAfterPasteFloor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditAfterPaste)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearThreeCellsFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearThreeCellsAfterMillion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyMillionFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyEmptyCellsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyEmptyCells)->Unit(benchmark::kMillisecond);

} // namespace
