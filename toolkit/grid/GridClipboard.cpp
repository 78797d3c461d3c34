#include "GridClipboard.h"

#include "Exception.h"

#include <algorithm>
#include <cstring>

namespace GridClipboard {

String Copy(const CellStore& Cells, const TGridRect& Range) {
  const std::int64_t tabs = std::int64_t{Range.Right} - Range.Left;
  const std::int64_t count = CellsIn(Range);
  if (count > MaxCells)
    throw Exception("The selection holds " + std::to_string(count) + " cells; at most " +
                    std::to_string(MaxCells) + " can be copied.");
  // Only the cells on pages that hold text are read, once. The text is written through a cursor
  // into room made ahead and filled with tabs, so that only the texts and the line ends are
  // written, and cut to its length at the end.
  const std::vector<CellStore::TextRun> runs = Cells.TextRuns(Range);
  String text(static_cast<std::size_t>(count - 1) + runs.size() * 256, '\t');
  std::size_t at = 0;
  // Moves the cursor past N tabs, with room for More characters after them.
  const auto skipTabs = [&](std::int64_t N, std::size_t More) {
    at += static_cast<std::size_t>(N);
    if (at + More > text.size()) text.resize(std::max(text.size() * 2, at + More), '\t');
  };
  std::int64_t row = Range.Top, written = 0;
  // The rest of the rows before Row, each up to its line end.
  const auto endRowsBefore = [&](std::int64_t Row) {
    for (; row < Row; ++row) {
      skipTabs(tabs - written, 1);
      text[at++] = '\n';
      written = 0;
    }
  };
  for (const CellStore::TextRun& run : runs) {
    endRowsBefore(run.Row);
    std::int64_t col = run.Col;
    for (const String& cell : run.Cells) {
      if (!cell.empty()) {
        // Past the tabs between the cell written last and this one.
        skipTabs(col - Range.Left - written, cell.size());
        written = col - Range.Left;
        std::memcpy(text.data() + at, cell.data(), cell.size());
        at += cell.size();
      }
      ++col;
    }
  }
  endRowsBefore(Range.Bottom);
  skipTabs(tabs - written, 0);
  text.resize(at);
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
