#pragma once

#include "CellStore.h"

#include <cstddef>
#include <memory>
#include <optional>

class QUndoStack;

// A grid's steps to take back and to do again, on Qt's undo stack. A step keeps only what its
// writes replaced, so undoing or redoing it costs what the step did. The history is bounded by
// the memory its steps take: past the bound the oldest go, the newest step always staying; and
// by their number, far past what anyone takes back, so that a long run of small steps costs each
// step no more than its own.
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

  CellStore& fCells;
  std::size_t fLimit;
  // Kept up to date by the steps themselves, which the stack deletes when it drops them.
  std::size_t fBytes = 0;
  std::unique_ptr<QUndoStack> fStack;
  std::optional<CellStore::Change> fOpen;
  // Tells a change scope that outlives this history that there is nothing left to close.
  std::shared_ptr<GridHistory*> fSelf;
};
