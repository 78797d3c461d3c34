#pragma once

#include <string_view>

// How many lines a layout's text has, as its reader counts them: each LF, CR LF or lone CR ends
// one, and the text after the last line end is one more, even when empty.
inline int LinesIn(std::string_view Text) {
  int lines = 1;
  for (std::size_t i = 0; i < Text.size(); ++i)
    lines += Text[i] == '\n' || (Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n'));
  return lines;
}
