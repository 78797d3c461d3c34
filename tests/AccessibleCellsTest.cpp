// The grid's cache of the objects it hands to assistive technology: bounded, least recently asked
// for first, the focused cell kept, and the places a shrunk table no longer has let go.

#include "AccessibleCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An object with nothing to say, standing for a cell or a header.
class Placeholder : public QAccessibleInterface {
public:
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override { return {}; }
};

// The places whose objects are still registered with Qt.
struct Kept {
  AccessibleCells& Cells;
  std::vector<std::pair<TGridCoord, QAccessible::Id>> Ids;

  void Make(TGridCoord Place) {
    auto* made = new Placeholder;
    Cells.Keep(Place, made);
    Ids.push_back({Place, QAccessible::uniqueId(made)});
  }
  bool Alive(TGridCoord Place) const {
    for (const auto& [place, id] : Ids)
      if (place == Place) return QAccessible::accessibleInterface(id) != nullptr;
    return false;
  }
};

TEST(AccessibleCells, TheLeastRecentlyAskedForGoFirstAndTheFocusedCellStays) {
  AccessibleCells cells(3);
  Kept kept{cells, {}};
  // Column 5 of row 0 and column 0 of row 5 are different places.
  for (const TGridCoord place : {TGridCoord{5, 0}, TGridCoord{1, 0}, TGridCoord{2, 0}, TGridCoord{0, 5}})
    kept.Make(place);
  EXPECT_EQ(cells.Size(), 4u);
  ASSERT_NE(cells.Find({1, 0}), nullptr);
  EXPECT_EQ(cells.Find({0, 1}), nullptr);
  // Past the bound, (5, 0) is the least recently asked for, but it is the focused cell.
  cells.Trim({5, 0});
  EXPECT_EQ(cells.Size(), 3u);
  EXPECT_TRUE(kept.Alive({5, 0}));
  EXPECT_FALSE(kept.Alive({2, 0}));
  EXPECT_TRUE(kept.Alive({1, 0}));
  EXPECT_TRUE(kept.Alive({0, 5}));
  EXPECT_EQ(cells.Find({2, 0}), nullptr);
}

TEST(AccessibleCells, AShrunkTableLetsGoOfThePlacesItNoLongerHas) {
  AccessibleCells cells(100);
  Kept kept{cells, {}};
  const TGridCoord header3{3, AccessibleCells::HeaderRow}, header0{0, AccessibleCells::HeaderRow};
  const TGridCoord outside{0, -2};
  for (const TGridCoord place :
       {TGridCoord{0, 0}, TGridCoord{2, 0}, TGridCoord{3, 0}, TGridCoord{0, 1}, header0, header3, outside})
    kept.Make(place);
  cells.DropOutside(3, 1);
  EXPECT_TRUE(kept.Alive({0, 0}));
  EXPECT_TRUE(kept.Alive({2, 0}));
  EXPECT_FALSE(kept.Alive({3, 0}));
  EXPECT_FALSE(kept.Alive({0, 1}));
  EXPECT_TRUE(kept.Alive(header0));
  EXPECT_FALSE(kept.Alive(header3));
  EXPECT_TRUE(kept.Alive(outside));
  EXPECT_EQ(cells.Size(), 4u);
  EXPECT_EQ(cells.Find({3, 0}), nullptr);
}

// A cell forgotten is made anew when next asked for; the object handed out before stays until it
// goes in its turn, and letting it go leaves the new one found.
TEST(AccessibleCells, AForgottenCellIsMadeAnewAndTheFormerGoesInItsTurn) {
  AccessibleCells cells(1);
  Kept kept{cells, {}};
  kept.Make({4, 0});
  const QAccessible::Id former = kept.Ids.back().second;
  cells.Forget({4, 0});
  EXPECT_EQ(cells.Find({4, 0}), nullptr);
  EXPECT_NE(QAccessible::accessibleInterface(former), nullptr);
  auto* renewed = new Placeholder;
  cells.Keep({4, 0}, renewed);
  cells.Trim({4, 0});
  EXPECT_EQ(QAccessible::accessibleInterface(former), nullptr);
  EXPECT_EQ(cells.Find({4, 0}), renewed);
  cells.DropOutside(1, 1);
  EXPECT_EQ(cells.Find({4, 0}), nullptr);
  EXPECT_TRUE(cells.Empty());
}

TEST(AccessibleCells, WhatIsKeptIsLetGoWithTheCache) {
  std::vector<QAccessible::Id> ids;
  {
    AccessibleCells cells(10);
    for (std::int32_t c = 0; c < 3; ++c) {
      auto* made = new Placeholder;
      cells.Keep({c, 0}, made);
      ids.push_back(QAccessible::uniqueId(made));
    }
  }
  for (const QAccessible::Id id : ids)
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
