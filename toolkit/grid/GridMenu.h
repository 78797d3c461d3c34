#pragma once

class QPoint;
class QWidget;

// The grid's context menu: the editing keys, each shown with the platform's standard shortcut
// and enabled only when it can act, in the words of Qt's own line edit menu in the desktop's
// language.
namespace GridMenu {

enum class Command { None, Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

struct Enabled {
  bool Undo, Redo, Cut, Copy, Paste, Delete, SelectAll;
};

// Opens the menu at At, on the screen, over Parent, and gives what was chosen.
Command Choose(QWidget* Parent, const QPoint& At, const Enabled& Can);

} // namespace GridMenu
