/*
 * One button lays out a grid row from the edit box's count; the other swaps the row's first
 * largest and first smallest values.
 */
#pragma once

#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TStringGrid.h"

#include <cstdint>

class TForm1 : public TForm {
public:
  using TForm::TForm;

  TStringGrid* StringGrid1 = nullptr;
  TButton* Button1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TButton* Button2 = nullptr;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
};

extern TForm1* Form1;

// Working values of the two handlers, kept for the whole run.
extern std::int32_t ElementCount;
extern std::int32_t ColumnIndex;
// Both scan indices end at the column count; a cell that is no integer leaves them at 0.
extern std::int32_t ScanIndex;
extern std::int32_t MinScanIndex;
extern std::int32_t MaxValue;
extern std::int32_t MinValue;
