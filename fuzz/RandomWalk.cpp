// A random walk of the real window: counts, cell texts, every navigation and editing key,
// clicks, drags, the wheel, «Создать» and «Преобразовать», error boxes answered. After every
// «Преобразовать» the row is checked against a model of its own, and after every key, that no
// key moved the focus from under an open editor.
//   WALK_SEED (default 1) and WALK_STEPS (default 10000) choose the walk.

#include "FormDriver.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QWheelEvent>

#include <algorithm>
#include <random>

namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? fallback : value.toULong();
}

class RandomWalk : public Form1Test {
protected:
  std::mt19937_64 fRandom{EnvNumber("WALK_SEED", 1)};

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(fRandom); }
  template <class T> const T& PickOf(const std::vector<T>& items) {
    return items[Pick(static_cast<int>(items.size()))];
  }

  QString Count() {
    switch (Pick(4)) {
    case 0:
      return PickOf<QString>({"0", "-5", "2147483647", "53687092", "107374183", "100000", "-2147483648"});
    case 1: return PickOf<QString>({"", "abc", "0x", "$10", "  7", "99999999999", "1 2", "+3"});
    default: return QString::number(1 + Pick(12));
    }
  }

  QString CellText() {
    switch (Pick(6)) {
    case 0: return PickOf<QString>({"$7FFFFFFF", "-0x10", "$80000000", "0X1f", "x5"});
    case 1: return PickOf<QString>({"abc", "1x", "2 ", "--1", "\u200B", "9\t9"});
    case 2: return QString(300, '9');
    default: return QString::number(std::uniform_int_distribution<std::int64_t>(-40, 40)(fRandom));
    }
  }

  // The row as the model reads it, up to its first cell that is not an integer.
  struct Reading {
    std::vector<String> Texts;
    std::vector<std::int32_t> Values;
    std::int64_t FirstBad = -1;
  };
  static Reading Read(std::int32_t limit) {
    Reading r;
    TStringGrid* grid = Form1->StringGrid1;
    for (std::int32_t c = 0; c < grid->ColCount() && c < limit; ++c) {
      r.Texts.push_back(grid->Cells(c, 0));
      const auto value = TryStrToInt(r.Texts.back());
      if (!value) {
        r.FirstBad = c;
        break;
      }
      r.Values.push_back(*value);
    }
    return r;
  }

  // Each character to whatever has the focus, as a key that types it; characters that no key
  // of Qt's test keyboard has come as text alone.
  static void TypeAny(const QString& text) {
    for (const QChar ch : text) {
      if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
        QTest::keyClick(Focused(), ch.toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Focused(), &press);
      }
    }
  }

  void Exchange() {
    TStringGrid* grid = Form1->StringGrid1;
    if (grid->EditorMode()) Key(Qt::Key_Return);
    constexpr std::int32_t Limit = 200000;
    const Reading before = Read(Limit);
    const bool whole = grid->ColCount() <= Limit;
    const ErrorBoxSeen box = AnswerErrorBox([] { Click(Form1->Button2); });
    if (before.FirstBad >= 0) {
      // A bad cell: the box names the first from the left, and no cell changed.
      ASSERT_TRUE(box.Shown);
      // The box's text as its reader sees it: zero-width spaces are where it may wrap.
      const QString message =
          "'" + QString::fromStdString(before.Texts.back()) + "' is not a valid integer value.";
      ASSERT_EQ(box.Text, QString(message).remove(QChar(0x200B)));
      ASSERT_EQ(Read(Limit).Texts, before.Texts);
      return;
    }
    if (!whole) return;
    ASSERT_FALSE(box.Shown) << box.Text.toStdString();
    const auto p = std::max_element(before.Values.begin(), before.Values.end()) - before.Values.begin();
    const auto q = std::min_element(before.Values.begin(), before.Values.end()) - before.Values.begin();
    std::vector<String> expected = before.Texts;
    expected[p] = IntToStr(before.Values[q]);
    expected[q] = IntToStr(before.Values[p]);
    ASSERT_EQ(Read(Limit).Texts, expected);
  }

  void PressKey() {
    static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Home, Qt::AltModifier},
        {Qt::Key_End, Qt::AltModifier},
        {Qt::Key_Left, Qt::AltModifier},
        {Qt::Key_Right, Qt::AltModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_F2, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_PageDown, {}}};
    const auto& chosen = PickOf(keys);
    const Qt::Key key = chosen.first;
    const Qt::KeyboardModifiers modifiers = chosen.second;
    TStringGrid* grid = Form1->StringGrid1;
    const bool editing = grid->EditorMode();
    const std::int32_t col = grid->Col();
    AnswerErrorBox([&] {
      Key(key, modifiers);
      QApplication::processEvents();
    });
    // The editor stays over the focused cell: a key either commits and moves, or leaves both.
    if (editing && grid->EditorMode())
      ASSERT_EQ(grid->Col(), col) << "key " << key << " modifiers " << modifiers;
  }

  void ClickOrDrag() {
    QWidget* view = GridView();
    if (view->width() < 4 || view->height() < 4) return;
    const QPoint from(Pick(view->width()), Pick(view->height()));
    if (Pick(3)) {
      QTest::mouseClick(view, Qt::LeftButton, {}, from);
      if (Pick(4) == 0) QTest::mouseDClick(view, Qt::LeftButton, {}, from);
      return;
    }
    const QPoint to(Pick(view->width()), Pick(view->height()));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  }

  void Wheel() {
    auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
    const QPointF at(50, 70);
    QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), {}, {0, Pick(2) ? 120 : -240}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
  }

  void Step() {
    switch (Pick(20)) {
    case 0: {
      const std::int32_t before = Form1->StringGrid1->ColCount();
      const QString count = Count();
      const ErrorBoxSeen box = AnswerErrorBox([&] { Create(count); });
      if (!TryStrToInt(count.toStdString())) {
        ASSERT_TRUE(box.Shown) << count.toStdString();
        ASSERT_EQ(Form1->StringGrid1->ColCount(), before);
      }
      break;
    }
    case 1: Exchange(); break;
    case 2: Wheel(); break;
    case 3: QApplication::clipboard()->setText(Pick(2) ? "1\t2\n3" : CellText()); break;
    case 4:
    case 5:
    case 6: ClickOrDrag(); break;
    case 7:
    case 8:
    case 9:
      if (GridView()->hasFocus() || Form1->StringGrid1->EditorMode()) TypeAny(CellText());
      break;
    default: PressKey(); break;
    }
  }
};

TEST_F(RandomWalk, KeepsTheRowAndTheEditorRight) {
  const unsigned long steps = EnvNumber("WALK_STEPS", 10000);
  for (unsigned long step = 0; step < steps; ++step) {
    Step();
    if (HasFatalFailure()) {
      ADD_FAILURE() << "at step " << step << " of seed " << EnvNumber("WALK_SEED", 1);
      return;
    }
  }
}

} // namespace
