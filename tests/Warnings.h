#pragma once

// Any Qt warning that a test does not expect fails it; a test that brings one about on purpose
// says so with an ExpectWarning, which fails it when the warning does not come.

#include <QString>

#include <vector>

class ExpectWarning {
public:
  // Expects a warning that holds Text.
  explicit ExpectWarning(QString Text);
  ~ExpectWarning();
  ExpectWarning(const ExpectWarning&) = delete;
  ExpectWarning& operator=(const ExpectWarning&) = delete;

  // Takes a warning for one of the expectations alive; false when none expects it.
  static bool Take(const QString& Message);

private:
  QString fText;
  bool fSeen = false;
  static std::vector<ExpectWarning*>& Alive();
};

// Fails the running test on every warning of Qt's or the toolkit's that no ExpectWarning takes.
void FailOnUnexpectedWarnings();
