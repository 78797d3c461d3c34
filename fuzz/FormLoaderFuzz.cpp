// The loader building TForm1 from mutated layouts: a whole form, its six fields each filled with
// a control of that name that the form owns and holds, or an error naming a line of the text;
// never a crash, a window left behind, or a machine-sized allocation (libFuzzer's -rss_limit_mb).

#include "FormClass.h"
#include "FormLoader.h"
#include "TApplication.h"
#include "TextLines.h"
#include "Unit1.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

bool Whole(TForm1& Form) {
  const std::pair<const char*, TControl*> fields[] = {
      {"StringGrid1", Form.StringGrid1}, {"Button1", Form.Button1}, {"Edit1", Form.Edit1},
      {"Label1", Form.Label1},           {"Label2", Form.Label2},   {"Button2", Form.Button2}};
  return std::all_of(std::begin(fields), std::end(fields), [&](const auto& field) {
    TControl* control = field.second;
    return control && control->Name() == field.first && Form.FindComponent(field.first) == control &&
           control->Parent() == &Form;
  });
}

} // namespace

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
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const auto error = LoadForm(*form, *formClass, text);
    if (error && (error->Line < 1 || error->Line > LinesIn(text) || error->Problem.empty())) std::abort();
    if (!error && !Whole(static_cast<TForm1&>(*form))) std::abort();
  }
  if (!QApplication::topLevelWidgets().isEmpty()) std::abort();
  return 0;
}
