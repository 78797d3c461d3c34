#pragma once

#include "System.h"

#include <cstdint>

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

// How many cells Range holds, its corners the right way round.
constexpr std::int64_t CellsIn(const TGridRect& Range) {
  return (std::int64_t{Range.Right} - Range.Left + 1) * (std::int64_t{Range.Bottom} - Range.Top + 1);
}

struct TGridCoord {
  std::int32_t Col = 0, Row = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A cell as one number, row above column: the cells of a row are consecutive numbers, and a cell
// of another row lies 2^32 away.
constexpr std::uint64_t CellNumber(std::int32_t Col, std::int32_t Row) {
  return std::uint64_t{static_cast<std::uint32_t>(Row)} << 32 | static_cast<std::uint32_t>(Col);
}

// Consecutive cells of one row at hand for a reader, from the cell numbered First on: reading
// along a row finds each of them by one comparison, without a call.
struct CellWindow {
  // Where the cell numbered 0 would lie, were the window to reach back to it, in wrapping
  // arithmetic: a cell's address is this plus its number's offset, which waits on no other load.
  std::uintptr_t Origin = 0;
  std::uint64_t First = 0;
  std::uint32_t Count = 0;
  bool Holds(std::uint64_t Cell) const { return Cell - First < Count; }
  // The cell numbered Cell, which the window holds.
  const String& At(std::uint64_t Cell) const {
    return *reinterpret_cast<const String*>(Origin + Cell * sizeof(String));
  }
};
