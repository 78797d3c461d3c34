// 13. The history's bound, in heap and resident size, one run to a process: what another run
// freed would blur what the row adds to the resident size. The heap as the program
// has it, with glibc's own thresholds.

#include "BenchRow.h"

#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
// The history's bound, as the grid has it.
constexpr std::size_t Bound = 256 * MiB;

std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, pages = 0;
  statm >> size >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Pastes of 2^24 values over a filled row of 2^24 cells, each event over before the next:
// the heap and the resident size beyond the row's own, against the larger of the bound and the
// newest step (the row's pages it replaced, as large as the row's); then one edit, which lets
// the paste's step go.
void BM_HistoryBound(benchmark::State& state) {
  constexpr std::int32_t n = std::int32_t{1} << 24;
  QWidget* view = Row(n);
  const QString texts[] = {Values(n, 0), Values(n, 1)};
  double heapRatio = 0, residentRatio = 0, residentAfter = 0;
  for (auto _ : state) {
    QApplication::clipboard()->setText(texts[0]);
    // What the benchmarks before freed goes back to the system first: the row's pages are then
    // all new to the resident size.
    malloc_trim(0);
    const std::size_t heap0 = HeapInUse(), resident0 = Resident();
    Key(view, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    const std::size_t rowHeap = HeapInUse() - heap0, rowResident = Resident() - resident0;
    const double floorHeap = static_cast<double>(std::max(Bound, rowHeap));
    const double floorResident = static_cast<double>(std::max(Bound, rowResident));
    for (int round = 1; round <= 4; ++round) {
      QApplication::clipboard()->setText(texts[round % 2]);
      Key(view, Qt::Key_V, Qt::ControlModifier);
      QApplication::processEvents();
      heapRatio = std::max(heapRatio, static_cast<double>(HeapInUse() - heap0 - rowHeap) / floorHeap);
      residentRatio =
          std::max(residentRatio, static_cast<double>(Resident() - resident0 - rowResident) / floorResident);
    }
    Edit(view, Qt::Key_7);
    QApplication::processEvents();
    residentAfter = static_cast<double>(Resident() - resident0 - rowResident) / MiB;
    state.counters["row_MiB"] = static_cast<double>(rowHeap) / MiB;
  }
  state.counters["heap_ratio"] = heapRatio;
  state.counters["resident_ratio"] = residentRatio;
  state.counters["resident_after_edit_MiB"] = residentAfter;
}

BENCHMARK(BM_HistoryBound)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
