#include "CellStore.h"
#include "HeapInUse.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

namespace {

// Prefix and the number N as one text, made by appending: GCC 12 warns falsely of overlapping
// copies in a literal added to a string.
String Numbered(const char* Prefix, int N) {
  String text(Prefix);
  text += std::to_string(N);
  return text;
}

// Prefix0, Prefix1, ... up to N texts.
std::vector<String> NumberedTexts(const char* Prefix, int N) {
  std::vector<String> texts;
  for (int i = 0; i < N; ++i)
    texts.push_back(Numbered(Prefix, i));
  return texts;
}

// Values read one after another, each written into its cell, as a paste reads them.
struct PastedValues {
  std::vector<String> Values;
  std::size_t At = 0;
  bool Done() const { return At == Values.size(); }
  void Next(String& Into) { Into = Values[At++]; }
};

void Set(CellStore& cells, std::int32_t col, std::int32_t row, String text) {
  CellStore::Change change;
  cells.Write(col, row, std::move(text), change);
}

TEST(CellStore, UnwrittenCellsAreEmpty) {
  CellStore cells;
  EXPECT_EQ(cells.Get(0, 0), "");
  EXPECT_EQ(cells.Get(INT_MAX - 1, 0), "");
  Set(cells, 5, 0, "");
  EXPECT_EQ(cells.Get(5, 0), "");
}

TEST(CellStore, KeepsEveryCellApart) {
  CellStore cells;
  // Neighbours within a page, across a page edge, on other rows and at the far end of the range.
  const std::pair<std::int32_t, std::int32_t> places[] = {
      {0, 0},           {1, 0},           {63, 0}, {64, 0},      {0, 1},  {64, 1},
      {INT_MAX - 1, 0}, {INT_MAX - 1, 1}, {65, 0}, {1000000, 0}, {127, 0}};
  for (const auto& [col, row] : places) {
    // A read of a page not yet there comes first: it must not hide the page once written.
    EXPECT_EQ(cells.Get(col, row), "");
    Set(cells, col, row, std::to_string(col) + "/" + std::to_string(row));
  }
  for (const auto& [col, row] : places)
    EXPECT_EQ(cells.Get(col, row), std::to_string(col) + "/" + std::to_string(row)) << col << "," << row;
  EXPECT_EQ(cells.Get(2, 0), "");
  EXPECT_EQ(cells.Get(0, 2), "");
}

TEST(CellStore, OverwritesAndClears) {
  CellStore cells;
  Set(cells, 3, 0, "a long text that does not fit a small string");
  Set(cells, 3, 0, "b");
  EXPECT_EQ(cells.Get(3, 0), "b");
  Set(cells, 3, 0, "");
  EXPECT_EQ(cells.Get(3, 0), "");
}

// A change keeps what the writes replaced, and nothing for a cell that did not change: clearing
// every cell of the longest row, three of which hold text, keeps those three.
TEST(CellStore, AChangeKeepsOnlyWhatItReplaced) {
  CellStore cells;
  for (const std::int32_t col : {0, 1000, INT_MAX - 1})
    Set(cells, col, 0, "x");
  CellStore::Change clear;
  cells.Clear({0, 0, INT_MAX - 1, 0}, clear);
  EXPECT_EQ(cells.Get(1000, 0), "");
  EXPECT_LT(clear.Bytes(), 3 * (sizeof(String) + 256));
  EXPECT_EQ(clear.Bounds(), (TGridRect{0, 0, INT_MAX - 1, 0}));
  cells.Exchange(clear, true);
  for (const std::int32_t col : {0, 1000, INT_MAX - 1})
    EXPECT_EQ(cells.Get(col, 0), "x");
  EXPECT_EQ(cells.Get(1, 0), "");

  CellStore::Change same;
  cells.Write(0, 0, "x", same);
  EXPECT_TRUE(same.Empty());
  CellStore::Change nothing;
  cells.Clear({5, 0, 900, 0}, nothing);
  EXPECT_TRUE(nothing.Empty());
}

// Random writes, runs and clears over a few pages and far-off cells, each noted as a step; then
// every step taken back in reverse order and done again in order, the store checked against a
// model of its own at each point.
TEST(CellStore, EveryChangeKeptIsTakenBackAndDoneAgainExactly) {
  using Model = std::map<std::pair<std::int32_t, std::int32_t>, String>;
  std::mt19937 random(12345);
  const auto pick = [&](std::int32_t n) {
    return static_cast<std::int32_t>(random() % static_cast<unsigned>(n));
  };
  const auto column = [&] { return pick(8) == 0 ? INT_MAX - 1 - pick(200) : pick(300); };
  const auto text = [&]() -> String {
    switch (pick(4)) {
    case 0: return "";
    case 1: return String(40, static_cast<char>('a' + pick(26)));
    default: return std::to_string(pick(1000));
    }
  };
  const auto same = [](const CellStore& cells, const Model& model) {
    for (std::int32_t row = 0; row < 3; ++row)
      for (std::int32_t col = 0; col < 300; ++col) {
        const auto it = model.find({col, row});
        if (cells.Get(col, row) != (it == model.end() ? "" : it->second)) return false;
      }
    for (const auto& [place, t] : model)
      if (cells.Get(place.first, place.second) != t) return false;
    return true;
  };

  CellStore cells;
  Model model;
  std::vector<Model> before;
  std::vector<CellStore::Change> steps;
  std::size_t kept = 0;
  for (int step = 0; step < 400; ++step) {
    before.push_back(model);
    CellStore::Change change;
    const std::int32_t row = pick(3);
    switch (pick(3)) {
    case 0: {
      // Writes one after another along the row, as a handler makes them, with a jump now and
      // then; the same cell may come twice.
      std::int32_t col = column();
      for (int n = 1 + pick(10); n > 0; --n) {
        String t = text();
        model[{col, row}] = t;
        cells.Write(col, row, std::move(t), change);
        col = pick(4) == 0 ? column() : std::min(col + pick(2), INT_MAX - 1);
      }
      break;
    }
    case 1: {
      // Now and then from a page's first cell, so that whole pages are written.
      const std::int32_t first = pick(3) == 0 ? 64 * pick(4) : column();
      std::vector<String> texts(static_cast<std::size_t>(1 + pick(150)));
      texts.resize(std::min<std::size_t>(texts.size(), static_cast<std::size_t>(INT_MAX - first)));
      for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = text();
        model[{first + static_cast<std::int32_t>(i), row}] = texts[i];
      }
      if (pick(2)) {
        cells.WriteRun(row, first, std::move(texts), change);
      } else {
        // The same, each text made in its cell as a paste makes it.
        // The row may reach further than the values do.
        const std::int64_t reach = std::min<std::int64_t>(INT_MAX - first, std::ssize(texts) + pick(100));
        PastedValues source{std::move(texts)};
        cells.WriteFrom(row, first, reach, source, change);
      }
      break;
    }
    default: {
      const std::int32_t left = pick(2) ? column() : 0;
      const auto right = static_cast<std::int32_t>(
          pick(4) == 0 ? INT_MAX - 1 : std::min<std::int64_t>(INT_MAX - 1, std::int64_t{left} + pick(200)));
      const std::int32_t top = pick(3), bottom = std::max(top, pick(3));
      for (auto& [place, t] : model)
        if (place.first >= left && place.first <= right && place.second >= top && place.second <= bottom)
          t.clear();
      cells.Clear({left, top, right, bottom}, change);
      break;
    }
    }
    std::erase_if(model, [](const auto& entry) { return entry.second.empty(); });
    ASSERT_TRUE(same(cells, model)) << "after step " << step;
    steps.push_back(std::move(change));
    // Now and then the oldest step is let go, as a bounded history does, and its pages make the
    // pages of the writes that follow: they must bring none of their old texts with them.
    if (pick(6) == 0 && kept + 1 < steps.size()) cells.Recycle(steps[kept++]);
  }
  const Model last = model;
  for (std::size_t i = steps.size(); i-- > kept;) {
    cells.Exchange(steps[i], true);
    ASSERT_TRUE(same(cells, before[i])) << "undoing step " << i;
  }
  for (std::size_t i = kept; i < steps.size(); ++i) {
    cells.Exchange(steps[i], false);
    ASSERT_TRUE(same(cells, i + 1 < before.size() ? before[i + 1] : last)) << "redoing step " << i;
  }
  // Once more: a step taken back may have taken its pages whole, and done again put them back.
  for (std::size_t i = steps.size(); i-- > kept;) {
    cells.Exchange(steps[i], true);
    ASSERT_TRUE(same(cells, before[i])) << "undoing step " << i << " again";
  }
}

// The pages of a change that is let go make new pages, which bring none of their old texts.
TEST(CellStore, PagesOfAChangeLetGoComeBackHoldingNothingOfTheirOwn) {
  CellStore cells;
  const auto texts = [](const char* prefix, int n) {
    std::vector<String> t;
    // Every seventh text too long to live inside its cell.
    for (int i = 0; i < n; ++i) {
      String text(prefix);
      text += std::to_string(i);
      if (i % 7 == 0) text.append(40, '.');
      t.push_back(std::move(text));
    }
    return t;
  };
  CellStore::Change fill, row3, cleared;
  cells.WriteRun(0, 0, texts("old", 128), fill);
  cells.WriteRun(3, 0, texts("p", 64), row3);
  // Two mostly filled pages go whole into the clear, and come back when it is let go.
  cells.Clear({0, 0, 127, 0}, cleared);
  cells.Recycle(cleared);

  // A page made for one write holds that write alone.
  Set(cells, 5, 1, "x");
  for (std::int32_t col = 0; col < 64; ++col)
    ASSERT_EQ(cells.Get(col, 1), col == 5 ? "x" : "") << col;
  EXPECT_FALSE(cells.AnyText({6, 1, 63, 1}));

  // A paste of ten values over a filled page: the rest of the page keeps its own texts.
  PastedValues source{texts("v", 10)};
  CellStore::Change paste;
  cells.WriteFrom(3, 0, 64, source, paste);
  const std::vector<String> pasted = texts("v", 10), before = texts("p", 64);
  for (std::int32_t col = 0; col < 64; ++col)
    ASSERT_EQ(cells.Get(col, 3), col < 10 ? pasted[col] : before[col]) << col;
  cells.Exchange(paste, true);
  for (std::int32_t col = 0; col < 64; ++col)
    ASSERT_EQ(cells.Get(col, 3), before[col]) << col;
  CellStore::Change clear3;
  cells.Clear({0, 3, 63, 3}, clear3);
  EXPECT_FALSE(cells.AnyText({0, 3, 63, 3}));
}

// A page's own count of the texts it holds decides whether a clear takes it whole: pastes over a
// page that holds a few texts, each taken back, must leave it counted as holding those few.
TEST(CellStore, PastesTakenBackLeaveAPageCountedAsWhatItHolds) {
  CellStore cells;
  CellStore::Change fill;
  cells.WriteRun(0, 0, std::vector<String>(10, "x"), fill);
  for (int round = 0; round < 5; ++round) {
    PastedValues source{std::vector<String>(64, "v")};
    CellStore::Change paste;
    cells.WriteFrom(0, 0, 64, source, paste);
    cells.Exchange(paste, true);
  }
  CellStore::Change clear;
  cells.Clear({0, 0, 63, 0}, clear);
  EXPECT_LT(clear.Bytes(), 64 * sizeof(String)) << "the clear took the whole page for ten texts";
  cells.Exchange(clear, true);
  for (std::int32_t col = 0; col < 64; ++col)
    ASSERT_EQ(cells.Get(col, 0), col < 10 ? "x" : "") << col;
}

// Taking back a paste onto empty cells empties them, the pages it filled going whole into the
// step, and doing it again brings them back; what was read last before must not show after.
TEST(CellStore, APasteOntoEmptyCellsTakenBackGivesItsPagesWhole) {
  CellStore cells;
  // Two pages' worth, so that taking the paste back takes both whole and touches no other cell.
  PastedValues values{NumberedTexts("v", 128)};
  CellStore::Change paste;
  cells.WriteFrom(0, 0, 128, values, paste);
  for (const std::int32_t col : {0, 63, 64, 127}) {
    // Each page read just before, so that it is the one the store has in mind.
    ASSERT_EQ(cells.Get(col, 0), Numbered("v", col));
    cells.Exchange(paste, true);
    EXPECT_EQ(cells.Get(col, 0), "") << col;
    EXPECT_FALSE(cells.AnyText({0, 0, 127, 0}));
    cells.Exchange(paste, false);
    EXPECT_EQ(cells.Get(col, 0), Numbered("v", col));
  }
  cells.Exchange(paste, true);

  // Let go, its pages make those of the next paste, with none of its texts: the paste's values
  // end inside the second page, whose cells past them must read empty.
  cells.Recycle(paste);
  PastedValues other{NumberedTexts("w", 100)};
  CellStore::Change next;
  cells.WriteFrom(0, 0, 150, other, next);
  for (std::int32_t col = 0; col < 150; ++col)
    ASSERT_EQ(cells.Get(col, 0), col < 100 ? Numbered("w", col) : "") << col;
}

// A step's memory, counted as its writes come one by one along a row, is what counting it whole
// gives; exchanging the change back and forth counts it whole.
TEST(CellStore, AChangeCountsItsMemoryAsItsWritesCome) {
  const auto text = [](const char* prefix, std::int32_t col) {
    String t = Numbered(prefix, col);
    if (col % 7 == 0) t.append(40, '.');
    return t;
  };
  CellStore cells;
  CellStore::Change fill, change;
  for (std::int32_t col = 0; col < 200; ++col)
    cells.Write(col, 0, text("old", col), fill);
  for (std::int32_t col = 0; col < 200; ++col)
    cells.Write(col, 0, text("new", col), change);
  const std::size_t counted = change.Bytes();
  EXPECT_GT(counted, 200 * sizeof(String));
  cells.Exchange(change, true);
  cells.Exchange(change, false);
  EXPECT_EQ(change.Bytes(), counted);
}

// A paste over cells that held texts here and there, taken back, gives every cell it wrote what
// that cell held, the empty ones included; done again, its values; the row read against a model.
TEST(CellStore, APasteTakenBackGivesEveryCellItWroteWhatItHeld) {
  struct Case {
    const char* Name;
    std::vector<std::pair<std::int32_t, String>> Before;
    std::int32_t First;
    std::int32_t Values;
  };
  std::vector<std::pair<std::int32_t, String>> mostlyFilled;
  for (std::int32_t col = 0; col < 40; ++col)
    mostlyFilled.emplace_back(col, Numbered("m", col));
  const Case cases[] = {
      {"a text where the paste starts, empty cells after it on its page", {{0, "t"}}, 0, 10},
      {"a text inside, empty cells after it and pages after", {{70, "t"}}, 64, 300},
      {"texts apart by small and large gaps", {{1, "a"}, {3, "b"}, {4, "c"}, {40, "d"}, {300, "e"}}, 0, 400},
      {"a page mostly filled, then empty pages", mostlyFilled, 0, 200},
      {"a text before the paste and one just past its end", {{3, "a"}, {9, "b"}, {25, "z"}}, 5, 20},
      {"a text too long to live inside its cell", {{2, String(100, 'L')}}, 0, 70},
  };
  constexpr std::int32_t reach = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CellStore cells;
    std::vector<String> before(reach), after;
    for (const auto& [col, text] : c.Before) {
      before[col] = text;
      Set(cells, col, 0, text);
    }
    // Every fifth value empty: a paste may empty a cell too.
    PastedValues values;
    for (std::int32_t i = 0; i < c.Values; ++i)
      values.Values.push_back(i % 5 == 4 ? String() : Numbered("v", i));
    after = before;
    std::copy(values.Values.begin(), values.Values.end(), after.begin() + c.First);
    const auto row = [&cells] {
      std::vector<String> texts;
      for (std::int32_t col = 0; col < reach; ++col)
        texts.push_back(cells.Get(col, 0));
      return texts;
    };
    CellStore::Change paste;
    cells.WriteFrom(0, c.First, c.Values, values, paste);
    ASSERT_EQ(row(), after);
    for (int round = 0; round < 2; ++round) {
      cells.Exchange(paste, true);
      ASSERT_EQ(row(), before) << "taken back, round " << round;
      cells.Exchange(paste, false);
      ASSERT_EQ(row(), after) << "done again, round " << round;
    }
  }
}

// A paste keeps the texts it replaced and nothing for the cells that held none: 2^16 values over
// a row whose first cell held one text take about the heap that 2^16 values over an empty row take.
TEST(CellStore, APasteKeepsNothingForTheEmptyCellsItWrote) {
  constexpr std::int32_t n = 1 << 16;
  const auto heapTaken = [](bool overText) {
    CellStore cells;
    if (overText) Set(cells, 0, 0, "typed");
    PastedValues values{std::vector<String>(n, "v")};
    CellStore::Change paste;
    const std::size_t before = HeapInUse();
    cells.WriteFrom(0, 0, n, values, paste);
    return HeapInUse() - before;
  };
  const std::size_t overEmptyRow = heapTaken(false);
  // An empty text kept for every cell written would about double it.
  EXPECT_LT(heapTaken(true), overEmptyRow + overEmptyRow / 20);
}

// The writes of a press, two short texts into cells that held texts, one before the other or
// apart, take nothing of the heap to note what they replaced: a thousand presses kept, as a
// history keeps them, hold no more of it than before. Taken back and done again, the row reads
// each time what it held.
TEST(CellStore, ACellOrTwoWrittenTakeNothingOfTheHeap) {
  for (const auto& [first, second] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 5}}) {
    CellStore cells;
    Set(cells, 0, 0, "-5");
    Set(cells, 1, 0, "7");
    Set(cells, 5, 0, "9");
    std::vector<CellStore::Change> presses(1000);
    const std::size_t heap = HeapInUse();
    for (std::size_t i = 0; i < presses.size(); ++i) {
      cells.Write(first, 0, std::to_string(i), presses[i]);
      cells.Write(second, 0, std::to_string(-static_cast<int>(i) - 1), presses[i]);
    }
    EXPECT_LT(HeapInUse(), heap + 1024) << first << ", " << second;
    for (auto it = presses.rbegin(); it != presses.rend(); ++it) {
      EXPECT_EQ(it->Bounds(), (TGridRect{std::min(first, second), 0, std::max(first, second), 0}));
      cells.Exchange(*it, true);
    }
    EXPECT_EQ(cells.Get(0, 0), "-5");
    EXPECT_EQ(cells.Get(1, 0), "7");
    EXPECT_EQ(cells.Get(5, 0), "9");
    cells.Exchange(presses[0], false);
    EXPECT_EQ(cells.Get(first, 0), "0");
    EXPECT_EQ(cells.Get(second, 0), "-1");
  }
}

// The pages of changes let go are kept for reuse up to a row of 2^22 cells; more are freed.
TEST(CellStore, ThePagesKeptForReuseAreBounded) {
  constexpr std::int64_t written = (std::int64_t{1} << 22) + (std::int64_t{1} << 20);
  struct Ones {
    std::int64_t Left;
    bool Done() const { return Left == 0; }
    void Next(String& Into) {
      Into.assign(1, '1');
      --Left;
    }
  };
  CellStore cells;
  const std::size_t before = HeapInUse();
  {
    Ones values{written};
    CellStore::Change paste;
    cells.WriteFrom(0, 0, written, values, paste);
    // Taken back, the paste holds its pages whole; let go, they are the store's to reuse.
    cells.Exchange(paste, true);
    cells.Recycle(paste);
  }
  const std::size_t kept = HeapInUse() - before;
  EXPECT_LT(kept, (std::size_t{1} << 22) * sizeof(String) / 100 * 103 + (std::size_t{8} << 20))
      << "of " << written * sizeof(String) << " bytes of pages";
}

} // namespace
