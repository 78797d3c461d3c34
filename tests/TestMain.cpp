#include "TApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs on one application object, as the program does.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Headless unless a test run asks for a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  const int result = RUN_ALL_TESTS();
  Application->Shutdown();
  return result;
}
