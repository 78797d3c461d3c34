// The clipboard's keys on the real window: the selection copied and cut as tab-separated text,
// pastes from the focused cell, bytes that are not text, clears, and the limits of a copy.

#include "FormDriver.h"

#include <QClipboard>
#include <QMimeData>

#include <climits>

namespace {

class ClipboardTest : public Form1Test {
protected:
  void SetUp() override {
    Form1Test::SetUp();
    Create("5");
    Fill({"a", "b", "c", "d", "e"});
  }
  static void Fill(const std::vector<String>& row) {
    for (std::size_t c = 0; c < row.size(); ++c)
      Form1->StringGrid1->SetCells(static_cast<std::int32_t>(c), 0, row[c]);
  }
  static void SelectFrom(int first, int last) {
    ClickCell(first);
    for (int c = first; c < last; ++c)
      Key(Qt::Key_Right, Qt::ShiftModifier);
  }
  static QString Clipboard() { return QApplication::clipboard()->text(); }
};

TEST_F(ClipboardTest, CopyAndCutTakeTheSelectedRangeAsTabSeparatedText) {
  SelectFrom(1, 3);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "b\tc\td");
  EXPECT_EQ(Row(), (std::vector<String>{"a", "b", "c", "d", "e"}));
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "b\tc\td");
  EXPECT_EQ(Row(), (std::vector<String>{"a", "", "", "", "e"}));
}

TEST_F(ClipboardTest, PasteFillsTheRowFromTheFocusedCellAndLeavesOutWhatDoesNotFit) {
  const struct {
    QString Text;
    int At;
    std::vector<String> Row;
  } cases[] = {
      {"7\t8", 1, {"a", "7", "8", "d", "e"}},       {"7\n8\r\n9\n", 0, {"7", "8", "9", "d", "e"}},
      {"1\t2\t3\t4", 3, {"a", "b", "c", "1", "2"}}, {"\t5", 0, {"", "5", "c", "d", "e"}},
      {"", 2, {"a", "b", "c", "d", "e"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    Fill({"a", "b", "c", "d", "e"});
    QApplication::clipboard()->setText(c.Text);
    ClickCell(c.At);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(), c.Row);
    EXPECT_EQ(Form1->StringGrid1->ColCount(), 5);
    EXPECT_EQ(Form1->StringGrid1->ColWidths(4), 36);
  }
  // In the open editor a paste is text like any typed.
  QApplication::clipboard()->setText("1 2");
  ClickCell(0);
  Key(Qt::Key_F2);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(Row(), (std::vector<String>{"a1 2", "b", "c", "d", "e"}));
}

// Bytes on the clipboard that are not UTF-8 are pasted as U+FFFD, wherever they lie: a sequence cut
// off at the text's end reads as the same sequence before a tab.
TEST_F(ClipboardTest, BytesThatAreNotTextArePastedAsReplacementCharactersEvenAtTheEnd) {
  const String replacement = "\xEF\xBF\xBD";
  for (const QByteArray& bytes :
       {QByteArray("\xE2\x82"), QByteArray("\xF0\x9F\x98"), QByteArray("7\xC3"), QByteArray("\xFF")}) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    Fill({"a", "b", "c", "d", "e"});
    auto* data = new QMimeData;
    data->setData("text/plain", bytes + '\t' + bytes);
    QApplication::clipboard()->setMimeData(data);
    ClickCell(0);
    Key(Qt::Key_V, Qt::ControlModifier);
    const std::vector<String> row = Row();
    EXPECT_NE(row[0].find(replacement), String::npos);
    EXPECT_EQ(row[1], row[0]);
    EXPECT_EQ(row[2], "c");
  }
}

TEST_F(ClipboardTest, DeleteAndBackspaceClearTheSelectionAndCtrlASelectsTheRow) {
  SelectFrom(1, 2);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Row(), (std::vector<String>{"a", "", "", "d", "e"}));
  ClickCell(4);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Row(), (std::vector<String>{"a", "", "", "d", ""}));
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Col(), 4);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "a\t\t\td\t");
  Key(Qt::Key_Delete);
  EXPECT_EQ(Row(), (std::vector<String>(5)));
}

TEST_F(ClipboardTest, ASelectionTooLargeToCopyIsRefusedAndClearingItIsInstant) {
  TStringGrid* grid = Form1->StringGrid1;
  grid->SetColCount(INT_MAX);
  grid->SetCells(INT_MAX - 1, 0, "z");
  QApplication::clipboard()->setText("before");
  ClickCell(0);
  Key(Qt::Key_A, Qt::ControlModifier);
  const ErrorBoxSeen box = AnswerErrorBox([] {
    Key(Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
  });
  EXPECT_EQ(box.Text, "The selection holds 2147483647 cells; at most 16777216 can be copied.");
  EXPECT_EQ(Clipboard(), "before");
  // Cutting is refused as a whole: nothing is cleared.
  AnswerErrorBox([] {
    Key(Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
  });
  EXPECT_EQ(grid->Cells(INT_MAX - 1, 0), "z");
  Key(Qt::Key_Delete);
  EXPECT_EQ(grid->Cells(0, 0), "");
  EXPECT_EQ(grid->Cells(INT_MAX - 1, 0), "");
  EXPECT_EQ(grid->ColCount(), INT_MAX);
}

} // namespace
