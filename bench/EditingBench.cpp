// 8-10. The grid's editing paths through its keys on the real Form1, each beside a floor that
// does the least work the same result needs: a paste, a clear of the whole row, a copy, with
// the step each one leaves to undo included.

#include "BenchRow.h"
#include "GridClipboard.h"

#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

// The heap keeps what it got from the system, so that the figures measure work rather than the
// kernel's zeroing of fresh pages, which glibc's moving threshold for mapping large blocks makes
// differ from one run to the next.
const bool HeapKept = mallopt(M_MMAP_THRESHOLD, 1 << 30) && mallopt(M_TRIM_THRESHOLD, 1 << 30);

constexpr std::int32_t Values = 1000000;

// Decimal values as a spreadsheet's copy gives them, apart by tabs; another Shift gives other
// values of the same lengths.
QString ClipboardText(std::int32_t Shift = 0) {
  QString text;
  for (std::int32_t i = 0; i < Values; ++i) {
    if (i) text += '\t';
    text += QString::number((std::int64_t{i} + Shift) * 7919 % 2000003 - 1000000);
  }
  return text;
}

// 8. Ctrl+V of 10^6 values into a row of 10^6 cells that holds the last paste's values: a
// paste that changes no text, and leaves no step.
void BM_Paste(benchmark::State& state) {
  QWidget* view = Row(Values);
  QApplication::clipboard()->setText(ClipboardText());
  for (auto _ : state) {
    Key(view, Qt::Key_V, Qt::ControlModifier);
    // The event loop between the user's keys, where the steps let go are freed.
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (Form1->StringGrid1->Cells(Values - 1, 0).empty()) state.SkipWithError("nothing was pasted");
}

// The same over a row that holds other values, each cell's text changed: the clipboard takes
// turns between two texts, set outside the time.
void BM_PasteOverOtherValues(benchmark::State& state) {
  QWidget* view = Row(Values);
  const QString texts[] = {ClipboardText(), ClipboardText(1)};
  QApplication::clipboard()->setText(texts[1]);
  Key(view, Qt::Key_V, Qt::ControlModifier);
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::clipboard()->setText(texts[next]);
    next = 1 - next;
    state.ResumeTiming();
    Key(view, Qt::Key_V, Qt::ControlModifier);
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  const String last = texts[1 - next].section('\t', -1).toStdString();
  if (Form1->StringGrid1->Cells(Values - 1, 0) != last)
    state.SkipWithError("the last values were not pasted");
}

// The same onto an empty row: the paste before is taken back between rounds.
void BM_PasteOntoEmptyRow(benchmark::State& state) {
  QWidget* view = Row(Values);
  Key(view, Qt::Key_A, Qt::ControlModifier);
  Key(view, Qt::Key_Delete);
  Key(view, Qt::Key_Home, Qt::ControlModifier);
  QApplication::clipboard()->setText(ClipboardText());
  for (auto _ : state) {
    Key(view, Qt::Key_V, Qt::ControlModifier);
    state.PauseTiming();
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (!Form1->StringGrid1->Cells(Values - 1, 0).empty()) state.SkipWithError("the row was not emptied");
}

// Its floor: the clipboard's text, as UTF-8, split by hand into a vector of strings.
void BM_PasteFloor(benchmark::State& state) {
  EnsureForm1();
  QApplication::clipboard()->setText(ClipboardText());
  for (auto _ : state) {
    const std::string text = QApplication::clipboard()->text().toStdString();
    std::vector<std::string> values;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == '\t') {
        values.emplace_back(text, start, i - start);
        start = i + 1;
      }
    benchmark::DoNotOptimize(values.data());
  }
}

// 9. Ctrl+A then Delete on a row of 10^6 filled cells, filled again by an undo between rounds.
void BM_ClearRow(benchmark::State& state) {
  QWidget* view = Row(Values);
  QApplication::clipboard()->setText(ClipboardText());
  Key(view, Qt::Key_V, Qt::ControlModifier);
  for (auto _ : state) {
    Key(view, Qt::Key_A, Qt::ControlModifier);
    Key(view, Qt::Key_Delete);
    state.PauseTiming();
    Key(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (Form1->StringGrid1->Cells(Values - 1, 0).empty()) state.SkipWithError("the row was not filled again");
}

// Its floor: clearing each string of a vector of the same texts.
void BM_ClearRowFloor(benchmark::State& state) {
  const QStringList texts = ClipboardText().split('\t');
  std::vector<std::string> cells;
  for (const QString& text : texts)
    cells.push_back(text.toStdString());
  for (auto _ : state) {
    for (std::string& cell : cells)
      cell.clear();
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (std::size_t i = 0; i < cells.size(); ++i)
      cells[i] = texts[static_cast<qsizetype>(i)].toStdString();
    state.ResumeTiming();
  }
}

// 10. Ctrl+C of 2^24 cells that were never written.
void BM_CopyEmpty(benchmark::State& state) {
  QWidget* view = Row(GridClipboard::MaxCells);
  Key(view, Qt::Key_A, Qt::ControlModifier);
  // What the benchmarks before left in the row goes.
  Key(view, Qt::Key_Delete);
  for (auto _ : state)
    Key(view, Qt::Key_C, Qt::ControlModifier);
  if (QApplication::clipboard()->text().size() != GridClipboard::MaxCells - 1) state.SkipWithError("no copy");
}

// Its floor: the same text built by hand, each empty cell's text and a tab between cells, handed
// to the clipboard as Qt takes it.
void BM_CopyEmptyFloor(benchmark::State& state) {
  EnsureForm1();
  const std::string empty;
  for (auto _ : state) {
    std::string text;
    for (std::int64_t i = 0; i < GridClipboard::MaxCells; ++i) {
      if (i) text += '\t';
      text += empty;
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
  }
}

BENCHMARK(BM_PasteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOverOtherValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOntoEmptyRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearRowFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyEmptyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyEmpty)->Unit(benchmark::kMillisecond);

} // namespace
