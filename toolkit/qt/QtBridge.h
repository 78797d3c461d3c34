#pragma once

// Conversions between the toolkit's types and Qt's, for the toolkit's own sources only.

#include "Graphics.h"
#include "System.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QString>

// Qt keeps coordinates well inside 24 bits; a window or widget further out is out of reach anyway.
constexpr std::int64_t FarAway = 1 << 23;

inline QString ToQString(const String& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}
inline String ToString(const QString& Text) { return Text.toStdString(); }

QColor ToQColor(TColor Color);

// Rect clipped to Bounds and so brought into Qt's 32-bit range; empty when they do not meet.
QRect ClippedRect(const TRect64& Rect, const QRect& Bounds);

// Installs Factory for the application that runs now, once: Qt forgets its factories with its
// application object, and a new one needs them again.
void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory);
