/*
 * Turns a toolkit colour into a Qt one: named system colours are read from the application palette
 * on each call, other values keep their low 24 bits as an opaque colour.
 */
#include "QtBridge.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor Color) {
  const QPalette palette = QGuiApplication::palette();
  switch (Color) {
  case clBtnFace: return palette.color(QPalette::Button);
  case clBtnText: return palette.color(QPalette::ButtonText);
  case clWindow: return palette.color(QPalette::Base);
  case clWindowText: return palette.color(QPalette::Text);
  case clHighlight: return palette.color(QPalette::Highlight);
  case clHighlightText: return palette.color(QPalette::HighlightedText);
  default: return QColor::fromRgb(static_cast<QRgb>(Color) & 0xFFFFFF);
  }
}
