#include "GridNavigation.h"

#include <Qt>
#include <gtest/gtest.h>

#include <climits>

namespace {

// Where each move takes the focus from the row's ends and from inside it, for a row of five.
TEST(GridNavigation, EveryMoveStaysInsideTheGrid) {
  struct Case {
    std::int32_t From;
    int Key;
    int Modifiers;
    std::int32_t To;
  } cases[] = {
      {0, Qt::Key_Left, 0, 0},
      {4, Qt::Key_Right, 0, 4},
      {3, Qt::Key_Right, 0, 4},
      {1, Qt::Key_Left, 0, 0},
      {2, Qt::Key_Home, 0, 0},
      {2, Qt::Key_End, 0, 4},
      {4, Qt::Key_End, 0, 4},
      {0, Qt::Key_Home, 0, 0},
      {2, Qt::Key_Right, Qt::ControlModifier, 4},
      {2, Qt::Key_Left, Qt::ControlModifier, 0},
  };
  for (const Case& c : cases) {
    GridNavigation nav;
    nav.SetCounts(5, 1);
    nav.MoveTo({c.From, 0}, false);
    const auto move = nav.ForKey(c.Key, c.Modifiers, true);
    ASSERT_TRUE(move) << c.From << " " << c.Key;
    EXPECT_EQ(move->Cell, (TGridCoord{c.To, 0})) << "from " << c.From << " key " << c.Key;
    // Up and Down have no other row to go to.
    EXPECT_EQ(nav.ForKey(Qt::Key_Down, 0, true)->Cell, (TGridCoord{c.From, 0}));
    EXPECT_EQ(nav.ForKey(Qt::Key_Up, 0, true)->Cell, (TGridCoord{c.From, 0}));
  }
}

// A count that shrinks brings the focus, the anchor and the far corner inside it.
TEST(GridNavigation, ShrinkingTheCountsKeepsTheSelectionInside) {
  GridNavigation nav;
  nav.SetCounts(INT_MAX, 1);
  nav.MoveTo({7, 0}, false);
  nav.MoveTo({INT_MAX - 1, 0}, true);
  nav.SetCounts(5, 1);
  EXPECT_EQ(nav.Focus(), (TGridCoord{4, 0}));
  EXPECT_EQ(nav.Selection(), (TGridRect{4, 0, 4, 0}));
  nav.SetCounts(INT_MAX, 1);
  nav.SelectAll();
  EXPECT_EQ(nav.SelectedCount(), INT_MAX);
  nav.SetCounts(1, 1);
  EXPECT_EQ(nav.Selection(), (TGridRect{0, 0, 0, 0}));
  EXPECT_EQ(nav.SelectedCount(), 1);
}

} // namespace
