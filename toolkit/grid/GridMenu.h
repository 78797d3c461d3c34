#pragma once

#include <QKeySequence>
#include <QString>

#include <cstddef>
#include <optional>
#include <span>

class QPoint;
class QWidget;

// The grid's context menu: its items in the words and with the keys it is given, each enabled only
// when it can act. It knows no command: the grid says what each item is.
namespace GridMenu {

struct Item {
  // Already in the desktop's language.
  QString Words;
  // Shown after the words; none for an empty sequence.
  QKeySequence Keys;
  bool Enabled;
  // A separator follows it.
  bool GroupEnds;
};

// Opens the menu at At, on the screen, over Parent, and gives the index of the item chosen.
std::optional<std::size_t> Choose(QWidget* Parent, const QPoint& At, std::span<const Item> Items);

} // namespace GridMenu
