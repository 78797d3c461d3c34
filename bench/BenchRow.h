#pragma once

// The real Form1's row as the keys reach it, for the benchmarks of its editing paths.

#include "BenchForm.h"

#include <QTest>

#include <cstdint>
#include <string>

// A row of Count cells made by «Создать», the keyboard in the grid at its first cell.
inline QWidget* Row(std::int32_t Count) {
  EnsureForm1();
  Form1->Edit1->SetText(std::to_string(Count));
  Form1->Button1->Click();
  QWidget* view = Form1->StringGrid1->Widget();
  QApplication::setActiveWindow(Form1->Widget());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
  return view;
}

inline void Key(QWidget* View, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QTest::keyClick(View, Key, Modifiers);
}

// A one-cell edit as the user makes it: a digit typed over the focused cell, then Enter.
inline void Edit(QWidget* View, Qt::Key Digit) {
  QTest::keyClick(View, Digit);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Values apart by tabs, Count of them, each its number plus Offset modulo 1000.
inline QString Values(std::int64_t Count, int Offset = 0) {
  std::string text;
  text.reserve(static_cast<std::size_t>(Count) * 4);
  for (std::int64_t i = 0; i < Count; ++i) {
    if (i) text += '\t';
    text += std::to_string((i + Offset) % 1000);
  }
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
