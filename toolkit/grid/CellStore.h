#pragma once

#include "GridRect.h"
#include "System.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

// The texts of a grid's cells, kept apart from its row and column counts so that a count that
// shrinks and grows again finds the old texts. Memory grows with the cells written, never with
// the counts: cells live in pages of consecutive columns of one row, made on first write.
//
// Every write notes what it replaced in a Change, which is all a step to undo keeps: exchanging
// a change with the cells again takes it back, and once more does it again.
class CellStore {
  static constexpr int PageBits = 6;
  static constexpr std::int32_t PageSize = 1 << PageBits;
  // How many of a page's cells hold text, and the memory their texts take beyond the page: kept
  // by Count and Uncount alone, as each text comes into a cell or leaves it.
  struct Tally {
    std::int32_t Filled = 0;
    std::size_t Buffers = 0;
    void Count(const String& Text) {
      Filled += !Text.empty();
      Buffers += Buffer(Text);
    }
    void Uncount(const String& Text) {
      Filled -= !Text.empty();
      Buffers -= Buffer(Text);
    }
  };
  struct Page {
    std::array<String, PageSize> Cells;
    Tally Held;
    // A page that a write or a clear covers whole goes into the change whole, when mostly
    // filled: it costs what it held and no more, and the cells' texts move with it unseen.
    bool TakenWhole() const { return Held.Filled * 2 > PageSize; }
  };

public:
  class Change {
  public:
    bool Empty() const { return fCellCount == 0 && fRuns.empty(); }
    // The memory its texts take, their own buffers included.
    std::size_t Bytes() const { return fBytes; }
    // The cells it changed lie within these.
    TGridRect Bounds() const { return fBounds; }

  private:
    friend class CellStore;
    // Count consecutive cells of a row: their texts, none at all when every one is empty; or a
    // whole page taken at once, which holds what the store's page held, none when it had none.
    struct Run {
      std::int32_t Row, First;
      std::int64_t Count;
      std::vector<String> Texts;
      bool WholePage = false;
      std::unique_ptr<Page> Taken;
    };
    // A cell written on its own: where, and the text it held.
    struct Cell {
      std::int32_t Col = 0, Row = 0;
      String Text;
    };
    void Add(Run Run);
    // The same for a run whose memory is known, and whose texts are compact.
    void Add(Run Run, std::size_t Bytes);
    // Whether a cell written on its own fits in the change itself; noting it there.
    bool RoomForCell() const { return fRuns.empty() && fCellCount < MaxCells; }
    void AddCell(std::int32_t Col, std::int32_t Row, String Text);
    // The cells of Row from First to Last are within the bounds.
    void Reach(std::int32_t Row, std::int32_t First, std::int32_t Last);
    // Texts that are all empty are kept as their number.
    static void Compact(Run& Run);
    static std::size_t RunBytes(const Run& Run);

    // The first cells written one at a time, before any run: a press that writes a cell or two
    // keeps what they held here, and allocates nothing.
    static constexpr int MaxCells = 2;
    std::array<Cell, MaxCells> fCells;
    int fCellCount = 0;
    std::vector<Run> fRuns;
    std::size_t fBytes = 0;
    TGridRect fBounds;
  };

  // The text of a cell; the empty text for one never written. Inline for the common case of
  // reading along a row.
  const String& Get(std::int32_t Col, std::int32_t Row) const {
    const std::uint64_t cell = CellNumber(Col, Row);
    if (fWindow->Holds(cell)) return fWindow->At(cell);
    return GetElsewhere(Col, Row);
  }
  // The cells of the page read or written last that lie inside the reach, which every change of
  // the pages keeps true, are kept in Window from now on: a reader that holds it, as the grid
  // does in itself to find it without a load more, reads along a row without a call, and has
  // nothing to forget, since the store alone writes it. Cells past the reach, as those of
  // columns a count hides, are never in it.
  void KeepWindowIn(CellWindow& Window);
  // The cells the window may hold: columns below Cols of rows below Rows; at first, every cell.
  void SetReach(std::int32_t Cols, std::int32_t Rows);
  // The cells of Range that lie on pages holding text, a page's at a time, in row and column
  // order: the cells between hold none. At a cost bounded by the pages the range covers or the
  // pages that hold text, whichever is less.
  struct TextRun {
    std::int32_t Row;
    std::int64_t Col;
    std::span<const String> Cells;
  };
  std::vector<TextRun> TextRuns(const TGridRect& Range) const;
  // Writes a cell, noting what it held in Into; a text the cell holds already changes nothing.
  void Write(std::int32_t Col, std::int32_t Row, String Text, Change& Into);
  // Writes Texts into the cells of Row from First on, in one run noted in Into.
  void WriteRun(std::int32_t Row, std::int32_t First, std::vector<String> Texts, Change& Into);
  // Writes into the cells of Row from First on, at most Count of them, each with Source.Next(Cell),
  // which writes a text into the cell, while Source.Done() is false; in one run noted in Into.
  // Each text is made in its cell, and only the texts replaced are kept. Values that all equal
  // the texts already there change nothing, and leave Into as it was.
  template <class Reader>
  void WriteFrom(std::int32_t Row, std::int32_t First, std::int64_t Count, Reader& Source, Change& Into);
  // Empties the cells of Range, noting in Into the texts it took, at a cost bounded by the cells
  // in the range or the pages written, whichever is less: a page mostly filled is taken whole.
  void Clear(const TGridRect& Range, Change& Into);
  // Whether any cell of Range holds text, at the same cost.
  bool AnyText(const TGridRect& Range) const;
  // Exchanges Change with the cells, in the order the writes were made or in the reverse order.
  void Exchange(Change& Change, bool Backwards);
  // Takes the whole pages of a change that is let go, to make new pages of: a long paste over a
  // filled row then makes and frees no page.
  void Recycle(Change& Dropped);
  // The memory of the pages kept for reuse; and letting go of those past Bytes of it.
  std::size_t SpareBytes() const { return fSpares.size() * sizeof(Page); }
  void KeepSpares(std::size_t Bytes);

private:
  static std::uint64_t PageKey(std::int32_t Col, std::int32_t Row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(Row)) << 32 |
           static_cast<std::uint32_t>(Col) >> PageBits;
  }
  // The number of the first cell of the page of Key.
  static std::uint64_t FirstCell(std::uint64_t Key) {
    return (Key & 0xFFFFFFFF00000000u) | (Key & 0xFFFFFFFFu) << PageBits;
  }
  // The memory a text takes beyond its own place: a short one lives inside it.
  static std::size_t Buffer(const String& Text) {
    return Text.capacity() > String().capacity() ? Text.capacity() + 1 : 0;
  }
  // Whether two texts are the same: for the short texts cells mostly hold, by a few loads that
  // read no character past either text, without a call.
  static bool Same(const String& A, const String& B) {
    const std::size_t n = A.size();
    if (n != B.size()) return false;
    const char* const a = A.data();
    const char* const b = B.data();
    const auto differ = [&]<class Word>(Word, std::size_t At) {
      Word x, y;
      std::memcpy(&x, a + At, sizeof x);
      std::memcpy(&y, b + At, sizeof y);
      return x ^ y;
    };
    if (n >= 8 && n <= 16) return (differ(std::uint64_t{}, 0) | differ(std::uint64_t{}, n - 8)) == 0;
    if (n >= 4 && n < 8) return (differ(std::uint32_t{}, 0) | differ(std::uint32_t{}, n - 4)) == 0;
    return std::memcmp(a, b, n) == 0;
  }
  static const Page EmptyPage;
  // The page of Key, or EmptyPage, remembered for the reads that follow.
  const Page* Lookup(std::uint64_t Key) const;
  const String& GetElsewhere(std::int32_t Col, std::int32_t Row) const;
  // Empties Count cells of Row from First, and gives what they held as runs, in row order: a page
  // they cover whole and that is mostly filled goes whole, as a clear takes it.
  std::vector<Change::Run> Take(std::int32_t Row, std::int32_t First, std::int64_t Count);
  // Every cell's text changes here: Write(Cell, Index) replaces the cells of Page from From on,
  // up to To or until it says it wrote none, and the page's tally follows each. Says how many
  // it wrote.
  template <class Writer>
  static std::size_t Replace(Page& Page, std::size_t From, std::size_t To, Writer&& Write) {
    // Kept in a local meanwhile: a write through a String may alias the page's own.
    Tally held = Page.Held;
    std::size_t i = From;
    for (; i < To; ++i) {
      String& cell = Page.Cells[i];
      held.Uncount(cell);
      const bool wrote = Write(cell, i);
      held.Count(cell);
      if (!wrote) break;
    }
    Page.Held = held;
    return i - From;
  }
  // Exchanges Text with the cell's text, its page made if need be.
  void Put(std::int32_t Col, std::int32_t Row, String& Text);
  // The store's page of Key when it is the one at hand; none when another is, or none is there.
  Page* PageAtHand(std::uint64_t Key) const { return Key == fWindowKey ? fWindowPage : nullptr; }
  // The page to write a cell of Key into, made if need be.
  Page& WritablePage(std::uint64_t Key) {
    if (Page* page = PageAtHand(Key)) return *page;
    return MakePage(Key);
  }
  Page& MakePage(std::uint64_t Key);
  // A page to write into, a spare one if there is any: its cells empty, or as the spare left
  // them, counted, for a caller that writes every one.
  std::unique_ptr<Page> NewPage(bool Emptied);
  // Calls Visit(Row, First, Page) for each page of Pages with text that Range reaches.
  template <class Map, class Visitor>
  static void ForPages(Map& Pages, const TGridRect& Range, Visitor&& Visit);
  // Keeps the page of Key at hand: Page, or EmptyPage for none.
  void Remember(std::uint64_t Key, Page* Page) const;
  // A page was let go: the one at hand may be out of date.
  void Forget();

  // The entries' small blocks come from a pool of their own: made among the pages, as a paste
  // onto empty cells makes both, they would keep the heap from giving the system back the
  // memory of those pages once they are freed.
  std::pmr::unsynchronized_pool_resource fEntryPool;
  // Only pages that are the store's have entries: a page taken whole by a change takes its entry
  // with it, and brings it back.
  std::pmr::unordered_map<std::uint64_t, std::unique_ptr<Page>> fPages{&fEntryPool};
  // Pages let go with the changes that held them, up to a row of 2^22 cells (135 MB): a bounded
  // history lets go a quarter of its 256 MiB at once and more, by whole steps, and a page that
  // does not fit here is freed and made again by the next paste.
  static constexpr std::size_t MaxSpares = std::size_t{1} << 16;
  std::vector<std::unique_ptr<Page>> fSpares;
  // Reading a row from left to right stays on one page for PageSize cells, written or not: the
  // page at hand, its key, and the same page as the store's own to write into, none for
  // EmptyPage.
  mutable CellWindow fOwnWindow;
  CellWindow* fWindow = &fOwnWindow;
  mutable std::uint64_t fWindowKey = ~std::uint64_t{0};
  mutable Page* fWindowPage = nullptr;
  std::uint64_t fReachCols = std::uint64_t{1} << 32, fReachRows = std::uint64_t{1} << 32;
};

template <class Reader>
void CellStore::WriteFrom(std::int32_t Row, std::int32_t First, std::int64_t Count, Reader& Source,
                          Change& Into) {
  // What Into held before, to go back to when no value changed a text.
  const bool emptyBefore = Into.Empty();
  const std::size_t runsBefore = Into.fRuns.size();
  const std::size_t bytesBefore = Into.fBytes;
  const TGridRect boundsBefore = Into.fBounds;
  // Whether a value changed a text yet, noted as each cell is written: once one has, the rest
  // need no comparing.
  bool changed = false;
  // The texts replaced one by one, of the cells from runFirst on, up to the last that held text;
  // the cells written after it held nothing.
  std::int64_t runFirst = First, runCount = 0;
  std::vector<String> replaced;
  std::size_t buffers = 0;
  // Ends the run: its texts, then the cells that held nothing as their number alone.
  const auto flush = [&] {
    const auto kept = std::ssize(replaced);
    if (kept > 0) {
      const std::size_t bytes = sizeof(Change::Run) + replaced.capacity() * sizeof(String) + buffers;
      Into.Add({Row, static_cast<std::int32_t>(runFirst), kept, std::move(replaced), false, nullptr}, bytes);
    }
    if (runCount > kept)
      Into.Add({Row, static_cast<std::int32_t>(runFirst + kept), runCount - kept, {}, false, nullptr},
               sizeof(Change::Run));
    replaced = {};
    buffers = 0;
    runFirst += runCount;
    runCount = 0;
  };
  // Keeps the text a written cell held. Empty cells since the last text are kept as empty texts
  // when that is cheaper than the two runs that would hold them apart.
  const auto keep = [&](String Text) {
    constexpr std::int64_t gapKept = 2 * sizeof(Change::Run) / sizeof(String);
    if (runCount - std::ssize(replaced) > (replaced.empty() ? 0 : gapKept)) flush();
    replaced.resize(static_cast<std::size_t>(runCount));
    buffers += Buffer(Text);
    replaced.push_back(std::move(Text));
    ++runCount;
  };
  // Writes the cells of Page from From up to To while Source has values, and says how many; the
  // cells held nothing, or a text changed already.
  const auto fill = [&](Page& page, std::size_t From, std::size_t To) {
    bool wroteText = false;
    const std::size_t written = Replace(page, From, To, [&](String& cell, std::size_t) {
      if (Source.Done()) return false;
      Source.Next(cell);
      wroteText = wroteText || !cell.empty();
      return true;
    });
    changed = changed || wroteText;
    return static_cast<std::int64_t>(written);
  };
  std::int64_t n = 0;
  // Written cells that held nothing join the run, and keep nothing.
  const auto wroteOverNothing = [&](std::int64_t Written) {
    n += Written;
    runCount += Written;
  };
  // A value read to be compared with a cell's text before it is written.
  String value;
  while (n < Count && !Source.Done()) {
    const auto col = static_cast<std::int32_t>(First + n);
    const std::uint64_t key = PageKey(col, Row);
    const std::uint32_t at = static_cast<std::uint32_t>(col) % PageSize;
    const auto to = static_cast<std::size_t>(std::min<std::int64_t>(PageSize, at + Count - n));
    // A page the values cover whole and that is mostly filled goes whole into the change, as a
    // clear takes it; the values go into a new page, and the old texts of any cells they leave
    // are copied there. A page that is not there yet is made whole in the same way.
    if (at == 0 && to == PageSize) {
      std::unique_ptr<Page>& slot = fPages[key];
      if (!slot || slot->TakenWhole()) {
        // Until a value changes a text, the values are compared with the page's texts before
        // any is written: a page that they all equal stays as it is, and is not taken.
        const bool compared = slot && !changed;
        std::size_t same = 0;
        if (compared) {
          for (; same < PageSize && !Source.Done(); ++same) {
            Source.Next(value);
            if (!Same(value, slot->Cells[same])) {
              changed = true;
              break;
            }
          }
          if (!changed) {
            flush();
            n += static_cast<std::int64_t>(same);
            runFirst = First + n;
            continue;
          }
        }
        std::unique_ptr<Page> old = std::exchange(slot, NewPage(false));
        Page& page = *slot;
        Remember(key, &page);
        // The texts the values compared equal to, then the value that differed.
        std::size_t from = 0;
        if (compared) {
          Replace(page, 0, same, [&](String& cell, std::size_t j) {
            cell = old->Cells[j];
            return true;
          });
          Replace(page, same, same + 1, [&](String& cell, std::size_t) {
            cell = std::move(value);
            return true;
          });
          from = same + 1;
        }
        const auto written = static_cast<std::int64_t>(from) + fill(page, from, PageSize);
        // The cells the values left hold what they held, none on a page that was not there.
        Replace(page, static_cast<std::size_t>(written), PageSize, [&](String& cell, std::size_t j) {
          if (old)
            cell = old->Cells[j];
          else
            cell.clear();
          return true;
        });
        if (!old) {
          wroteOverNothing(written);
          continue;
        }
        n += written;
        flush();
        const std::size_t bytes = sizeof(Change::Run) + sizeof(Page) + old->Held.Buffers;
        Into.Add({Row, col, written, {}, true, std::move(old)}, bytes);
        runFirst = First + n;
        continue;
      }
    }
    Page& page = WritablePage(key);
    // A page that holds no text has nothing to keep.
    if (page.Held.Filled == 0) {
      wroteOverNothing(fill(page, at, to));
      continue;
    }
    n += static_cast<std::int64_t>(Replace(page, at, to, [&](String& cell, std::size_t) {
      if (Source.Done()) return false;
      if (cell.empty()) {
        ++runCount;
        Source.Next(cell);
        changed = changed || !cell.empty();
      } else {
        keep(std::move(cell));
        cell.clear();
        Source.Next(cell);
        changed = changed || !Same(cell, replaced.back());
      }
      return true;
    }));
  }
  flush();
  if (!changed) {
    // Each cell written holds what it held: what was noted of them goes.
    Into.fRuns.resize(runsBefore);
    Into.fBytes = bytesBefore;
    Into.fBounds = boundsBefore;
    return;
  }
  // An undo shows every cell the values reached, those that compared equal included.
  const TGridRect reached{First, Row, static_cast<std::int32_t>(First + n - 1), Row};
  Into.fBounds =
      emptyBefore
          ? reached
          : TGridRect{std::min(boundsBefore.Left, reached.Left), std::min(boundsBefore.Top, Row),
                      std::max(boundsBefore.Right, reached.Right), std::max(boundsBefore.Bottom, Row)};
}
