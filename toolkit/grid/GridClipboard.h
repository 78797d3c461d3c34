#pragma once

#include "CellStore.h"
#include "GridNavigation.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Cells as spreadsheets exchange them on the clipboard: the cells of a row apart by tabs, the
// rows by line ends.
namespace GridClipboard {

// A larger selection is refused rather than copied, and a text of more values rather than
// pasted: either would stall the desktop.
constexpr std::int64_t MaxCells = std::int64_t{1} << 24;

// The text of the cells in Range; throws Exception for more than MaxCells cells.
String Copy(const CellStore& Cells, const TGridRect& Range);

// The values a pasted text holds, read in order: apart by tabs or line ends (LF, CR LF or CR);
// the line end that closes the text, as a spreadsheet's copy has, adds no value.
class ValueReader {
public:
  explicit ValueReader(std::string_view Text);
  bool Done() const { return fDone; }
  // Writes the next value into Into. Inline: a paste calls it once a cell.
  void Next(String& Into) {
    const char* const start = fText.data() + fAt;
    const char* const end = fText.data() + fText.size();
    const char* const stop = fOneLine ? FindEnd<false>(start, end) : FindEnd<true>(start, end);
    Into.assign(start, static_cast<std::size_t>(stop - start));
    ++fRead;
    fDone = stop == end;
    if (!fDone)
      fAt = static_cast<std::size_t>(stop + (*stop == '\r' && stop + 1 != end && stop[1] == '\n' ? 2 : 1) -
                                     fText.data());
  }
  // Throws Exception when the text holds more than MaxCells values, counting those not read: at
  // the cost of reading the separators up to the first one too many, and none for a text too
  // short to hold that many.
  void CheckCount() const;

private:
  // Where the value from Start ends: at a tab, or with Lines at a line end too, or at End. Eight
  // characters are looked at in one test, so that a value of a number's length ends in a branch
  // that goes the same way each time.
  template <bool Lines> static const char* FindEnd(const char* Start, const char* End) {
    const auto any = Matching;
    const char* at = Start;
    for (; End - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, 8);
      std::uint64_t found = any(word, '\t');
      if constexpr (Lines) found |= any(word, '\n') | any(word, '\r');
      if (found)
        return at + (std::endian::native == std::endian::little ? std::countr_zero(found)
                                                                : std::countl_zero(found)) /
                        8;
    }
    while (at != End && *at != '\t' && (!Lines || (*at != '\n' && *at != '\r')))
      ++at;
    return at;
  }

  // The top bit of each byte of Word that is C, and of no other.
  static std::uint64_t Matching(std::uint64_t Word, char C) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = Word ^ (0x0101010101010101u * static_cast<unsigned char>(C));
    return ~(((x & low7) + low7) | x | low7);
  }

  std::string_view fText;
  std::size_t fAt = 0;
  std::int64_t fRead = 0;
  bool fDone;
  // A text of one line, as a copied row is, has only tabs to look for.
  bool fOneLine;
};

} // namespace GridClipboard
