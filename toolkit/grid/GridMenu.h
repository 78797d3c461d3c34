#pragma once

class QPoint;
class QWidget;

// The grid's context menu: the editing keys, each shown with its shortcut and enabled only when
// it can act, in the words of Qt's own Russian translation of a line edit's menu.
namespace GridMenu {

enum class Command { None, Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

struct Enabled {
  bool Undo, Redo, Cut, Copy, Paste, Delete, SelectAll;
};

// Opens the menu at At, on the screen, over Parent, and gives what was chosen.
Command Choose(QWidget* Parent, const QPoint& At, const Enabled& Can);

} // namespace GridMenu
