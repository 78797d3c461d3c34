// The grid's state where a count changes under it, where its editor is open, where it has no
// keyboard, and where what it shows must follow what it holds.

#include "ChangeScope.h"
#include "FormDriver.h"
#include "Warnings.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>

namespace {

using GridStateTest = Form1Test;

QAccessibleTableInterface* Table() {
  return QAccessible::queryAccessibleInterface(Form1->StringGrid1->Widget())->tableInterface();
}

// What the window shows of a cell, as the screen has it after painting: only what was painted
// since the last change shows, unlike a fresh rendering of the widget.
QImage ShownCell(int col) {
  QApplication::processEvents();
  QWidget* view = Form1->StringGrid1->Widget();
  const QPoint at = view->mapTo(Form1->Widget(), QPoint(2 + col * 37, 2));
  return Form1->Widget()->screen()->grabWindow(Form1->Widget()->winId(), at.x(), at.y(), 36, 24).toImage();
}

// A count that shrinks past the open editor ends the edit and keeps what was typed, which shows
// again when the count brings its column back; a count that keeps the edited cell leaves the
// editor open.
TEST_F(GridStateTest, ACountThatDropsTheEditedCellKeepsWhatWasTyped) {
  const struct {
    std::int32_t Edited, NewCount;
    bool StaysOpen;
  } cases[] = {{3, 3, false}, {3, 2, false}, {3, 4, true}, {3, 9, true}, {0, 1, true}, {4, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "edited " << c.Edited << ", count " << c.NewCount);
    Create("5");
    Form1->StringGrid1->SetCells(c.Edited, 0, "");
    ClickCell(c.Edited);
    Type("71");
    ASSERT_TRUE(Form1->StringGrid1->EditorMode());
    Form1->StringGrid1->SetColCount(c.NewCount);
    EXPECT_EQ(Form1->StringGrid1->EditorMode(), c.StaysOpen);
    EXPECT_LT(Form1->StringGrid1->Col(), c.NewCount);
    Key(Qt::Key_Escape);
    Form1->StringGrid1->SetColCount(5);
    // Esc drops an edit still open; one the count ended was kept.
    EXPECT_EQ(Form1->StringGrid1->Cells(c.Edited, 0), c.StaysOpen ? "" : "71");
  }
}

// Columns that a smaller count drops come back at the default width, as new columns do.
TEST_F(GridStateTest, ColumnsThatComeBackTakeTheDefaultWidth) {
  Create("5");
  Form1->StringGrid1->SetColCount(3);
  Form1->StringGrid1->SetColCount(5);
  EXPECT_EQ(Form1->StringGrid1->ColWidths(2), 36);
  EXPECT_EQ(Form1->StringGrid1->ColWidths(3), 64);
  EXPECT_EQ(Form1->StringGrid1->ColWidths(4), 64);
}

// A text written by the program shows at once; one a handler writes shows as its step closes,
// in every step, not only the first.
TEST_F(GridStateTest, AWrittenCellIsPaintedAgain) {
  Create("3");
  const QImage before = ShownCell(1);
  Form1->StringGrid1->SetCells(1, 0, "8888");
  EXPECT_NE(ShownCell(1), before);
  Form1->StringGrid1->SetCells(1, 0, "");
  EXPECT_EQ(ShownCell(1), before);
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    {
      const TChangeScope handler;
      Form1->StringGrid1->SetCells(1, 0, "8888");
    }
    EXPECT_NE(ShownCell(1), before);
    {
      const TChangeScope handler;
      Form1->StringGrid1->SetCells(0, 0, "1");
      Form1->StringGrid1->SetCells(1, 0, "");
    }
    EXPECT_EQ(ShownCell(1), before);
  }
}

// A paste at the row's last cell writes that cell and nothing past it.
TEST_F(GridStateTest, APasteStopsAtTheRowsEnd) {
  Create("3");
  QApplication::clipboard()->setText("1\t2\t3");
  ClickCell(2);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->StringGrid1->Cells(2, 0), "1");
  Form1->StringGrid1->SetColCount(4);
  EXPECT_EQ(Form1->StringGrid1->Cells(3, 0), "");
}

// Without the keyboard the grid draws no focus frame, and assistive technology hears of no
// focused cell; with it, both come back.
TEST_F(GridStateTest, WithoutTheKeyboardNoCellIsFocused) {
  Create("3");
  ClickCell(1);
  const auto frameLine = [] {
    // The focus frame's top line, one pixel inside the cell, where a solid fill shows otherwise.
    const QImage cell = Form1->StringGrid1->Widget()->grab().toImage().copy(2 + 37, 2, 36, 24);
    QSet<QRgb> colours;
    for (int x = 2; x < 33; ++x)
      colours.insert(cell.pixel(x, 1));
    return colours.size();
  };
  EXPECT_GT(frameLine(), 1);
  EXPECT_TRUE(Table()->cellAt(0, 1)->state().focused);
  Click(Form1->Button1);
  ASSERT_FALSE(Form1->StringGrid1->Widget()->hasFocus());
  EXPECT_EQ(frameLine(), 1);
  EXPECT_FALSE(Table()->cellAt(0, 1)->state().focused);
  EXPECT_TRUE(Table()->cellAt(0, 1)->state().selected);
}

// A cell that assistive technology holds reads nothing once its column is gone, from the first
// column past the new count on.
TEST_F(GridStateTest, ACellPastTheCountReadsNothing) {
  Create("5");
  Form1->StringGrid1->SetCells(3, 0, "three");
  Form1->StringGrid1->SetCells(2, 0, "two");
  QAccessibleInterface* third = Table()->cellAt(0, 2);
  QAccessibleInterface* fourth = Table()->cellAt(0, 3);
  // Read along the row first, as a scan does, so that its cells are at hand.
  EXPECT_EQ(Form1->StringGrid1->Cells(3, 0), "three");
  Form1->StringGrid1->SetColCount(3);
  {
    const ExpectWarning rejected("no cell at column 3, row 0");
    EXPECT_EQ(Form1->StringGrid1->Cells(3, 0), "");
  }
  EXPECT_TRUE(third->isValid());
  EXPECT_EQ(third->text(QAccessible::Value), "two");
  EXPECT_FALSE(fourth->isValid());
  EXPECT_EQ(fourth->text(QAccessible::Value), "");
  EXPECT_EQ(fourth->text(QAccessible::Name), "");
  EXPECT_EQ(fourth->textInterface()->characterCount(), 0);
  EXPECT_FALSE(Table()->cellAt(0, 3)->isValid());
  // Once the event loop is reached, the cell of the removed column is let go, so that a client
  // that still names it finds nothing there instead of asking an invalid object; the others stay.
  const QAccessible::Id thirdId = QAccessible::uniqueId(third), fourthId = QAccessible::uniqueId(fourth);
  QApplication::processEvents();
  EXPECT_EQ(QAccessible::accessibleInterface(fourthId), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(thirdId), third);
}

// Past the row's last cell the next column is refused, though a read along the row came just
// before it and the column still keeps its text for when the count brings it back.
TEST_F(GridStateTest, AfterTheLastCellTheColumnPastTheCountIsRefused) {
  Create("6");
  for (std::int32_t col = 0; col < 6; ++col)
    Form1->StringGrid1->SetCells(col, 0, std::to_string(col + 10));
  for (const std::int32_t count : {5, 3}) {
    Form1->StringGrid1->SetColCount(count);
    for (std::int32_t col = 0; col < count; ++col)
      ASSERT_EQ(Form1->StringGrid1->Cells(col, 0), std::to_string(col + 10));
    const ExpectWarning rejected("no cell at column " + QString::number(count) + ", row 0");
    EXPECT_EQ(Form1->StringGrid1->Cells(count, 0), "") << count;
  }
}

// A click on another cell of a window that is not active, as the click that brings a window
// back does, keeps what was typed in the open editor.
TEST_F(GridStateTest, AClickOnAnotherCellOfAnInactiveWindowKeepsTheEdit) {
  Create("3");
  ClickCell(0);
  Type("42");
  ASSERT_TRUE(Form1->StringGrid1->EditorMode());
  QWidget other;
  other.setGeometry(600, 400, 100, 100);
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QTest::mouseClick(GridView(), Qt::LeftButton, {}, CellCentre(2));
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "42");
  EXPECT_FALSE(Form1->StringGrid1->EditorMode());
  EXPECT_EQ(Form1->StringGrid1->Col(), 2);
  QApplication::setActiveWindow(Form1->Widget());
}

// Reads along one row keep the cells read last at hand; a cell of the same column in another row
// is a cell of its own.
TEST_F(GridStateTest, CellsOfTwoRowsReadInTurnKeepApart) {
  Create("5");
  Form1->StringGrid1->SetRowCount(2);
  for (std::int32_t col = 0; col < 5; ++col) {
    Form1->StringGrid1->SetCells(col, 0, "top" + std::to_string(col));
    Form1->StringGrid1->SetCells(col, 1, "bottom" + std::to_string(col));
  }
  for (std::int32_t col = 0; col < 5; ++col) {
    EXPECT_EQ(Form1->StringGrid1->Cells(col, 0), "top" + std::to_string(col));
    EXPECT_EQ(Form1->StringGrid1->Cells(col, 1), "bottom" + std::to_string(col));
  }
  Form1->StringGrid1->SetRowCount(1);
}

// Each kind of change is read at once by a read along the row that came just before it, on a
// row of a few cells and on one of pages the changes take whole: what the row reads is what a
// model of the row, kept by the test from the keys alone, says it holds.
TEST_F(GridStateTest, AReadAlongTheRowSeesEveryKindOfChange) {
  // The row's texts, the steps to undo and those to redo; a larger count keeps the texts.
  std::vector<String> model;
  std::vector<std::vector<String>> undone, redone;
  for (const int count : {5, 200}) {
    Create(QString::number(count));
    model.resize(static_cast<std::size_t>(count));
    // A new change of texts is a step to undo; an undo, a redo and a count make none.
    const auto step = [&](const char* what, const std::function<void()>& change, bool newStep = true) {
      // The read before the change leaves the row's cells at hand.
      ASSERT_EQ(Row(), model) << "before " << what << " at " << count;
      const std::vector<String> before = model;
      change();
      if (newStep && model != before) {
        undone.push_back(before);
        redone.clear();
      }
      ASSERT_EQ(Row(), model) << "after " << what << " at " << count;
    };
    const auto paste = [&](int col, const std::vector<String>& values) {
      QStringList joined;
      for (const String& v : values)
        joined << QString::fromStdString(v);
      QApplication::clipboard()->setText(joined.join('\t'));
      Key(Qt::Key_Home, Qt::ControlModifier);
      for (int c = 0; c < col; ++c)
        Key(Qt::Key_Right);
      Key(Qt::Key_V, Qt::ControlModifier);
      for (std::size_t i = 0; i < values.size() && col + i < model.size(); ++i)
        model[static_cast<std::size_t>(col) + i] = values[i];
    };
    const auto undo = [&] {
      Key(Qt::Key_Z, Qt::ControlModifier);
      redone.push_back(model);
      model = undone.back();
      undone.pop_back();
    };
    const auto redo = [&] {
      Key(Qt::Key_Y, Qt::ControlModifier);
      undone.push_back(model);
      model = redone.back();
      redone.pop_back();
    };
    std::vector<String> values;
    for (int c = 0; c < count; ++c)
      values.push_back(std::to_string((c * 37) % 101 + 2));
    ClickCell(0);
    step("a paste", [&] { paste(0, values); });
    step("a typed cell", [&] {
      ClickCell(3);
      Type("1");
      Key(Qt::Key_Return);
      model[3] = "1";
    });
    step("a handler's write", [&] {
      const TChangeScope handler;
      Form1->StringGrid1->SetCells(1, 0, "-4");
      Form1->StringGrid1->SetCells(2, 0, "-5");
      model[1] = "-4";
      model[2] = "-5";
    });
    step("«Преобразовать»", [&] {
      Click(Form1->Button2);
      // The first largest and the first smallest change places.
      const auto value = [](const String& t) { return std::stoi(t); };
      std::size_t hi = 0, lo = 0;
      for (std::size_t c = 1; c < model.size(); ++c) {
        if (value(model[c]) > value(model[hi])) hi = c;
        if (value(model[c]) < value(model[lo])) lo = c;
      }
      const String high = model[hi], low = model[lo];
      model[hi] = std::to_string(value(low));
      model[lo] = std::to_string(value(high));
    });
    step("a clear of two cells", [&] {
      ClickCell(1);
      Key(Qt::Key_Right, Qt::ShiftModifier);
      Key(Qt::Key_Delete);
      model[1] = model[2] = "";
    });
    step("an undo", undo, false);
    step("a redo", redo, false);
    step("a paste of other values", [&] {
      std::vector<String> others(values.rbegin(), values.rend());
      paste(1, others);
    });
    step("a clear of the row", [&] {
      Key(Qt::Key_A, Qt::ControlModifier);
      Key(Qt::Key_Delete);
      std::fill(model.begin(), model.end(), String());
    });
    step("an undo", undo, false);
    step("an undo", undo, false);
    step("a redo", redo, false);
    // The columns a smaller count hides show their texts again with a larger one.
    const std::vector<String> whole = model;
    step(
        "a smaller count",
        [&] {
          Create("2");
          model.resize(2);
        },
        false);
    step(
        "a larger count",
        [&] {
          Create(QString::number(count));
          model = whole;
        },
        false);
  }
}

// What a window's layout shows: both scroll bars, and where the grid's widget and the label lie.
struct ShownLayout {
  int HorizontalMax, HorizontalPage, HorizontalValue, VerticalMax, VerticalValue;
  bool HorizontalShown, VerticalShown;
  QRect Grid, Label;
  bool operator==(const ShownLayout&) const = default;
};
void PrintTo(const ShownLayout& l, std::ostream* os) {
  *os << "bars " << l.HorizontalMax << "/" << l.HorizontalPage << "@" << l.HorizontalValue << ", "
      << l.VerticalMax << "@" << l.VerticalValue << (l.HorizontalShown ? ", horizontal shown" : "")
      << (l.VerticalShown ? ", vertical shown" : "") << "; grid " << l.Grid.x() << "," << l.Grid.y() << " "
      << l.Grid.width() << "x" << l.Grid.height() << "; label " << l.Label.x() << "," << l.Label.y() << " "
      << l.Label.width() << "x" << l.Label.height();
}
ShownLayout LayoutOf(TForm1& form) {
  const auto* window = static_cast<QAbstractScrollArea*>(form.Widget());
  const QScrollBar* h = window->horizontalScrollBar();
  const QScrollBar* v = window->verticalScrollBar();
  return {h->maximum(),
          h->pageStep(),
          h->value(),
          v->maximum(),
          v->value(),
          h->isVisibleTo(window),
          v->isVisibleTo(window),
          form.StringGrid1->Widget()->geometry(),
          form.Label2->Widget()->geometry()};
}

// «Создать» lays the window out once, as its step closes, and the window is then as the same
// setters leave it one by one outside a step: the scroll range, both bars, the grid's widget
// and the label. A step that an error leaves half done is laid out all the same.
TEST_F(GridStateTest, ANewCountIsLaidOutAsItsStepCloses) {
  TForm1* reference = nullptr;
  Application->CreateForm(reference);
  reference->Show();
  const auto scrollRight = [](TForm1& form) {
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(form.Widget())->horizontalScrollBar();
    bar->setValue(bar->maximum());
  };
  const struct {
    std::int32_t Count;
    bool Throws;
  } cases[] = {{5, false},   {1000, false}, {6, false},          {INT_MAX, false}, {2, false},
               {1000, true}, {3, true},     {INT_MAX - 1, true}, {7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.Count << (c.Throws ? ", throwing" : ""));
    // Scrolled as far right as the last row lets: a smaller count must bring the position back.
    scrollRight(*Form1);
    scrollRight(*reference);
    if (c.Throws) {
      try {
        const TChangeScope step;
        Form1->StringGrid1->SetColCount(c.Count);
        Form1->StringGrid1->SetWidth(WrappingProduct(c.Count, 40));
        Form1->Label2->SetCaption("Введите элементы массива.");
        throw std::runtime_error("half done");
      } catch (const std::runtime_error&) {
      }
    } else {
      Form1->Edit1->SetText(std::to_string(c.Count));
      Click(Form1->Button1);
    }
    reference->StringGrid1->SetColCount(c.Count);
    reference->StringGrid1->SetWidth(WrappingProduct(c.Count, 40));
    reference->StringGrid1->SetHeight(25);
    reference->Label2->SetCaption("Введите элементы массива.");
    if (!c.Throws) reference->StringGrid1->SetColWidthsRange(0, c.Count - 1, 36);
    EXPECT_EQ(LayoutOf(*Form1), LayoutOf(*reference));
    // And as the bounds say, worked out here: the range reaches the rightmost control, and each
    // widget lies where the scroll position puts it, the grid's cut to the client area when its
    // box holds its cells (a box narrower than its cells shows them past its edge).
    const ShownLayout shown = LayoutOf(*Form1);
    std::int64_t right = 0;
    for (const TControl* control : Form1->Controls())
      right = std::max(right, control->ScrollBounds().Right());
    EXPECT_EQ(shown.HorizontalMax, std::max<std::int64_t>(right - Form1->ClientWidth(), 0));
    // A bar shows exactly when its range reaches past its page, before any event is handled.
    EXPECT_EQ(shown.HorizontalShown, shown.HorizontalMax > 0);
    EXPECT_EQ(shown.VerticalShown, shown.VerticalMax > 0);
    EXPECT_EQ(shown.Label.topLeft(), QPoint(8 - shown.HorizontalValue, 45 - shown.VerticalValue));
    if (const int width = Form1->StringGrid1->Width(); !c.Throws && width > 0) {
      EXPECT_EQ(shown.Grid, QRect(9 - shown.HorizontalValue, 64 - shown.VerticalValue, width, 25) &
                                QRect(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));
    }
  }
}

} // namespace
