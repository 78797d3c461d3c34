// The row's context menu on the real window, from the mouse and the keyboard: what it offers,
// what its items do, and the refusals and errors of what they run.

#include "FormDriver.h"
#include "HeapInUse.h"

#include <QClipboard>

#include <climits>

namespace {

class GridMenuTest : public Form1Test {
protected:
  // A right click as the window system gives it, which Qt turns into a context menu event.
  static void RightClick(int col) {
    QWidget* window = Form1->Widget();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      GridView()->mapTo(window, CellCentre(col)));
  }
};

TEST_F(GridMenuTest, TheMenuOffersWhatCanActFromTheMouseAndTheKeyboard) {
  Create("5");
  QApplication::clipboard()->setText("a\tb");
  ClickCell(0);
  Key(Qt::Key_V, Qt::ControlModifier);

  // A right click outside the selection selects the cell it is on.
  MenuSeen seen = UseMenu([] { RightClick(3); }, "");
  // Qt's own words for a line edit's menu, and the platform's keys.
  const QString redo = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
  EXPECT_EQ(seen.Items, (QStringList{"&Undo\tCtrl+Z", "&Redo\t" + redo, "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                     "&Paste\tCtrl+V", "Delete\tDel", "Select All\tCtrl+A"}));
  EXPECT_EQ(seen.Enabled, (QStringList{"&Undo", "Cu&t", "&Copy", "&Paste", "Select All"}));
  EXPECT_EQ(Form1->StringGrid1->Col(), 3);

  // From the keyboard it opens at the focused cell, below what shows of it.
  ClickCell(1);
  seen = UseMenu([] { Key(Qt::Key_Menu); }, "&Undo");
  EXPECT_EQ(seen.At, GridView()->mapToGlobal(QPoint(CellCentre(1).x() - 18, GridView()->height() - 1)));
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "");
  seen = UseMenu([] { Key(Qt::Key_F10, Qt::ShiftModifier); }, "&Redo");
  EXPECT_TRUE(seen.Enabled.contains("&Redo"));
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "b");
  // The redo selected the cells it changed back, which the menu now deletes.
  seen = UseMenu([] { Key(Qt::Key_Menu); }, "Delete");
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "");
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "");
  Form1->StringGrid1->SetCells(2, 0, "c");

  // With the whole row selected there is nothing more to select; a right click inside the
  // selection keeps it.
  Key(Qt::Key_A, Qt::ControlModifier);
  seen = UseMenu([] { RightClick(2); }, "&Copy");
  EXPECT_FALSE(seen.Enabled.contains("Select All"));
  EXPECT_EQ(QApplication::clipboard()->text(), "\t\tc\t\t");
}

// Qt's own clipboard, as on the offscreen and VNC platforms, holds no data at all until something
// is copied: the menu opens all the same, with nothing to paste, and a paste does nothing.
TEST_F(GridMenuTest, TheMenuOpensOnAClipboardThatNeverHeldAnything) {
  Create("5");
  Form1->StringGrid1->SetCells(0, 0, "kept");
  QApplication::clipboard()->clear();
  ASSERT_EQ(QApplication::clipboard()->mimeData(), nullptr);
  const MenuSeen seen = UseMenu([] { RightClick(3); }, "");
  ASSERT_EQ(seen.Items.size(), 7);
  const QString paste = seen.Items[4].section('\t', 0, 0);
  EXPECT_FALSE(seen.Enabled.contains(paste)) << paste.toStdString();
  ClickCell(0);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "kept");
}

// A paste of more values than a copy may hold is refused with a message, and changes nothing.
TEST_F(GridMenuTest, APasteOfTooManyValuesIsRefused) {
  Create("5");
  Form1->StringGrid1->SetCells(0, 0, "kept");
  QApplication::clipboard()->setText(QString(1 << 24, '\t'));
  ClickCell(0);
  const ErrorBoxSeen box = AnswerErrorBox([] {
    Key(Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  });
  EXPECT_EQ(box.Text, "The clipboard holds more than 16777216 values; at most 16777216 can be pasted.");
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "kept");
  // One fewer is pasted, as far as the row reaches.
  QApplication::clipboard()->setText("1" + QString((1 << 24) - 1, '\t'));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "1");
}

// A paste of too many values is refused before any cell is written: at the largest count, the
// refusal leaves the heap as it found it.
TEST_F(GridMenuTest, ARefusedPasteWritesNoCellAndKeepsNoMemory) {
  Create("5");
  TStringGrid* grid = Form1->StringGrid1;
  const QString refused = "The clipboard holds more than 16777216 values; at most 16777216 can be pasted.";
  grid->SetCells(0, 0, "kept");
  QApplication::clipboard()->setText("1" + QString(1 << 24, '\t'));
  const auto paste = [] {
    ClickCell(0);
    return AnswerErrorBox([] {
      Key(Qt::Key_V, Qt::ControlModifier);
      QApplication::processEvents();
    });
  };
  // Refused once at five columns, so that what the error box keeps for next time is there.
  EXPECT_EQ(paste().Text, refused);
  grid->SetColCount(INT_MAX);
  const std::size_t before = HeapInUse();
  EXPECT_EQ(paste().Text, refused);
  EXPECT_LT(HeapInUse(), before + (std::size_t{1} << 20));
  EXPECT_EQ(grid->Cells(0, 0), "kept");
  EXPECT_EQ(grid->Cells(1, 0), "");
  // The refusal was no step: an undo takes back the text the row had.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(0, 0), "");
}

// The toolkit's own errors, from a key and from the menu, are reported once the event is over,
// and the window goes on: the refusals of a copy and of a paste that are too large.
TEST_F(GridMenuTest, AnErrorInTheGridsOwnWorkIsReportedAndTheWindowGoesOn) {
  TStringGrid* grid = Form1->StringGrid1;
  const QString copyRefused = "The selection holds 2147483647 cells; at most 16777216 can be copied.";
  const QString pasteRefused =
      "The clipboard holds more than 16777216 values; at most 16777216 can be pasted.";
  // A copy needs the largest row to refuse; a paste, a clipboard that holds too many values.
  struct Path {
    std::int32_t Count;
    QString Message;
    std::function<void()> Act;
  };
  const Path paths[] = {
      {INT_MAX, copyRefused, [] { Key(Qt::Key_C, Qt::ControlModifier); }},
      {INT_MAX, copyRefused, [] { Key(Qt::Key_X, Qt::ControlModifier); }},
      {5, pasteRefused, [] { Key(Qt::Key_V, Qt::ControlModifier); }},
      {5, pasteRefused, [] { UseMenu([] { Key(Qt::Key_Menu); }, "&Paste"); }},
  };
  QApplication::clipboard()->setText(QString(1 << 24, '\t'));
  for (const Path& path : paths) {
    grid->SetColCount(path.Count);
    grid->SetColWidthsRange(0, path.Count - 1, 36);
    grid->SetCells(0, 0, "kept");
    ClickCell(0);
    Key(Qt::Key_A, Qt::ControlModifier);
    const ErrorBoxSeen box = AnswerErrorBox([&] {
      path.Act();
      QApplication::processEvents();
    });
    EXPECT_EQ(box.Text, path.Message);
    EXPECT_EQ(grid->Cells(0, 0), "kept");
  }
  ClickCell(2);
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 0), "7");
}

} // namespace
