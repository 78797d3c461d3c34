#pragma once

// Drives the real Form1 the way a user does: Qt mouse and key events on its widgets.

#include "Exception.h"
#include "GridView.h"
#include "IntText.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Lets failed expectations show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

struct ErrorBoxSeen {
  bool Shown = false;
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int ButtonCount = 0;
  bool HasOk = false;
  QString OkText;
  // Where the box lay, the screen's room for it, and what Ctrl+C in the box copied.
  QRect Frame;
  QRect Screen;
  QString Copied;
  // Every line of the text fits the box's label: nothing is cut off at its edge or bottom.
  bool TextFits = false;
  // Every text that assistive technology reads of the box and its parts, and the label's name.
  QStringList AccessibleTexts;
  QString AccessibleMessage;
};

struct MenuSeen {
  QStringList Items;
  QStringList Enabled;
  QPoint At;
};

// Opens a context menu with Open, reads it, and chooses the item that begins with
// Choice (or closes it with Esc when there is none).
inline MenuSeen UseMenu(const std::function<void()>& Open, const QString& Choice) {
  MenuSeen seen;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Read once the window system has given the menu the keyboard: a menu closed before that
    // would get it afterwards, hidden, and the window would never have it back.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || QGuiApplication::focusWindow() != menu->windowHandle()) return;
    timer.stop();
    seen.At = menu->pos();
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      seen.Items << action->text();
      if (action->isEnabled()) seen.Enabled << action->text().section('\t', 0, 0);
      if (!Choice.isEmpty() && action->text().startsWith(Choice)) chosen = action;
    }
    if (chosen)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    else
      QTest::keyClick(menu, Qt::Key_Escape);
  });
  timer.start();
  Open();
  // A menu that pops up without waiting, as a line edit's does, is read once it shows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 2000)) << "no menu";
  QApplication::processEvents();
  return seen;
}

class Form1Test : public testing::Test {
protected:
  void SetUp() override {
    Application->CreateForm(Form1);
    Form1->Show();
    QApplication::setActiveWindow(Form1->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Widget()));
  }
  void TearDown() override { Application->DestroyForms(); }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  static QWidget* GridView() { return Form1->StringGrid1->Widget(); }
  // Where every cell of the grid lies, from the grid's widget, which paints and hit-tests by it.
  static const GridGeometry& Geometry() {
    return static_cast<const ::GridView*>(Form1->StringGrid1->Widget())->Scene().Geometry;
  }

  static void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

  // Clicks the count box, replaces its text by typing, and presses "Создать".
  static void Create(const QString& count) {
    Click(Form1->Edit1);
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    if (count.isEmpty()) QTest::keyClick(Focused(), Qt::Key_Delete);
    QTest::keyClicks(Focused(), count);
    Click(Form1->Button1);
  }

  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
  }
  // Each key goes to whatever has the focus when it is pressed, as the user's keys do.
  static void Type(const QString& text) {
    for (const QChar ch : text)
      QTest::keyClicks(Focused(), QString(ch));
  }

  // Where a cell of the row lies in the grid's widget, for rows of 36-pixel columns.
  static QPoint CellCentre(int col) { return {2 + col * 37 + 18, 2 + 10}; }
  static void ClickCell(int col) { QTest::mouseClick(GridView(), Qt::LeftButton, {}, CellCentre(col)); }

  // Fills the row by typing each value and Tab, starting from a click on the first cell.
  static void TypeRow(const QStringList& values) {
    ClickCell(0);
    for (const QString& value : values) {
      Type(value);
      Key(Qt::Key_Tab);
    }
  }

  static std::vector<String> Row() {
    std::vector<String> row;
    for (std::int32_t c = 0; c < Form1->StringGrid1->ColCount(); ++c)
      row.push_back(Form1->StringGrid1->Cells(c, 0));
    return row;
  }

  // Runs Action, answering the error box that it brings up with a click on OK.
  static ErrorBoxSeen AnswerErrorBox(const std::function<void()>& Action) {
    ErrorBoxSeen seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer.stop();
      seen.Shown = true;
      seen.Caption = box->windowTitle();
      // The box may break long runs with zero-width spaces; the reader sees the text without them.
      seen.Text = box->text().remove(QChar(0x200B));
      seen.Frame = box->frameGeometry();
      const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      const QRect needed =
          label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
      seen.TextFits = label->contentsRect().contains(needed);
      seen.Screen = box->screen()->availableGeometry();
      const QString before = QApplication::clipboard()->text();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      seen.Copied = QApplication::clipboard()->text();
      QApplication::clipboard()->setText(before);
      seen.Icon = box->icon();
      std::function<void(QAccessibleInterface*)> read = [&](QAccessibleInterface* iface) {
        for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
          if (!iface->text(t).isEmpty()) seen.AccessibleTexts << iface->text(t);
        for (int i = 0; i < iface->childCount(); ++i)
          read(iface->child(i));
      };
      read(QAccessible::queryAccessibleInterface(box));
      seen.AccessibleMessage =
          QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->text(QAccessible::Name);
      seen.ButtonCount = static_cast<int>(box->buttons().size());
      seen.HasOk = box->button(QMessageBox::Ok) != nullptr;
      if (seen.HasOk) seen.OkText = box->button(QMessageBox::Ok)->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer.start();
    Action();
    // The offscreen platform has no window manager to give the window back its activation.
    QApplication::setActiveWindow(Form1->Widget());
    return seen;
  }
};
