#pragma once

#include <memory>

class QString;
class QWidget;

// The application's own window, where the task bar gives a button to every unowned window: a
// top-level window titled by the application's title that shows nothing of itself but holds the
// task-bar button, and owns the main form, which so has none of its own. The button minimises,
// restores and activates the form, and the form's own minimise button minimises the application.
// One twin for each window system.
class ApplicationWindow {
public:
  virtual ~ApplicationWindow() = default;

  // None where the task bar lists the program's main window itself, as X11's and Wayland's do.
  static std::unique_ptr<ApplicationWindow> ForPlatform(const QString& Title);

  // MainForm, not yet shown, goes under the application's window and its button.
  virtual void Own(QWidget* MainForm) = 0;
};
