#pragma once

#include <functional>

// The changes made while a scope is open are one step to take back: the cells that one click's
// handler writes are undone together. Scopes nest; what a control noted inside them is closed
// when the outermost one closes, even when an error leaves it.
class TChangeScope {
public:
  TChangeScope();
  ~TChangeScope();
  TChangeScope(const TChangeScope&) = delete;
  TChangeScope& operator=(const TChangeScope&) = delete;

  static bool Open();
  // Close runs once the outermost scope closes; only while one is open.
  static void WhenClosed(std::function<void()> Close);
};
