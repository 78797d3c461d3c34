/*
 * Wraps a Qt push button as a control whose caption and click handler can be set by property name.
 * The caption is kept here and copied to the widget, while a click travels from Qt through Click
 * to OnClick.
 */
#include "TButton.h"

#include "ClassRegistry.h"
#include "EventGuard.h"
#include "QtBridge.h"

#include <QPushButton>

namespace {
const ClassRegistration<TButton, TWinControl> Registration{"TButton",
                                                           {
                                                               Property("Caption", &TButton::SetCaption),
                                                               EventProperty("OnClick", &TButton::OnClick),
                                                           }};
} // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner, new QPushButton) {
  auto* button = static_cast<QPushButton*>(Widget());
  button->setFocusPolicy(Qt::StrongFocus);
  // Enter presses the focused button; no button is the window's default.
  button->setAutoDefault(true);
  // The button is also the connection's context, so the lambda, which holds this, goes when
  // ~TControl deletes the button.
  QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

void TButton::SetCaption(const String& Value) {
  fCaption = Value;
  static_cast<QPushButton*>(Widget())->setText(ToQString(Value));
}

void TButton::Click() { Dispatch(OnClick, this); }
