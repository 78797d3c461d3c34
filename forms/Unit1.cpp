#include "Unit1.h"

#include "FormClass.h"
#include "IntText.h"

TForm1* Form1 = nullptr;

std::int32_t ElementCount = 0;
std::int32_t ColumnIndex = 0;
std::int32_t ScanIndex = 0;
std::int32_t MinScanIndex = 0;
std::int32_t MaxValue = 0;
std::int32_t MinValue = 0;

namespace {
const FormRegistration<TForm1> Registration{"TForm1",
                                            "forms/Unit1.form",
                                            {
                                                Field("StringGrid1", &TForm1::StringGrid1),
                                                Field("Button1", &TForm1::Button1),
                                                Field("Edit1", &TForm1::Edit1),
                                                Field("Label1", &TForm1::Label1),
                                                Field("Label2", &TForm1::Label2),
                                                Field("Button2", &TForm1::Button2),
                                            },
                                            {
                                                Handler("Button1Click", &TForm1::Button1Click),
                                                Handler("Button2Click", &TForm1::Button2Click),
                                            }};
} // namespace

// Lays out a row of as many cells as the count box says.
void TForm1::Button1Click(TObject*) {
  ElementCount = StrToInt(Edit1->Text());
  StringGrid1->SetColCount(ElementCount);
  StringGrid1->SetWidth(WrappingProduct(ElementCount, 40));
  StringGrid1->SetHeight(25);
  Label2->SetCaption("Введите элементы массива.");
  // Every column of the row at once; ColumnIndex ends where a loop over them would leave it.
  if (ElementCount >= 1) {
    StringGrid1->SetColWidthsRange(0, ElementCount - 1, 36);
    ColumnIndex = ElementCount;
  }
}

// Exchanges the first largest and the first smallest element of the row.
void TForm1::Button2Click(TObject*) {
  ScanIndex = 0;
  MinScanIndex = 0;
  MaxValue = StrToInt(StringGrid1->Cells(0, 0));
  MinValue = MaxValue;
  // The first cells that hold the extremes: a later equal value does not move them.
  std::int32_t maxColumn = 0;
  std::int32_t minColumn = 0;
  // One pass reads every cell once, so a bad cell stops the click before anything is written.
  // The scan runs on locals, which stay in registers; the module's values are set after it.
  std::int32_t maxValue = MaxValue, minValue = MinValue;
  TStringGrid* const grid = StringGrid1;
  const std::int32_t count = grid->ColCount();
  for (std::int32_t column = 1; column < count; ++column) {
    const std::int32_t value = StrToInt(grid->Cells(column, 0));
    if (value > maxValue) {
      maxValue = value;
      maxColumn = column;
    }
    if (value < minValue) {
      minValue = value;
      minColumn = column;
    }
  }
  MaxValue = maxValue;
  MinValue = minValue;
  ScanIndex = MinScanIndex = count;
  StringGrid1->SetCells(maxColumn, 0, IntToStr(MinValue));
  StringGrid1->SetCells(minColumn, 0, IntToStr(MaxValue));
}
