#include "GridHistory.h"

#include "ChangeScope.h"

#include <QUndoStack>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// What a step costs beside its texts: Qt's command and the step's own parts.
constexpr std::size_t StepOverhead = 256;
constexpr std::size_t LetGoBatch = 64;
} // namespace

// One step on Qt's stack. Its change is shared, so that trimming the history can put the steps
// that stay on a new stack.
class GridHistory::Step : public QUndoCommand {
public:
  Step(GridHistory& History, std::shared_ptr<CellStore::Change> Change)
      : fHistory(History), fChange(std::move(Change)) {
    fHistory.fBytes += Cost();
  }
  ~Step() override {
    fHistory.fBytes -= Cost();
    // A step let go, whether the oldest or one that could have been done again, is freed later;
    // not while the whole history goes, nor while trimming puts it on a new stack.
    if (fHistory.fStack && fChange.use_count() == 1) fHistory.LetGo(std::move(fChange));
  }

  // Pushing a step does it; it was done already, as it was written.
  void redo() override {
    if (fDone) Exchange(false);
    fDone = true;
  }
  void undo() override { Exchange(true); }

  const std::shared_ptr<CellStore::Change>& Change() const { return fChange; }

private:
  std::size_t Cost() const { return fChange->Bytes() + StepOverhead; }
  void Exchange(bool Backwards) {
    fHistory.fBytes -= Cost();
    fHistory.fCells.Exchange(*fChange, Backwards);
    fHistory.fBytes += Cost();
  }

  GridHistory& fHistory;
  std::shared_ptr<CellStore::Change> fChange;
  bool fDone = false;
};

GridHistory::GridHistory(CellStore& Cells, std::size_t Limit)
    : fCells(Cells), fLimit(Limit), fStack(std::make_unique<QUndoStack>()),
      fSelf(std::make_shared<GridHistory*>(this)) {
  // Qt's stack lets its oldest step go itself past this number.
  fStack->setUndoLimit(MaxSteps);
}

GridHistory::~GridHistory() {
  // The stack is gone before its steps are deleted: they see there is nothing to recycle for.
  fStack.reset();
}

bool GridHistory::Begin() {
  if (fOpen) return false;
  fOpen.emplace();
  return true;
}

void GridHistory::End(bool Opened) {
  if (!TChangeScope::Open()) return Close();
  if (Opened)
    TChangeScope::WhenClosed([self = std::weak_ptr<GridHistory*>(fSelf)] {
      if (const auto history = self.lock()) (*history)->Close();
    });
}

void GridHistory::Close() {
  if (!fOpen) return;
  CellStore::Change change = std::move(*fOpen);
  fOpen.reset();
  if (change.Empty()) return;
  fStack->push(new Step(*this, std::make_shared<CellStore::Change>(std::move(change))));
  Trim();
  Settle();
}

void GridHistory::Trim() {
  if (fBytes <= fLimit) return;
  // Qt's stack drops its oldest steps only by their number: the steps that stay go on a new one.
  // They are let go down to three quarters of the bound, so that this is seldom done.
  std::vector<std::shared_ptr<CellStore::Change>> kept;
  std::size_t bytes = fBytes;
  for (int i = 0; i < fStack->count(); ++i) {
    const auto* step = static_cast<const Step*>(fStack->command(i));
    if (bytes > fLimit / 4 * 3 && i + 1 < fStack->count())
      bytes -= step->Change()->Bytes() + StepOverhead;
    else
      kept.push_back(step->Change());
  }
  fStack->clear();
  for (auto& change : kept)
    fStack->push(new Step(*this, std::move(change)));
}

void GridHistory::LetGo(std::shared_ptr<CellStore::Change> Change) { fLetGo.push_back(std::move(Change)); }

void GridHistory::Settle() {
  // Steps made with no event loop between them, as a program's own loop makes them, are freed
  // in batches: there is no end of the event to wait for.
  if (fLetGo.size() >= LetGoBatch) return Release();
  if (fReleaseAsked || (fLetGo.empty() && fBytes + fCells.SpareBytes() <= fLimit)) return;
  fReleaseAsked = true;
  QMetaObject::invokeMethod(
      fStack.get(), [this] { Release(); }, Qt::QueuedConnection);
}

void GridHistory::Release() {
  fReleaseAsked = false;
  // The pages of the steps let go make the pages of the next writes, as far as the bound leaves
  // room for them beside the steps kept; what is freed is the rest.
  std::size_t freed = fCells.SpareBytes();
  for (const auto& change : fLetGo) {
    freed += change->Bytes();
    fCells.Recycle(*change);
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

bool GridHistory::CanUndo() const { return fStack->canUndo() || (fOpen && !fOpen->Empty()); }
bool GridHistory::CanRedo() const { return !fOpen && fStack->canRedo(); }

std::optional<TGridRect> GridHistory::Undo() {
  Close();
  if (!fStack->canUndo()) return std::nullopt;
  fStack->undo();
  Settle();
  return static_cast<const Step*>(fStack->command(fStack->index()))->Change()->Bounds();
}

std::optional<TGridRect> GridHistory::Redo() {
  Close();
  if (!fStack->canRedo()) return std::nullopt;
  fStack->redo();
  Settle();
  return static_cast<const Step*>(fStack->command(fStack->index() - 1))->Change()->Bounds();
}

int GridHistory::Count() const { return fStack->count(); }
