// The grid on the real window: what a click selects, what shows where, and the editor, at the
// counts and scroll positions a user reaches.

#include "FormDriver.h"
#include "FormWindow.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <climits>

namespace {

QAbstractScrollArea* Area() { return static_cast<QAbstractScrollArea*>(Form1->Widget()); }
// How far the window is scrolled, from its own scroll model.
std::int64_t ScrollX() { return static_cast<const FormWindow*>(Form1->Widget())->Scroll().X(); }
QWidget* Client() { return Area()->viewport(); }

// What the window shows at a point of its client area, as the screen has it after painting.
QColor ShownAt(QPoint clientPoint) {
  QApplication::processEvents();
  const QPoint p = Client()->mapTo(Form1->Widget(), clientPoint);
  return Form1->Widget()
      ->screen()
      ->grabWindow(Form1->Widget()->winId(), p.x(), p.y(), 1, 1)
      .toImage()
      .pixelColor(0, 0);
}

QColor Highlight() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }

void Wheel(int notches) {
  const QPointF at(100, 70);
  QWheelEvent wheel(at, Client()->mapToGlobal(at), {}, {0, -120 * notches}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Client(), &wheel);
}

class GridWindowTest : public Form1Test {
protected:
  // Column pitch of the row: a cell and its line.
  int Pitch = 37;

  // The column that lies under a point of the client area, from the form's scroll position
  // alone: cells follow each other from the grid's left edge, wherever the window has scrolled.
  std::int64_t ColumnUnder(QPoint p) const {
    return (p.x() + ScrollX() - Form1->StringGrid1->Left() - 2) / Pitch;
  }

  // Clicks three points across what shows of the grid, each inside a cell and clear of its
  // lines and focus frame, and checks that each selects the cell under the pointer and that the
  // screen draws that cell as the selected one.
  void ClickAcrossTheGrid(const char* when) {
    SCOPED_TRACE(when);
    QApplication::processEvents();
    const QRect shown = GridView()->geometry();
    ASSERT_GT(shown.width(), 12);
    const std::int64_t scroll = ScrollX();
    for (int x : {shown.left() + 4, shown.center().x(), shown.right() - 4}) {
      // Off a line and the focus frame, towards the middle of the grid.
      QPoint p(x, shown.top() + 20);
      const auto inCell = [&] { return (p.x() + scroll - Form1->StringGrid1->Left() - 2) % Pitch; };
      const int towardsMiddle = x < shown.center().x() ? 1 : -1;
      while (inCell() < 3 || inCell() > Pitch - 5)
        p.rx() += towardsMiddle;
      QTest::mouseClick(GridView(), Qt::LeftButton, {}, GridView()->mapFrom(Client(), p));
      ASSERT_EQ(ScrollX(), scroll) << "a click moved the window";
      ASSERT_EQ(Form1->StringGrid1->Col(), ColumnUnder(p)) << "clicked at " << p.x();
      ASSERT_EQ(ShownAt(p), Highlight()) << "clicked at " << p.x();
    }
  }

  // The focused cell is drawn where it lies, and its neighbours are not drawn selected.
  void ExpectFocusDrawnWhereItLies(const char* when) {
    SCOPED_TRACE(when);
    const std::int64_t x = Form1->StringGrid1->Left() + 2 + std::int64_t{Form1->StringGrid1->Col()} * Pitch -
                           ScrollX() + Pitch / 2;
    ASSERT_GE(x, 0);
    ASSERT_LT(x, Client()->width());
    const int y = GridView()->geometry().top() + 20;
    EXPECT_EQ(ShownAt({static_cast<int>(x), y}), Highlight());
    for (const std::int64_t n : {x - Pitch, x + Pitch}) {
      if (GridView()->geometry().contains(static_cast<int>(n), y)) {
        EXPECT_NE(ShownAt({static_cast<int>(n), y}), Highlight());
      }
    }
  }

  // Every grid line shows where the scroll position puts it, and no line shows mid-cell: a part
  // of the grid left unpainted after a scroll keeps its lines at the old places.
  void ExpectLinesWhereTheyLie(const char* when) {
    SCOPED_TRACE(when);
    QApplication::processEvents();
    const QRect shown = GridView()->geometry().adjusted(2, 0, -2, 0);
    const QPoint at = Client()->mapTo(Form1->Widget(), QPoint(shown.left(), shown.top() + 20));
    const QImage row = Form1->Widget()
                           ->screen()
                           ->grabWindow(Form1->Widget()->winId(), at.x(), at.y(), shown.width(), 1)
                           .toImage();
    const QColor line = QApplication::palette().color(QPalette::Mid);
    for (int x = 0; x < shown.width(); ++x) {
      const std::int64_t inCell = (shown.left() + x + ScrollX() - Form1->StringGrid1->Left() - 2) % Pitch;
      if (inCell == Pitch - 1) {
        ASSERT_EQ(row.pixelColor(x, 0).rgb(), line.rgb()) << "no line at " << shown.left() + x;
      } else if (inCell == Pitch / 2) {
        ASSERT_NE(row.pixelColor(x, 0).rgb(), line.rgb()) << "a line at " << shown.left() + x;
      }
    }
  }

  // At the scroll bar's end the row's end shows, with no more than a margin past it; half-way
  // along the bar is half-way along that range, within one of the bar's steps. Reckoned from
  // the row's width and the window's, not from the window's scroll position alone.
  void ExpectTheBarAlongTheRow(QScrollBar* bar) const {
    TStringGrid* grid = Form1->StringGrid1;
    const std::int64_t rowRight = grid->Left() + 2 + std::int64_t{grid->ColCount()} * Pitch;
    const std::int64_t right = std::max<std::int64_t>(rowRight, grid->Left() + grid->Width());
    bar->setValue(bar->maximum());
    const std::int64_t end = ScrollX();
    EXPECT_GE(end + Client()->width(), rowRight);
    EXPECT_LE(end + Client()->width(), right + 3 * Pitch);
    const int half = bar->maximum() / 2;
    bar->setValue(half);
    EXPECT_EQ(bar->value(), half);
    const double expected = static_cast<double>(end) * half / bar->maximum();
    EXPECT_NEAR(static_cast<double>(ScrollX()), expected, static_cast<double>(end) / bar->maximum() + 1);
  }

  void DriveTheRow() {
    QScrollBar* bar = Area()->horizontalScrollBar();
    ClickCell(0);
    Key(Qt::Key_End);
    ExpectFocusDrawnWhereItLies("after End");
    ClickAcrossTheGrid("after End");
    Wheel(-2);
    ExpectLinesWhereTheyLie("after the wheel");
    ClickAcrossTheGrid("after the wheel");
    ExpectTheBarAlongTheRow(bar);
    ExpectLinesWhereTheyLie("half-way along the scroll bar");
    ClickAcrossTheGrid("half-way along the scroll bar");
    Key(Qt::Key_Home);
    ExpectFocusDrawnWhereItLies("after Home");
    ClickAcrossTheGrid("after Home");
    Wheel(3);
    ExpectLinesWhereTheyLie("after the wheel back");
    ClickAcrossTheGrid("after the wheel back");
    Key(Qt::Key_Home);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Form1->StringGrid1->Col(), Form1->StringGrid1->ColCount() - 1);
    ExpectFocusDrawnWhereItLies("after Shift+Tab wrapped to the end");
    ClickAcrossTheGrid("after Shift+Tab wrapped to the end");
    Key(Qt::Key_End);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form1->StringGrid1->Col(), 0);
    ExpectFocusDrawnWhereItLies("after Tab wrapped to the start");
    ClickAcrossTheGrid("after Tab wrapped to the start");
  }
};

TEST_F(GridWindowTest, AClickAfterTheWheelEditsTheCellUnderThePointer) {
  Create("20");
  QStringList values;
  for (int i = 1; i <= 20; ++i)
    values << QString::number(i);
  TypeRow(values);
  Key(Qt::Key_End);
  ASSERT_GT(ScrollX(), 0);
  Wheel(-10);
  ASSERT_EQ(ScrollX(), 0);
  const QPoint third(Form1->StringGrid1->Left() + 2 + 2 * 37 + 18, GridView()->geometry().top() + 20);
  QTest::mouseClick(GridView(), Qt::LeftButton, {}, GridView()->mapFrom(Client(), third));
  EXPECT_EQ(ScrollX(), 0);
  EXPECT_EQ(Form1->StringGrid1->Col(), 2);
  Type("99");
  Key(Qt::Key_Return);
  std::vector<String> expected;
  for (int i = 1; i <= 20; ++i)
    expected.push_back(i == 3 ? "99" : std::to_string(i));
  EXPECT_EQ(Row(), expected);
}

TEST_F(GridWindowTest, EveryClickSelectsTheCellUnderThePointerAlongAWideRow) {
  Create("100");
  DriveTheRow();
}

TEST_F(GridWindowTest, EveryClickSelectsTheCellUnderThePointerInAGridNarrowerThanItsRow) {
  Create("100");
  Form1->StringGrid1->SetWidth(400);
  DriveTheRow();
}

TEST_F(GridWindowTest, EveryClickSelectsTheCellUnderThePointerAtTheLargestCount) {
  // The row reaches 139,586,437,120 px; the grid shows 400 px of it. Columns keep the default
  // width here: laying out 2^31 columns one by one would take the whole test's time.
  TStringGrid* grid = Form1->StringGrid1;
  grid->SetColCount(INT_MAX);
  grid->SetWidth(400);
  Pitch = 65;
  DriveTheRow();
  Key(Qt::Key_End);
  EXPECT_GT(ScrollX(), std::int64_t{1} << 36);
  // The far cell edits where the user sees it.
  Type("5");
  ASSERT_TRUE(grid->EditorMode());
  const QRect editor = Focused()->geometry().translated(GridView()->pos());
  EXPECT_TRUE(Client()->rect().contains(editor));
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(INT_MAX - 1, 0), "5");
  EXPECT_EQ(grid->Col(), 0);
}

TEST_F(GridWindowTest, TheEditorCoversItsWholeCell) {
  Create("3");
  ClickCell(1);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Form1->StringGrid1->EditorMode());
  const TRect64 cell = Geometry().CellInWidget(1, 0);
  EXPECT_EQ(Focused()->geometry(), QRect(static_cast<int>(cell.Left), static_cast<int>(cell.Top), 36,
                                         static_cast<int>(GridView()->height() - 2 - cell.Top)));
}

TEST_F(GridWindowTest, NoKeyMovesTheFocusFromUnderTheOpenEditor) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
      {Qt::Key_Home, Qt::AltModifier},     {Qt::Key_End, Qt::AltModifier},
      {Qt::Key_Left, Qt::AltModifier},     {Qt::Key_Right, Qt::AltModifier},
      {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}};
  Create("5");
  TStringGrid* grid = Form1->StringGrid1;
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    ClickCell(2);
    Type("7");
    ASSERT_TRUE(grid->EditorMode());
    Key(key, modifiers);
    EXPECT_EQ(grid->Col(), 2);
    // Either the key stayed in the editor, or it committed the text and then moved.
    if (grid->EditorMode()) {
      EXPECT_EQ(Focused()->geometry().left(), Geometry().CellInWidget(2, 0).Left);
    }
    Key(Qt::Key_Escape);
  }
}

TEST_F(GridWindowTest, ShrinkingTheRowPastTheCellBeingEditedKeepsWhatWasTyped) {
  Create("5");
  TStringGrid* grid = Form1->StringGrid1;
  ClickCell(4);
  Type("42");
  grid->SetColCount(3);
  EXPECT_FALSE(grid->EditorMode());
  grid->SetColCount(5);
  EXPECT_EQ(grid->Cells(4, 0), "42");
}

TEST_F(GridWindowTest, NoTextIsCutByTheEditor) {
  Create("2");
  TStringGrid* grid = Form1->StringGrid1;
  const String longText(40000, '7');
  grid->SetCells(0, 0, longText);
  ClickCell(0);
  Key(Qt::Key_F2);
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(0, 0).size(), longText.size());
  // A paste longer than any limit of Qt's line edit.
  QApplication::clipboard()->setText(QString(50000, '3'));
  ClickCell(1);
  Key(Qt::Key_F2);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 0), String(50000, '3'));
}

TEST_F(GridWindowTest, AnyPrintableOrFormatCharacterTypedOnACellStartsItsText) {
  Create("2");
  TStringGrid* grid = Form1->StringGrid1;
  const char32_t firsts[] = {U'\u200B', U'\u200E', U'\u00AD', U'\U0001F600', U'5'};
  for (const char32_t first : firsts) {
    ClickCell(0);
    const QString text = QString::fromUcs4(&first, 1);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(Focused(), &press);
    ASSERT_TRUE(grid->EditorMode());
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(0, 0), text.toStdString());
  }
  // A control character does not.
  ClickCell(1);
  QKeyEvent bell(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(7)));
  QApplication::sendEvent(Focused(), &bell);
  EXPECT_FALSE(grid->EditorMode());
}

TEST_F(GridWindowTest, TheFocusedCellShowsInTheInactiveHighlightWithoutTheKeyboard) {
  // A platform whose inactive highlight differs from the active one, as most desktops' do.
  const QPalette platform = QApplication::palette();
  QPalette palette = platform;
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xC0, 0xC4, 0xCC));
  QApplication::setPalette(palette);
  Create("3");
  ClickCell(1);
  const QPoint cell = GridView()->mapTo(Client(), CellCentre(1) + QPoint(10, 8));
  EXPECT_EQ(ShownAt(cell).rgb(), Highlight().rgb());
  Click(Form1->Edit1);
  EXPECT_EQ(ShownAt(cell).rgb(), QColor(0xC0, 0xC4, 0xCC).rgb());
  ClickCell(1);
  EXPECT_EQ(ShownAt(cell).rgb(), Highlight().rgb());
  QApplication::setPalette(platform);
}

} // namespace

namespace {

// The widths of the runs of Color along the middle row of an image.
std::vector<int> RunsOf(const QImage& image, const QColor& color) {
  std::vector<int> runs;
  int run = 0;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixelColor(x, image.height() / 2).rgb() == color.rgb()) {
      ++run;
    } else if (run) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

TEST_F(GridWindowTest, EveryGridLineHasOneWidthAtAFractionalScale) {
  Create("12");
  QApplication::processEvents();
  for (const qreal scale : {1.0, 1.5, 1.25, 2.0}) {
    SCOPED_TRACE(scale);
    QImage image((QSizeF(GridView()->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    GridView()->render(&image);
    const std::vector<int> runs = RunsOf(image, QApplication::palette().color(QPalette::Mid));
    ASSERT_GE(runs.size(), 11u);
    // The lines between cells: all but the border's at either end.
    const std::vector<int> lines(runs.begin() + 1, runs.end() - 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[0]), static_cast<long>(lines.size()))
        << testing::PrintToString(runs);
  }
}

// A drag past the window's edge brings the cells beyond it into view, as a spreadsheet does; one
// inside it moves nothing.
TEST_F(GridWindowTest, ADragPastTheWindowsEdgeScrollsTheRow) {
  Create("20");
  QWidget* view = GridView();
  QTest::mousePress(view, Qt::LeftButton, {}, CellCentre(1));
  const auto drag = [view](QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  };
  drag(CellCentre(3));
  EXPECT_EQ(ScrollX(), 0);
  EXPECT_EQ(Form1->StringGrid1->Selection().Right, 3);
  drag(QPoint(view->width() + 40, 12));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() + 40, 12));
  const std::int32_t corner = Form1->StringGrid1->Selection().Right;
  EXPECT_GT(corner, 11);
  // The corner cell shows whole at the window's right edge.
  const std::int64_t cornerRight = Form1->StringGrid1->Left() + 2 + std::int64_t{corner} * 37 + 36;
  EXPECT_EQ(ScrollX(), cornerRight - Client()->width());
  EXPECT_EQ(Form1->StringGrid1->Col(), 1);
}

// Tab stays in the row; Ctrl+Tab and Ctrl+Shift+Tab leave it for the next and previous control.
TEST_F(Form1Test, CtrlTabLeavesTheGridAndTabStaysInIt) {
  Create("3");
  ClickCell(2);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), GridView());
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Focused(), Form1->Button1->Widget());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), GridView());
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Focused(), Form1->Button2->Widget());
  // From the open editor, with what was typed kept.
  ClickCell(1);
  Type("6");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Focused(), Form1->Button1->Widget());
  EXPECT_EQ(Form1->StringGrid1->Cells(1, 0), "6");
}

} // namespace
