/*
 * Checks the title derived from a program's path and the closing full stop given to error
 * messages, both with Cyrillic as well as ASCII text.
 */
#include "ErrorBox.h"
#include "TApplication.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, FileNameCutAtFirstDotAndLowered) {
  // The first letter keeps its case and only the rest is lowered, so "extremes" below stays as it
  // is.
  EXPECT_EQ(ApplicationTitle("C:/Apps/Sample.Test.exe"), "Sample");
  EXPECT_EQ(ApplicationTitle("SAMPLE.EXE"), "Sample");
  EXPECT_EQ(ApplicationTitle("/usr/local/bin/extremes"), "extremes");
  EXPECT_EQ(ApplicationTitle("/opt/ПРОГРАММА.bin"), "Программа");
  // The first dot opens the name, so nothing is left before it.
  EXPECT_EQ(ApplicationTitle("/opt/.hidden"), "");
}

TEST(ErrorReportText, AddsAFullStopAfterALetterOrDigitOnly) {
  // A slash gets the stop too, and an empty message stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Ends with a digit 7", "Ends with a digit 7."},
      {"Already ends.", "Already ends."},
      {"Ends in a blank ", "Ends in a blank "},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a quote'", "Ends in a quote'"},
      {"Ends in a slash/", "Ends in a slash/."},
      {"Кончается буквой я", "Кончается буквой я."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases)
    EXPECT_EQ(ErrorReportText(message), shown) << message;
}
