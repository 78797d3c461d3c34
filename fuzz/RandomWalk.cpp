// A random walk of the real window: counts, cell texts, every navigation and editing key, undo
// and redo, clicks, drags, the wheel, «Создать» and «Преобразовать», error boxes answered, with
// or without a cell editor open, with the window active or not. After every step the window is
// checked against a model of its own: the texts the walk typed, pasted, cut, cleared and
// exchanged (hidden columns too), its own integer rules, its own history of steps, the clipboard
// it expects and the error boxes it expects, word for word.
//   WALK_SEED (default 1) and WALK_STEPS (default 10000) choose the walk.

#include "FormDriver.h"
#include "IntTextOracle.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QWheelEvent>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? fallback : value.toULong();
}

constexpr std::int64_t MaxCopiedCells = std::int64_t{1} << 24;

QString NotAnInteger(const std::string& text) {
  // The box may wrap at zero-width spaces, and the reader gets its text without them.
  QString message = "'" + QString::fromStdString(text) + "' is not a valid integer value.";
  return message.remove(QChar(0x200B));
}

// What the row should hold: every text the walk left, shown or past the count, and the steps it
// can take back and do again.
class RowModel {
public:
  using Texts = std::map<std::int32_t, std::string>;

  std::int32_t ColCount = 1;
  std::string Clipboard;

  const std::string& Get(std::int32_t col) const {
    static const std::string empty;
    const auto it = fTexts.find(col);
    return it == fTexts.end() ? empty : it->second;
  }
  const Texts& All() const { return fTexts; }

  // Each of these is one step of the history when it changes a text, and none when it does not.
  void Commit(std::int32_t col, const std::string& text) {
    Step([&] { Put(col, text); });
  }
  void Clear(std::int32_t left, std::int32_t right) {
    Step([&] { fTexts.erase(fTexts.lower_bound(left), fTexts.upper_bound(right)); });
  }
  // Values apart by tabs and line ends, from the focused cell to the row's end at most.
  void Paste(std::int32_t col) {
    std::string text = Clipboard;
    if (text.ends_with("\r\n"))
      text.resize(text.size() - 2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
      text.pop_back();
    if (text.empty()) return;
    std::vector<std::string> values(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        values.emplace_back();
      } else {
        values.back() += text[i];
      }
    }
    Step([&] {
      for (std::size_t i = 0; i < values.size() && col + std::int64_t(i) < ColCount; ++i)
        Put(col + static_cast<std::int32_t>(i), values[i]);
    });
  }
  // The error box's text, or none and the row exchanged.
  std::optional<QString> Exchange() {
    std::vector<std::int32_t> values;
    // Every cell up to the count: past the texts the walk wrote, the first empty one stops it.
    for (std::int32_t col = 0; col < ColCount; ++col) {
      const auto value = IntTextOracle::Value(Get(col));
      if (!value) return NotAnInteger(Get(col));
      values.push_back(*value);
    }
    const auto max = std::max_element(values.begin(), values.end()) - values.begin();
    const auto min = std::min_element(values.begin(), values.end()) - values.begin();
    Step([&] {
      Put(static_cast<std::int32_t>(max), std::to_string(values[min]));
      Put(static_cast<std::int32_t>(min), std::to_string(values[max]));
    });
    return std::nullopt;
  }
  // The cells apart by tabs; the empty ones between the texts are tabs alone.
  std::string Copy(std::int32_t left, std::int32_t right) const {
    std::string text;
    std::int64_t at = left;
    for (auto it = fTexts.lower_bound(left); it != fTexts.end() && it->first <= right; ++it) {
      text.append(static_cast<std::size_t>(it->first - at), '\t');
      text += it->second;
      at = it->first;
    }
    text.append(static_cast<std::size_t>(right - at), '\t');
    return text;
  }

  void Undo() { Swap(fDone, fUndone); }
  void Redo() { Swap(fUndone, fDone); }

private:
  void Put(std::int32_t col, const std::string& text) {
    if (text.empty())
      fTexts.erase(col);
    else
      fTexts[col] = text;
  }
  template <class Change> void Step(const Change& change) {
    Texts before = fTexts;
    change();
    if (fTexts == before) return;
    fDone.push_back(std::move(before));
    fUndone.clear();
  }
  void Swap(std::vector<Texts>& from, std::vector<Texts>& to) {
    if (from.empty()) return;
    to.push_back(std::move(fTexts));
    fTexts = std::move(from.back());
    from.pop_back();
  }

  Texts fTexts;
  std::vector<Texts> fDone, fUndone;
};

// The cell editor as the user sees it.
struct EditorSeen {
  bool Open = false;
  std::int32_t Col = 0;
  std::string Text;
};

class RandomWalk : public Form1Test {
protected:
  std::mt19937_64 fRandom{EnvNumber("WALK_SEED", 1)};
  RowModel fModel;
  // The last steps taken, for the report of a failure.
  std::deque<std::string> fRecent;
  // A window of another program's, which takes the activation now and then.
  std::unique_ptr<QWidget> fOther;

  void Note(std::string what) {
    TStringGrid* grid = Form1->StringGrid1;
    what += " at column " + std::to_string(grid->Col()) + " of " + std::to_string(grid->ColCount()) +
            (grid->EditorMode() ? ", editing" : "") +
            (Focused() ? std::string(", focus on ") + Focused()->metaObject()->className() : "");
    fRecent.push_back(std::move(what));
    if (fRecent.size() > 12) fRecent.pop_front();
  }

  void SetUp() override {
    Form1Test::SetUp();
    fModel.ColCount = Form1->StringGrid1->ColCount();
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(fRandom); }
  template <class T> const T& PickOf(const std::vector<T>& items) {
    return items[Pick(static_cast<int>(items.size()))];
  }

  QString Count() {
    switch (Pick(4)) {
    case 0:
      return PickOf<QString>({"0", "-5", "2147483647", "53687092", "107374183", "100000", "-2147483648"});
    case 1: return PickOf<QString>({"", "abc", "0x", "$10", "  7", "99999999999", "1 2", "+3", "7 ", "$10 "});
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

  static EditorSeen SeeEditor() {
    TStringGrid* grid = Form1->StringGrid1;
    if (!grid->EditorMode()) return {};
    return {true, grid->Col(), GridView()->findChild<QLineEdit*>()->text().toStdString()};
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

  // What a step does to an open edit: commits it, commits it if it leaves the editor or moves it
  // to another cell, or drops it if it leaves, as Escape does.
  enum class Edit { Committed, CommittedIfLeft, DroppedIfLeft };

  // The edit as the step took it; an editor that opens without typing shows its cell's text.
  void Settle(const EditorSeen& before, Edit how) {
    const EditorSeen after = SeeEditor();
    const bool left = before.Open && (!after.Open || after.Col != before.Col);
    const bool committed = before.Open && (how == Edit::Committed || (left && how == Edit::CommittedIfLeft));
    if (committed) fModel.Commit(before.Col, before.Text);
    if (after.Open && (!before.Open || left || committed)) ASSERT_EQ(after.Text, fModel.Get(after.Col));
  }

  // «Создать», from a click or from Enter on the focused button: the count box's text by the
  // walk's own rules, or the box that names it.
  void Created(const std::string& count, const ErrorBoxSeen& box) {
    const auto value = IntTextOracle::Value(count);
    ASSERT_EQ(box.Shown, !value) << count;
    if (box.Shown) ASSERT_EQ(box.Text, NotAnInteger(count));
    if (value) fModel.ColCount = std::max(*value, 1);
  }
  // «Преобразовать»: the row exchanged, or the box that names the first bad cell and no change.
  void Exchanged(const ErrorBoxSeen& box) {
    const std::optional<QString> message = fModel.Exchange();
    ASSERT_EQ(box.Shown, message.has_value()) << box.Text.toStdString();
    if (message) ASSERT_EQ(box.Text, *message);
  }
  // A button press with the editor open takes the focus from it, which commits its text.
  void Press(TButton* button, const std::function<void()>& Action) {
    Note("press " + button->Name());
    const EditorSeen before = SeeEditor();
    const ErrorBoxSeen box = AnswerErrorBox(Action);
    const std::string count = Form1->Edit1->Text();
    ASSERT_FALSE(Form1->StringGrid1->EditorMode());
    if (before.Open) fModel.Commit(before.Col, before.Text);
    if (button == Form1->Button1)
      Created(count, box);
    else
      Exchanged(box);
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
        {Qt::Key_End, Qt::ShiftModifier},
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
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_PageDown, {}}};
    const auto& chosen = PickOf(keys);
    const Qt::Key key = chosen.first;
    const Qt::KeyboardModifiers modifiers = chosen.second;
    TStringGrid* grid = Form1->StringGrid1;
    Note("key " + QKeySequence(key | modifiers).toString().toStdString());
    const auto act = [&] {
      Key(key, modifiers);
      QApplication::processEvents();
    };
    // Enter on a focused button presses it.
    for (TButton* button : {Form1->Button1, Form1->Button2})
      if (Focused() == button->Widget() && key == Qt::Key_Return) return Press(button, act);

    const EditorSeen before = SeeEditor();
    const bool onGrid = Focused() == GridView();
    const TGridRect selection = grid->Selection();
    const std::int64_t selected = std::int64_t{selection.Right} - selection.Left + 1;
    const std::int32_t col = grid->Col();
    const bool copyKey = modifiers == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_X);
    const bool copies = onGrid && copyKey;
    const bool refused = copies && selected > MaxCopiedCells;
    // What a refused copy must leave on the clipboard.
    const std::string clipboard = refused ? QApplication::clipboard()->text().toStdString() : std::string();
    const ErrorBoxSeen box = AnswerErrorBox(act);
    // The editor stays over the focused cell: a key either commits and moves, or leaves both.
    if (before.Open && grid->EditorMode())
      ASSERT_EQ(grid->Col(), col) << "key " << key << " modifiers " << modifiers;
    Settle(before, key == Qt::Key_Escape ? Edit::DroppedIfLeft : Edit::CommittedIfLeft);

    ASSERT_EQ(box.Shown, refused) << box.Text.toStdString();
    if (refused) {
      ASSERT_EQ(box.Text,
                QString("The selection holds %1 cells; at most 16777216 can be copied.").arg(selected));
      ASSERT_EQ(QApplication::clipboard()->text().toStdString(), clipboard);
      return;
    }
    if (copies) {
      fModel.Clipboard = fModel.Copy(selection.Left, selection.Right);
      ASSERT_EQ(QApplication::clipboard()->text().toStdString(), fModel.Clipboard);
    } else if (copyKey) {
      // A line edit's own copy, of whatever part of its text was selected.
      fModel.Clipboard = QApplication::clipboard()->text().toStdString();
    }
    if (!onGrid) return;
    const bool plain = modifiers == Qt::NoModifier;
    if (key == Qt::Key_X || (plain && (key == Qt::Key_Delete || key == Qt::Key_Backspace)))
      fModel.Clear(selection.Left, selection.Right);
    else if (key == Qt::Key_V)
      fModel.Paste(col);
    else if (key == Qt::Key_Z && modifiers == Qt::ControlModifier)
      fModel.Undo();
    else if (key == Qt::Key_Y || key == Qt::Key_Z)
      fModel.Redo();
  }

  // The mouse over the grid; a press goes to what lies under the pointer, the open editor
  // included, and the drag and the release to where the press went, as Qt delivers them.
  void ClickOrDrag() {
    QWidget* view = GridView();
    if (view->width() < 4 || view->height() < 4) return;
    const EditorSeen before = SeeEditor();
    const QPoint from(Pick(view->width()), Pick(view->height()));
    QWidget* target = view->childAt(from) ? view->childAt(from) : view;
    const auto in = [&](QPoint p) { return target->mapFrom(view, p); };
    if (Pick(3)) {
      const bool twice = Pick(4) == 0;
      Note((twice ? "double click at " : "click at ") + std::to_string(from.x()));
      QTest::mouseClick(target, Qt::LeftButton, {}, in(from));
      if (twice) QTest::mouseDClick(target, Qt::LeftButton, {}, in(from));
    } else {
      const QPoint to(Pick(view->width()), Pick(view->height()));
      Note("drag from " + std::to_string(from.x()) + " to " + std::to_string(to.x()));
      QTest::mousePress(target, Qt::LeftButton, {}, in(from));
      QMouseEvent drag(QEvent::MouseMove, in(to), view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(target, &drag);
      QTest::mouseRelease(target, Qt::LeftButton, {}, in(to));
    }
    // A press on the grid beside the editor commits the edit before it does anything else.
    Settle(before, target == view ? Edit::Committed : Edit::CommittedIfLeft);
  }

  // Another window has the activation, as when the user works elsewhere, and the click that
  // brings the window back lands on the grid first.
  void ClickFromAnotherWindow() {
    if (!fOther) {
      fOther = std::make_unique<QWidget>();
      fOther->setGeometry(700, 500, 80, 80);
    }
    fOther->show();
    QApplication::setActiveWindow(fOther.get());
    Note("another window active");
    ClickOrDrag();
    fOther->hide();
    QApplication::setActiveWindow(Form1->Widget());
  }

  void Wheel() {
    const EditorSeen before = SeeEditor();
    Note("wheel");
    auto* area = static_cast<QAbstractScrollArea*>(Form1->Widget());
    const QPointF at(50, 70);
    QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), {}, {0, Pick(2) ? 120 : -240}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    Settle(before, Edit::CommittedIfLeft);
  }

  // Typing on a cell opens its editor with what was typed; typing in the editor edits it.
  void TypeText() {
    TStringGrid* grid = Form1->StringGrid1;
    if (!GridView()->hasFocus() && !grid->EditorMode()) return;
    const bool opens = !grid->EditorMode();
    const QString text = CellText();
    Note("type " + text.left(20).toStdString());
    TypeAny(text);
    if (!opens) return;
    ASSERT_TRUE(grid->EditorMode());
    const bool keysAlone =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= ' ' && c < QChar(0x7F); });
    if (keysAlone) ASSERT_EQ(SeeEditor().Text, text.toStdString());
  }

  void SetClipboard() {
    const QString text = Pick(2) ? "1\t2\n3" : CellText();
    Note("clipboard " + text.left(20).toStdString());
    QApplication::clipboard()->setText(text);
    fModel.Clipboard = text.toStdString();
  }

  void Step() {
    switch (Pick(20)) {
    case 0: {
      const QString count = Count();
      Note("count " + count.toStdString());
      return Press(Form1->Button1, [&] { Create(count); });
    }
    case 1: return Press(Form1->Button2, [] { Click(Form1->Button2); });
    case 2: return Wheel();
    case 3: return SetClipboard();
    case 4:
    case 5:
    case 6: return ClickOrDrag();
    case 7:
    case 8:
    case 9: return TypeText();
    case 10: return ClickFromAnotherWindow();
    default: return PressKey();
    }
  }

  // The window against the model: the count, the focus and selection inside it, the editor over
  // the focused cell, and the texts of the cells that show.
  void Check() {
    TStringGrid* grid = Form1->StringGrid1;
    ASSERT_EQ(grid->ColCount(), fModel.ColCount);
    ASSERT_EQ(grid->RowCount(), 1);
    ASSERT_TRUE(grid->Col() >= 0 && grid->Col() < grid->ColCount()) << grid->Col();
    ASSERT_EQ(grid->Row(), 0);
    const TGridRect s = grid->Selection();
    ASSERT_TRUE(s.Left >= 0 && s.Left <= grid->Col() && grid->Col() <= s.Right && s.Right < grid->ColCount());
    ASSERT_TRUE(s.Top == 0 && s.Bottom == 0);
    for (const auto& [col, text] : fModel.All())
      if (col < grid->ColCount()) ASSERT_EQ(grid->Cells(col, 0), text) << "column " << col;
    std::vector<std::int32_t> probes = {
        grid->Col(), grid->ColCount() - 1,
        std::uniform_int_distribution<std::int32_t>(0, grid->ColCount() - 1)(fRandom)};
    for (std::int32_t col = 0; col < 40 && col < grid->ColCount(); ++col)
      probes.push_back(col);
    for (const std::int32_t col : probes)
      ASSERT_EQ(grid->Cells(col, 0), fModel.Get(col)) << "column " << col;
  }
};

TEST_F(RandomWalk, KeepsTheRowAndTheEditorRight) {
  const unsigned long steps = EnvNumber("WALK_STEPS", 10000);
  for (unsigned long step = 0; step < steps; ++step) {
    Step();
    if (!HasFailure()) Check();
    if (HasFailure()) {
      std::string recent;
      for (const std::string& s : fRecent)
        recent += "\n  " + s;
      ADD_FAILURE() << "at step " << step << " of seed " << EnvNumber("WALK_SEED", 1) << ", after:" << recent;
      return;
    }
  }
}

} // namespace
