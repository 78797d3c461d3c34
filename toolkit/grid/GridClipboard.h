#pragma once

#include "CellStore.h"
#include "GridNavigation.h"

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
    const char* stop = start;
    if (fOneLine)
      while (stop != end && *stop != '\t')
        ++stop;
    else
      while (stop != end && *stop != '\t' && *stop != '\n' && *stop != '\r')
        ++stop;
    Into.assign(start, static_cast<std::size_t>(stop - start));
    ++fRead;
    fDone = stop == end;
    if (!fDone)
      fAt = static_cast<std::size_t>(stop + (*stop == '\r' && stop + 1 != end && stop[1] == '\n' ? 2 : 1) -
                                     fText.data());
  }
  // Throws Exception when the text holds more than MaxCells values, counting those not read.
  void CheckCount() const;

private:
  std::string_view fText;
  std::size_t fAt = 0;
  std::int64_t fRead = 0;
  bool fDone;
  // A text of one line, as a copied row is, has only tabs to look for.
  bool fOneLine;
};

} // namespace GridClipboard
