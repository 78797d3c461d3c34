#include "CellStore.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <tuple>
#include <utility>

namespace {
bool Filled(const String& Text) { return !Text.empty(); }
} // namespace

// Reads of cells that were never written land here, so that a page that is not there is
// remembered like one that is.
const CellStore::Page CellStore::EmptyPage{};

void CellStore::Change::Add(Run Run) {
  Compact(Run);
  const std::size_t bytes = RunBytes(Run);
  Add(std::move(Run), bytes);
}

void CellStore::Change::Add(Run Run, std::size_t Bytes) {
  Reach(Run.Row, Run.First, static_cast<std::int32_t>(Run.First + Run.Count - 1));
  fBytes += Bytes;
  fRuns.push_back(std::move(Run));
}

void CellStore::Change::AddCell(std::int32_t Col, std::int32_t Row, String Text) {
  Reach(Row, Col, Col);
  fBytes += Buffer(Text);
  Cell& cell = fCells[static_cast<std::size_t>(fCellCount++)];
  cell.Col = Col;
  cell.Row = Row;
  cell.Text = std::move(Text);
}

void CellStore::Change::Reach(std::int32_t Row, std::int32_t First, std::int32_t Last) {
  if (Empty())
    fBounds = {First, Row, Last, Row};
  else
    fBounds = {std::min(fBounds.Left, First), std::min(fBounds.Top, Row), std::max(fBounds.Right, Last),
               std::max(fBounds.Bottom, Row)};
}

void CellStore::Change::Compact(Run& Run) {
  if (std::none_of(Run.Texts.begin(), Run.Texts.end(), Filled)) std::vector<String>().swap(Run.Texts);
}

std::size_t CellStore::Change::RunBytes(const Run& Run) {
  std::size_t bytes = sizeof(Run) + Run.Texts.capacity() * sizeof(String);
  for (const String& text : Run.Texts)
    bytes += Buffer(text);
  if (Run.Taken) bytes += sizeof(Page) + Run.Taken->Held.Buffers;
  return bytes;
}

const CellStore::Page* CellStore::Lookup(std::uint64_t Key) const {
  const auto it = fPages.find(Key);
  Remember(Key, it == fPages.end() ? nullptr : it->second.get());
  return fWindowPage ? fWindowPage : &EmptyPage;
}

void CellStore::Remember(std::uint64_t Key, Page* Page) const {
  fWindowKey = Key;
  fWindowPage = Page;
  const std::uint64_t first = FirstCell(Key);
  const std::uint64_t col = first & 0xFFFFFFFFu, row = first >> 32;
  const std::uint64_t reached =
      row < fReachRows && col < fReachCols ? std::min<std::uint64_t>(PageSize, fReachCols - col) : 0;
  const auto cells = reinterpret_cast<std::uintptr_t>((Page ? Page : &EmptyPage)->Cells.data());
  *fWindow = {cells - first * sizeof(String), first, static_cast<std::uint32_t>(reached)};
}

void CellStore::SetReach(std::int32_t Cols, std::int32_t Rows) {
  fReachCols = static_cast<std::uint64_t>(std::max(Cols, 0));
  fReachRows = static_cast<std::uint64_t>(std::max(Rows, 0));
  Forget();
}

const String& CellStore::GetElsewhere(std::int32_t Col, std::int32_t Row) const {
  return Lookup(PageKey(Col, Row))->Cells[static_cast<std::uint32_t>(Col) % PageSize];
}

std::unique_ptr<CellStore::Page> CellStore::NewPage(bool Emptied) {
  if (fSpares.empty()) return std::make_unique<Page>();
  std::unique_ptr<Page> page = std::move(fSpares.back());
  fSpares.pop_back();
  if (Emptied)
    Replace(*page, 0, PageSize, [](String& cell, std::size_t) {
      cell.clear();
      return true;
    });
  return page;
}

void CellStore::Recycle(Change& Dropped) {
  // Last first, so that the spares come out again in the order the row had them: the next
  // writes then walk memory forwards, as the row does.
  for (auto it = Dropped.fRuns.rbegin(); it != Dropped.fRuns.rend(); ++it) {
    Change::Run& run = *it;
    if (!run.Taken || fSpares.size() >= MaxSpares) continue;
    // A spare keeps its page's room and no more: texts of their own buffers are let go.
    if (run.Taken->Held.Buffers > 0)
      Replace(*run.Taken, 0, PageSize, [](String& cell, std::size_t) {
        if (Buffer(cell) > 0) String().swap(cell);
        return true;
      });
    fSpares.push_back(std::move(run.Taken));
  }
}

void CellStore::KeepSpares(std::size_t Bytes) {
  const std::size_t kept = std::min(fSpares.size(), Bytes / sizeof(Page));
  fSpares.resize(kept);
  if (kept == 0) std::vector<std::unique_ptr<Page>>().swap(fSpares);
}

CellStore::Page& CellStore::MakePage(std::uint64_t Key) {
  std::unique_ptr<Page>& page = fPages[Key];
  if (!page) page = NewPage(true);
  Remember(Key, page.get());
  return *page;
}

void CellStore::Put(std::int32_t Col, std::int32_t Row, String& Text) {
  const std::uint64_t key = PageKey(Col, Row);
  // A cell that is empty and stays empty needs no page.
  if (Text.empty() && !PageAtHand(key) && Lookup(key) == &EmptyPage) return;
  const std::size_t at = static_cast<std::uint32_t>(Col) % PageSize;
  Replace(WritablePage(key), at, at + 1, [&](String& cell, std::size_t) {
    // A text moved into an empty cell, or out of one being emptied, is copied once, not swapped.
    if (cell.empty()) {
      cell = std::move(Text);
      Text.clear();
    } else if (Text.empty()) {
      Text = std::move(cell);
      cell.clear();
    } else {
      std::swap(cell, Text);
    }
    return true;
  });
}

void CellStore::KeepWindowIn(CellWindow& Window) {
  fWindow = &Window;
  Forget();
}

void CellStore::Forget() {
  *fWindow = {};
  fWindowKey = ~std::uint64_t{0};
  fWindowPage = nullptr;
}

void CellStore::Write(std::int32_t Col, std::int32_t Row, String Text, Change& Into) {
  if (Get(Col, Row) == Text) return;
  if (Into.RoomForCell()) {
    Put(Col, Row, Text);
    Into.AddCell(Col, Row, std::move(Text));
    return;
  }
  // Writes along a row, one cell after another, go in the run they extend.
  if (!Into.fRuns.empty()) {
    Change::Run& run = Into.fRuns.back();
    if (!run.WholePage && run.Row == Row && run.First + run.Count == Col) {
      // The run's memory grows by what this write adds, not counted again whole: a handler
      // that writes a long row costs each write the same.
      const std::size_t room = run.Texts.capacity();
      Put(Col, Row, Text);
      if (!Text.empty() && run.Texts.empty()) run.Texts.resize(static_cast<std::size_t>(run.Count));
      if (!run.Texts.empty()) {
        Into.fBytes += Buffer(Text);
        run.Texts.push_back(std::move(Text));
      }
      Into.fBytes += (run.Texts.capacity() - room) * sizeof(String);
      ++run.Count;
      Into.fBounds.Right = std::max(Into.fBounds.Right, Col);
      return;
    }
  }
  std::vector<String> texts(1);
  texts[0] = std::move(Text);
  WriteRun(Row, Col, std::move(texts), Into);
}

void CellStore::WriteRun(std::int32_t Row, std::int32_t First, std::vector<String> Texts, Change& Into) {
  if (Texts.empty()) return;
  // What the run will take is counted as the texts it replaced come in.
  bool replaced = false;
  std::size_t buffers = 0;
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    Put(static_cast<std::int32_t>(First + static_cast<std::int64_t>(i)), Row, Texts[i]);
    replaced = replaced || !Texts[i].empty();
    buffers += Buffer(Texts[i]);
  }
  const auto count = static_cast<std::int64_t>(Texts.size());
  if (!replaced) std::vector<String>().swap(Texts);
  const std::size_t bytes = sizeof(Change::Run) + Texts.capacity() * sizeof(String) + buffers;
  Into.Add({Row, First, count, std::move(Texts), false, nullptr}, bytes);
}

template <class Map, class Visitor>
void CellStore::ForPages(Map& Pages, const TGridRect& Range, Visitor&& Visit) {
  for (auto& [key, page] : Pages) {
    const auto row = static_cast<std::int32_t>(key >> 32);
    if (!page || page->Held.Filled == 0 || row < Range.Top || row > Range.Bottom) continue;
    const std::int64_t first = static_cast<std::int64_t>(key & 0xFFFFFFFFu) * PageSize;
    if (first + PageSize - 1 < Range.Left || first > Range.Right) continue;
    Visit(row, first, page);
  }
}

void CellStore::Clear(const TGridRect& Range, Change& Into) {
  if (CellsIn(Range) <= 0) return;
  // The texts taken from one row's consecutive cells go in one run.
  Change::Run open{0, 0, 0, {}, false, nullptr};
  const auto flush = [&] {
    if (open.Count > 0) Into.Add(std::move(open));
    open = {0, 0, 0, {}, false, nullptr};
  };
  const auto take = [&](std::int32_t Col, std::int32_t Row) {
    String text;
    Put(Col, Row, text);
    if (text.empty()) return;
    if (open.Count == 0 || open.Row != Row || open.First + open.Count != Col) {
      flush();
      open.Row = Row;
      open.First = Col;
    }
    open.Texts.push_back(std::move(text));
    ++open.Count;
  };
  if (CellsIn(Range) < static_cast<std::int64_t>(fPages.size())) {
    for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row)
      for (std::int64_t col = Range.Left; col <= Range.Right; ++col)
        if (!Get(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)).empty())
          take(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row));
    flush();
    return;
  }
  ForPages(fPages, Range, [&](std::int32_t Row, std::int64_t First, std::unique_ptr<Page>& Page) {
    const std::int64_t from = std::max<std::int64_t>(First, Range.Left);
    const std::int64_t to = std::min<std::int64_t>(First + PageSize - 1, Range.Right);
    // A page the range covers whole and that is mostly filled is taken whole; from the others
    // the texts are taken one by one, so that a change keeps little more than what it took.
    if (from == First && to == First + PageSize - 1 && Page->TakenWhole()) {
      const auto& cells = Page->Cells;
      const std::int64_t firstFilled = std::find_if(cells.begin(), cells.end(), Filled) - cells.begin();
      const std::int64_t lastFilled =
          PageSize - 1 - (std::find_if(cells.rbegin(), cells.rend(), Filled) - cells.rbegin());
      Into.Add({Row,
                static_cast<std::int32_t>(First + firstFilled),
                lastFilled - firstFilled + 1,
                {},
                true,
                std::move(Page)});
      return;
    }
    for (std::int64_t col = from; col <= to; ++col)
      take(static_cast<std::int32_t>(col), Row);
    flush();
  });
  // The entries of the pages taken go, and pages left empty are kept for reuse: what a clear or
  // a lookup walks is the pages that hold text now, not every one the row ever had.
  for (auto it = fPages.begin(); it != fPages.end();) {
    std::unique_ptr<Page>& page = it->second;
    if (page && page->Held.Filled > 0) {
      ++it;
      continue;
    }
    if (page && fSpares.size() < MaxSpares) fSpares.push_back(std::move(page));
    it = fPages.erase(it);
  }
  Forget();
}

bool CellStore::AnyText(const TGridRect& Range) const {
  if (CellsIn(Range) <= 0) return false;
  if (CellsIn(Range) < static_cast<std::int64_t>(fPages.size())) {
    for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row)
      for (std::int64_t col = Range.Left; col <= Range.Right; ++col)
        if (!Get(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)).empty()) return true;
    return false;
  }
  bool any = false;
  ForPages(fPages, Range, [&](std::int32_t, std::int64_t First, const std::unique_ptr<Page>& Page) {
    const std::int64_t from = std::max<std::int64_t>(First, Range.Left) - First;
    const std::int64_t to = std::min<std::int64_t>(First + PageSize - 1, Range.Right) - First;
    any = any || std::any_of(Page->Cells.begin() + from, Page->Cells.begin() + to + 1, Filled);
  });
  return any;
}

std::vector<CellStore::TextRun> CellStore::TextRuns(const TGridRect& Range) const {
  std::vector<TextRun> runs;
  if (CellsIn(Range) <= 0) return runs;
  const auto add = [&](std::int32_t Row, std::int64_t First, const Page& Page) {
    const std::int64_t from = std::max<std::int64_t>(First, Range.Left);
    const std::int64_t to = std::min<std::int64_t>(First + PageSize - 1, Range.Right);
    runs.push_back(
        {Row, from,
         std::span<const String>(Page.Cells)
             .subspan(static_cast<std::size_t>(from - First), static_cast<std::size_t>(to - from + 1))});
  };
  const std::int64_t rows = std::int64_t{Range.Bottom} - Range.Top + 1;
  const std::int64_t pagesPerRow = (Range.Right >> PageBits) - (Range.Left >> PageBits) + 1;
  if (rows * pagesPerRow <= static_cast<std::int64_t>(fPages.size())) {
    for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row)
      for (std::int64_t page = Range.Left >> PageBits; page <= Range.Right >> PageBits; ++page) {
        const Page& found =
            *Lookup(PageKey(static_cast<std::int32_t>(page * PageSize), static_cast<std::int32_t>(row)));
        if (found.Held.Filled > 0) add(static_cast<std::int32_t>(row), page * PageSize, found);
      }
    return runs;
  }
  ForPages(fPages, Range, [&](std::int32_t Row, std::int64_t First, const std::unique_ptr<Page>& Page) {
    add(Row, First, *Page);
  });
  std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return std::tie(a.Row, a.Col) < std::tie(b.Row, b.Col);
  });
  return runs;
}

void CellStore::Exchange(Change& Change, bool Backwards) {
  // The runs as the exchange leaves them, in the order it took them.
  std::vector<Change::Run> runs;
  runs.reserve(Change.fRuns.size());
  const auto exchange = [&](Change::Run& run) {
    if (run.WholePage) {
      // The page the run took comes back whole, or goes again; the cells written there since
      // were all taken back before.
      const std::uint64_t key = PageKey(run.First, run.Row);
      std::swap(fPages[key], run.Taken);
      if (!fPages[key]) fPages.erase(key);
      Forget();
      runs.push_back(std::move(run));
    } else if (run.Texts.empty()) {
      // Cells to be emptied give their pages whole where a clear would.
      std::vector<Change::Run> taken = Take(run.Row, run.First, run.Count);
      if (Backwards)
        std::move(taken.rbegin(), taken.rend(), std::back_inserter(runs));
      else
        std::move(taken.begin(), taken.end(), std::back_inserter(runs));
    } else {
      for (std::size_t i = 0; i < run.Texts.size(); ++i)
        Put(static_cast<std::int32_t>(run.First + static_cast<std::int64_t>(i)), run.Row, run.Texts[i]);
      Change::Compact(run);
      runs.push_back(std::move(run));
    }
  };
  // The cells written on their own came before every run.
  const std::span<Change::Cell> cells(Change.fCells.data(), static_cast<std::size_t>(Change.fCellCount));
  const auto exchangeCell = [&](Change::Cell& cell) { Put(cell.Col, cell.Row, cell.Text); };
  if (Backwards) {
    std::for_each(Change.fRuns.rbegin(), Change.fRuns.rend(), exchange);
    std::reverse(runs.begin(), runs.end());
    std::for_each(cells.rbegin(), cells.rend(), exchangeCell);
  } else {
    std::for_each(cells.begin(), cells.end(), exchangeCell);
    std::for_each(Change.fRuns.begin(), Change.fRuns.end(), exchange);
  }
  Change.fRuns = std::move(runs);
  Change.fBytes = 0;
  for (const Change::Cell& cell : cells)
    Change.fBytes += Buffer(cell.Text);
  for (const Change::Run& run : Change.fRuns)
    Change.fBytes += Change::RunBytes(run);
}

std::vector<CellStore::Change::Run> CellStore::Take(std::int32_t Row, std::int32_t First,
                                                    std::int64_t Count) {
  std::vector<Change::Run> runs;
  Change::Run open{Row, First, 0, {}, false, nullptr};
  const auto flush = [&] {
    if (open.Count == 0) return;
    Change::Compact(open);
    runs.push_back(std::move(open));
  };
  for (std::int64_t col = First; col < First + Count;) {
    const auto at = static_cast<std::int32_t>(col);
    if (at % PageSize == 0 && First + Count - col >= PageSize) {
      const auto page = fPages.find(PageKey(at, Row));
      if (page != fPages.end() && page->second && page->second->TakenWhole()) {
        flush();
        runs.push_back({Row, at, PageSize, {}, true, std::move(page->second)});
        fPages.erase(page);
        col += PageSize;
        open = {Row, static_cast<std::int32_t>(col), 0, {}, false, nullptr};
        continue;
      }
    }
    String text;
    Put(at, Row, text);
    open.Texts.push_back(std::move(text));
    ++open.Count;
    ++col;
  }
  flush();
  Forget();
  return runs;
}
