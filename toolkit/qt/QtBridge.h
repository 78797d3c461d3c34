#pragma once

// Conversions between the toolkit's types and Qt's, for the toolkit's own sources only.

#include "Graphics.h"
#include "System.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QString>

class QWidget;

// Qt keeps coordinates well inside 24 bits; a window or widget further out is out of reach anyway.
constexpr std::int64_t FarAway = 1 << 23;

inline QString ToQString(const String& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}
// A short text of ASCII, as a count or a cell's number is, is copied as it is into the string's
// own room, without the UTF-8 buffer that Qt's conversion allocates first.
inline String ToString(const QString& Text) {
  constexpr qsizetype ShortText = 15;
  if (Text.size() <= ShortText) {
    char ascii[ShortText];
    bool plain = true;
    for (qsizetype i = 0; i < Text.size(); ++i) {
      const char16_t c = Text[i].unicode();
      plain = plain && c < 0x80;
      ascii[i] = static_cast<char>(c);
    }
    if (plain) return String(ascii, static_cast<std::size_t>(Text.size()));
  }
  return Text.toStdString();
}

QColor ToQColor(TColor Color);

// Rect clipped to Bounds and so brought into Qt's 32-bit range; empty when they do not meet.
QRect ClippedRect(const TRect64& Rect, const QRect& Bounds);

// Gives Widget the geometry Rect, sending it only the events of what changes: Qt's own setGeometry
// sends a move even to a widget that stays where it is.
void PlaceQtWidget(QWidget& Widget, const QRect& Rect);

// Installs Factory for the application that runs now, once: Qt forgets its factories with its
// application object, and a new one needs them again.
void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory);
