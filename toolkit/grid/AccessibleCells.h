#pragma once

#include "GridRect.h"

#include <QAccessible>

#include <cstdint>
#include <list>
#include <unordered_map>

// The cells and column headers a grid hands to assistive technology, kept by the cell they stand for so that
// a cell asked for twice is the same object, and bounded: past the bound, the least recently
// asked for are let go. A client holds what it was given while its question or event is being
// answered, so the owner trims only once the event loop is reached again: an object handed out
// is never deleted from under it. Column headers sit in row -1, which no cell has.
class AccessibleCells {
public:
  static constexpr std::int32_t HeaderRow = -1;

  explicit AccessibleCells(std::size_t Bound) : fBound(Bound) {}
  AccessibleCells(const AccessibleCells&) = delete;
  AccessibleCells& operator=(const AccessibleCells&) = delete;
  ~AccessibleCells();

  bool Empty() const { return fOrder.empty(); }
  // Whether any cache in the process keeps an object: while none does, a change of a grid's
  // counts has nothing to let go, and its table need not even be looked up.
  static bool AnyKept() { return KeptAnywhere != 0; }
  std::size_t Size() const { return fOrder.size(); }
  // The object kept for At, now the most recently asked for; or none.
  QAccessibleInterface* Find(TGridCoord At);
  // Keeps Made, registered with Qt, for At; true when the cache has grown past its bound and
  // should be trimmed.
  bool Keep(TGridCoord At, QAccessibleInterface* Made);
  // The object kept for At is no longer found by it, so that the next one asked for is made anew;
  // it stays until it is let go in its turn, for a client may still hold it.
  void Forget(TGridCoord At);
  // Lets go of the cells and headers of places a table of ColCount by RowCount no longer has, so
  // that a client naming one finds it gone; places of other negative rows stay.
  void DropOutside(std::int32_t ColCount, std::int32_t RowCount);
  // Lets the least recently asked for go, down to the bound; the object at Kept stays.
  void Trim(TGridCoord Kept);

private:
  static std::uint64_t Key(TGridCoord At) { return CellNumber(At.Col, At.Row); }
  struct Entry {
    TGridCoord At;
    QAccessible::Id Id;
    bool Forgotten = false;
  };
  using Order = std::list<Entry>;
  Order::iterator Drop(Order::iterator It);

  static inline std::size_t KeptAnywhere = 0;
  std::size_t fBound;
  Order fOrder;
  std::unordered_map<std::uint64_t, Order::iterator> fIndex;
};
