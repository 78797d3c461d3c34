#include "BusyPointer.h"

#include <QGuiApplication>

#include <windows.h>

namespace {

// A cursor belongs to the input state of the thread that owns the window under it: the watcher
// shares the program's for the moment it sets the busy one, which then stays until the program
// sets its own again.
class WindowsPointer final : public BusyPointer {
public:
  bool Open() override { return fBusy != nullptr; }

  void Show(const std::vector<std::uintptr_t>& Windows) override {
    if (Windows.empty()) return;
    const DWORD owner = GetWindowThreadProcessId(reinterpret_cast<HWND>(Windows.front()), nullptr);
    const DWORD self = GetCurrentThreadId();
    if (owner == 0 || !AttachThreadInput(self, owner, TRUE)) return;
    SetCursor(fBusy);
    AttachThreadInput(self, owner, FALSE);
  }

private:
  const HCURSOR fBusy = LoadCursorW(nullptr, IDC_WAIT);
};

} // namespace

std::unique_ptr<BusyPointer> BusyPointer::ForPlatform() {
  if (QGuiApplication::platformName() != "windows") return nullptr;
  return std::make_unique<WindowsPointer>();
}
