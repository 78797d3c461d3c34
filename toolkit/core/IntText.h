#pragma once

#include "System.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Conversions between texts and 32-bit signed integers.
//
// Accepted: leading spaces (code 32 only), an optional sign, then decimal digits or hexadecimal
// digits behind "$", "x", "X", "0x" or "0X". Nothing may follow the last digit. Decimal values
// must fit the 32-bit range; hexadecimal ones are a 32-bit pattern of at most eight significant
// digits, read as signed ("$FFFFFFFF" is -1) and negated by a leading "-".

// The value of Text, or nothing when Text is not an integer.
std::optional<std::int32_t> TryStrToInt(std::string_view Text) noexcept;

// The value of Text; throws EConvertError "'Text' is not a valid integer value" otherwise.
std::int32_t StrToInt(std::string_view Text);

// Plain decimal digits with a leading "-" for negative values.
String IntToStr(std::int32_t Value);
