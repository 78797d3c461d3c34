// The window as assistive technology reads it through Qt's accessibility interfaces.

#include "FormDriver.h"

#include <QAccessible>
#include <QClipboard>

#include <climits>
#include <map>

namespace {

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
QAccessibleTableInterface* Table() { return Accessible(Form1->StringGrid1->Widget())->tableInterface(); }

using AccessibilityTest = Form1Test;

TEST_F(AccessibilityTest, TheWindowIsAFrameNamedByItsCaption) {
  QAccessibleInterface* window = Accessible(Form1->Widget());
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Form1");
}

TEST_F(AccessibilityTest, EachLabelNamesTheControlItDescribes) {
  Create("3");
  const struct {
    TControl* Control;
    TLabel* Label;
  } pairs[] = {{Form1->Edit1, Form1->Label1}, {Form1->StringGrid1, Form1->Label2}};
  for (const auto& [control, label] : pairs) {
    QAccessibleInterface* iface = Accessible(control->Widget());
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromStdString(label->Caption())) << control->Name();
    const auto relations = iface->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1) << control->Name();
    EXPECT_EQ(relations[0].first->object(), label->Widget()) << control->Name();
  }
}

TEST_F(AccessibilityTest, TheGridIsATableOfItsCellsAndTheirTexts) {
  Create("4");
  TypeRow({"8", "-3", "15", "0"});
  QAccessibleInterface* grid = Accessible(GridView());
  EXPECT_EQ(grid->role(), QAccessible::Table);
  QAccessibleTableInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->columnCount(), 4);
  EXPECT_EQ(grid->childCount(), 4);
  const auto texts = [table] {
    QStringList t;
    for (int c = 0; c < 4; ++c)
      t << table->cellAt(0, c)->text(QAccessible::Name);
    return t;
  };
  EXPECT_EQ(texts(), (QStringList{"8", "-3", "15", "0"}));
  Click(Form1->Button2);
  EXPECT_EQ(texts(), (QStringList{"8", "15", "-3", "0"}));

  // A cell knows its place in the table, its state and where it is on the screen.
  ClickCell(2);
  QAccessibleInterface* cell = table->cellAt(0, 2);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
  EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 0);
  EXPECT_TRUE(cell->state().focused);
  EXPECT_TRUE(cell->state().selected);
  EXPECT_FALSE(table->cellAt(0, 1)->state().selected);
  EXPECT_EQ(cell->rect(), QRect(GridView()->mapToGlobal(CellCentre(2) - QPoint(18, 10)), QSize(36, 24)));
  EXPECT_EQ(grid->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
  EXPECT_EQ(grid->focusChild(), cell);
  EXPECT_EQ(grid->indexOfChild(cell), 2);
}

// A cell reads as text by character and word, and is headed by its place in the row; an empty
// cell is named as empty, its text staying empty.
TEST_F(AccessibilityTest, ACellIsTextAndIsHeadedByItsPlace) {
  Create("5");
  Form1->StringGrid1->SetCells(2, 0, "12 345");
  QAccessibleInterface* cell = Table()->cellAt(0, 2);
  QAccessibleTextInterface* text = cell->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 6);
  EXPECT_EQ(text->text(0, 6), "12 345");
  int start = 0, end = 0;
  EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), "345");
  EXPECT_EQ(std::pair(start, end), std::pair(3, 6));
  EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), "2");
  EXPECT_EQ(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), " ");
  EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "12 345");
  const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(headers[0]->text(QAccessible::Name), "column 3 of 5");
  QAccessibleInterface* empty = Table()->cellAt(0, 4);
  EXPECT_EQ(empty->text(QAccessible::Name), "empty");
  EXPECT_EQ(empty->text(QAccessible::Value), "");
  EXPECT_EQ(empty->textInterface()->characterCount(), 0);
}

// While a cell is edited, its editor is the cell's editable text: its one child, named by its
// place, and what a client writes through it is what the cell gets.
TEST_F(AccessibilityTest, TheOpenEditorIsTheCellsEditableText) {
  Create("4");
  Form1->StringGrid1->SetCells(1, 0, "ab");
  ClickCell(1);
  EXPECT_EQ(Table()->cellAt(0, 1)->childCount(), 0);
  Key(Qt::Key_F2);
  QAccessibleInterface* cell = Table()->cellAt(0, 1);
  ASSERT_EQ(cell->childCount(), 1);
  QAccessibleInterface* editor = cell->child(0);
  EXPECT_EQ(editor, QAccessible::queryAccessibleInterface(Focused()));
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_EQ(editor->text(QAccessible::Name), "column 2 of 4");
  EXPECT_EQ(editor->parent(), cell);
  EXPECT_EQ(cell->indexOfChild(editor), 0);
  EXPECT_EQ(editor->textInterface()->text(0, 2), "ab");
  EXPECT_EQ(editor->textInterface()->cursorPosition(), 2);
  editor->editableTextInterface()->insertText(1, "x");
  EXPECT_EQ(editor->text(QAccessible::Value), "axb");
  editor->editableTextInterface()->deleteText(0, 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "xb");
  EXPECT_EQ(Table()->cellAt(0, 1)->childCount(), 0);
}

// The events a screen reader hears are checked over the real accessibility bus
// (tests/accessibility_test.py); here, the focused cell that it then asks for.
TEST_F(AccessibilityTest, TheTablesFocusedCellFollowsEveryMove) {
  Create("5");
  QAccessibleInterface* grid = Accessible(GridView());
  const auto focusedColumn = [grid] { return grid->focusChild()->tableCellInterface()->columnIndex(); };
  ClickCell(0);
  EXPECT_EQ(focusedColumn(), 0);
  Key(Qt::Key_Right);
  EXPECT_EQ(focusedColumn(), 1);
  Key(Qt::Key_End);
  EXPECT_EQ(focusedColumn(), 4);
  Key(Qt::Key_Tab);
  EXPECT_EQ(focusedColumn(), 0);
  EXPECT_TRUE(grid->focusChild()->state().focused);
}

TEST_F(AccessibilityTest, AtTheLargestCountTheTableAnswersAtOnce) {
  Form1->StringGrid1->SetColCount(INT_MAX);
  Form1->StringGrid1->SetCells(INT_MAX - 1, 0, "last");
  QAccessibleTableInterface* table = Table();
  EXPECT_EQ(table->columnCount(), INT_MAX);
  EXPECT_EQ(table->cellAt(0, INT_MAX - 1)->text(QAccessible::Name), "last");
  // A client that lists the table's children gets a bounded list; each cell is still a child by
  // its index, as the table interface asks for it.
  QAccessibleInterface* grid = Accessible(GridView());
  ASSERT_LE(grid->childCount(), 1024);
  for (int i = 0; i < grid->childCount(); ++i)
    ASSERT_EQ(grid->child(i)->tableCellInterface()->columnIndex(), i);
  EXPECT_EQ(grid->child(INT_MAX - 1)->text(QAccessible::Name), "last");
  EXPECT_EQ(grid->indexOfChild(table->cellAt(0, INT_MAX - 1)), INT_MAX - 1);
  EXPECT_EQ(grid->child(INT_MAX), nullptr);
  Key(Qt::Key_End);
  EXPECT_EQ(grid->focusChild()->tableCellInterface()->columnIndex(), INT_MAX - 1);
}

// An assistive client on the same thread as the window: it hears every event as it is sent, and
// may read thousands of cells while it does. Qt hands events to such a client only while the
// platform's accessibility is on, which takes a real accessibility bus (test
// accessibility_clients_in_process); elsewhere these tests are skipped.
class ClientTest : public AccessibilityTest {
protected:
  void SetUp() override {
    AccessibilityTest::SetUp();
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); },
                         qEnvironmentVariableIsSet("ACCESSIBILITY_BUS") ? 20000 : 0)) {
      if (qEnvironmentVariableIsSet("ACCESSIBILITY_BUS")) FAIL() << "accessibility never came on";
      GTEST_SKIP() << "no accessibility bus";
    }
    previous = QAccessible::installUpdateHandler(&Hear);
  }
  void TearDown() override {
    if (previous) QAccessible::installUpdateHandler(previous);
    AccessibilityTest::TearDown();
  }

  struct Heard {
    QAccessible::Event Type;
    QAccessible::Id Id;
    QAccessibleInterface* Cell;
  };
  static inline std::vector<Heard> heard;
  static inline int readOnEachFocus = 0;

  static void Hear(QAccessibleEvent* event) {
    QAccessibleInterface* cell = event->accessibleInterface();
    if (!cell || cell->role() != QAccessible::Cell) return;
    heard.push_back({event->type(), QAccessible::uniqueId(cell), cell});
    if (event->type() != QAccessible::Focus) return;
    for (int c = 0; c < readOnEachFocus; ++c)
      (void)Table()->cellAt(0, c)->text(QAccessible::Name);
  }

  QAccessible::UpdateHandler previous = nullptr;
};

TEST_F(ClientTest, ACellHandedOutStaysValidWhileTheClientReadsThousandsMore) {
  Create("5000");
  Form1->StringGrid1->SetCells(7, 0, "seven");
  heard.clear();
  readOnEachFocus = 4200;
  ClickCell(7);
  readOnEachFocus = 0;
  // Each event's cell is alive and reads its own place, the last focus being the clicked cell.
  ASSERT_GE(heard.size(), 2u);
  for (const Heard& h : heard) {
    ASSERT_EQ(QAccessible::accessibleInterface(h.Id), h.Cell);
    const int col = h.Cell->tableCellInterface()->columnIndex();
    EXPECT_EQ(h.Cell->text(QAccessible::Name).toStdString(), Form1->StringGrid1->Cells(col, 0));
  }
  EXPECT_EQ(heard.back().Cell->text(QAccessible::Name), "seven");
  // Once the event loop runs again, the cache goes back to its bound and the focused cell stays.
  QApplication::processEvents();
  EXPECT_EQ(QAccessible::accessibleInterface(heard.back().Id), heard.back().Cell);
}

// A change of the focused cell's text that the user did not type there is heard as a
// spreadsheet's is: the focus comes to the cell as an object the reader has not met, named by its
// new text or as empty, which a reader says; the object it was on answers as the cell was, no
// longer focused. A change of many cells tells of as many as a list of cells holds.
TEST_F(ClientTest, AChangeTheUserDidNotTypeIsHeardOnTheFocusedCell) {
  Create("3");
  Form1->StringGrid1->SetCells(1, 0, "a");
  QApplication::clipboard()->setText("pasted");
  ClickCell(1);
  const struct {
    const char* Change;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QString Heard;
  } cases[] = {
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "empty"},
      {"undo", Qt::Key_Z, Qt::ControlModifier, "a"},
      {"redo by Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "empty"},
      {"undo again", Qt::Key_Z, Qt::ControlModifier, "a"},
      {"redo by Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "empty"},
      {"paste", Qt::Key_V, Qt::ControlModifier, "pasted"},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Change);
    QAccessibleInterface* before = Accessible(GridView())->focusChild();
    const QAccessible::Id beforeId = QAccessible::uniqueId(before);
    const QString beforeName = before->text(QAccessible::Name);
    heard.clear();
    Key(c.Key, c.Modifiers);
    const auto focus = std::find_if(heard.rbegin(), heard.rend(),
                                    [](const Heard& h) { return h.Type == QAccessible::Focus; });
    ASSERT_NE(focus, heard.rend()) << "no focus event";
    EXPECT_EQ(focus->Cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(focus->Cell->text(QAccessible::Name), c.Heard);
    EXPECT_TRUE(focus->Cell->state().focused);
    EXPECT_NE(focus->Id, beforeId);
    EXPECT_LE(heard.size(), 3u);
    ASSERT_EQ(QAccessible::accessibleInterface(beforeId), before);
    EXPECT_EQ(before->text(QAccessible::Name), beforeName);
    EXPECT_FALSE(before->state().focused);
  }
  // Clearing 5000 cells and taking it back tells of the first 1024 and of the focused cell.
  Create("5000");
  for (int col = 0; col < 5000; ++col)
    Form1->StringGrid1->SetCells(col, 0, std::to_string(col));
  ClickCell(0);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  heard.clear();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                          [](const Heard& h) { return h.Type == QAccessible::NameChanged; }),
            1024);
  EXPECT_LE(heard.size(), 1024u + 2);
  EXPECT_EQ(Accessible(GridView())->focusChild()->text(QAccessible::Name), "0");
}

// Undoing and redoing a change of thousands of cells tells of as many as a list of cells holds,
// from the first.
TEST_F(ClientTest, AnUndoOfThousandsOfCellsTellsOfAListOfThemAtMost) {
  Create("3000");
  QStringList values;
  for (int i = 0; i < 3000; ++i)
    values << QString::number(i);
  QApplication::clipboard()->setText(values.join('\t'));
  ClickCell(0);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Form1->StringGrid1->Cells(2999, 0), "2999");
  for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y}) {
    heard.clear();
    Key(key, Qt::ControlModifier);
    std::vector<int> told;
    for (const Heard& h : heard)
      if (h.Type == QAccessible::NameChanged) told.push_back(h.Cell->tableCellInterface()->columnIndex());
    ASSERT_FALSE(told.empty());
    EXPECT_LE(told.size(), 1024u);
    EXPECT_EQ(told.front(), 0);
  }
}

// A cell's new text is told as it is written: by «Преобразовать», and by an edit as it ends.
TEST_F(ClientTest, AWrittenCellsNewTextIsTold) {
  Create("4");
  TypeRow({"8", "-3", "15", "0"});
  const auto toldTexts = [] {
    std::map<int, QString> texts;
    for (const Heard& h : heard)
      if (h.Type == QAccessible::NameChanged)
        texts[h.Cell->tableCellInterface()->columnIndex()] = h.Cell->text(QAccessible::Name);
    return texts;
  };
  heard.clear();
  Click(Form1->Button2);
  EXPECT_EQ(toldTexts(), (std::map<int, QString>{{1, "15"}, {2, "-3"}}));
  ClickCell(3);
  Type("9");
  heard.clear();
  Key(Qt::Key_Return);
  EXPECT_EQ(toldTexts(), (std::map<int, QString>{{3, "9"}}));
}

// Once the error box is answered and the window active again, the focus in it is told anew: a
// reader takes none from a window that is not active.
TEST_F(ClientTest, TheFocusIsToldAgainAfterTheErrorBox) {
  static std::vector<QObject*> focused;
  focused.clear();
  (void)AnswerErrorBox([] { Create("ab"); });
  // What Qt told as the window came back is past; what comes now is the window's own word.
  const QAccessible::UpdateHandler hearing = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) focused.push_back(event->object());
  });
  const bool told = QTest::qWaitFor([] { return !focused.empty(); }, 3000);
  QAccessible::installUpdateHandler(hearing);
  ASSERT_TRUE(told);
  EXPECT_EQ(focused.back(), Focused());
}

TEST_F(AccessibilityTest, TheSelectedCellsStayValidWhileTheListIsMade) {
  Create("5000");
  Form1->StringGrid1->SetCells(1000, 0, "thousand");
  ClickCell(0);
  Key(Qt::Key_A, Qt::ControlModifier);
  for (int c = 0; c < 3500; ++c)
    (void)Table()->cellAt(0, 4999 - c)->text(QAccessible::Name);
  const QList<QAccessibleInterface*> selected = Table()->selectedCells();
  EXPECT_EQ(Table()->selectedCellCount(), 5000);
  ASSERT_EQ(selected.size(), 1024);
  for (int i = 0; i < selected.size(); ++i) {
    ASSERT_EQ(selected[i]->tableCellInterface()->columnIndex(), i);
    ASSERT_TRUE(selected[i]->state().selected);
  }
  EXPECT_EQ(selected[1000]->text(QAccessible::Name), "thousand");
}

// A client that reads thousands of other cells on a move still holds the focused cell it was
// given, once the cells kept go back to their bound.
TEST_F(AccessibilityTest, TheFocusedCellStaysWhileAClientReadsThousandsOfOthers) {
  Create("5000");
  Form1->StringGrid1->SetCells(7, 0, "seven");
  ClickCell(7);
  QAccessibleInterface* focused = Accessible(GridView())->focusChild();
  ASSERT_NE(focused, nullptr);
  const QAccessible::Id id = QAccessible::uniqueId(focused);
  for (int c = 100; c < 4300; ++c)
    (void)Table()->cellAt(0, c)->text(QAccessible::Name);
  QApplication::processEvents();
  ASSERT_EQ(QAccessible::accessibleInterface(id), focused);
  EXPECT_EQ(focused->text(QAccessible::Name), "seven");
  EXPECT_EQ(Accessible(GridView())->focusChild(), focused);
}

} // namespace
