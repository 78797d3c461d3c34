#pragma once

#include "CellStore.h"
#include "ChangeScope.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// A grid's steps to take back and to do again. A step keeps only what it changed, so undoing or
// redoing it costs what the step did. The history is bounded by the memory its steps take, the
// store's pages kept for reuse included: past the bound the oldest go down to three quarters of
// it, the newest step always staying; and by their number, far past what anyone takes back, so
// that a long run of small steps costs each step no more than its own. A step let go is freed
// once the event being handled is over, in a task of its own: freeing a large one costs as long
// as writing it, which the edit that let it go must not pay.
class GridHistory {
public:
  static constexpr std::size_t DefaultLimit = std::size_t{256} << 20;
  static constexpr int MaxSteps = 10000;

  // One step, done already when the history gets it: the cells' texts a write replaced are one
  // kind, and any change that can be taken back and done again may be another.
  class Step {
  public:
    Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    virtual ~Step() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The memory it takes, itself included; it may change as it is undone and redone.
    virtual std::size_t Bytes() const = 0;
    // The cells to select once it is undone or redone.
    virtual TGridRect Cells() const = 0;
    // Once it is let go, before it is freed: gives back what the grid can reuse of it.
    virtual void Recycle() {}
  };

  explicit GridHistory(CellStore& Cells, std::size_t Limit = DefaultLimit);
  ~GridHistory();
  GridHistory(const GridHistory&) = delete;
  GridHistory& operator=(const GridHistory&) = delete;

  // Runs Write on the change of the step being made. Inside a change scope the step stays open
  // until the scope closes; outside one, what Write changed is a step of its own. A step that
  // changed nothing is none.
  template <class Writer> void Record(Writer&& Write) {
    if (!fOpen) fOpen.emplace();
    Write(*fOpen);
    fClose.Ask();
  }
  // Adds a step done already, after the cells' texts written before it, which are a step of
  // their own. The steps that could have been done again go.
  void Add(std::unique_ptr<Step> Done);

  bool CanUndo() const;
  bool CanRedo() const;
  // Takes back the last step, or does the next one again; gives the cells to select.
  std::optional<TGridRect> Undo();
  std::optional<TGridRect> Redo();

  // The steps kept, and the memory they take.
  int Count() const { return static_cast<int>(fSteps.size()); }
  std::size_t Bytes() const { return fBytes; }

private:
  class TextStep;
  // Makes the cells' texts written so far a step.
  void Close();
  // Puts a step after the last one done, in place of those that could have been done again.
  void Push(std::unique_ptr<Step> Done);
  // Drops the oldest steps past the bound and the number, the newest staying.
  void Trim();
  // Hands a step that is let go to the task that frees it.
  void LetGo(std::unique_ptr<Step> Step);
  // Asks for that task when there is something for it to do.
  void Settle();
  // The task: frees the steps let go, and what the bound leaves no room for of the spare pages.
  void Release();

  CellStore& fCells;
  std::size_t fLimit;
  // The steps, oldest first; those before fDone are done, those from it on undone.
  std::deque<std::unique_ptr<Step>> fSteps;
  std::size_t fDone = 0;
  std::size_t fBytes = 0;
  std::optional<CellStore::Change> fOpen;
  // Closes the step being made once the outermost change scope closes, or at once with none open.
  TDeferred<GridHistory, &GridHistory::Close> fClose{*this};
  std::vector<std::unique_ptr<Step>> fLetGo;
  bool fReleaseAsked = false;
  // What the task is posted to: it goes with the history, and a task not run yet with it.
  std::unique_ptr<QObject> fTasks;
};
