/*
 * Keeps a control's 32-bit bounds apart from the Qt widget that shows it. New bounds and tab
 * orders are stored first and then reported to the parent container, if there is one. The
 * container calls FollowScroll, which takes off the scroll position and lets PlaceWidget move the
 * widget.
 */
#include "TControl.h"

#include "ClassRegistry.h"
#include "QtBridge.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

const ClassRegistration<TControl, TComponent> ControlRegistration{
    "TControl",
    {
        Property("Left", &TControl::SetLeft),
        Property("Top", &TControl::SetTop),
        Property("Width", &TControl::SetWidth),
        Property("Height", &TControl::SetHeight),
    }};

const ClassRegistration<TWinControl, TControl> WinControlRegistration{
    "TWinControl",
    {
        Property("TabOrder", &TWinControl::SetTabOrder),
        Property("TabStop", &TWinControl::SetTabStop),
    }};

int Clamp(std::int64_t Value, std::int64_t Low, std::int64_t High) {
  return static_cast<int>(std::clamp(Value, Low, High));
}

} // namespace

TControl::TControl(TComponent* Owner, QWidget* Widget) : TComponent(Owner), fWidget(Widget) {}

// The widget goes with the control: it is not taken off the window first, which would send it
// events that reach back into a control already half destroyed.
TControl::~TControl() {
  if (fParent) fParent->RemoveControl(this);
  delete fWidget;
}

void TControl::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) {
  if (Left == fLeft && Top == fTop && Width == fWidth && Height == fHeight) return;
  StoreBounds(Left, Top, Width, Height);
  if (fParent) fParent->ControlBoundsChanged(this);
}

void TControl::StoreBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) {
  fLeft = Left;
  fTop = Top;
  fWidth = Width;
  fHeight = Height;
}

void TControl::SetParent(TControlContainer* Parent) {
  if (Parent == fParent) return;
  if (fParent) {
    fParent->RemoveControl(this);
    // The focus leaves first: hiding a focused widget would ask it where the focus goes next.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == fWidget || fWidget->isAncestorOf(focus))) focus->clearFocus();
    fWidget->hide();
    fWidget->setParent(nullptr);
  }
  // Set before InsertControl, so that a container asking the control for its parent during that
  // call gets the new one.
  fParent = Parent;
  if (fParent) fParent->InsertControl(this);
}

void TControl::SetName(const String& Name) {
  TComponent::SetName(Name);
  fWidget->setObjectName(QString::fromStdString(Name));
}

// The subtraction is done in 64 bits: a Left of -2147483648 scrolled by 10 gives -2147483658,
// which 32 bits could not hold. The default PlaceWidget then clamps it to -FarAway.
void TControl::FollowScroll(std::int64_t ScrollX, std::int64_t ScrollY, int ViewWidth, int ViewHeight) {
  PlaceWidget({fLeft - ScrollX, fTop - ScrollY, fWidth, fHeight}, ViewWidth, ViewHeight);
}

TRect64 TControl::FocusBounds() const { return {fLeft, fTop, std::max(fWidth, 0), std::max(fHeight, 0)}; }

// Names TControl's version on purpose: a class may override FocusBounds to give only a part, such
// as one cell, and the scroll range must still cover the whole control.
TRect64 TControl::ScrollBounds() const { return TControl::FocusBounds(); }

void TControl::PlaceWidget(const TRect64& Bounds, int, int) {
  PlaceQtWidget(*fWidget,
                QRect(Clamp(Bounds.Left, -FarAway, FarAway), Clamp(Bounds.Top, -FarAway, FarAway),
                      Clamp(Bounds.Width, 0, QWIDGETSIZE_MAX), Clamp(Bounds.Height, 0, QWIDGETSIZE_MAX)));
}

void TWinControl::SetTabOrder(int Value) {
  if (Value == fTabOrder) return;
  fTabOrder = Value;
  if (Parent()) Parent()->TabOrderChanged();
}

// Without a tab stop the widget is skipped by Tab but still takes the focus on a click.
void TWinControl::SetTabStop(bool Value) {
  fTabStop = Value;
  Widget()->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}
