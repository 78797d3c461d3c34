#pragma once

#include <cstdint>

// A colour: 0xRRGGBB, or one of the system's colours below, which follow the desktop's palette.
enum TColor : std::int32_t {
  clBlack = 0x000000,
  clWhite = 0xFFFFFF,
  clBtnFace = -1,
  clBtnText = -2,
  clWindow = -3,
  clWindowText = -4,
  clHighlight = -5,
  clHighlightText = -6,
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Kept as the layout gives it; texts are Unicode whatever the charset says.
enum TFontCharset : std::int32_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, RUSSIAN_CHARSET = 204 };

// A rectangle in 64 bits: a row of 2^31 columns is wider than any 32-bit pixel count, and a
// control's 32-bit bounds minus the scroll position can leave the 32-bit range.
struct TRect64 {
  std::int64_t Left = 0, Top = 0, Width = 0, Height = 0;

  std::int64_t Right() const { return Left + Width; }
  std::int64_t Bottom() const { return Top + Height; }
  bool operator==(const TRect64&) const = default;
};
