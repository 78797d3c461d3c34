#pragma once

#include "TControl.h"

// A line of text that, by default, sizes itself to its caption in the form's font.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* Owner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  // A caption spelled out in the code is compared with the one shown before a string is made.
  void SetCaption(const char* Value);
  void SetAutoSize(bool Value);
  // The control that the label describes: assistive technology names it by the label's text
  // and says which label it has.
  void SetFocusControl(TWinControl* Control);

private:
  void AdjustSize();

  String fCaption;
  bool fAutoSize = true;
};
