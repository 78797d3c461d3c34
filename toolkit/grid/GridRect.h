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
