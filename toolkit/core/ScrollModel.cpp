/*
 * Keeps a view's position on two independent axes and converts it to and from the scroll bars'
 * ints. SetExtent sets the ranges; wheel, focus and bar moves work out a target and go through
 * ScrollTo, which clamps it and reports a change. Until SetExtent has run, both ranges are 0 and
 * nothing scrolls.
 */
#include "ScrollModel.h"

#include <algorithm>
#include <climits>

// Pixels per bar unit: 1 while Max is below INT_MAX; a Max of 3000000000 gives 1 + 1 = 2.
std::int64_t ScrollModel::Axis::Scale() const { return Max / INT_MAX + 1; }

// Rounded up, so that a last partial step still has a bar value of its own.
int ScrollModel::Axis::BarMax() const { return static_cast<int>((Max + Scale() - 1) / Scale()); }

int ScrollModel::Axis::ToBar(std::int64_t Value) const {
  return Value == Max ? BarMax() : static_cast<int>(Value / Scale());
}

std::int64_t ScrollModel::Axis::FromBar(int Value) const {
  return Value >= BarMax() ? Max : std::int64_t{Value} * Scale();
}

ScrollModel::Bar ScrollModel::Axis::AsBar() const {
  // A range an int holds is the bar's own, with no division.
  if (Max < INT_MAX)
    return {static_cast<int>(Max), static_cast<int>(Position), std::max(View, 1), ScrollStep};
  const std::int64_t scale = Scale();
  return {BarMax(), ToBar(Position), static_cast<int>(std::max<std::int64_t>(View / scale, 1)),
          static_cast<int>(std::max<std::int64_t>(ScrollStep / scale, 1))};
}

std::int64_t ScrollModel::Axis::Clamped(std::int64_t Value) const {
  return std::clamp<std::int64_t>(Value, 0, Max);
}

std::int64_t ScrollModel::Axis::ToShow(std::int64_t Start, std::int64_t Size) const {
  std::int64_t value = Position;
  // With Position 100 and View 50, a span of 20 at 160 gives 180 - 50 = 130.
  if (Start + Size > value + View) value = Start + Size - View;
  // Comes second so that the start wins for a span larger than the view.
  value = std::min(value, Start);
  // What lies within one view of the content's start is shown from the start.
  if (value < Position && Start + Size <= View) value = 0;
  return value;
}

void ScrollModel::SetExtent(std::int64_t ContentWidth, std::int64_t ContentHeight, int ViewWidth,
                            int ViewHeight) {
  fX.View = ViewWidth;
  fY.View = ViewHeight;
  fX.Max = std::max<std::int64_t>(ContentWidth - ViewWidth, 0);
  fY.Max = std::max<std::int64_t>(ContentHeight - ViewHeight, 0);
  // Needs the new Max: content that shrank pulls the position back.
  fX.Position = fX.Clamped(fX.Position);
  fY.Position = fY.Clamped(fY.Position);
}

bool ScrollModel::ScrollTo(std::int64_t X, std::int64_t Y) {
  X = fX.Clamped(X);
  Y = fY.Clamped(Y);
  if (X == fX.Position && Y == fY.Position) return false;
  fX.Position = X;
  fY.Position = Y;
  return true;
}

bool ScrollModel::ScrollInView(const TRect64& Rect) {
  return ScrollTo(fX.ToShow(Rect.Left, Rect.Width), fY.ToShow(Rect.Top, Rect.Height));
}

bool ScrollModel::FocusArrived(const TRect64& Bounds, FocusCause Cause) {
  return Cause == FocusCause::Keyboard && ScrollInView(Bounds);
}

bool ScrollModel::Wheel(int DeltaX, int DeltaY) {
  if (fY.Max == 0 && DeltaX == 0) std::swap(DeltaX, DeltaY);
  return ScrollTo(fX.Position - DeltaX, fY.Position - DeltaY);
}

bool ScrollModel::HorizontalBarMoved(int Value) { return ScrollTo(fX.FromBar(Value), fY.Position); }

bool ScrollModel::VerticalBarMoved(int Value) { return ScrollTo(fX.Position, fY.FromBar(Value)); }
