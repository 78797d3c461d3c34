#pragma once

#include <cstdint>

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

struct TGridCoord {
  std::int32_t Col = 0, Row = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A cell as one number, row above column: the cells of a row are consecutive numbers, and a cell
// of another row lies 2^32 away.
constexpr std::uint64_t CellNumber(std::int32_t Col, std::int32_t Row) {
  return std::uint64_t{static_cast<std::uint32_t>(Row)} << 32 | static_cast<std::uint32_t>(Col);
}
