#pragma once

#include <QKeySequence>

#include <cstddef>
#include <optional>
#include <span>

class QPoint;
class QWidget;

// The grid's context menu: its items in the words of Qt's own line edit menu, in the desktop's
// language, each shown with the platform's standard keys and enabled only when it can act.
namespace GridMenu {

struct Item {
  // The words of Qt's own line edit menu for it, as Qt's translations name them.
  const char* QtWords;
  QKeySequence::StandardKey Keys;
  bool Enabled;
  // A separator follows it.
  bool GroupEnds;
};

// Opens the menu at At, on the screen, over Parent, and gives the index of the item chosen.
std::optional<std::size_t> Choose(QWidget* Parent, const QPoint& At, std::span<const Item> Items);

} // namespace GridMenu
