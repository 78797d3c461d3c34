#pragma once

#include "System.h"

#include <climits>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

// Conversions between texts and 32-bit signed integers.
//
// Accepted: leading spaces (code 32 only), an optional sign, then decimal digits or hexadecimal
// digits behind "$", "x", "X", "0x" or "0X". Nothing may follow the last digit. Decimal values
// must fit the 32-bit range; hexadecimal ones are a 32-bit pattern of at most eight significant
// digits, read as signed ("$FFFFFFFF" is -1) and negated by a leading "-".

// Kept inline: «Преобразовать» reads every cell of a row, and a call per cell costs as much as
// the reading.
namespace int_text_detail {

inline int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both readers return -1 for digits that are not a number of theirs: one value in a register.

inline std::int64_t ReadHex(const char* p, const char* end) noexcept {
  if (p == end) return -1;
  std::uint32_t value = 0;
  for (; p != end; ++p) {
    const int digit = HexDigit(*p);
    // A value above 0x0FFFFFFF would lose its top digit on the next shift.
    if (digit < 0 || value > 0x0FFFFFFFu) return -1;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The magnitude of a decimal number, capped just above what any 32-bit value needs.
inline std::int64_t ReadDecimal(const char* p, const char* end) noexcept {
  if (p == end) return -1;
  std::int64_t value = 0;
  // Up to 18 digits cannot overflow 64 bits: the range is checked once, by the caller.
  if (end - p <= 18) {
    for (; p != end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9) return -1;
      value = value * 10 + digit;
    }
    return value;
  }
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return -1;
    value = value * 10 + digit;
    if (value > 0x80000000) return -1;
  }
  return value;
}

// Not a 32-bit value: what Parse returns for a text that is not an integer. One 64-bit value
// comes back in a register; an optional would go through memory on every cell of a row.
constexpr std::int64_t NotAnInteger = INT64_MIN;

inline std::int64_t Parse(std::string_view Text) noexcept {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  while (p != end && *p == ' ')
    ++p;
  // The sign of a row's values is as likely one as the other: read without a branch on it.
  bool negative = false;
  if (p != end) {
    negative = *p == '-';
    p += static_cast<int>(negative) | static_cast<int>(*p == '+');
  }
  if (p == end) return NotAnInteger;

  // A text that starts with a digit other than 0 is decimal, as most are: one test decides it.
  const char* hexDigits = nullptr;
  if (static_cast<unsigned char>(*p) - unsigned{'1'} > 8) {
    if (*p == '$' || *p == 'x' || *p == 'X')
      hexDigits = p + 1;
    else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X'))
      hexDigits = p + 2;
  }

  if (hexDigits) {
    const std::int64_t pattern = ReadHex(hexDigits, end);
    if (pattern < 0) return NotAnInteger;
    const auto bits = static_cast<std::uint32_t>(pattern);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }

  const std::int64_t magnitude = ReadDecimal(p, end);
  if (magnitude < 0 || magnitude > 0x7FFFFFFF + std::int64_t{negative}) return NotAnInteger;
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// The same for a String, whose characters end in a NUL: the common text, a digit from 1 to 9
// after at most a "-", is read with one load for its sign and one for its first digit, and a
// digit loop that stops at the first character that is no digit, with no test of the end on each
// digit. Every other text takes the general reader.
inline std::int64_t Parse(const String& Text) noexcept {
  const char* const p = Text.data();
  const std::size_t size = Text.size();
  const bool negative = *p == '-';
  const char* q = p + negative;
  std::uint64_t value = static_cast<unsigned char>(*q) - unsigned{'0'};
  // At most 19 characters cannot overflow 64 bits.
  if ((value - 1 > 8) | (size > 19)) return Parse(std::string_view(Text));
  for (++q;; ++q) {
    const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  if ((q != p + size) | (value > 0x7FFFFFFFu + std::uint64_t{negative})) return NotAnInteger;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(negative ? 0 - value : value));
}

[[noreturn]] void ThrowNotAnInteger(std::string_view Text);

} // namespace int_text_detail

// The value of Text, or nothing when Text is not an integer.
inline std::optional<std::int32_t> TryStrToInt(std::string_view Text) noexcept {
  const std::int64_t value = int_text_detail::Parse(Text);
  if (value == int_text_detail::NotAnInteger) return std::nullopt;
  return static_cast<std::int32_t>(value);
}
// The same for a String, read through its end's NUL. A template for a String alone, so that a
// literal, which either would take by a conversion, goes to the view's.
template <std::same_as<String> StringType>
inline std::optional<std::int32_t> TryStrToInt(const StringType& Text) noexcept {
  const std::int64_t value = int_text_detail::Parse(Text);
  if (value == int_text_detail::NotAnInteger) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The value of Text; throws EConvertError "'Text' is not a valid integer value" otherwise.
inline std::int32_t StrToInt(std::string_view Text) {
  const std::int64_t value = int_text_detail::Parse(Text);
  if (value == int_text_detail::NotAnInteger) int_text_detail::ThrowNotAnInteger(Text);
  return static_cast<std::int32_t>(value);
}
// The same for a String, read through its end's NUL.
template <std::same_as<String> StringType> inline std::int32_t StrToInt(const StringType& Text) {
  const std::int64_t value = int_text_detail::Parse(Text);
  if (value == int_text_detail::NotAnInteger) int_text_detail::ThrowNotAnInteger(Text);
  return static_cast<std::int32_t>(value);
}

// Plain decimal digits with a leading "-" for negative values.
String IntToStr(std::int32_t Value);
