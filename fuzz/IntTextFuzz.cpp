// Integer text on arbitrary bytes, against an oracle written from the rules alone.
// TryStrToInt and StrToInt must both agree with it, the failure must read in the error box
// exactly as the box shows it, a blank after the text makes it no integer, and every value must
// come back from its own text.

#include "ErrorBox.h"
#include "Exception.h"
#include "IntText.h"
#include "IntTextOracle.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const std::optional<std::int32_t> expected = IntTextOracle::Value(text);
  // A String is read through the NUL that ends it, a view only up to its size: both must agree.
  const String owned(text);
  if (TryStrToInt(text) != expected || TryStrToInt(owned) != expected) std::abort();
  try {
    if (StrToInt(text) != expected) std::abort();
  } catch (const EConvertError& e) {
    // What the error box shows, full stop included.
    if (expected || ErrorReportText(e.Message()) != "'" + String(text) + "' is not a valid integer value.")
      std::abort();
  }
  try {
    if (StrToInt(owned) != expected) std::abort();
  } catch (const EConvertError& e) {
    if (expected || e.Message() != "'" + owned + "' is not a valid integer value") std::abort();
  }
  // Nothing may follow the last digit: the same text with a blank after it is no integer, whatever
  // path its digits take.
  const String blankAfter = String(text) + ' ';
  if (IntTextOracle::Value(blankAfter) || TryStrToInt(blankAfter)) std::abort();
  if (Size >= sizeof(std::int32_t)) {
    std::int32_t v;
    std::memcpy(&v, Data, sizeof v);
    const String plain = IntToStr(v);
    if (IntTextOracle::Value(plain) != v || StrToInt(plain) != v || TryStrToInt(plain) != v) std::abort();
  }
  return 0;
}
