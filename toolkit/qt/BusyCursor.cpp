#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::milliseconds(100);
constexpr auto Look = std::chrono::milliseconds(20);
// The "watch" glyph of the X cursor font, and its mask.
constexpr std::uint16_t WatchGlyph = 150;

// Makes Qt set every window's cursor again, over the busy one.
void ReapplyCursors() {
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  QGuiApplication::restoreOverrideCursor();
}

class Watcher {
public:
  static Watcher* Instance() {
    // Only where Qt itself speaks X11; the watcher's own connection goes to the same server.
    static Watcher* watcher = QGuiApplication::platformName() == "xcb" ? new Watcher : nullptr;
    return watcher;
  }

  void Watch(std::uintptr_t window) {
    const std::lock_guard lock(fMutex);
    fWindows.push_back(static_cast<std::uint32_t>(window));
  }
  void Unwatch(std::uintptr_t window) {
    const std::lock_guard lock(fMutex);
    std::erase(fWindows, static_cast<std::uint32_t>(window));
  }

  void Starts() {
    fStamp.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (fDepth.fetch_add(1, std::memory_order_release) == 0) fDepth.notify_one();
  }
  void Ends() {
    fStamp.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    fDepth.fetch_sub(1, std::memory_order_release);
  }
  // The deliveries under way are set aside while a modal loop waits; only this thread changes
  // the depth, so what it sets aside it can give back.
  int SetAside() {
    fStamp.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    return fDepth.exchange(0, std::memory_order_release);
  }
  void GiveBack(int Depth) {
    fStamp.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (fDepth.fetch_add(Depth, std::memory_order_release) == 0 && Depth > 0) fDepth.notify_one();
  }

private:
  Watcher() : fThread([this] { Run(); }) { fThread.detach(); }

  bool Busy() const {
    if (fDepth.load(std::memory_order_acquire) == 0) return false;
    const Clock::time_point since{Clock::duration(fStamp.load(std::memory_order_relaxed))};
    return Clock::now() - since > Patience;
  }

  void Run() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return;
    const xcb_font_t font = xcb_generate_id(c);
    xcb_open_font(c, font, 6, "cursor");
    const xcb_cursor_t busy = xcb_generate_id(c);
    xcb_create_glyph_cursor(c, busy, font, font, WatchGlyph, WatchGlyph + 1, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_flush(c);
    std::vector<std::uint32_t> shownOn;
    for (;;) {
      // Asleep while no event is being delivered; then a look every Look.
      if (shownOn.empty()) fDepth.wait(0, std::memory_order_acquire);
      std::this_thread::sleep_for(Look);
      const bool busyNow = Busy();
      if (busyNow && shownOn.empty()) {
        {
          const std::lock_guard lock(fMutex);
          shownOn = fWindows;
        }
        for (const std::uint32_t w : shownOn)
          xcb_change_window_attributes(c, w, XCB_CW_CURSOR, &busy);
        xcb_flush(c);
      } else if (!busyNow && !shownOn.empty()) {
        // Only the program knows the cursor each window had: it sets them again itself.
        QMetaObject::invokeMethod(qApp, &ReapplyCursors, Qt::QueuedConnection);
        shownOn.clear();
      }
    }
  }

  std::mutex fMutex;
  std::vector<std::uint32_t> fWindows;
  std::atomic<int> fDepth{0};
  std::atomic<Clock::rep> fStamp{0};
  std::thread fThread;
};

} // namespace

namespace BusyCursor {

void Watch(std::uintptr_t Window) {
  if (Watcher* w = Watcher::Instance()) w->Watch(Window);
}
void Unwatch(std::uintptr_t Window) {
  if (Watcher* w = Watcher::Instance()) w->Unwatch(Window);
}
void EventStarts() {
  if (Watcher* w = Watcher::Instance()) w->Starts();
}
void EventEnds() {
  if (Watcher* w = Watcher::Instance()) w->Ends();
}

ModalWait::ModalWait() : fDepth(Watcher::Instance() ? Watcher::Instance()->SetAside() : 0) {}
ModalWait::~ModalWait() {
  if (Watcher* w = Watcher::Instance()) w->GiveBack(fDepth);
}

} // namespace BusyCursor
