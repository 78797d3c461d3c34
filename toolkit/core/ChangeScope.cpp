#include "ChangeScope.h"

#include <utility>
#include <vector>

namespace {
int Depth = 0;
} // namespace

// Made before any other object of the program, at no cost of a check when reached.
constinit std::vector<TChangeScope::Closer> TChangeScope::Pending;

TChangeScope::TChangeScope() { ++Depth; }

TChangeScope::~TChangeScope() {
  if (--Depth > 0) return;
  // A closer may open a scope of its own, whose close runs what is noted by then: each closer is
  // taken out of the list before it runs, and runs once, by whichever close comes to it first.
  // A work is taken out by its pointer alone; the list may grow while it runs.
  for (std::size_t i = 0; i < Pending.size(); ++i) {
    if (TDeferredWork* work = std::exchange(Pending[i].Work, nullptr)) {
      work->fWaiting = false;
      work->Run();
    } else if (Pending[i].Act) {
      Closer closer(std::move(Pending[i]));
      closer.Act(Closer::Op::Run, closer.Storage, nullptr);
    }
  }
  Pending.clear();
}

bool TChangeScope::Open() { return Depth > 0; }

TChangeScope::Closer& TChangeScope::NewCloser() { return Pending.emplace_back(); }

void TChangeScope::Note(TDeferredWork& Work) { NewCloser().Work = &Work; }

void TChangeScope::Forget(const TDeferredWork& Work) {
  for (Closer& closer : Pending)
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
