#include "GridHistory.h"
#include "ChangeScope.h"
#include "HeapInUse.h"

#include <QCoreApplication>

#include <cstdint>

#include <gtest/gtest.h>

namespace {

void Write(GridHistory& history, CellStore& cells, std::int32_t col, String text) {
  history.Record([&](CellStore::Change& into) { cells.Write(col, 0, std::move(text), into); });
}

// A text of Size characters that tells which it is: its number, then dots.
String Numbered(int I, std::size_t Size) {
  String t = std::to_string(I);
  return t.append(Size - t.size(), '.');
}

// The texts of one paste of a row: "round.n" for the n-th of Count cells, n counted modulo Wrap.
struct RoundTexts {
  int Round;
  std::int32_t Count;
  std::int32_t Wrap = INT32_MAX;
  std::int32_t At = 0;
  bool Done() const { return At == Count; }
  void Next(String& Into) {
    Into = std::to_string(Round);
    Into += '.';
    Into += std::to_string(At++ % Wrap);
  }
};

TEST(GridHistory, WritesInsideOneScopeAreOneStep) {
  CellStore cells;
  GridHistory history(cells);
  {
    const TChangeScope outer;
    Write(history, cells, 0, "a");
    {
      const TChangeScope inner;
      Write(history, cells, 7, "b");
    }
    EXPECT_EQ(history.Count(), 0);
  }
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Undo(), (TGridRect{0, 0, 7, 0}));
  EXPECT_EQ(cells.Get(0, 0), "");
  EXPECT_EQ(cells.Get(7, 0), "");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Redo(), (TGridRect{0, 0, 7, 0}));
  EXPECT_EQ(cells.Get(7, 0), "b");
}

// A step of another kind than the cells' texts: a width that changes, of the size it is told; it
// counts the steps freed, and those of them recycled first.
struct Width {
  std::int32_t Value = 10;
  int Recycled = 0, Freed = 0;
};

class WidthStep final : public GridHistory::Step {
public:
  WidthStep(Width& Of, std::int32_t To, std::size_t Size) : fOf(Of), fFrom(Of.Value), fTo(To), fSize(Size) {
    fOf.Value = To;
  }
  ~WidthStep() override {
    ++fOf.Freed;
    fOf.Recycled += fRecycled;
  }
  void Undo() override { fOf.Value = fFrom; }
  void Redo() override { fOf.Value = fTo; }
  std::size_t Bytes() const override { return fSize; }
  TGridRect Cells() const override { return {fTo, 0, fTo, 0}; }
  void Recycle() override { fRecycled = true; }

private:
  Width& fOf;
  std::int32_t fFrom, fTo;
  std::size_t fSize;
  bool fRecycled = false;
};

void Widen(GridHistory& history, Width& width, std::int32_t to, std::size_t size) {
  history.Add(std::make_unique<WidthStep>(width, to, size));
}

// Such a step comes between the cells' texts written before and after it, each a step of its own
// inside one scope too, and is taken back and done again in its turn; a new step lets the one
// undone go, freed once the event is over.
TEST(GridHistory, AStepOfAnotherKindIsTakenBackInItsTurn) {
  Width width;
  CellStore cells;
  GridHistory history(cells);
  {
    const TChangeScope scope;
    Write(history, cells, 0, "a");
    Widen(history, width, 20, 100);
    Write(history, cells, 1, "b");
  }
  EXPECT_EQ(history.Count(), 3);
  EXPECT_EQ(history.Undo(), (TGridRect{1, 0, 1, 0}));
  EXPECT_EQ(cells.Get(1, 0), "");
  EXPECT_EQ(width.Value, 20);
  EXPECT_EQ(history.Undo(), (TGridRect{20, 0, 20, 0}));
  EXPECT_EQ(width.Value, 10);
  EXPECT_EQ(cells.Get(0, 0), "a");
  EXPECT_EQ(history.Redo(), (TGridRect{20, 0, 20, 0}));
  EXPECT_EQ(width.Value, 20);
  ASSERT_TRUE(history.Undo());
  Write(history, cells, 2, "c");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(width.Freed, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(width.Recycled, 1);
  EXPECT_EQ(width.Freed, 1);
  EXPECT_EQ(history.Undo(), (TGridRect{2, 0, 2, 0}));
  EXPECT_EQ(history.Undo(), (TGridRect{0, 0, 0, 0}));
  EXPECT_FALSE(history.CanUndo());
}

// The bound counts each step by the size it gives: past it the oldest go until the rest fit in
// three quarters of it, the newest staying whatever its size, and those let go are freed once
// the event is over.
TEST(GridHistory, StepsOfAnotherKindAreBoundedByTheirOwnSizes) {
  constexpr std::size_t limit = 1 << 20;
  // Before the history, whose steps go with it.
  Width width;
  CellStore cells;
  GridHistory history(cells, limit);
  Write(history, cells, 0, "a");
  Widen(history, width, 20, limit / 2);
  Widen(history, width, 30, limit / 4);
  EXPECT_EQ(history.Count(), 3);
  EXPECT_LE(history.Bytes(), limit);
  Widen(history, width, 40, limit / 4);
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Bytes(), limit / 2);
  Widen(history, width, 50, 2 * limit);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Bytes(), 2 * limit);
  EXPECT_EQ(width.Freed, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(width.Recycled, 3);
  EXPECT_EQ(width.Freed, 3);
  EXPECT_EQ(history.Undo(), (TGridRect{50, 0, 50, 0}));
  EXPECT_EQ(width.Value, 40);
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(cells.Get(0, 0), "a");
}

// A run of large writes never takes more than the bound and the newest step: the oldest go.
TEST(GridHistory, TheMemoryOfTheStepsIsBounded) {
  constexpr std::size_t limit = 1 << 20;
  constexpr std::size_t text = 64 << 10;
  CellStore cells;
  GridHistory history(cells, limit);
  const auto numbered = [](int i) { return Numbered(i, text); };
  for (std::int32_t i = 0; i < 100; ++i) {
    Write(history, cells, 0, numbered(i));
    ASSERT_LE(history.Bytes(), limit + 2 * text);
  }
  const int kept = history.Count();
  EXPECT_LT(kept, 17);
  EXPECT_GT(kept, 8);
  // What stays can all be taken back, down to the oldest step kept.
  for (int i = 0; i < kept; ++i)
    ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(cells.Get(0, 0), numbered(99 - kept));
  // A step larger than the whole bound stays, so that the last change can always be undone.
  Write(history, cells, 1, String(2 * limit, 'x'));
  EXPECT_EQ(history.Count(), 1);
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(cells.Get(1, 0), "");
}

// A step holds what its cells held before it or, undone, what it wrote: the memory counted follows
// the texts each holds, through undo and redo.
TEST(GridHistory, TheMemoryOfAStepFollowsItsUndoAndRedo) {
  constexpr std::size_t text = 1 << 16;
  CellStore cells;
  GridHistory history(cells);
  Write(history, cells, 0, String(text, 'x'));
  const std::size_t none = history.Bytes();
  ASSERT_LT(none, text);
  Write(history, cells, 0, "");
  const std::size_t one = history.Bytes();
  ASSERT_GT(one, none + text);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.Bytes(), 2 * none) << round;
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.Bytes(), one) << round;
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.Bytes(), 2 * none) << round;
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.Bytes(), one) << round;
  }
}

// Past its number of steps the history lets the oldest go, one for each new step.
TEST(GridHistory, TheNumberOfTheStepsIsBounded) {
  CellStore cells;
  GridHistory history(cells);
  for (std::int32_t i = 0; i < GridHistory::MaxSteps + 5; ++i)
    Write(history, cells, 0, std::to_string(i));
  EXPECT_EQ(history.Count(), GridHistory::MaxSteps);
  for (int i = 0; i < GridHistory::MaxSteps; ++i)
    ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(cells.Get(0, 0), "4");
}

// Steps made with no event loop between them, as a loop of a program's own makes them: those let
// go past the number of steps are freed as they go, not kept until an event ends.
TEST(GridHistory, StepsLetGoWithNoEventLoopBetweenAreFreedAsTheyGo) {
  CellStore cells;
  GridHistory history(cells);
  const auto write = [&](int i) { Write(history, cells, 0, String(1000, static_cast<char>('a' + i % 26))); };
  const std::size_t before = HeapInUse();
  for (int i = 0; i < GridHistory::MaxSteps; ++i)
    write(i);
  const std::size_t kept = HeapInUse() - before;
  for (int i = 0; i < 3 * GridHistory::MaxSteps; ++i)
    write(i);
  EXPECT_LT(HeapInUse() - before, kept + kept / 10);
}

// A paste whose values all equal the texts there is no step, and leaves what could be done
// again; one that changes some is one step, which takes back exactly those and shows the cells
// the paste reached. Over whole filled pages, a page's few texts, and cells never written.
TEST(GridHistory, APasteIsAStepOnlyOfTheTextsItChanges) {
  struct Values {
    std::vector<String> Texts;
    std::size_t At = 0;
    bool Done() const { return At == Texts.size(); }
    void Next(String& Into) { Into = Texts[At++]; }
  };
  constexpr std::int32_t reach = 320;
  const auto row = [](const CellStore& cells) {
    std::vector<String> texts;
    for (std::int32_t col = 0; col < reach; ++col)
      texts.push_back(cells.Get(col, 0));
    return texts;
  };
  CellStore cells;
  GridHistory history(cells);
  Values start;
  // Texts of every length from 2 to 20 characters.
  for (std::int32_t col = 0; col < 141; ++col)
    start.Texts.push_back(col < 128 || col >= 130 ? "v" + String(col % 17, '.') + std::to_string(col) : "");
  history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, 141, start, into); });
  Write(history, cells, 2, "x");
  ASSERT_TRUE(history.Undo());
  const std::vector<String> base = row(cells);

  struct Case {
    const char* Name;
    std::int32_t First, Count;
    // The cells given another value, none for a paste of the same texts: an empty one a text; a
    // text of a column that three divide nothing, of another odd column another first character,
    // of an even one another last character.
    std::vector<std::int32_t> Changed;
  };
  const Case cases[] = {
      {"whole filled pages", 0, 128, {}},
      {"a page's few texts", 128, 40, {}},
      {"cells never written", 256, 64, {}},
      {"the whole reach", 0, reach, {}},
      // The first cell a paste changes is the one compared last: each length and place alone.
      {"a text's first character, on a filled page", 0, reach, {63}},
      {"a short text's first character", 0, reach, {5}},
      {"the last character of a page's first text", 0, reach, {64}},
      {"a short text's last character", 0, reach, {70}},
      {"a text's first character, among a page's few", 0, reach, {131}},
      {"a text's last character, among a page's few", 64, 100, {140}},
      {"a text emptied", 100, 100, {135}},
      {"an empty cell given a text", 100, 100, {128}},
      {"a cell never written given a text", 0, reach, {300}},
      {"texts on each kind of page", 0, reach, {5, 135, 131, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Values values;
    for (std::int32_t col = c.First; col < c.First + c.Count; ++col)
      values.Texts.push_back(base[static_cast<std::size_t>(col)]);
    for (const std::int32_t col : c.Changed) {
      String& text = values.Texts[static_cast<std::size_t>(col - c.First)];
      if (text.empty())
        text = "new";
      else if (col % 3 == 0)
        text.clear();
      else
        text[col % 2 ? 0 : text.size() - 1] = '#';
    }
    const int steps = history.Count();
    history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, c.First, c.Count, values, into); });
    std::vector<String> after = base;
    for (const std::int32_t col : c.Changed)
      after[static_cast<std::size_t>(col)] = values.Texts[static_cast<std::size_t>(col - c.First)];
    ASSERT_EQ(row(cells), after);
    if (c.Changed.empty()) {
      EXPECT_EQ(history.Count(), steps);
      EXPECT_TRUE(history.CanRedo());
      continue;
    }
    // One step, which drops the one that could have been done again.
    EXPECT_FALSE(history.CanRedo());
    const TGridRect reached{c.First, 0, c.First + c.Count - 1, 0};
    EXPECT_EQ(history.Undo(), reached);
    EXPECT_EQ(row(cells), base);
    EXPECT_EQ(history.Redo(), reached);
    EXPECT_EQ(row(cells), after);
    ASSERT_TRUE(history.Undo());
  }
}

// Pastes over a filled row keep the pages they replaced whole; when the oldest steps go, their
// pages make those of the next pastes, and the pages of the steps that stay must stay theirs.
TEST(GridHistory, TheStepsKeptAfterTheOldestGoTakeBackTheirOwnPages) {
  const auto holds = [](const CellStore& cells, int round) {
    for (std::int32_t col = 0; col < 128; ++col)
      if (cells.Get(col, 0) != std::to_string(round) + "." + std::to_string(col)) return false;
    return true;
  };
  CellStore cells;
  GridHistory history(cells, 32 << 10);
  constexpr int rounds = 40;
  for (int round = 0; round < rounds; ++round) {
    RoundTexts values{round, 128};
    history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, 128, values, into); });
    // The steps let go are freed once the event is over, their pages kept for the next paste.
    QCoreApplication::processEvents();
  }
  const int kept = history.Count();
  ASSERT_LT(kept, rounds - 1);
  for (int i = 1; i < kept; ++i) {
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(holds(cells, rounds - 1 - i)) << "after " << i << " of " << kept << " steps taken back";
  }
}

// A step of half the bound among steps far below it: the steps that can be taken back still hold
// at most the bound and the newest step, counted by the texts each undo brings back.
TEST(GridHistory, AStepOfHalfTheBoundKeepsTheHistoryBounded) {
  constexpr std::size_t limit = 1 << 20;
  constexpr std::size_t text = 16 << 10;
  CellStore cells;
  GridHistory history(cells, limit);
  const auto numbered = [](int i) { return Numbered(i, text); };
  int i = 0;
  for (; i < 60; ++i)
    Write(history, cells, 0, numbered(i));
  // Cell 1 gets half the bound, as its own small step; emptying it keeps that text.
  Write(history, cells, 1, String(limit / 2, 'h'));
  Write(history, cells, 1, "");
  for (; i < 200; ++i)
    Write(history, cells, 0, numbered(i));
  std::size_t broughtBack = 0;
  int steps = 0;
  String last[2] = {cells.Get(0, 0), cells.Get(1, 0)};
  for (; history.Undo(); ++steps)
    for (std::int32_t col = 0; col < 2; ++col)
      if (cells.Get(col, 0) != last[col]) {
        last[col] = cells.Get(col, 0);
        broughtBack += last[col].size();
      }
  EXPECT_LE(broughtBack, limit + text) << steps << " steps taken back";
  EXPECT_GT(broughtBack, limit / 2);
}

// A step larger than the whole bound stays, so that the last change can be taken back: emptying a
// cell that held twice the bound.
TEST(GridHistory, AStepLargerThanTheBoundCanBeTakenBack) {
  constexpr std::size_t limit = 1 << 20;
  CellStore cells;
  GridHistory history(cells, limit);
  Write(history, cells, 0, "a");
  Write(history, cells, 1, String(2 * limit, 'x'));
  Write(history, cells, 1, "");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(cells.Get(1, 0), String(2 * limit, 'x'));
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(cells.Get(1, 0), "");
}

// A paste that starts on a cell that held a text keeps that text, and nothing for the cells after
// it that were empty: 2^16 values at 32 bytes a cell would pass the bound, and the steps before
// the paste stay to be taken back.
TEST(GridHistory, APasteOverOneTextLeavesTheStepsBeforeIt) {
  struct Values {
    std::int32_t At = 0;
    bool Done() const { return At == 1 << 16; }
    void Next(String& Into) { Into = std::to_string(At++); }
  };
  CellStore cells;
  GridHistory history(cells, 1 << 20);
  Write(history, cells, 100000, "before");
  Write(history, cells, 0, "typed");
  Values values;
  history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, 1 << 16, values, into); });
  ASSERT_EQ(cells.Get(65535, 0), "65535");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(cells.Get(0, 0), "typed");
  for (std::int32_t col = 1; col < 1 << 16; ++col)
    ASSERT_EQ(cells.Get(col, 0), "") << col;
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(cells.Get(0, 0), "");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(cells.Get(100000, 0), "");
}

// Pastes over a filled row, each keeping the pages it replaced whole: once each event is over, the
// history holds, beside the row's own pages and with the pages it keeps for reuse, at most the
// larger of the bound and the newest step, as the heap counts them.
TEST(GridHistory, TheBoundHoldsThePagesKeptForReuse) {
  constexpr std::int32_t n = 1 << 16;
  constexpr std::size_t limit = 5 << 20;
  const std::size_t empty = HeapInUse();
  CellStore cells;
  GridHistory history(cells, limit);
  const auto paste = [&](int round) {
    RoundTexts values{round, n, 1000};
    history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, n, values, into); });
    QCoreApplication::processEvents();
  };
  paste(0);
  // The row's pages, and the first paste's step, which kept none.
  const std::size_t row = HeapInUse() - empty;
  for (int round = 1; round < 12; ++round) {
    paste(round);
    // A step holds the row's pages it replaced: about the row's size.
    EXPECT_LT(HeapInUse() - empty, row + std::max(limit, row) + (std::size_t{256} << 10)) << round;
  }
}

// Pastes over a filled row, round after round past the bound: the oldest steps go down to three
// quarters of it, so that the pages they held stay for the next paste to write into, a step's
// worth at least, where memory the system gives anew costs a paste half as much again.
TEST(GridHistory, PastTheBoundThePagesLetGoAreKeptForTheNextPaste) {
  constexpr std::int32_t n = 1 << 13;
  CellStore cells;
  GridHistory history(cells, 4 << 20);
  int trimmed = 0;
  for (int round = 0; round < 60; ++round) {
    const int before = history.Count();
    RoundTexts values{round, n};
    history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, n, values, into); });
    QCoreApplication::processEvents();
    if (history.Count() > before) continue;
    ++trimmed;
    EXPECT_GE(cells.SpareBytes(), history.Bytes() / static_cast<std::size_t>(history.Count())) << round;
  }
  EXPECT_GT(trimmed, 3);
}

// A step larger than the bound, let go for a small one: once the event is over its pages are
// freed, but for those the bound leaves room for, kept for reuse.
TEST(GridHistory, AStepLetGoPastTheBoundIsFreedOnceTheEventIsOver) {
  constexpr std::int32_t n = 1 << 16;
  constexpr std::size_t limit = 1 << 20;
  // Each value another than the one before it in its cell: a paste of the same texts is no step.
  struct Values {
    std::int32_t Shift, At = 0;
    bool Done() const { return At == n; }
    void Next(String& Into) { Into = std::to_string(Shift + At++); }
  };
  CellStore cells;
  GridHistory history(cells, limit);
  Values first{0}, second{1};
  history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, n, first, into); });
  history.Record([&](CellStore::Change& into) { cells.WriteFrom(0, 0, n, second, into); });
  QCoreApplication::processEvents();
  const std::size_t withStep = HeapInUse();
  Write(history, cells, 0, "x");
  QCoreApplication::processEvents();
  EXPECT_LT(HeapInUse() + n * sizeof(String) - limit, withStep);
  EXPECT_EQ(history.Count(), 1);
}

} // namespace
