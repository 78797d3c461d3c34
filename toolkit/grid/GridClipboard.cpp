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

std::vector<String> Values(std::string_view Text) {
  if (Text.ends_with("\r\n"))
    Text.remove_suffix(2);
  else if (Text.ends_with('\n') || Text.ends_with('\r'))
    Text.remove_suffix(1);
  if (Text.empty()) return {};
  std::vector<String> values(1);
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') continue;
    if (c == '\t' || c == '\n' || c == '\r')
      values.emplace_back();
    else
      values.back() += c;
  }
  return values;
}

} // namespace GridClipboard
