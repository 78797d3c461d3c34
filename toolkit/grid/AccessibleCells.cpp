/*
 * Caches accessible objects in a list ordered by use, with a map from cell to list entry. Find
 * moves an entry to the end and Keep adds one there; Trim and DropOutside remove through Drop,
 * which keeps list, map and process-wide count in step. Forget removes only the map entry, so the
 * list can hold several objects for one cell.
 */
#include "AccessibleCells.h"

AccessibleCells::~AccessibleCells() {
  KeptAnywhere -= fOrder.size();
  for (const Entry& e : fOrder)
    QAccessible::deleteAccessibleInterface(e.Id);
}

QAccessibleInterface* AccessibleCells::Find(TGridCoord At) {
  const auto it = fIndex.find(Key(At));
  if (it == fIndex.end()) return nullptr;
  // Moving the node leaves the iterators in fIndex valid.
  fOrder.splice(fOrder.end(), fOrder, it->second);
  return QAccessible::accessibleInterface(it->second->Id);
}

bool AccessibleCells::Keep(TGridCoord At, QAccessibleInterface* Made) {
  fOrder.push_back({At, QAccessible::registerAccessibleInterface(Made)});
  ++KeptAnywhere;
  fIndex[Key(At)] = std::prev(fOrder.end());
  return fOrder.size() > fBound;
}

void AccessibleCells::Forget(TGridCoord At) {
  const auto it = fIndex.find(Key(At));
  if (it == fIndex.end()) return;
  it->second->Forgotten = true;
  fIndex.erase(it);
}

void AccessibleCells::DropOutside(std::int32_t ColCount, std::int32_t RowCount) {
  for (auto it = fOrder.begin(); it != fOrder.end();) {
    const TGridCoord p = it->At;
    const bool gone =
        p.Row >= 0 ? p.Row >= RowCount || p.Col >= ColCount : p.Row == HeaderRow && p.Col >= ColCount;
    it = gone ? Drop(it) : std::next(it);
  }
}

void AccessibleCells::Trim(TGridCoord Kept) {
  for (auto it = fOrder.begin(); fOrder.size() > fBound && it != fOrder.end();)
    it = it->At == Kept && !it->Forgotten ? std::next(it) : Drop(it);
}

AccessibleCells::Order::iterator AccessibleCells::Drop(Order::iterator It) {
  QAccessible::deleteAccessibleInterface(It->Id);
  // A forgotten entry's key may by now belong to a newer object for the same cell.
  if (!It->Forgotten) fIndex.erase(Key(It->At));
  --KeptAnywhere;
  return fOrder.erase(It);
}
