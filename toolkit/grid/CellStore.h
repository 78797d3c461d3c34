#pragma once

#include "GridRect.h"
#include "System.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
  using Page = std::array<String, PageSize>;

public:
  class Change {
  public:
    bool Empty() const { return fRuns.empty(); }
    // The memory its texts take, their own buffers included.
    std::size_t Bytes() const { return fBytes; }
    // The cells it changed lie within these.
    TGridRect Bounds() const { return fBounds; }

  private:
    friend class CellStore;
    // Consecutive cells of a row: their texts, or a whole page taken at once, which holds what
    // the page of the store held, none when there was none.
    struct Run {
      std::int32_t Row, First;
      std::vector<String> Texts;
      bool WholePage = false;
      std::unique_ptr<Page> Taken;
    };
    void Add(Run Run, std::int32_t Last);
    static std::size_t RunBytes(const Run& Run);

    std::vector<Run> fRuns;
    std::size_t fBytes = 0;
    TGridRect fBounds;
  };

  // The text of a cell; the empty text for one never written. Inline for the common case of
  // reading along a row.
  const String& Get(std::int32_t Col, std::int32_t Row) const {
    if (PageKey(Col, Row) == fLastKey) return (*fLastPage)[static_cast<std::uint32_t>(Col) % PageSize];
    return GetElsewhere(Col, Row);
  }
  // Writes a cell, noting what it held in Into; a text the cell holds already changes nothing.
  void Write(std::int32_t Col, std::int32_t Row, String Text, Change& Into);
  // Writes Texts into the cells of Row from First on, in one run noted in Into.
  void WriteRun(std::int32_t Row, std::int32_t First, std::vector<String> Texts, Change& Into);
  // Empties the cells of Range, noting in Into the texts it took, at a cost bounded by the cells
  // in the range or the pages written, whichever is less.
  void Clear(const TGridRect& Range, Change& Into);
  // Whether any cell of Range holds text, at the same cost.
  bool AnyText(const TGridRect& Range) const;
  // Exchanges Change with the cells, in the order the writes were made or in the reverse order.
  void Exchange(Change& Change, bool Backwards);

private:
  static std::uint64_t PageKey(std::int32_t Col, std::int32_t Row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(Row)) << 32 |
           static_cast<std::uint32_t>(Col) >> PageBits;
  }
  static std::int64_t RangeCells(const TGridRect& Range);
  static const Page EmptyPage;
  // The page of Key, or EmptyPage, remembered for the reads that follow.
  const Page* Lookup(std::uint64_t Key) const;
  const String& GetElsewhere(std::int32_t Col, std::int32_t Row) const;
  // The cell's text to write into, its page made if need be.
  String& Slot(std::int32_t Col, std::int32_t Row);
  // A page was made or let go: the one remembered may be out of date.
  void Forget();

  std::unordered_map<std::uint64_t, std::unique_ptr<Page>> fPages;
  // Reading a row from left to right stays on one page for PageSize cells, written or not.
  mutable std::uint64_t fLastKey = ~std::uint64_t{0};
  mutable const Page* fLastPage = nullptr;
};
