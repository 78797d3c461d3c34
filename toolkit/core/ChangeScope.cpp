#include "ChangeScope.h"

#include <vector>

namespace {
int Depth = 0;
std::vector<std::function<void()>>& Closers() {
  static std::vector<std::function<void()>> closers;
  return closers;
}
} // namespace

TChangeScope::TChangeScope() { ++Depth; }

TChangeScope::~TChangeScope() {
  if (--Depth > 0) return;
  // A closer may open a scope of its own: the list is taken before any runs.
  const std::vector<std::function<void()>> closers = std::move(Closers());
  Closers().clear();
  for (const auto& close : closers)
    close();
}

bool TChangeScope::Open() { return Depth > 0; }

void TChangeScope::WhenClosed(std::function<void()> Close) { Closers().push_back(std::move(Close)); }
