#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The window system's side of the busy cursor: shows it over the program's windows from a thread
// other than the one that owns them, which is the busy one. One twin for each window system.
class BusyPointer {
public:
  virtual ~BusyPointer() = default;

  // Where the window system Qt speaks has one; made on the program's own thread.
  static std::unique_ptr<BusyPointer> ForPlatform();

  // On the watcher's thread, before anything is shown: false where it cannot serve.
  virtual bool Open() = 0;
  // Shows the busy cursor over Windows, by their native ids. The program sets each window's
  // cursor again itself when the work is over.
  virtual void Show(const std::vector<std::uintptr_t>& Windows) = 0;
};
