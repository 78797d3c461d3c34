#include "GridClipboard.h"

#include "Exception.h"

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
    for (std::int64_t col = Range.Left; col <= Range.Right; ++col) {
      if (col > Range.Left) text += '\t';
      text += Cells.Get(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row));
    }
  }
  return text;
}

std::vector<String> Values(std::string_view Text, std::int64_t Count) {
  if (Text.ends_with("\r\n"))
    Text.remove_suffix(2);
  else if (Text.ends_with('\n') || Text.ends_with('\r'))
    Text.remove_suffix(1);
  if (Text.empty()) return {};
  std::vector<String> values;
  std::int64_t seen = 0;
  std::size_t start = 0;
  for (std::size_t i = 0;; ++i) {
    const bool end = i == Text.size();
    const char c = end ? '\0' : Text[i];
    if (!end && c != '\t' && c != '\n' && c != '\r') continue;
    if (seen < Count) values.emplace_back(Text.substr(start, i - start));
    if (++seen > MaxCells)
      throw Exception("The clipboard holds more than " + std::to_string(MaxCells) + " values; at most " +
                      std::to_string(MaxCells) + " can be pasted.");
    if (end) break;
    if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return values;
}

} // namespace GridClipboard
