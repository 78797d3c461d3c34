#include "FormDriver.h"

#include <QAbstractScrollArea>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace {

// The window's icon has every size the program ships, each read from its own file, and any
// other size drawn from the next larger one.
TEST_F(Form1Test, TheWindowsIconHasEverySizeItShips) {
  const QIcon icon = Form1->Widget()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
  const struct {
    int Asked, Given, File;
  } cases[] = {{16, 16, 16}, {24, 24, 24}, {64, 64, 64}, {20, 20, 24}, {8, 8, 16}, {100, 64, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Asked << " px");
    const QImage shown =
        icon.pixmap(QSize(c.Asked, c.Asked)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage file =
        QImage(QString(":/MainIcon/%1.png").arg(c.File)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(shown.size(), QSize(c.Given, c.Given));
    if (c.Given == c.File) {
      EXPECT_EQ(shown, file);
    }
  }
}

TEST_F(Form1Test, OpensAsDesigned) {
  QWidget* window = Form1->Widget();
  EXPECT_EQ(window->windowTitle(), "Form1");
  // The outer frame at (83, 122), 485 x 209; the client area is what the frame leaves.
  EXPECT_EQ(Form1->Left(), 83);
  EXPECT_EQ(Form1->Top(), 122);
  EXPECT_EQ(Form1->Width(), 485);
  EXPECT_EQ(Form1->Height(), 209);
  EXPECT_EQ(window->frameGeometry(), QRect(83, 122, 485, 209));

  struct Place {
    TControl* Control;
    QRect Bounds;
  };
  for (const auto& [control, bounds] :
       {Place{Form1->Button1, {359, 8, 75, 21}}, Place{Form1->Edit1, {306, 8, 47, 21}},
        Place{Form1->Button2, {185, 128, 104, 25}}}) {
    EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()), bounds)
        << control->Name();
    EXPECT_EQ(control->Widget()->geometry(), bounds) << control->Name();
    EXPECT_TRUE(control->Widget()->isVisible()) << control->Name();
  }
  EXPECT_EQ(Form1->Label1->Caption(), "Введите число, равное количеству элементов в массиве.");
  EXPECT_EQ(QPoint(Form1->Label1->Left(), Form1->Label1->Top()), QPoint(8, 8));
  EXPECT_EQ(Form1->Label1->Height(), 13);
  // The prompt fits before the count box.
  EXPECT_LE(Form1->Label1->Left() + Form1->Label1->Width(), Form1->Edit1->Left());
  EXPECT_EQ(static_cast<QPushButton*>(Form1->Button1->Widget())->text(), "Создать");
  EXPECT_EQ(static_cast<QPushButton*>(Form1->Button2->Widget())->text(), "Преобразовать");

  // The second prompt and the count box are empty, and the grid takes no room.
  EXPECT_EQ(Form1->Label2->Caption(), "");
  EXPECT_EQ(static_cast<QLabel*>(Form1->Label2->Widget())->text(), "");
  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(Form1->StringGrid1->Width(), 0);
  EXPECT_EQ(Form1->StringGrid1->ColCount(), 1);
  EXPECT_EQ(Form1->StringGrid1->RowCount(), 1);
  EXPECT_EQ(GridView()->width(), 0);
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "");

  // The first control in the tab order has the focus, although it cannot be seen.
  EXPECT_EQ(Focused(), GridView());
}

TEST_F(Form1Test, TabOrderRunsFromCreateToCountToTransformToGrid) {
  Click(Form1->Edit1);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), Form1->Button1->Widget());
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Form1->Edit1->Widget());
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Form1->Button2->Widget());
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), GridView());
  // Inside the grid, Tab and Shift+Tab only move between cells.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), GridView());
}

TEST_F(Form1Test, EnterInTheCountBoxPressesNoButton) {
  Click(Form1->Edit1);
  Type("4");
  Key(Qt::Key_Return);
  Key(Qt::Key_Enter);
  EXPECT_EQ(Form1->StringGrid1->ColCount(), 1);
  EXPECT_EQ(Form1->Label2->Caption(), "");
  EXPECT_EQ(Focused(), Form1->Edit1->Widget());
}

struct CountCase {
  const char* Text;
  // The count's value, which the form keeps; the grid has at least one column.
  std::int32_t Value;
  std::int32_t Columns;
  std::int32_t Width;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << "'" << c.Text << "'"; }

class CreateRow : public Form1Test, public testing::WithParamInterface<CountCase> {};

TEST_P(CreateRow, LaysOutTheColumnsAndShowsThePrompt) {
  const CountCase& c = GetParam();
  TStringGrid* grid = Form1->StringGrid1;
  // The press sets the grid's height itself: another height beforehand shows that it does.
  grid->SetHeight(40);
  Create(c.Text);
  EXPECT_EQ(grid->ColCount(), c.Columns);
  EXPECT_EQ(grid->Width(), c.Width);
  EXPECT_EQ(grid->Height(), 25);
  EXPECT_EQ(Form1->Label2->Caption(), "Введите элементы массива.");
  EXPECT_EQ(static_cast<QLabel*>(Form1->Label2->Widget())->text(), "Введите элементы массива.");
  EXPECT_EQ(ElementCount, c.Value);
  if (c.Value >= 1) {
    EXPECT_EQ(ColumnIndex, c.Value);
    for (std::int32_t col : {0, c.Columns / 2, c.Columns - 1})
      EXPECT_EQ(grid->ColWidths(col), 36) << col;
  } else {
    // No width is set: the one column keeps the default.
    EXPECT_EQ(grid->ColWidths(0), 64);
  }
  // What shows of the grid is its width, as far as the window reaches, and nothing at all for a
  // width of zero or less.
  const int room = static_cast<QAbstractScrollArea*>(Form1->Widget())->viewport()->width() - grid->Left();
  EXPECT_EQ(GridView()->width(), std::clamp(c.Width, 0, room));
  EXPECT_EQ(GridView()->height(), 25);
}

INSTANTIATE_TEST_SUITE_P(Counts, CreateRow,
                         testing::Values(CountCase{"5", 5, 5, 200}, CountCase{"1", 1, 1, 40},
                                         CountCase{"  7", 7, 7, 280}, CountCase{"$10", 16, 16, 640},
                                         CountCase{"0x10", 16, 16, 640}, CountCase{"010", 10, 10, 400},
                                         CountCase{"+4", 4, 4, 160}, CountCase{"0", 0, 1, 0},
                                         CountCase{"-3", -3, 1, -120},
                                         CountCase{"-2147483648", INT_MIN, 1, 0},
                                         // the largest row whose width is positive, and one past it
                                         CountCase{"53687091", 53687091, 53687091, 2147483640},
                                         CountCase{"53687092", 53687092, 53687092, -2147483616}));

// The window scrolls sideways only when the grid reaches past its client area, as the layout
// places it: a row that fits shows no scroll bar, whatever its last cell's line.
TEST_P(CreateRow, ScrollsTheWindowSidewaysOnlyForAGridPastItsEdge) {
  const CountCase& c = GetParam();
  Create(c.Text);
  QApplication::processEvents();
  auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
  const std::int64_t gridRight = std::int64_t{Form1->StringGrid1->Left()} + std::max(c.Width, 0);
  const bool past = gridRight > area->viewport()->width();
  EXPECT_EQ(area->horizontalScrollBar()->isVisible(), past) << "the grid ends at " << gridRight;
  if (!past) {
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  }
}

// The last counts whose grid fits the window, and the first that do not.
INSTANTIATE_TEST_SUITE_P(WindowEdge, CreateRow,
                         testing::Values(CountCase{"2", 2, 2, 80}, CountCase{"11", 11, 11, 440},
                                         CountCase{"12", 12, 12, 480}));

TEST_F(Form1Test, ABadCountShowsTheErrorBoxAndChangesNothing) {
  Create("3");
  Form1->StringGrid1->SetCells(1, 0, "kept");
  for (const QString text : {"7 ", "", "abc", "1.5", "2147483648"}) {
    const ErrorBoxSeen box = AnswerErrorBox([&] { Create(text); });
    ASSERT_TRUE(box.Shown) << text.toStdString();
    EXPECT_EQ(box.Caption, QString::fromStdString(Application->Title()));
    EXPECT_EQ(box.Text, "'" + text + "' is not a valid integer value.");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.ButtonCount, 1);
    EXPECT_TRUE(box.HasOk);
    EXPECT_EQ(Form1->StringGrid1->ColCount(), 3);
    EXPECT_EQ(Form1->StringGrid1->Width(), 120);
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "kept");
    EXPECT_EQ(ElementCount, 3);
  }
  // The window goes on working after OK.
  Create("4");
  EXPECT_EQ(Form1->StringGrid1->ColCount(), 4);
}

TEST_F(Form1Test, AnEmptyCountBeforeAnyRowLeavesThePromptEmpty) {
  const ErrorBoxSeen box = AnswerErrorBox([&] { Create(""); });
  EXPECT_EQ(box.Text, "'' is not a valid integer value.");
  EXPECT_EQ(Form1->Label2->Caption(), "");
  EXPECT_EQ(Form1->StringGrid1->Width(), 0);
}

TEST_F(Form1Test, TextsOfDroppedColumnsComeBackWithThem) {
  Create("5");
  TypeRow({"a", "b", "c", "d", "e"});
  Create("3");
  EXPECT_EQ(Row(), (std::vector<String>{"a", "b", "c"}));
  Create("5");
  EXPECT_EQ(Row(), (std::vector<String>{"a", "b", "c", "d", "e"}));
  Create("6");
  EXPECT_EQ(Form1->StringGrid1->Cells(5, 0), "");
}

TEST_F(Form1Test, CreatingTheSameCountAgainChangesNothingSeen) {
  Create("4");
  TypeRow({"1", "2"});
  Click(Form1->Edit1);
  const QImage before = Form1->Widget()->grab().toImage();
  Click(Form1->Button1);
  Click(Form1->Edit1);
  EXPECT_EQ(Form1->Widget()->grab().toImage(), before);
}

TEST_F(Form1Test, TabWalksTheCellsAndWrapsAtBothEnds) {
  Create("3");
  ClickCell(1);
  EXPECT_EQ(Form1->StringGrid1->Col(), 1);
  const int expected[] = {2, 0, 1, 2};
  for (int col : expected) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form1->StringGrid1->Col(), col);
  }
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Form1->StringGrid1->Col(), 2);
  EXPECT_EQ(Focused(), GridView());
}

TEST_F(Form1Test, EditingACell) {
  Create("3");
  TStringGrid* grid = Form1->StringGrid1;
  ClickCell(0);
  Type("12");
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(0, 0), ""); // not the cell's text until the edit ends
  Key(Qt::Key_Return);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(0, 0), "12");
  // Assistive technology hears where the focus is and what the cell holds.
  const auto description = [] {
    return QAccessible::queryAccessibleInterface(GridView())->text(QAccessible::Description);
  };
  EXPECT_EQ(description(), "Column 1 of 3, row 1 of 1: 12");
  Key(Qt::Key_Right);
  EXPECT_EQ(description(), "Column 2 of 3, row 1 of 1: ");
  Key(Qt::Key_Left);

  // Typing on a cell replaces its text; F2 and Enter edit the text it has.
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(0, 0), "7");
  Key(Qt::Key_F2);
  Type("5");
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(0, 0), "75");
  Key(Qt::Key_Return);
  Type("0");
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(0, 0), "750");

  // Esc gives the old text back.
  Type("999");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(0, 0), "750");
  EXPECT_EQ(Focused(), GridView());

  // A double-click edits the cell's text too.
  QTest::mouseDClick(GridView(), Qt::LeftButton, {}, CellCentre(1));
  EXPECT_TRUE(grid->EditorMode());
  Type("x");
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(1, 0), "x");
  EXPECT_EQ(grid->Col(), 2);
}

TEST_F(Form1Test, TheTextBeingTypedCountsOnceTheFocusLeavesTheGrid) {
  Create("2");
  ClickCell(1);
  Type("-8");
  Click(Form1->Edit1);
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "-8");
  EXPECT_FALSE(Form1->StringGrid1->EditorMode());
}

TEST_F(Form1Test, DraggingSelectsARange) {
  Create("5");
  QTest::mousePress(GridView(), Qt::LeftButton, {}, CellCentre(1));
  QTest::mouseMove(GridView(), CellCentre(2));
  QTest::mouseMove(GridView(), CellCentre(3));
  // Qt's test mouse moves carry no buttons; a real drag does.
  QMouseEvent drag(QEvent::MouseMove, CellCentre(3), GridView()->mapToGlobal(CellCentre(3)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(GridView(), &drag);
  QTest::mouseRelease(GridView(), Qt::LeftButton, {}, CellCentre(3));
  const TGridRect sel = Form1->StringGrid1->Selection();
  EXPECT_EQ(sel.Left, 1);
  EXPECT_EQ(sel.Right, 3);
  EXPECT_EQ(Form1->StringGrid1->Col(), 1);
  // Shift and an arrow key grow it further.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Form1->StringGrid1->Selection().Right, 4);
  Key(Qt::Key_Left);
  EXPECT_EQ(Form1->StringGrid1->Selection().Left, Form1->StringGrid1->Selection().Right);
}

TEST_F(Form1Test, TheFocusedCellIsDrawnAsSelected) {
  Create("3");
  ClickCell(1);
  const QImage image = GridView()->grab().toImage();
  const QColor highlight = QApplication::palette().color(QPalette::Highlight);
  EXPECT_EQ(image.pixelColor(CellCentre(1) + QPoint(12, 6)), highlight);
  EXPECT_NE(image.pixelColor(CellCentre(0) + QPoint(12, 6)), highlight);
}

TEST_F(Form1Test, ResizingTheWindowMovesNoControl) {
  std::vector<QRect> before;
  for (TControl* c : Form1->Controls())
    before.push_back(c->Widget()->geometry());
  Form1->Widget()->resize(300, 120);
  QApplication::processEvents();
  // The form's bounds follow, frame included.
  const QRect outer = Form1->Widget()->frameGeometry();
  EXPECT_EQ(QRect(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()), outer);
  EXPECT_EQ(Form1->Widget()->size(), QSize(300, 120));
  std::vector<QRect> after;
  for (TControl* c : Form1->Controls())
    after.push_back(c->Widget()->geometry());
  EXPECT_EQ(after, before);
}

TEST_F(Form1Test, AWideRowScrollsTheWindowToTheFocusedCell) {
  Create("20");
  auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
  QApplication::processEvents();
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  const auto cellInView = [&](int col) {
    const int x = Form1->StringGrid1->Left() + 2 + col * 37 - area->horizontalScrollBar()->value();
    return x >= 0 && x + 36 <= area->viewport()->width();
  };
  ClickCell(0);
  Key(Qt::Key_End);
  EXPECT_EQ(Form1->StringGrid1->Col(), 19);
  EXPECT_TRUE(cellInView(19));
  EXPECT_FALSE(cellInView(0));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Form1->StringGrid1->Col(), 0);
  EXPECT_TRUE(cellInView(0));
}

TEST_F(Form1Test, TheWindowScrollsToTheControlThatTakesTheFocus) {
  Create("40");
  auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
  QScrollBar* bar = area->horizontalScrollBar();
  Click(Form1->Edit1);
  // The user drags the scroll bar to the far end, then goes back one control with Shift+Tab.
  bar->setValue(bar->maximum());
  ASSERT_GT(bar->value(), Form1->Button1->Left() + Form1->Button1->Width());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), Form1->Button1->Widget());
  EXPECT_LE(bar->value(), Form1->Button1->Left());
  EXPECT_GE(bar->value() + area->viewport()->width(), Form1->Button1->Left() + Form1->Button1->Width());
}

TEST_F(Form1Test, ARowWiderThanItsGridScrollsWithinTheGrid) {
  // As when a count's width wraps to less than its row needs: 10^9 columns, 1,345,294,336 px.
  Create("100");
  TStringGrid* grid = Form1->StringGrid1;
  grid->SetWidth(400);
  // The focused cell shows whole inside the grid's box, and the box inside the window.
  const auto focusShows = [grid] {
    const GridGeometry& g = Geometry();
    const TRect64 cell = g.CellInWidget(grid->Col(), 0), inside = g.InsideInWidget();
    return cell.Left >= inside.Left && cell.Right() <= inside.Right() && cell.Left >= 0 &&
           cell.Right() <= GridView()->width() && GridView()->width() <= 400;
  };
  ClickCell(0);
  Key(Qt::Key_End);
  EXPECT_EQ(grid->Col(), 99);
  EXPECT_TRUE(focusShows());
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(Geometry().FirstVisibleColumn(), 0);
  EXPECT_TRUE(focusShows());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(focusShows());
}

TEST_F(Form1Test, TheWheelScrollsAWideRowSideways) {
  Create("40");
  auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
  ASSERT_EQ(area->horizontalScrollBar()->value(), 0);
  QWheelEvent wheel(QPointF(100, 100), area->viewport()->mapToGlobal(QPointF(100, 100)), {}, {0, -120},
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(area->viewport(), &wheel);
  EXPECT_GT(area->horizontalScrollBar()->value(), 0);
}

// The window's scroll bar is painted again when a new count changes what it shows, and only then:
// a bar left as it was shows what a new paint of it would show. A row a column longer than a row
// far wider than the window moves nothing of it, in the look of either style.
TEST_F(Form1Test, TheScrollBarIsPaintedAgainOnlyWhenWhatItShowsChanges) {
  QScrollBar* bar = static_cast<QAbstractScrollArea*>(Form1->Widget())->horizontalScrollBar();
  struct PaintCount : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      Paints += event->type() == QEvent::Paint;
      return false;
    }
  } count;
  bar->installEventFilter(&count);
  const struct {
    const char* Count;
    bool Painted;
  } steps[] = {{"1001", false},    {"1000", false},     {"20", true},    {"21", true}, {"40", true},
               {"50000000", true}, {"49999999", false}, {"1000", false}, {"100", true}};
  for (const char* name : {"Fusion", "Windows"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    ASSERT_TRUE(style);
    bar->setStyle(style.get());
    Create("1000");
    // A style's bar has a height of its own, which the window lays out as it handles the events
    // the first paint leaves.
    QApplication::processEvents();
    QApplication::processEvents();
    QImage shown = bar->grab().toImage();
    for (const auto& step : steps) {
      SCOPED_TRACE(step.Count);
      Create(step.Count);
      count.Paints = 0;
      QApplication::processEvents();
      ASSERT_TRUE(bar->isVisible());
      EXPECT_EQ(count.Paints > 0, step.Painted);
      const QImage now = bar->grab().toImage();
      if (count.Paints == 0) {
        EXPECT_EQ(now, shown);
      }
      shown = now;
    }
    bar->setStyle(nullptr);
  }
  bar->removeEventFilter(&count);
}

TEST_F(Form1Test, AFiftyMillionCellRowCanBeWorkedAtItsFarEnd) {
  Create("50000000");
  TStringGrid* grid = Form1->StringGrid1;
  ASSERT_EQ(grid->Width(), 2000000000);
  auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
  ClickCell(0);
  Key(Qt::Key_End);
  ASSERT_EQ(grid->Col(), 49999999);
  // The window scrolled to the last cell, and the grid's widget holds only what shows.
  const std::int64_t cellX = std::int64_t{grid->Left()} + 2 + std::int64_t{49999999} * 37;
  const std::int64_t scroll = area->horizontalScrollBar()->value();
  EXPECT_GE(cellX - scroll, 0);
  EXPECT_LE(cellX + 36 - scroll, area->viewport()->width());
  EXPECT_LE(GridView()->width(), area->viewport()->width());
  Type("5");
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(49999999, 0), "5");
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_LT(area->horizontalScrollBar()->value(), 100);
  Type("9");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid->Cells(0, 0), "9");
  EXPECT_EQ(grid->Col(), 49999999);
  // The editor opens over the far cell, where the user sees it.
  Key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(static_cast<QLineEdit*>(Focused())->text(), "5");
  EXPECT_TRUE(area->viewport()->rect().contains(Focused()->geometry().translated(GridView()->pos())));
  Key(Qt::Key_Escape);
  const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
  EXPECT_EQ(box.Text, "'' is not a valid integer value.");
}

TEST_F(Form1Test, AnyErrorLeavingAHandlerIsReportedAndTheWindowGoesOn) {
  struct Case {
    std::function<void()> Throw;
    QString Shown;
  };
  const Case cases[] = {
      {[] { throw EConvertError("Already ends."); }, "Already ends."},
      {[] { throw std::runtime_error("out of room"); }, "out of room."},
      {[] { throw 42; }, "Unknown error."},
  };
  for (const Case& c : cases) {
    Form1->Button2->OnClick = [&](TObject*) { c.Throw(); };
    const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
    EXPECT_EQ(box.Text, c.Shown);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
  }
  Create("2");
  EXPECT_EQ(Form1->StringGrid1->ColCount(), 2);
}

TEST_F(Form1Test, ALongErrorMessageShowsWholeAndWrappedOnTheScreen) {
  const QString count(300, '9');
  const ErrorBoxSeen box = AnswerErrorBox([&] { Create(count); });
  const QString message = "'" + count + "' is not a valid integer value.";
  EXPECT_EQ(box.Text, message);
  EXPECT_TRUE(box.TextFits);
  EXPECT_TRUE(box.Screen.contains(box.Frame));
  EXPECT_EQ(box.Copied, message);
  // A reader gets the message itself, not the places where the box may break it.
  EXPECT_EQ(box.AccessibleMessage, message);
  for (const QString& text : box.AccessibleTexts)
    EXPECT_FALSE(text.contains(QChar(0x200B))) << text.toStdString();
}

TEST_F(Form1Test, AnErrorMessageBeyondTwoThousandCharactersShowsItsEnds) {
  Create("2");
  const QString cell(10000000, '7');
  Form1->StringGrid1->SetCells(0, 0, cell.toStdString());
  const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
  const QString message = "'" + cell + "' is not a valid integer value.";
  EXPECT_EQ(box.Text, message.left(1000) + QChar(0x2026) + message.right(999));
  EXPECT_TRUE(box.TextFits);
  EXPECT_TRUE(box.Screen.contains(box.Frame));
  EXPECT_EQ(box.Copied, message);
}

// The run ends when the main form closes, though another form still shows.
TEST_F(Form1Test, ClosingTheMainFormEndsTheRunWhileAnotherFormShows) {
  auto* second = new TForm(Application);
  second->SetCaption("Second");
  second->SetBounds(600, 122, 200, 100);
  second->Show();
  bool ended = true;
  QTimer::singleShot(0, [] { Form1->Close(); });
  // Should the run go on, the second form is closed after a while, which ends it all the same.
  QTimer::singleShot(5000, second->Widget(), [&] {
    ended = false;
    second->Close();
  });
  Application->Run();
  EXPECT_TRUE(ended);
  EXPECT_EQ(Form1, nullptr);
  Application->Initialize();
  Application->CreateForm(Form1);
}

TEST_F(Form1Test, ClosingTheWindowEndsTheRun) {
  QTimer::singleShot(0, [] { Form1->Close(); });
  Application->Run();
  EXPECT_EQ(Form1, nullptr);
  // The fixture's next form starts afresh, on a new application object.
  Application->Initialize();
  Application->CreateForm(Form1);
}

} // namespace
