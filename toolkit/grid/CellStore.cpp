#include "CellStore.h"

#include <algorithm>
#include <utility>

namespace {

// The memory a text takes beyond its own place: a short one lives inside it.
std::size_t Buffer(const String& Text) {
  return Text.capacity() > String().capacity() ? Text.capacity() + 1 : 0;
}

} // namespace

// Reads of cells that were never written land here, so that a page that is not there is
// remembered like one that is.
const CellStore::Page CellStore::EmptyPage{};

void CellStore::Change::Add(Run Run, std::int32_t Last) {
  if (fRuns.empty())
    fBounds = {Run.First, Run.Row, Last, Run.Row};
  else
    fBounds = {std::min(fBounds.Left, Run.First), std::min(fBounds.Top, Run.Row),
               std::max(fBounds.Right, Last), std::max(fBounds.Bottom, Run.Row)};
  fRuns.push_back(std::move(Run));
}

std::size_t CellStore::Change::RunBytes(const Run& Run) {
  std::size_t bytes = sizeof(Run) + Run.Texts.capacity() * sizeof(String);
  for (const String& text : Run.Texts)
    bytes += Buffer(text);
  if (Run.Taken) {
    bytes += sizeof(Page);
    for (const String& text : *Run.Taken)
      bytes += Buffer(text);
  }
  return bytes;
}

const CellStore::Page* CellStore::Lookup(std::uint64_t Key) const {
  const auto it = fPages.find(Key);
  fLastKey = Key;
  fLastPage = it == fPages.end() ? &EmptyPage : it->second.get();
  return fLastPage;
}

const String& CellStore::GetElsewhere(std::int32_t Col, std::int32_t Row) const {
  return (*Lookup(PageKey(Col, Row)))[static_cast<std::uint32_t>(Col) % PageSize];
}

String& CellStore::Slot(std::int32_t Col, std::int32_t Row) {
  const std::uint64_t key = PageKey(Col, Row);
  std::unique_ptr<Page>& page = fPages[key];
  if (!page) {
    page = std::make_unique<Page>();
    Forget();
  }
  return (*page)[static_cast<std::uint32_t>(Col) % PageSize];
}

void CellStore::Forget() {
  fLastKey = ~std::uint64_t{0};
  fLastPage = nullptr;
}

void CellStore::Write(std::int32_t Col, std::int32_t Row, String Text, Change& Into) {
  if (Get(Col, Row) == Text) return;
  std::vector<String> texts(1);
  texts[0] = std::move(Text);
  WriteRun(Row, Col, std::move(texts), Into);
}

void CellStore::WriteRun(std::int32_t Row, std::int32_t First, std::vector<String> Texts, Change& Into) {
  if (Texts.empty()) return;
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    const auto col = static_cast<std::int32_t>(First + static_cast<std::int64_t>(i));
    // A cell that is empty and stays empty needs no page.
    if (Texts[i].empty() && Get(col, Row).empty()) continue;
    std::swap(Slot(col, Row), Texts[i]);
  }
  const auto last = static_cast<std::int32_t>(First + static_cast<std::int64_t>(Texts.size()) - 1);
  Change::Run run{Row, First, std::move(Texts), false, nullptr};
  Into.fBytes += Change::RunBytes(run);
  Into.Add(std::move(run), last);
}

std::int64_t CellStore::RangeCells(const TGridRect& Range) {
  return (std::int64_t{Range.Right} - Range.Left + 1) * (std::int64_t{Range.Bottom} - Range.Top + 1);
}

void CellStore::Clear(const TGridRect& Range, Change& Into) {
  if (RangeCells(Range) <= 0) return;
  // The texts taken from one row's consecutive cells go in one run.
  Change::Run open{0, 0, {}, false, nullptr};
  std::int64_t openEnd = -1;
  const auto flush = [&] {
    if (open.Texts.empty()) return;
    const auto last =
        static_cast<std::int32_t>(open.First + static_cast<std::int64_t>(open.Texts.size()) - 1);
    Into.fBytes += Change::RunBytes(open);
    Into.Add(std::move(open), last);
    open = {0, 0, {}, false, nullptr};
  };
  const auto take = [&](std::int32_t Col, std::int32_t Row, String& Text) {
    if (Text.empty()) return;
    if (open.Texts.empty() || open.Row != Row || openEnd != Col) {
      flush();
      open.Row = Row;
      open.First = Col;
    }
    open.Texts.push_back(std::move(Text));
    Text = String();
    openEnd = std::int64_t{Col} + 1;
  };
  if (RangeCells(Range) <= static_cast<std::int64_t>(fPages.size()) * PageSize) {
    for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row)
      for (std::int64_t col = Range.Left; col <= Range.Right; ++col) {
        const auto c = static_cast<std::int32_t>(col), r = static_cast<std::int32_t>(row);
        if (!Get(c, r).empty()) take(c, r, Slot(c, r));
      }
    flush();
    return;
  }
  // Pages the range covers whole and that are mostly filled are taken whole; the others give up
  // their texts one by one, so that a change keeps little more than the texts it took.
  for (auto it = fPages.begin(); it != fPages.end();) {
    const auto row = static_cast<std::int32_t>(it->first >> 32);
    const std::int64_t first = static_cast<std::int64_t>(it->first & 0xFFFFFFFFu) * PageSize;
    const std::int64_t from = std::max<std::int64_t>(first, Range.Left);
    const std::int64_t to = std::min<std::int64_t>(first + PageSize - 1, Range.Right);
    Page& page = *it->second;
    if (row < Range.Top || row > Range.Bottom || from > to) {
      ++it;
      continue;
    }
    const auto filled = [](const String& t) { return !t.empty(); };
    if (from == first && to == first + PageSize - 1 &&
        std::count_if(page.begin(), page.end(), filled) * 2 > PageSize) {
      const auto firstFilled = std::find_if(page.begin(), page.end(), filled);
      const auto lastFilled = std::find_if(page.rbegin(), page.rend(), filled);
      Change::Run whole{row,
                        static_cast<std::int32_t>(first + (firstFilled - page.begin())),
                        {},
                        true,
                        std::move(it->second)};
      const auto last = static_cast<std::int32_t>(first + PageSize - 1 - (lastFilled - page.rbegin()));
      Into.fBytes += Change::RunBytes(whole);
      Into.Add(std::move(whole), last);
      it = fPages.erase(it);
      continue;
    }
    for (std::int64_t col = from; col <= to; ++col)
      take(static_cast<std::int32_t>(col), row, page[static_cast<std::size_t>(col - first)]);
    flush();
    ++it;
  }
  Forget();
}

bool CellStore::AnyText(const TGridRect& Range) const {
  if (RangeCells(Range) <= 0) return false;
  if (RangeCells(Range) <= static_cast<std::int64_t>(fPages.size()) * PageSize) {
    for (std::int64_t row = Range.Top; row <= Range.Bottom; ++row)
      for (std::int64_t col = Range.Left; col <= Range.Right; ++col)
        if (!Get(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)).empty()) return true;
    return false;
  }
  for (const auto& [key, page] : fPages) {
    const auto row = static_cast<std::int32_t>(key >> 32);
    const std::int64_t first = static_cast<std::int64_t>(key & 0xFFFFFFFFu) * PageSize;
    if (row < Range.Top || row > Range.Bottom) continue;
    for (std::int64_t col = std::max<std::int64_t>(first, Range.Left);
         col <= std::min<std::int64_t>(first + PageSize - 1, Range.Right); ++col)
      if (!(*page)[static_cast<std::size_t>(col - first)].empty()) return true;
  }
  return false;
}

void CellStore::Exchange(Change& Change, bool Backwards) {
  const auto exchange = [&](Change::Run& run) {
    if (run.WholePage) {
      // The page the run took comes back whole, or goes again; the cells written there since
      // were all taken back before.
      std::unique_ptr<Page>& slot = fPages[PageKey(run.First, run.Row)];
      std::swap(slot, run.Taken);
      if (!slot) fPages.erase(PageKey(run.First, run.Row));
      Forget();
      return;
    }
    for (std::size_t i = 0; i < run.Texts.size(); ++i) {
      const auto col = static_cast<std::int32_t>(run.First + static_cast<std::int64_t>(i));
      if (run.Texts[i].empty() && Get(col, run.Row).empty()) continue;
      std::swap(Slot(col, run.Row), run.Texts[i]);
    }
  };
  Change.fBytes = 0;
  if (Backwards)
    std::for_each(Change.fRuns.rbegin(), Change.fRuns.rend(), exchange);
  else
    std::for_each(Change.fRuns.begin(), Change.fRuns.end(), exchange);
  for (const Change::Run& run : Change.fRuns)
    Change.fBytes += Change::RunBytes(run);
}
