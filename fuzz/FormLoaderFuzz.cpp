// The loader building TForm1 from mutated layouts: a whole form or an error naming a line, never
// a crash, a window left behind, or a machine-sized allocation (libFuzzer's -rss_limit_mb).

#include "FormClass.h"
#include "FormLoader.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Layout errors are the expected outcome here, not news.
  qputenv("QT_LOGGING_RULES", "*.warning=false");
  Application->Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const FormClass* formClass = FindFormClass(typeid(TForm1));
  {
    std::unique_ptr<TForm> form(formClass->Create(nullptr));
    const auto error =
        LoadForm(*form, *formClass, std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (error && (error->Line < 1 || error->Problem.empty())) std::abort();
  }
  if (!QApplication::topLevelWidgets().isEmpty()) std::abort();
  return 0;
}
