#pragma once

// Integer text by the rules alone, written apart from the toolkit's parser: slow and plainly
// right, the text's grammar read character by character and its value kept as digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace IntTextOracle {

inline bool Decimal(char c) { return c >= '0' && c <= '9'; }
inline bool Hexadecimal(char c) { return Decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits without the zeros that lead them; "0" for none left.
inline std::string Significant(std::string_view Digits) {
  const std::size_t first = Digits.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(Digits.substr(first));
}

// Whether a decimal magnitude, as its significant digits, is at most Limit, also as digits.
inline bool AtMost(const std::string& Magnitude, const std::string& Limit) {
  return Magnitude.size() < Limit.size() || (Magnitude.size() == Limit.size() && Magnitude <= Limit);
}

// The value the rules give Text, or none when they give it none.
inline std::optional<std::int32_t> Value(std::string_view Text) {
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

} // namespace IntTextOracle
