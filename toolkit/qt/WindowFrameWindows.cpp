#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

#include <windows.h>

// Windows draws the frame itself, by the window's styles and the screen's resolution: the frame's
// size is known as soon as the native window exists, before it shows.
std::optional<QMargins> FrameBeforeShow(QWidget* Window) {
  if (QGuiApplication::platformName() != "windows") return std::nullopt;
  const auto window = reinterpret_cast<HWND>(Window->winId());
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  RECT frame{0, 0, 0, 0};
  if (!AdjustWindowRectExForDpi(&frame, style, FALSE, extended, GetDpiForWindow(window))) return std::nullopt;
  // In Qt's units, which the screen's scale divides.
  const qreal scale = Window->devicePixelRatioF();
  const auto units = [scale](LONG pixels) { return static_cast<int>(std::lround(pixels / scale)); };
  return QMargins(units(-frame.left), units(-frame.top), units(frame.right), units(frame.bottom));
}

// Windows gives a window that has an owner, as Qt makes one with a parent, no task-bar button.
void KeepOffTaskBar(QWidget*) {}
