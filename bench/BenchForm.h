#pragma once

// The real Form1 for benchmarks, built once on Qt's offscreen platform.

#include "TApplication.h"
#include "Unit1.h"

#include <QApplication>

#include <malloc.h>

inline void EnsureForm1() {
  if (Form1) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Show();
  QApplication::processEvents();
}

// Bytes the heap holds for the program right now.
inline std::size_t HeapInUse() { return mallinfo2().uordblks; }
