#include "IntText.h"

#include "Exception.h"

#include <charconv>

namespace {

int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::uint32_t> ReadHex(const char* p, const char* end) noexcept {
  if (p == end) return std::nullopt;
  std::uint32_t value = 0;
  for (; p != end; ++p) {
    const int digit = HexDigit(*p);
    // A value above 0x0FFFFFFF would lose its top digit on the next shift.
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The magnitude of a decimal number, capped just above what any 32-bit value needs.
std::optional<std::uint64_t> ReadDecimal(const char* p, const char* end) noexcept {
  if (p == end) return std::nullopt;
  std::uint64_t value = 0;
  for (; p != end; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    if (value > 0x80000000u) return std::nullopt;
  }
  return value;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view Text) noexcept {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  while (p != end && *p == ' ')
    ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end) return std::nullopt;

  const char* hexDigits = nullptr;
  if (*p == '$' || *p == 'x' || *p == 'X')
    hexDigits = p + 1;
  else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X'))
    hexDigits = p + 2;

  if (hexDigits) {
    const auto pattern = ReadHex(hexDigits, end);
    if (!pattern) return std::nullopt;
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(bits);
  }

  const auto magnitude = ReadDecimal(p, end);
  if (!magnitude || *magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int32_t StrToInt(std::string_view Text) {
  if (const auto value = TryStrToInt(Text)) return *value;
  throw EConvertError("'" + String(Text) + "' is not a valid integer value");
}

String IntToStr(std::int32_t Value) {
  char buffer[12];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return String(buffer, result.ptr);
}
