/*
 * Builds the decimal text of an integer and the conversion error that StrToInt throws.
 */
#include "IntText.h"

#include "Exception.h"

#include <charconv>

void int_text_detail::ThrowNotAnInteger(std::string_view Text) {
  throw EConvertError("'" + String(Text) + "' is not a valid integer value");
}

String IntToStr(std::int32_t Value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char buffer[12];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return String(buffer, result.ptr);
}
