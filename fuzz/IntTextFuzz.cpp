// Integer text on arbitrary bytes, against an oracle written from the rules alone: slow and
// plainly right, the text's grammar read character by character and its value kept as digits.
// TryStrToInt and StrToInt must both agree with it, the failure must read in the error box
// exactly as the box shows it, and every value must come back from its own text.

#include "ErrorBox.h"
#include "Exception.h"
#include "IntText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool Decimal(char c) { return c >= '0' && c <= '9'; }
bool Hexadecimal(char c) { return Decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits without the zeros that lead them; "0" for none left.
std::string Significant(std::string_view Digits) {
  const std::size_t first = Digits.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(Digits.substr(first));
}

// Whether a decimal magnitude, as its significant digits, is at most Limit, also as digits.
bool AtMost(const std::string& Magnitude, const std::string& Limit) {
  return Magnitude.size() < Limit.size() || (Magnitude.size() == Limit.size() && Magnitude <= Limit);
}

// The value the rules give Text, or none when they give it none.
std::optional<std::int32_t> Oracle(std::string_view Text) {
  std::size_t i = 0;
  // Leading blanks are spaces, code 32, and nothing else.
  while (i < Text.size() && Text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
  const std::string_view rest = Text.substr(i);
  // Hexadecimal behind its prefix; "0x" wins over the decimal 0 it starts with.
  std::size_t prefix = 0;
  if (rest.starts_with("0x") || rest.starts_with("0X"))
    prefix = 2;
  else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
    prefix = 1;
  if (prefix > 0) {
    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits)
      if (!Hexadecimal(c)) return std::nullopt;
    // Eight significant digits at most; the pattern is read as signed, then negated.
    const std::string significant = Significant(digits);
    if (significant.size() > 8) return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(std::stoull(significant, nullptr, 16));
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }
  if (rest.empty()) return std::nullopt;
  for (const char c : rest)
    if (!Decimal(c)) return std::nullopt;
  const std::string magnitude = Significant(rest);
  if (!AtMost(magnitude, negative ? "2147483648" : "2147483647")) return std::nullopt;
  const std::int64_t value = std::stoll(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const std::optional<std::int32_t> expected = Oracle(text);
  if (TryStrToInt(text) != expected) std::abort();
  try {
    if (StrToInt(text) != expected) std::abort();
  } catch (const EConvertError& e) {
    // What the error box shows, full stop included.
    if (expected || ErrorReportText(e.Message()) != "'" + String(text) + "' is not a valid integer value.")
      std::abort();
  }
  if (Size >= sizeof(std::int32_t)) {
    std::int32_t v;
    std::memcpy(&v, Data, sizeof v);
    const String plain = IntToStr(v);
    if (Oracle(plain) != v || StrToInt(plain) != v || TryStrToInt(plain) != v) std::abort();
  }
  return 0;
}
