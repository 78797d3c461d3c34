#pragma once

#include <cstdint>

// Shows the busy cursor over the program's windows while one piece of event work has run longer
// than about 100 ms, and the usual one again as soon as it is over. The event loop cannot do it
// itself, since it is the one that is busy: a watcher thread does, through the window system
// (BusyPointer). Where the window system has none, Qt's offscreen one among them, it does nothing.
namespace BusyCursor {

// A window to show the busy cursor over, by its native id.
void Watch(std::uintptr_t Window);
void Unwatch(std::uintptr_t Window);

// Bracket the delivery of every event; deliveries nest, as in a modal box's own loop, which
// counts as the program answering.
void EventStarts();
void EventEnds();

// While one lives, a modal box or menu waits for the user: the deliveries it runs inside count as
// none, and only the events its own loop delivers can run long.
class ModalWait {
public:
  ModalWait();
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;

private:
  int fDepth;
};

} // namespace BusyCursor
