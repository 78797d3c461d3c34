#pragma once

#include "TControl.h"

// A push button; a click by mouse, Space or Enter on the focused button calls OnClick.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* Owner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);

  TNotifyEvent OnClick;

  // What a click does: calls OnClick, reporting any error that leaves it.
  void Click();

private:
  String fCaption;
};
