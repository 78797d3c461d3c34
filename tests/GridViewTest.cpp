/*
 * Drives a grid widget whose client throws from every method, and checks that the errors arrive at
 * the error report instead of escaping into Qt. Each override throws its own message, so a
 * recorded text tells which method an event reached. The test attaches the client before any event
 * is sent, then paints, types, clicks and moves the focus, and searches the recorded messages at
 * the end.
 */
#include "GridView.h"
#include "EventGuard.h"
#include "TApplication.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A grid whose every piece of work fails.
struct FailingGrid : GridView::Client {
  GridScene Scene() const override { throw std::runtime_error("scene"); }
  const GridGeometry& Geometry() const override { throw std::runtime_error("geometry"); }
  void Paint(QPainter&, const QRect&) override { throw std::runtime_error("paint"); }
  bool KeyPress(const QKeyEvent&) override { throw std::runtime_error("key"); }
  bool EditorKeyPress(const QKeyEvent&) override { throw std::runtime_error("editor key"); }
  void EditorFocusOut(Qt::FocusReason) override { throw std::runtime_error("commit"); }
  bool TabStep(bool) override { throw std::runtime_error("tab"); }
  void MousePress(QPoint, Qt::KeyboardModifiers) override { throw std::runtime_error("click"); }
  void MouseDrag(QPoint) override { throw std::runtime_error("drag"); }
  void MouseDoubleClick(QPoint) override { throw std::runtime_error("double-click"); }
  void ContextMenu(std::optional<QPoint>) override { throw std::runtime_error("menu"); }
};

// Nothing the grid's work throws gets past its widget into Qt: each error is reported, and the
// events go on being delivered.
TEST(GridView, EveryErrorOfTheGridsWorkIsReportedAndNoneReachesQt) {
  std::vector<String> reported;
  SetEventErrorReport([&](const String& message) { reported.push_back(message); });
  FailingGrid grid;
  // Declared after the grid, so it is destroyed first and takes the view with it while the client
  // still exists.
  QWidget window;
  auto* view = new GridView;
  auto* editor = new QLineEdit(view);
  auto* other = new QLineEdit(&window);
  view->setParent(&window);
  view->Attach(grid, editor);
  view->setGeometry(0, 0, 200, 30);
  other->setGeometry(0, 40, 200, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Paints at once rather than through a queued update, but only on a visible widget, hence the
  // wait above.
  view->repaint();
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Tab);
  QTest::mouseClick(view, Qt::LeftButton, {}, {10, 10});
  QTest::mouseDClick(view, Qt::LeftButton, {}, {10, 10});
  QTest::keyClick(view, Qt::Key_Menu);
  editor->show();
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Escape);
  // Taking the focus from the editor is what triggers "commit".
  other->setFocus();
  // Only presence counts here: order and repeated reports do not matter.
  for (const char* work : {"paint", "key", "tab", "click", "double-click", "menu", "editor key", "commit"})
    EXPECT_NE(std::find(reported.begin(), reported.end(), work), reported.end()) << work;
  // The application object reports in the error box again.
  Application->Initialize();
}

} // namespace
