#pragma once

#include "System.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

// The texts of a grid's cells, kept apart from its row and column counts so that a count that
// shrinks and grows again finds the old texts. Memory grows with the cells written, never with
// the counts: cells live in pages of consecutive columns of one row, made on first write.
class CellStore {
public:
  // The text of a cell; the empty text for one never written. Inline for the common case of
  // reading along a row.
  const String& Get(std::int32_t Col, std::int32_t Row) const {
    if (PageKey(Col, Row) == fLastKey) return (*fLastPage)[static_cast<std::uint32_t>(Col) % PageSize];
    return GetElsewhere(Col, Row);
  }
  void Set(std::int32_t Col, std::int32_t Row, String Text);
  // Empties the cells from (Left, Top) to (Right, Bottom), both included, at a cost bounded by
  // the cells in the range or the pages written, whichever is less.
  void Clear(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);

private:
  static constexpr int PageBits = 6;
  static constexpr std::int32_t PageSize = 1 << PageBits;
  using Page = std::array<String, PageSize>;

  static std::uint64_t PageKey(std::int32_t Col, std::int32_t Row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(Row)) << 32 |
           static_cast<std::uint32_t>(Col) >> PageBits;
  }
  Page* FindPage(std::uint64_t Key) const;
  const String& GetElsewhere(std::int32_t Col, std::int32_t Row) const;

  std::unordered_map<std::uint64_t, std::unique_ptr<Page>> fPages;
  // Reading a row from left to right stays on one page for PageSize cells.
  mutable std::uint64_t fLastKey = ~std::uint64_t{0};
  mutable Page* fLastPage = nullptr;
};
