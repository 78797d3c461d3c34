#include "BusyCursor.h"

#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::milliseconds(100);
constexpr auto Look = std::chrono::milliseconds(20);

// Makes Qt set every window's cursor again, over the busy one.
void ReapplyCursors() {
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  QGuiApplication::restoreOverrideCursor();
}

class Watcher {
public:
  static Watcher* Instance() {
    // Only where the window system has a busy cursor to show from the watcher's thread.
    static Watcher* watcher = [] {
      std::unique_ptr<BusyPointer> pointer = BusyPointer::ForPlatform();
      return pointer ? new Watcher(std::move(pointer)) : nullptr;
    }();
    return watcher;
  }

  void Watch(std::uintptr_t window) {
    const std::lock_guard lock(fMutex);
    fWindows.push_back(window);
  }
  void Unwatch(std::uintptr_t window) {
    const std::lock_guard lock(fMutex);
    std::erase(fWindows, window);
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
  explicit Watcher(std::unique_ptr<BusyPointer> Pointer)
      : fPointer(std::move(Pointer)), fThread([this] { Run(); }) {
    fThread.detach();
  }

  bool Busy() const {
    if (fDepth.load(std::memory_order_acquire) == 0) return false;
    const Clock::time_point since{Clock::duration(fStamp.load(std::memory_order_relaxed))};
    return Clock::now() - since > Patience;
  }

  void Run() {
    if (!fPointer->Open()) return;
    std::vector<std::uintptr_t> shownOn;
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
        fPointer->Show(shownOn);
      } else if (!busyNow && !shownOn.empty()) {
        // Only the program knows the cursor each window had: it sets them again itself.
        QMetaObject::invokeMethod(qApp, &ReapplyCursors, Qt::QueuedConnection);
        shownOn.clear();
      }
    }
  }

  const std::unique_ptr<BusyPointer> fPointer;
  std::mutex fMutex;
  std::vector<std::uintptr_t> fWindows;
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
