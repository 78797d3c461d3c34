#include "GridMenu.h"

#include "BusyCursor.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace GridMenu {

namespace {
// A word of Qt's own line edit menu, in Qt's translation for the desktop's language.
QString QtWord(const char* Source) { return QCoreApplication::translate("QLineEdit", Source); }
} // namespace

Command Choose(QWidget* Parent, const QPoint& At, const Enabled& Can) {
  QMenu menu(Parent);
  Command chosen = Command::None;
  const auto add = [&](const char* Text, QKeySequence::StandardKey Keys, bool Enabled, Command What) {
    // The shortcut goes after a tab, as Qt's own menus show it; the menu's items are not keys of
    // their own, which the grid takes.
    QAction* action =
        menu.addAction(QtWord(Text) + '\t' + QKeySequence(Keys).toString(QKeySequence::NativeText));
    action->setEnabled(Enabled);
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, What] { chosen = What; });
  };
  add("&Undo", QKeySequence::Undo, Can.Undo, Command::Undo);
  add("&Redo", QKeySequence::Redo, Can.Redo, Command::Redo);
  menu.addSeparator();
  add("Cu&t", QKeySequence::Cut, Can.Cut, Command::Cut);
  add("&Copy", QKeySequence::Copy, Can.Copy, Command::Copy);
  add("&Paste", QKeySequence::Paste, Can.Paste, Command::Paste);
  add("Delete", QKeySequence::Delete, Can.Delete, Command::Delete);
  menu.addSeparator();
  add("Select All", QKeySequence::SelectAll, Can.SelectAll, Command::SelectAll);
  const BusyCursor::ModalWait waiting;
  menu.exec(At);
  return chosen;
}

} // namespace GridMenu
