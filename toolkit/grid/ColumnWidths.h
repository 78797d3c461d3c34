#pragma once

#include <climits>
#include <cstdint>
#include <vector>

// Widths of a grid's columns as runs of equal width over one default, so that a row of any
// length costs memory for the runs only. Offsets are 64-bit: a row of 2^31 columns is wider than
// any 32-bit pixel count.
//
// NB: setting consecutive columns to one width, the way a row is laid out, only extends an open
// run and never touches the run list; every query folds the open run in first.
class ColumnWidths {
public:
  explicit ColumnWidths(std::int32_t DefaultWidth) : fDefault(DefaultWidth), fRuns{{0, DefaultWidth}} {}

  std::int32_t DefaultWidth() const { return fDefault; }
  std::int32_t Width(std::int32_t Col) const;

  void Set(std::int32_t Col, std::int32_t Width) {
    if (!Extend(Col, Width)) SetSlow(Col, Width);
  }
  // Sets Col when that only extends the open run by one column; false otherwise.
  bool Extend(std::int32_t Col, std::int32_t Width) {
    if (Col != fOpenEnd || Width != fOpenWidth) return false;
    // From Col, not from the old end: the next call's test then only feeds a branch.
    fOpenEnd = std::int64_t{Col} + 1;
    return true;
  }

  // Columns First to Last - 1 take Width, at the cost of a few runs whatever their number.
  // Returns whether any width changed.
  bool SetRange(std::int32_t First, std::int64_t Last, std::int32_t Width);
  // Columns from Col on take the default width again.
  void ResetFrom(std::int32_t Col);

  // Left edge of Col when every column is followed by a line of LineWidth pixels. A negative
  // width takes no room.
  std::int64_t Offset(std::int32_t Col, std::int32_t LineWidth) const;
  // The column whose cell and line cover X (X >= 0), or the last column of a run of zero widths.
  std::int32_t ColumnAt(std::int64_t X, std::int32_t LineWidth) const;

  // The last column of the run of equal widths that holds Col: a painter skips a run of columns
  // that take no room in one step.
  std::int32_t RunLast(std::int32_t Col) const;

  // How many runs are held, for checking that memory stays flat.
  std::size_t RunCount() const;

private:
  struct Run {
    std::int64_t First;
    std::int32_t Width;
  };
  static constexpr std::int64_t End = std::int64_t{1} << 31;

  void SetSlow(std::int32_t Col, std::int32_t Width);
  void Assign(std::int64_t First, std::int64_t Last, std::int32_t Width) const;
  void Fold() const;
  std::size_t RunIndex(std::int64_t Col) const;
  void PrepareOffsets(std::int32_t LineWidth) const;

  std::int32_t fDefault;
  mutable std::vector<Run> fRuns;
  // No 32-bit width equals it, so no column extends an open run that is not there.
  static constexpr std::int64_t NoWidth = INT64_MIN;
  // The open run [fOpenFirst, fOpenEnd), not yet in fRuns; empty when fOpenEnd is -1.
  // NB: 64-bit on purpose: a store to them then cannot be taken for a store to the caller's
  // 32-bit loop index, which the compiler would otherwise reload after every column.
  mutable std::int64_t fOpenFirst = -1;
  mutable std::int64_t fOpenEnd = -1;
  mutable std::int64_t fOpenWidth = NoWidth;
  // Left edges of the runs for the line width they were computed with; cleared by any change.
  mutable std::vector<std::int64_t> fRunOffsets;
  mutable std::int32_t fOffsetsLineWidth = 0;
};
