#pragma once

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

// Widths of a grid's columns as runs of equal width over one default, so that a row of any
// length costs memory for the runs only. Offsets are 64-bit: a row of 2^31 columns is wider than
// any 32-bit pixel count.
class ColumnWidths {
public:
  explicit ColumnWidths(std::int32_t DefaultWidth) : fDefault(DefaultWidth), fRuns{{0, DefaultWidth}} {}

  std::int32_t DefaultWidth() const { return fDefault; }
  std::int32_t Width(std::int32_t Col) const;

  // Returns whether the width changed; a negative column has none.
  bool Set(std::int32_t Col, std::int32_t Width);

  // Columns First to Last - 1 take Width, at the cost of a few runs whatever their number.
  // Returns whether any width changed.
  bool SetRange(std::int32_t First, std::int64_t Last, std::int32_t Width);
  // Columns from Col on take the default width again.
  void ResetFrom(std::int32_t Col);

  // Left edge of Col when every column is followed by a line of LineWidth pixels. A negative
  // width counts as none: the column takes only its line.
  std::int64_t Offset(std::int32_t Col, std::int32_t LineWidth) const;
  // Offset of Col and of the column after it, found in one look.
  std::pair<std::int64_t, std::int64_t> Edges(std::int32_t Col, std::int32_t LineWidth) const;
  // The column whose cell and line cover X (X >= 0), or the last column of a run of zero widths.
  std::int32_t ColumnAt(std::int64_t X, std::int32_t LineWidth) const;

  // How many runs are held, for checking that memory stays flat.
  std::size_t RunCount() const;

private:
  struct Run {
    std::int64_t First;
    std::int32_t Width;
  };
  static constexpr std::int64_t End = std::int64_t{1} << 31;

  void Assign(std::int64_t First, std::int64_t Last, std::int32_t Width);
  std::size_t RunIndex(std::int64_t Col) const;
  void PrepareOffsets(std::int32_t LineWidth) const;

  std::int32_t fDefault;
  std::vector<Run> fRuns;
  // Left edges of the runs for the line width they were computed with; cleared by any change.
  mutable std::vector<std::int64_t> fRunOffsets;
  mutable std::int32_t fOffsetsLineWidth = 0;
  // The edges last asked for, which the grid asks for its last column again and again.
  mutable std::int32_t fEdgesCol = -1, fEdgesLineWidth = 0;
  mutable std::pair<std::int64_t, std::int64_t> fEdges;
};
