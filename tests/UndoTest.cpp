// Every change to the row taken back and done again through the keys, on the real window, at
// five columns and at the largest count.

#include "FormDriver.h"

#include <QKeyEvent>

#include <climits>

namespace {

struct Slip {
  const char* Name;
  // What the user does, from a row that holds a b c d e in its first five cells and z in its
  // last, once Prepare has run; and the cells that it changes, as the focus and selection show
  // them after an undo.
  std::function<void()> Prepare;
  std::function<void()> Do;
  TGridRect Changed;
  // It reads every cell of the row, which only the row of five can fill.
  bool ReadsTheWholeRow = false;
};

class UndoTest : public Form1Test, public testing::WithParamInterface<std::int32_t> {
protected:
  void SetUp() override {
    Form1Test::SetUp();
    // The row of five as «Создать» lays it out, the longest one seen through the same box.
    Create("5");
    Form1->StringGrid1->SetColCount(GetParam());
    Fill();
  }

  static std::int32_t Last() { return GetParam() - 1; }
  // The row is filled by the user, one step: the slips below start after it.
  static void Fill() {
    QApplication::clipboard()->setText("a\tb\tc\td\te");
    ClickCell(0);
    Key(Qt::Key_V, Qt::ControlModifier);
    if (GetParam() > 5) Form1->StringGrid1->SetCells(Last(), 0, "z");
  }
  // The cells the slips reach, from the row's two ends.
  static std::vector<String> Texts() {
    std::vector<String> texts;
    for (std::int32_t c = 0; c < std::min(GetParam(), 6); ++c)
      texts.push_back(Form1->StringGrid1->Cells(c, 0));
    texts.push_back(Form1->StringGrid1->Cells(Last(), 0));
    return texts;
  }
  static void Select(std::int32_t first, std::int32_t last) {
    ClickCell(first);
    for (std::int32_t c = first; c < last; ++c)
      Key(Qt::Key_Right, Qt::ShiftModifier);
  }
  static TGridRect Selection() { return Form1->StringGrid1->Selection(); }

  static std::vector<Slip> Slips() {
    return {
        {"a committed edit",
         [] {},
         [] {
           ClickCell(1);
           Type("77");
           Key(Qt::Key_Return);
         },
         {1, 0, 1, 0}},
        {"a paste",
         [] {},
         [] {
           QApplication::clipboard()->setText("1\t2\t3");
           ClickCell(2);
           Key(Qt::Key_V, Qt::ControlModifier);
         },
         {2, 0, 4, 0}},
        {"a cut",
         [] {},
         [] {
           Select(1, 2);
           Key(Qt::Key_X, Qt::ControlModifier);
         },
         {1, 0, 2, 0}},
        {"Delete on the whole row",
         [] {},
         [] {
           ClickCell(0);
           Key(Qt::Key_A, Qt::ControlModifier);
           Key(Qt::Key_Delete);
         },
         {0, 0, Last(), 0}},
        {"Backspace",
         [] {},
         [] {
           ClickCell(3);
           Key(Qt::Key_Backspace);
         },
         {3, 0, 3, 0}},
        {"«Преобразовать»",
         [] {
           for (std::int32_t c = 0; c < 5; ++c)
             Form1->StringGrid1->SetCells(c, 0, std::to_string((c * 3) % 5));
         },
         // 0 3 1 4 2: the 4 of cell 3 and the 0 of cell 0 change places.
         [] { Click(Form1->Button2); },
         {0, 0, 3, 0},
         true},
    };
  }
};

TEST_P(UndoTest, EachSlipIsTakenBackAndDoneAgainAsOneStep) {
  for (const Slip& slip : Slips()) {
    SCOPED_TRACE(slip.Name);
    // Every cell of the longest row would have to hold an integer.
    if (slip.ReadsTheWholeRow && GetParam() > 5) continue;
    Fill();
    slip.Prepare();
    const std::vector<String> before = Texts();
    slip.Do();
    const std::vector<String> after = Texts();
    ASSERT_NE(after, before);
    // A step at a time, and the clicks between do not count.
    ClickCell(0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts(), before);
    // The focus and the selection show the cells that changed back.
    EXPECT_EQ(Selection(), slip.Changed);
    EXPECT_EQ(Form1->StringGrid1->Col(), slip.Changed.Left);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Texts(), after);
    EXPECT_EQ(Selection(), slip.Changed);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts(), before);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Texts(), after);
  }
}

TEST_P(UndoTest, ANewChangeAfterAnUndoDropsWhatCouldHaveBeenRedone) {
  ClickCell(1);
  Type("x");
  Key(Qt::Key_Return);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Type("y");
  Key(Qt::Key_Return);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "y");
  // An undo now takes back "y", and the step before it is the one before "x".
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "b");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "y");
}

INSTANTIATE_TEST_SUITE_P(Counts, UndoTest, testing::Values(5, INT_MAX));

using UndoCountTest = Form1Test;

// «Создать» changes no text and is no step; a step whose cells the count hid gives them back,
// to show when the count brings them back.
TEST_F(UndoCountTest, CreateIsNoStepAndHiddenCellsGetTheirTextsBack) {
  Create("5");
  ClickCell(4);
  Type("4");
  Key(Qt::Key_Return);
  Key(Qt::Key_Delete);
  Create("3");
  ClickCell(0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->ColCount(), 3);
  EXPECT_EQ(Form1->StringGrid1->Col(), 2);
  Create("5");
  EXPECT_EQ(Form1->StringGrid1->Cells(4, 0), "4");
}

// A paste of the texts the cells hold already changes nothing and is no step: Ctrl+Z then takes
// back the edit before it.
TEST_F(UndoCountTest, APasteOfTheSameTextsIsNoStep) {
  Create("3");
  ClickCell(1);
  Type("21");
  Key(Qt::Key_Return);
  ASSERT_EQ(Form1->StringGrid1->Col(), 1);
  Type("x");
  Key(Qt::Key_Return);
  ASSERT_EQ(Form1->StringGrid1->Col(), 1);
  ClickCell(0);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  ClickCell(0);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Row(), (std::vector<String>{"", "x", ""}));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Row(), (std::vector<String>{"", "21", ""}));
  EXPECT_EQ(Form1->StringGrid1->Col(), 1);
}

// A key Qt cannot name, as some keyboards' extra keys are, is none of the editing keys.
TEST_F(UndoCountTest, AKeyQtCannotNameTakesNothingBack) {
  Create("3");
  ClickCell(0);
  Type("5");
  Key(Qt::Key_Return);
  ASSERT_EQ(Form1->StringGrid1->Cells(0, 0), "5");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
  QApplication::sendEvent(GridView(), &press);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "5");
}

// In the open editor the keys are the editor's own: they take back what was typed there.
TEST_F(UndoCountTest, InTheOpenEditorTheKeysAreTheEditorsOwn) {
  Create("3");
  Form1->StringGrid1->SetCells(0, 0, "ab");
  ClickCell(0);
  Key(Qt::Key_F2);
  Type("c");
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "ab");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "");
}

} // namespace
