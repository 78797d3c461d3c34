#include "ChangeScope.h"

#include <vector>

namespace {
int Depth = 0;
} // namespace

// The list keeps its room from step to step, so that a step of a few writes allocates nothing.
std::vector<TChangeScope::Closer>& TChangeScope::Pending() {
  static std::vector<Closer> pending;
  return pending;
}

TChangeScope::TChangeScope() { ++Depth; }

TChangeScope::~TChangeScope() {
  if (--Depth > 0) return;
  // A closer may open a scope of its own, whose close runs what is noted by then: each closer is
  // taken out of the list before it runs, and runs once, by whichever close comes to it first.
  std::vector<Closer>& pending = Pending();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Closer closer(std::move(pending[i]));
    if (closer.Work) {
      closer.Work->fWaiting = false;
      closer.Work->Run();
    } else if (closer.Act) {
      closer.Act(Closer::Op::Run, closer.Storage, nullptr);
    }
  }
  pending.clear();
}

bool TChangeScope::Open() { return Depth > 0; }

TChangeScope::Closer& TChangeScope::NewCloser() { return Pending().emplace_back(); }

void TChangeScope::Note(TDeferredWork& Work) { NewCloser().Work = &Work; }

void TChangeScope::Forget(const TDeferredWork& Work) {
  for (Closer& closer : Pending())
    if (closer.Work == &Work) closer.Work = nullptr;
}

// Work still waiting runs at the close that comes, or that is running now.
void TDeferredWork::Ask() {
  if (fWaiting) return;
  if (!TChangeScope::Open()) return Run();
  TChangeScope::Note(*this);
  fWaiting = true;
}

void TDeferredWork::Withdraw() {
  if (!fWaiting) return;
  TChangeScope::Forget(*this);
  fWaiting = false;
}

TDeferredWork::~TDeferredWork() {
  if (fWaiting) TChangeScope::Forget(*this);
}
