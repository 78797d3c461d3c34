#include "AccessibleCells.h"

AccessibleCells::~AccessibleCells() {
  for (const Entry& e : fOrder)
    QAccessible::deleteAccessibleInterface(e.Id);
}

QAccessibleInterface* AccessibleCells::Find(TGridCoord Place) {
  const auto it = fIndex.find(Key(Place));
  if (it == fIndex.end()) return nullptr;
  fOrder.splice(fOrder.end(), fOrder, it->second);
  return QAccessible::accessibleInterface(it->second->Id);
}

bool AccessibleCells::Keep(TGridCoord Place, QAccessibleInterface* Made) {
  fOrder.push_back({Place, QAccessible::registerAccessibleInterface(Made)});
  fIndex[Key(Place)] = std::prev(fOrder.end());
  return fOrder.size() > fBound;
}

void AccessibleCells::DropOutside(std::int32_t ColCount, std::int32_t RowCount) {
  for (auto it = fOrder.begin(); it != fOrder.end();) {
    const TGridCoord p = it->Place;
    const bool gone =
        p.Row >= 0 ? p.Row >= RowCount || p.Col >= ColCount : p.Row == HeaderRow && p.Col >= ColCount;
    it = gone ? Drop(it) : std::next(it);
  }
}

void AccessibleCells::Trim(TGridCoord Kept) {
  for (auto it = fOrder.begin(); fOrder.size() > fBound && it != fOrder.end();)
    it = it->Place == Kept ? std::next(it) : Drop(it);
}

AccessibleCells::Order::iterator AccessibleCells::Drop(Order::iterator It) {
  QAccessible::deleteAccessibleInterface(It->Id);
  fIndex.erase(Key(It->Place));
  return fOrder.erase(It);
}
