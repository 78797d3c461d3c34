#pragma once

#include "Graphics.h"
#include "TComponent.h"

#include <cstdint>

class QWidget;
class TControl;

// What controls are placed on: a form's client area. A control tells its container what changes;
// the container places the control's widget.
class TControlContainer {
public:
  virtual void InsertControl(TControl* Control) = 0;
  // Forgets the control; the control takes its widget off the window itself.
  virtual void RemoveControl(TControl* Control) = 0;
  virtual void ControlBoundsChanged(TControl* Control) = 0;
  virtual void TabOrderChanged() = 0;
  // Scrolls the client area so that Rect, in unscrolled client coordinates, is in view.
  virtual void ScrollInView(const TRect64& Rect) = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;

protected:
  ~TControlContainer() = default;
};

// A control on a form, shown by one Qt widget. Its bounds keep the 32-bit values set, whatever
// they are; the widget gets only what can be shown.
class TControl : public TComponent {
public:
  ~TControl() override;

  std::int32_t Left() const { return fLeft; }
  std::int32_t Top() const { return fTop; }
  std::int32_t Width() const { return fWidth; }
  std::int32_t Height() const { return fHeight; }
  void SetLeft(std::int32_t Value) { SetBounds(Value, fTop, fWidth, fHeight); }
  void SetTop(std::int32_t Value) { SetBounds(fLeft, Value, fWidth, fHeight); }
  void SetWidth(std::int32_t Value) { SetBounds(fLeft, fTop, Value, fHeight); }
  void SetHeight(std::int32_t Value) { SetBounds(fLeft, fTop, fWidth, Value); }
  virtual void SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height);

  TControlContainer* Parent() const { return fParent; }
  // Places the control on Parent, or with none takes it off the window it was on.
  void SetParent(TControlContainer* Parent);
  void SetName(const String& Name) override;

  // The widget that shows the control: for the toolkit and for tests that drive it.
  QWidget* Widget() const { return fWidget; }

  // Moves the widget to where the control lies in its parent's client area, scrolled by
  // (ScrollX, ScrollY), which shows ViewWidth x ViewHeight pixels.
  void FollowScroll(std::int64_t ScrollX, std::int64_t ScrollY, int ViewWidth, int ViewHeight);

  // What of the control the window scrolls into view when it takes the focus: by default the
  // whole of it.
  virtual TRect64 FocusBounds() const;
  // How far the window must be able to scroll to show all of the control: by default its bounds.
  virtual TRect64 ScrollBounds() const;

protected:
  // Takes ownership of Widget.
  TControl(TComponent* Owner, QWidget* Widget);

  // The default puts the widget at Bounds and lets Qt clip it; a control that can grow beyond
  // what Qt can hold shows only its visible part instead.
  virtual void PlaceWidget(const TRect64& Bounds, int ViewWidth, int ViewHeight);
  // Records bounds that the widget already has, as when the user resizes a window.
  void StoreBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height);

private:
  std::int32_t fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
  TControlContainer* fParent = nullptr;
  QWidget* fWidget;
};

// A control that can take the keyboard focus, in its parent's tab order.
class TWinControl : public TControl {
public:
  int TabOrder() const { return fTabOrder; }
  void SetTabOrder(int Value);
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool Value);

protected:
  using TControl::TControl;

private:
  int fTabOrder = 0;
  bool fTabStop = true;
};
