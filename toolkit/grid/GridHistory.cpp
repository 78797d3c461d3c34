#include "GridHistory.h"

#include <QObject>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr std::size_t LetGoBatch = 64;
} // namespace

// The texts that writes to the cells replaced: exchanged with the cells, they take the writes
// back, and once more do them again.
class GridHistory::TextStep final : public Step {
public:
  TextStep(CellStore& Cells, CellStore::Change&& Change) : fCells(Cells), fChange(std::move(Change)) {}

  void Undo() override { fCells.Exchange(fChange, true); }
  void Redo() override { fCells.Exchange(fChange, false); }
  std::size_t Bytes() const override { return sizeof(*this) + fChange.Bytes(); }
  TGridRect Cells() const override { return fChange.Bounds(); }
  // Its whole pages make the pages of the next writes.
  void Recycle() override { fCells.Recycle(fChange); }

private:
  CellStore& fCells;
  CellStore::Change fChange;
};

GridHistory::GridHistory(CellStore& Cells, std::size_t Limit)
    : fCells(Cells), fLimit(Limit), fTasks(std::make_unique<QObject>()) {}

GridHistory::~GridHistory() = default;

void GridHistory::Close() {
  if (!fOpen) return;
  if (!fOpen->Empty()) Push(std::make_unique<TextStep>(fCells, std::move(*fOpen)));
  fOpen.reset();
}

void GridHistory::Add(std::unique_ptr<Step> Done) {
  Close();
  Push(std::move(Done));
}

void GridHistory::Push(std::unique_ptr<Step> Done) {
  while (fSteps.size() > fDone) {
    fBytes -= fSteps.back()->Bytes();
    LetGo(std::move(fSteps.back()));
    fSteps.pop_back();
  }
  fBytes += Done->Bytes();
  fSteps.push_back(std::move(Done));
  ++fDone;
  Trim();
  Settle();
}

void GridHistory::Trim() {
  // Past the bound the oldest go down to three quarters of it: the room they leave holds the
  // store's spare pages, which the next large write fills instead of memory the system must
  // give and zero again.
  const std::size_t keep = fBytes > fLimit ? fLimit / 4 * 3 : fLimit;
  while (fSteps.size() > 1 && (fBytes > keep || fSteps.size() > std::size_t{MaxSteps})) {
    fBytes -= fSteps.front()->Bytes();
    LetGo(std::move(fSteps.front()));
    fSteps.pop_front();
    --fDone;
  }
}

void GridHistory::LetGo(std::unique_ptr<Step> Step) { fLetGo.push_back(std::move(Step)); }

void GridHistory::Settle() {
  // Steps made with no event loop between them, as a program's own loop makes them, are freed
  // in batches: there is no end of the event to wait for.
  if (fLetGo.size() >= LetGoBatch) return Release();
  if (fReleaseAsked || (fLetGo.empty() && fBytes + fCells.SpareBytes() <= fLimit)) return;
  fReleaseAsked = true;
  QMetaObject::invokeMethod(
      fTasks.get(), [this] { Release(); }, Qt::QueuedConnection);
}

void GridHistory::Release() {
  fReleaseAsked = false;
  // The pages of the steps let go make the pages of the next writes, as far as the bound leaves
  // room for them beside the steps kept; what is freed is the rest.
  std::size_t freed = fCells.SpareBytes();
  for (const auto& step : fLetGo) {
    freed += step->Bytes();
    step->Recycle();
  }
  fLetGo.clear();
  fCells.KeepSpares(fLimit > fBytes ? fLimit - fBytes : 0);
  freed -= std::min(freed, fCells.SpareBytes());
#if defined(__GLIBC__)
  // The heap gives what it freed back to the system only from its top: a large step freed
  // from its middle would stay resident. Not for less than an eighth of the bound: memory given
  // back is zeroed by the system again when the next paste takes it.
  if (freed >= fLimit / 8) malloc_trim(0);
#endif
}

bool GridHistory::CanUndo() const { return fDone > 0 || (fOpen && !fOpen->Empty()); }
bool GridHistory::CanRedo() const { return !fOpen && fDone < fSteps.size(); }

std::optional<TGridRect> GridHistory::Undo() {
  Close();
  if (fDone == 0) return std::nullopt;
  Step& step = *fSteps[--fDone];
  fBytes -= step.Bytes();
  step.Undo();
  fBytes += step.Bytes();
  Settle();
  return step.Cells();
}

std::optional<TGridRect> GridHistory::Redo() {
  Close();
  if (fDone == fSteps.size()) return std::nullopt;
  Step& step = *fSteps[fDone++];
  fBytes -= step.Bytes();
  step.Redo();
  fBytes += step.Bytes();
  Settle();
  return step.Cells();
}
