#include "ApplicationWindow.h"

// An X11 or Wayland desktop's task bar lists the main window itself: nothing to add.
std::unique_ptr<ApplicationWindow> ApplicationWindow::ForPlatform(const QString&) { return nullptr; }
