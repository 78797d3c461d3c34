#include "GridMenu.h"

#include "BusyCursor.h"

#include <QMenu>

namespace GridMenu {

std::optional<std::size_t> Choose(QWidget* Parent, const QPoint& At, std::span<const Item> Items) {
  QMenu menu(Parent);
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const Item& item = Items[i];
    // The shortcut goes after a tab, as Qt's own menus show it; the menu's items are not keys of
    // their own, which the grid takes.
    const QString keys = item.Keys.toString(QKeySequence::NativeText);
    QAction* action = menu.addAction(keys.isEmpty() ? item.Words : item.Words + '\t' + keys);
    action->setEnabled(item.Enabled);
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, i] { chosen = i; });
    if (item.GroupEnds) menu.addSeparator();
  }
  const BusyCursor::ModalWait waiting;
  menu.exec(At);
  return chosen;
}

} // namespace GridMenu
