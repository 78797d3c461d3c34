/*
 * Drives the real form's Button2 and checks row 0 of the grid: the first largest value changes
 * places with the first smallest. Each test gets a new form from the Form1Test fixture, fills the
 * row, presses the button and reads the cells back through Row(). Some rows are set directly in
 * the grid; others go through simulated typing, so that focus and the open cell editor take part.
 * Fixed cases cover number forms, ties and 32-bit bounds, and the later tests cover refused input,
 * random rows and undo.
 */
#include "FormDriver.h"
#include "Warnings.h"

#include <algorithm>
#include <climits>
#include <random>

namespace {

struct ExchangeCase {
  // Printed by PrintTo when a case fails; the suite has no name generator, so the test names
  // themselves end only in an index.
  const char* Name;
  std::vector<String> Before;
  std::vector<String> After;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.Name; }

class Exchange : public Form1Test, public testing::WithParamInterface<ExchangeCase> {
protected:
  // The column count is set before the texts because the grid refuses a write to a column it does
  // not have.
  static void Fill(const std::vector<String>& row) {
    Form1->StringGrid1->SetColCount(static_cast<std::int32_t>(row.size()));
    for (std::size_t c = 0; c < row.size(); ++c)
      Form1->StringGrid1->SetCells(static_cast<std::int32_t>(c), 0, row[c]);
  }
};

TEST_P(Exchange, SwapsTheFirstLargestWithTheFirstSmallest) {
  Fill(GetParam().Before);
  Click(Form1->Button2);
  // Row() reads as many cells as the grid has columns, so a changed count fails here too.
  EXPECT_EQ(Row(), GetParam().After);
}

// The two cells written come back as plain decimal while the rest keep their spelling. In
// others_untouched the values are 5, 31, 7, -1 and 2, so "$1F" and "-1" change places as "31" and
// "-1", and "007" stays. When all values are equal, both extremes are cell 0, which is only
// rewritten: "+4" becomes "4".
INSTANTIATE_TEST_SUITE_P(
    Rows, Exchange,
    testing::Values(
        ExchangeCase{"smallest_last", {"3", "9", "1"}, {"3", "1", "9"}},
        ExchangeCase{"largest_first", {"5", "1", "3"}, {"1", "5", "3"}},
        ExchangeCase{"smallest_first", {"1", "5", "3"}, {"5", "1", "3"}},
        ExchangeCase{"walkthrough", {"8", "-3", "15", "0"}, {"8", "15", "-3", "0"}},
        ExchangeCase{"repeats_only_first", {"7", "2", "7", "2"}, {"2", "7", "7", "2"}},
        ExchangeCase{"one_cell", {"007"}, {"7"}}, ExchangeCase{"all_equal", {"4", "4", "4"}, {"4", "4", "4"}},
        ExchangeCase{"all_equal_forms", {"+4", "004", "$4"}, {"4", "004", "$4"}},
        ExchangeCase{"mixed_forms", {"+12", "-0x10", "3"}, {"-16", "12", "3"}},
        ExchangeCase{"others_untouched", {"+5", "$1F", "007", "-1", "  2"}, {"+5", "-1", "007", "31", "  2"}},
        ExchangeCase{"bounds", {"-2147483648", "0", "2147483647"}, {"2147483647", "0", "-2147483648"}},
        ExchangeCase{"hex_bounds", {"$80000000", "$7FFFFFFF"}, {"2147483647", "-2147483648"}}));

TEST_F(Form1Test, EachPressWorksOnTheRowItFinds) {
  Create("3");
  TypeRow({"9", "9", "1"});
  Click(Form1->Button2);
  EXPECT_EQ(Row(), (std::vector<String>{"1", "9", "9"}));
  // The second press does not undo the first: in 1, 9, 9 the first largest is now cell 1, so it
  // trades with cell 0 and gives 9, 1, 9.
  Click(Form1->Button2);
  EXPECT_EQ(Row(), (std::vector<String>{"9", "1", "9"}));
}

TEST_F(Form1Test, ABadCellShowsTheFirstFromTheLeftAndChangesNoCell) {
  struct BadRow {
    std::vector<String> Cells;
    QString Message;
  };
  // Rows with the bad cell last show that no cell is written before all have been read. A trailing
  // space is refused, though the cases above accept leading ones, and 2147483648 is one past the
  // 32-bit maximum.
  const BadRow rows[] = {
      {{"1", "abc", "3"}, "'abc' is not a valid integer value."},
      {{"abc", "1", "3"}, "'abc' is not a valid integer value."},
      {{"5", "3", "1x"}, "'1x' is not a valid integer value."},
      {{"1", "", "3"}, "'' is not a valid integer value."},
      {{"1", "2 ", "z"}, "'2 ' is not a valid integer value."},
      {{"9", "1", "2147483648"}, "'2147483648' is not a valid integer value."},
  };
  for (const BadRow& row : rows) {
    Form1->StringGrid1->SetColCount(3);
    for (std::int32_t c = 0; c < 3; ++c)
      Form1->StringGrid1->SetCells(c, 0, row.Cells[c]);
    // The box is modal, so the click is run inside AnswerErrorBox, whose timer presses OK.
    const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
    EXPECT_TRUE(box.Shown);
    EXPECT_EQ(box.Text, row.Message);
    EXPECT_EQ(box.Caption, QString::fromStdString(Application->Title()));
    EXPECT_EQ(Row(), row.Cells);
  }
}

TEST_F(Form1Test, RightAfterStartTheOneCellIsEmpty) {
  const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
  EXPECT_EQ(box.Text, "'' is not a valid integer value.");
  EXPECT_EQ(Row(), std::vector<String>{""});
}

TEST_F(Form1Test, ACountOfZeroOrLessLeavesOneCellToWorkOn) {
  Create("-3");
  Form1->StringGrid1->SetCells(0, 0, "+8");
  {
    const ExpectWarning refused("StringGrid1: no cell at column 1, row 0");
    Form1->StringGrid1->SetCells(1, 0, "5");
  }
  Click(Form1->Button2);
  EXPECT_EQ(Row(), std::vector<String>{"8"});
}

TEST_F(Form1Test, PressedWhileACellIsBeingEdited) {
  Create("4");
  ClickCell(0);
  Type("8");
  Key(Qt::Key_Tab);
  Type("-3");
  Key(Qt::Key_Tab);
  Type("15");
  Key(Qt::Key_Tab);
  Type("0");
  // The last value was typed without a Tab, so it is still in the open editor; the press has to
  // count it as the fourth cell.
  ASSERT_TRUE(Form1->StringGrid1->EditorMode());
  Click(Form1->Button2);
  EXPECT_EQ(Row(), (std::vector<String>{"8", "15", "-3", "0"}));
  // The number of cells is the grid's, not the count last read.
  Form1->StringGrid1->SetColCount(2);
  Click(Form1->Button2);
  EXPECT_EQ(Row(), (std::vector<String>{"15", "8"}));
  // Narrowing the grid directly leaves ElementCount at the 4 that Create read.
  EXPECT_EQ(ElementCount, 4);
}

// For random rows: the values are the same multiset after a press, and the two cells written
// are where the largest and the smallest first stood.
TEST_F(Form1Test, ExchangeKeepsTheValuesAndMovesOnlyTheFirstExtremes) {
  // The fixed seed repeats the same rows on each run with a given standard library, so a reported
  // round can be reproduced.
  std::mt19937 random(20261222);
  for (int round = 0; round < 200; ++round) {
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, 12)(random);
    // Narrow ranges make repeats likely; wide ones reach the 32-bit bounds.
    const bool narrow = round % 2 == 0;
    std::uniform_int_distribution<std::int32_t> value(narrow ? -3 : INT_MIN, narrow ? 3 : INT_MAX);
    std::vector<std::int32_t> before(n);
    Form1->StringGrid1->SetColCount(n);
    for (std::int32_t c = 0; c < n; ++c) {
      before[c] = value(random);
      Form1->StringGrid1->SetCells(c, 0, IntToStr(before[c]));
    }
    Click(Form1->Button2);

    std::vector<std::int32_t> after(n);
    for (std::int32_t c = 0; c < n; ++c)
      after[c] = StrToInt(Form1->StringGrid1->Cells(c, 0));
    // Both max_element and min_element return the first of equal elements, which is the tie rule
    // the button follows.
    const auto p = std::max_element(before.begin(), before.end()) - before.begin();
    const auto q = std::min_element(before.begin(), before.end()) - before.begin();
    // First the values, then their places: a row that keeps its values can still have the wrong
    // cells exchanged.
    std::vector<std::int32_t> sortedBefore = before, sortedAfter = after;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    ASSERT_EQ(sortedAfter, sortedBefore) << "values lost or made up in round " << round;
    std::vector<std::int32_t> expected = before;
    // Both values come from the untouched copy, so the result also holds when p and q are the same
    // cell.
    expected[p] = before[q];
    expected[q] = before[p];
    ASSERT_EQ(after, expected) << "the wrong cells exchanged in round " << round;
  }
}

// Taken back, a press selects the cells it wrote: those that differ between the rows before and
// after it, however the two writes fell.
TEST_F(Form1Test, APressTakenBackSelectsTheCellsItWrote) {
  const std::vector<String> rows[] = {
      {"9", "1"}, {"1", "9"}, {"5", "9", "7", "1"}, {"3", "1", "9"}, {"2", "8", "1", "4"}};
  for (const std::vector<String>& before : rows) {
    Create(QString::number(before.size()));
    for (std::size_t c = 0; c < before.size(); ++c)
      Form1->StringGrid1->SetCells(static_cast<std::int32_t>(c), 0, before[c]);
    Click(Form1->Button2);
    const std::vector<String> after = Row();
    // The extremes in these rows are distinct, so two cells always differ. For 5, 9, 7, 1 they are
    // cells 1 and 3, and the expected selection spans 1 to 3, including the unchanged cell between
    // them.
    std::int32_t first = -1, last = -1;
    for (std::size_t c = 0; c < before.size(); ++c)
      if (after[c] != before[c]) {
        if (first < 0) first = static_cast<std::int32_t>(c);
        last = static_cast<std::int32_t>(c);
      }
    // Key sends to the focused widget, so this click brings the focus to the grid before Ctrl+Z.
    ClickCell(0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Row(), before);
    EXPECT_EQ(Form1->StringGrid1->Selection(), (TGridRect{first, 0, last, 0}))
        << before[0] << " " << before[1];
  }
}

} // namespace
