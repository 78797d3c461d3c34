#pragma once

#include "Graphics.h"

#include <cstdint>

// Where a view stands over content larger than itself, and every way it moves: the range and its
// clamping, bringing a rectangle into view, the wheel, and the scroll bars, which count in ints
// while a row of 2^31 cells is far wider than any int. One 64-bit position an axis; the bars
// show it scaled. It knows nothing of Qt: the window hands it what happened and shows where it
// stands.
class ScrollModel {
public:
  // What moved the keyboard focus to a control, which decides whether the view follows it.
  enum class FocusCause { Keyboard, Mouse, Window, Popup };

  // A scroll bar's range and state, in the units it counts in.
  struct Bar {
    int Max = 0, Value = 0, Page = 1, Step = 1;
    bool operator==(const Bar&) const = default;
  };

  // The content's right and bottom edge, and the view's size; the position stays in range.
  void SetExtent(std::int64_t ContentWidth, std::int64_t ContentHeight, int ViewWidth, int ViewHeight);

  std::int64_t X() const { return fX.Position; }
  std::int64_t Y() const { return fY.Position; }
  std::int64_t MaxX() const { return fX.Max; }
  std::int64_t MaxY() const { return fY.Max; }

  // Each returns true when the position changed.
  bool ScrollTo(std::int64_t X, std::int64_t Y);
  // Moves the least that shows Rect whole, or its start where it is larger than the view; the
  // view goes back to the content's start rather than stop short of it within one view.
  bool ScrollInView(const TRect64& Rect);
  // A control that took the focus from the keyboard comes into view; one clicked is in view
  // already, and moving it would take it from under the pointer.
  bool FocusArrived(const TRect64& Bounds, FocusCause Cause);
  // The wheel moves by pixels; with nothing to scroll up and down, it moves sideways.
  bool Wheel(int DeltaX, int DeltaY);

  Bar HorizontalBar() const { return fX.AsBar(); }
  Bar VerticalBar() const { return fY.AsBar(); }
  // The user moved a bar to Value.
  bool HorizontalBarMoved(int Value);
  bool VerticalBarMoved(int Value);

  // A notch of the wheel, and a bar's step: three lines of ScrollStep pixels.
  static constexpr int ScrollStep = 16;
  static constexpr int WheelStep = 3 * ScrollStep;

private:
  struct Axis {
    std::int64_t Position = 0, Max = 0;
    int View = 0;

    // Positions a bar's int holds: a longer range is shown in steps of Scale pixels, and the
    // range's end is the bar's end exactly.
    std::int64_t Scale() const;
    int BarMax() const;
    int ToBar(std::int64_t Value) const;
    std::int64_t FromBar(int Value) const;
    Bar AsBar() const;
    std::int64_t Clamped(std::int64_t Value) const;
    std::int64_t ToShow(std::int64_t Start, std::int64_t Size) const;
  };

  Axis fX, fY;
};
