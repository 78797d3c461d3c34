/*
 * Keeps column widths as sorted runs, the first starting at column 0 and each lasting until the
 * next one's First or End. Both setters end in Assign, the one place that edits the runs, which
 * also drops the cached offsets and edges. Pixel queries rebuild the offsets on demand, then
 * binary search the runs, so even const calls write shared state and need one thread at a time.
 */
#include "ColumnWidths.h"

#include <algorithm>

namespace {
std::int64_t Extent(std::int32_t Width, std::int32_t LineWidth) {
  return std::int64_t{std::max(Width, 0)} + LineWidth;
}
} // namespace

// Col must not be negative: no run starts at or before it, and the index would wrap.
std::size_t ColumnWidths::RunIndex(std::int64_t Col) const {
  const auto it = std::upper_bound(fRuns.begin(), fRuns.end(), Col,
                                   [](std::int64_t c, const Run& r) { return c < r.First; });
  return static_cast<std::size_t>(it - fRuns.begin()) - 1;
}

std::int32_t ColumnWidths::Width(std::int32_t Col) const { return fRuns[RunIndex(Col)].Width; }

bool ColumnWidths::Set(std::int32_t Col, std::int32_t Width) {
  return Col >= 0 && SetRange(Col, std::int64_t{Col} + 1, Width);
}

bool ColumnWidths::SetRange(std::int32_t First, std::int64_t Last, std::int32_t Width) {
  const std::int64_t first = std::max(First, 0), last = std::min(Last, End);
  if (first >= last) return false;
  // Already so when one run of that width holds the whole range.
  const std::size_t run = RunIndex(first);
  // Neighbouring runs differ in width, so looking at this one run is enough.
  const std::int64_t runEnd = run + 1 < fRuns.size() ? fRuns[run + 1].First : End;
  if (fRuns[run].Width == Width && last <= runEnd) return false;
  Assign(first, last, Width);
  return true;
}

void ColumnWidths::ResetFrom(std::int32_t Col) { Assign(std::max(Col, 0), End, DefaultWidth()); }

// Gives columns [First, Last) the width Width, keeping runs maximal.
void ColumnWidths::Assign(std::int64_t First, std::int64_t Last, std::int32_t Width) {
  if (First >= Last) return;
  fRunOffsets.clear();
  fEdgesCol = -1;
  // Read before the erase, which may remove the run that covers Last.
  const std::int32_t widthAfter = Last < End ? fRuns[RunIndex(Last)].Width : Width;
  auto lo = std::lower_bound(fRuns.begin(), fRuns.end(), First,
                             [](const Run& r, std::int64_t c) { return r.First < c; });
  auto hi = std::upper_bound(lo, fRuns.end(), Last, [](std::int64_t c, const Run& r) { return c < r.First; });
  // Also drops a run starting exactly at Last, so that it can merge. With runs 0:64, 3:100, 5:64,
  // giving [3, 5) width 64 erases the last two and inserts nothing, leaving 0:64.
  lo = fRuns.erase(lo, hi);
  // With no run before, ~Width is sure to differ, so a run at column 0 is put back.
  const std::int32_t widthBefore = lo == fRuns.begin() ? ~Width : std::prev(lo)->Width;
  if (Last < End && widthAfter != Width) lo = fRuns.insert(lo, Run{Last, widthAfter});
  if (widthBefore != Width) fRuns.insert(lo, Run{First, Width});
}

std::size_t ColumnWidths::RunCount() const { return fRuns.size(); }

void ColumnWidths::PrepareOffsets(std::int32_t LineWidth) const {
  if (!fRunOffsets.empty() && fOffsetsLineWidth == LineWidth) return;
  fRunOffsets.resize(fRuns.size());
  std::int64_t x = 0;
  for (std::size_t i = 0; i < fRuns.size(); ++i) {
    // Runs 0:64, 3:100, 5:64 with a line of 1 get offsets 0, 3 * 65 = 195 and 195 + 2 * 101 = 397.
    fRunOffsets[i] = x;
    const std::int64_t next = i + 1 < fRuns.size() ? fRuns[i + 1].First : End;
    x += (next - fRuns[i].First) * Extent(fRuns[i].Width, LineWidth);
  }
  fOffsetsLineWidth = LineWidth;
}

std::int64_t ColumnWidths::Offset(std::int32_t Col, std::int32_t LineWidth) const {
  PrepareOffsets(LineWidth);
  const std::size_t i = RunIndex(Col);
  return fRunOffsets[i] + (Col - fRuns[i].First) * Extent(fRuns[i].Width, LineWidth);
}

std::pair<std::int64_t, std::int64_t> ColumnWidths::Edges(std::int32_t Col, std::int32_t LineWidth) const {
  if (Col == fEdgesCol && LineWidth == fEdgesLineWidth) return fEdges;
  PrepareOffsets(LineWidth);
  const std::size_t i = RunIndex(Col);
  const std::int64_t extent = Extent(fRuns[i].Width, LineWidth);
  const std::int64_t left = fRunOffsets[i] + (Col - fRuns[i].First) * extent;
  fEdgesCol = Col;
  fEdgesLineWidth = LineWidth;
  fEdges = {left, left + extent};
  return fEdges;
}

std::int32_t ColumnWidths::ColumnAt(std::int64_t X, std::int32_t LineWidth) const {
  PrepareOffsets(LineWidth);
  const auto it = std::upper_bound(fRunOffsets.begin(), fRunOffsets.end(), X);
  // Runs of zero extent share their left edge with the next run: the later run wins.
  const std::size_t i = static_cast<std::size_t>(it - fRunOffsets.begin()) - 1;
  const std::int64_t extent = Extent(fRuns[i].Width, LineWidth);
  const std::int64_t next = i + 1 < fRuns.size() ? fRuns[i + 1].First : End;
  // With those runs, X = 300 falls in the second: 3 + (300 - 195) / 101 = column 4.
  const std::int64_t col = extent ? fRuns[i].First + (X - fRunOffsets[i]) / extent : next - 1;
  // An X past the right edge gives the last column.
  return static_cast<std::int32_t>(std::min(col, End - 1));
}
