#pragma once

#include "TControl.h"

// A single-line box of text that takes whatever is typed.
class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* Owner);

  String Text() const;
  void SetText(const String& Value);
};
