/*
 * Turns the toolkit's colours and 64-bit rectangles into Qt's and applies geometry and
 * accessibility factories to Qt's objects. The functions do not call one another. Only the factory
 * installer keeps state between calls, a static map without a lock.
 */
#include "QtBridge.h"

#include <QCoreApplication>
#include <QPointer>

#include <map>

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>

QColor ToQColor(TColor Color) {
  const QPalette palette = QGuiApplication::palette();
  switch (Color) {
  case clBtnFace: return palette.color(QPalette::Button);
  case clBtnText: return palette.color(QPalette::ButtonText);
  case clWindow: return palette.color(QPalette::Base);
  case clWindowText: return palette.color(QPalette::Text);
  case clHighlight: return palette.color(QPalette::Highlight);
  case clHighlightText: return palette.color(QPalette::HighlightedText);
  // Any other value is read as 0xRRGGBB with the top byte dropped, always opaque: 0xFF8000 gives
  // red 255, green 128, blue 0.
  default: return QColor::fromRgb(static_cast<QRgb>(Color) & 0xFFFFFF);
  }
}

QRect ClippedRect(const TRect64& Rect, const QRect& Bounds) {
  const std::int64_t left = std::max<std::int64_t>(Rect.Left, Bounds.left());
  const std::int64_t top = std::max<std::int64_t>(Rect.Top, Bounds.top());
  // QRect's right() is the last column inside, so 1 is added, in 64 bits to avoid overflow. With
  // Bounds 0 to 99, a Rect from 90 to 110 ends at 100, 10 wide.
  const std::int64_t right = std::min<std::int64_t>(Rect.Right(), std::int64_t{Bounds.right()} + 1);
  const std::int64_t bottom = std::min<std::int64_t>(Rect.Bottom(), std::int64_t{Bounds.bottom()} + 1);
  if (right <= left || bottom <= top) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory) {
  static std::map<QAccessible::InterfaceFactory, QPointer<QCoreApplication>> installed;
  QPointer<QCoreApplication>& forApplication = installed[Factory];
  // The QPointer turns null when its application is destroyed, so a new one at the same address is
  // not mistaken for it.
  if (forApplication && forApplication == QCoreApplication::instance()) return;
  QAccessible::installFactory(Factory);
  forApplication = QCoreApplication::instance();
}

void PlaceQtWidget(QWidget& Widget, const QRect& Rect) {
  // Placed, as setGeometry marks it, so that showing the widget never sizes it to its contents.
  if (!Widget.testAttribute(Qt::WA_Resized)) Widget.setAttribute(Qt::WA_Resized);
  if (!Widget.testAttribute(Qt::WA_Moved)) Widget.setAttribute(Qt::WA_Moved);
  const QRect now = Widget.geometry();
  if (now == Rect) return;
  if (now.topLeft() == Rect.topLeft())
    Widget.resize(Rect.size());
  else if (now.size() == Rect.size())
    Widget.move(Rect.topLeft());
  else
    Widget.setGeometry(Rect);
}
