#include "GridClipboard.h"

#include "Exception.h"

#include <algorithm>

namespace GridClipboard {

String Copy(const CellStore& Cells, const TGridRect& Range) {
  const std::int64_t count =
      (std::int64_t{Range.Right} - Range.Left + 1) * (std::int64_t{Range.Bottom} - Range.Top + 1);
  if (count > MaxCells)
    throw Exception("The selection holds " + std::to_string(count) + " cells; at most " +
                    std::to_string(MaxCells) + " can be copied.");
  String text;
  for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row) {
    if (row > Range.Top) text += '\n';
    // A page of cells at a time, whether it holds texts or not; the tabs between empty cells are
    // written together when a text or the row's end comes.
    std::size_t tabs = 0;
    for (std::int64_t col = Range.Left; col <= Range.Right;) {
      const auto cells =
          Cells.Span(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), Range.Right - col + 1);
      for (const String& cell : cells) {
        tabs += col++ > Range.Left;
        if (cell.empty()) continue;
        text.append(tabs, '\t');
        text += cell;
        tabs = 0;
      }
    }
    text.append(tabs, '\t');
  }
  return text;
}

ValueReader::ValueReader(std::string_view Text) : fText(Text) {
  if (fText.ends_with("\r\n"))
    fText.remove_suffix(2);
  else if (fText.ends_with('\n') || fText.ends_with('\r'))
    fText.remove_suffix(1);
  fDone = fText.empty();
  fOneLine = fText.find('\n') == std::string_view::npos && fText.find('\r') == std::string_view::npos;
}

void ValueReader::CheckCount() const {
  // Each line end or tab in what is left starts one more value; a CR LF is one line end.
  std::int64_t values = fRead + (fDone ? 0 : 1);
  const char* at = fText.data() + fAt;
  const char* const end = fText.data() + fText.size();
  if (values + (end - at) <= MaxCells) return;
  while (values <= MaxCells && end - at >= 9) {
    // Eight characters at a time, each beside the one after it, a block between the checks.
    const char* const stop = at + std::min<std::ptrdiff_t>((end - at - 1) / 8, 512) * 8;
    for (; at != stop; at += 8) {
      std::uint64_t word, next;
      std::memcpy(&word, at, 8);
      std::memcpy(&next, at + 1, 8);
      const std::uint64_t cr = Matching(word, '\r');
      values += std::popcount(Matching(word, '\t') | Matching(word, '\n') | cr) -
                std::popcount(cr & Matching(next, '\n'));
    }
  }
  for (; at != end && values <= MaxCells; ++at)
    values += *at == '\t' || *at == '\n' || (*at == '\r' && (at + 1 == end || at[1] != '\n'));
  if (values > MaxCells)
    throw Exception("The clipboard holds more than " + std::to_string(MaxCells) + " values; at most " +
                    std::to_string(MaxCells) + " can be pasted.");
}

} // namespace GridClipboard
