#include "GridMenu.h"

#include "BusyCursor.h"

#include <QKeySequence>
#include <QMenu>

namespace GridMenu {

Command Choose(QWidget* Parent, const QPoint& At, const Enabled& Can) {
  QMenu menu(Parent);
  Command chosen = Command::None;
  const auto add = [&](const char* Text, const QKeySequence& Keys, bool Enabled, Command What) {
    // The shortcut goes after a tab, as Qt's own menus show it; the menu's items are not keys of
    // their own, which the grid takes.
    QAction* action =
        menu.addAction(QString::fromUtf8(Text) + '\t' + Keys.toString(QKeySequence::NativeText));
    action->setEnabled(Enabled);
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, What] { chosen = What; });
  };
  add("&Отменить действие", QKeySequence(Qt::ControlModifier | Qt::Key_Z), Can.Undo, Command::Undo);
  add("&Повторить действие", QKeySequence(Qt::ControlModifier | Qt::Key_Y), Can.Redo, Command::Redo);
  menu.addSeparator();
  add("&Вырезать", QKeySequence::Cut, Can.Cut, Command::Cut);
  add("&Копировать", QKeySequence::Copy, Can.Copy, Command::Copy);
  add("В&ставить", QKeySequence::Paste, Can.Paste, Command::Paste);
  add("Удалить", QKeySequence::Delete, Can.Delete, Command::Delete);
  menu.addSeparator();
  add("Выделить всё", QKeySequence::SelectAll, Can.SelectAll, Command::SelectAll);
  const BusyCursor::ModalWait waiting;
  menu.exec(At);
  return chosen;
}

} // namespace GridMenu
