// Integer text on arbitrary bytes: no crash; TryStrToInt and StrToInt agree, and the failure reads
// in the error box exactly as the box shows it; and every value comes back from its own text.

#include "ErrorBox.h"
#include "Exception.h"
#include "IntText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const auto tried = TryStrToInt(text);
  try {
    const std::int32_t value = StrToInt(text);
    if (!tried || *tried != value) std::abort();
  } catch (const EConvertError& e) {
    // What the error box shows, full stop included.
    if (tried || ErrorReportText(e.Message()) != "'" + String(text) + "' is not a valid integer value.")
      std::abort();
  }
  if (Size >= sizeof(std::int32_t)) {
    std::int32_t v;
    std::memcpy(&v, Data, sizeof v);
    const String plain = IntToStr(v);
    if (StrToInt(plain) != v || TryStrToInt(plain) != v) std::abort();
  }
  return 0;
}
