#pragma once

#include "CellStore.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QUndoStack;

// A grid's steps to take back and to do again, on Qt's undo stack. A step keeps only what its
// writes replaced, so undoing or redoing it costs what the step did. The history is bounded by
// the memory its steps take, the store's pages kept for reuse included: past the bound the oldest
// go, the newest step always staying; and by their number, far past what anyone takes back, so
// that a long run of small steps costs each step no more than its own. A step let go is freed
// once the event being handled is over, in a task of its own: freeing a large one costs as long
// as writing it, which the edit that let it go must not pay.
class GridHistory {
public:
  static constexpr std::size_t DefaultLimit = std::size_t{256} << 20;
  static constexpr int MaxSteps = 10000;

  explicit GridHistory(CellStore& Cells, std::size_t Limit = DefaultLimit);
  ~GridHistory();

  // Runs Write on the change of the step being made. Inside a change scope the step stays open
  // until the scope closes; outside one, what Write changed is a step of its own. A step that
  // changed nothing is none.
  template <class Writer> void Record(Writer&& Write) {
    const bool opened = Begin();
    Write(*fOpen);
    End(opened);
  }

  bool CanUndo() const;
  bool CanRedo() const;
  // Takes back the last step, or does the next one again; gives the cells it changed.
  std::optional<TGridRect> Undo();
  std::optional<TGridRect> Redo();

  // The steps kept, and the memory they take.
  int Count() const;
  std::size_t Bytes() const { return fBytes; }

private:
  class Step;
  // Opens a step if none is open, saying whether it did; ends what Record wrote.
  bool Begin();
  void End(bool Opened);
  void Close();
  void Trim();
  // Hands a step's change that is let go to the task that frees it.
  void LetGo(std::shared_ptr<CellStore::Change> Change);
  // Asks for that task when there is something for it to do.
  void Settle();
  // The task: frees the steps let go, and what the bound leaves no room for of the spare pages.
  void Release();

  CellStore& fCells;
  std::size_t fLimit;
  // Kept up to date by the steps themselves, which the stack deletes when it drops them.
  std::size_t fBytes = 0;
  std::unique_ptr<QUndoStack> fStack;
  std::optional<CellStore::Change> fOpen;
  std::vector<std::shared_ptr<CellStore::Change>> fLetGo;
  bool fReleaseAsked = false;
  // Tells a change scope that outlives this history that there is nothing left to close.
  std::shared_ptr<GridHistory*> fSelf;
};
