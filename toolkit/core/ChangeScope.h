#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class TDeferredWork;

// The changes made while a scope is open are one step to take back: the cells that one click's
// handler writes are undone together. Scopes nest; what a control noted inside them is closed
// when the outermost one closes, even when an error leaves it.
class TChangeScope {
public:
  TChangeScope();
  ~TChangeScope();
  TChangeScope(const TChangeScope&) = delete;
  TChangeScope& operator=(const TChangeScope&) = delete;

  static bool Open();
  // Close runs once the outermost scope closes; only while one is open. A closer that fits in a
  // few words is kept in place, so that noting it costs no allocation.
  template <class F> static void WhenClosed(F&& Close);

private:
  friend class TDeferredWork;
  // A closer kept in place, or a work to run; moved and run through a plain function of its
  // storage.
  class Closer {
  public:
    static constexpr std::size_t Room = 4 * sizeof(void*);
    enum class Op { Run, MoveTo, Destroy };
    template <class Fn>
    static constexpr bool
        InPlace = sizeof(Fn) <= Room &&
                  alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

    Closer() = default;
    Closer(Closer&& Other) noexcept : Act(Other.Act), Work(Other.Work) {
      if (Act) Act(Op::MoveTo, Other.Storage, Storage);
      Other.Act = nullptr;
      Other.Work = nullptr;
    }
    Closer& operator=(Closer&&) = delete;
    ~Closer() {
      if (Act) Act(Op::Destroy, Storage, nullptr);
    }

    alignas(std::max_align_t) unsigned char Storage[Room];
    void (*Act)(Op, void* Self, void* Into) = nullptr;
    TDeferredWork* Work = nullptr;
  };
  template <class Fn> static void Act(Closer::Op What, void* Self, void* Into);
  // The closers of the open step, in the order they were noted; the list keeps its room from step
  // to step, so that a step of a few writes allocates nothing.
  static std::vector<Closer> Pending;
  static Closer& NewCloser();
  static void Note(TDeferredWork& Work);
  static void Forget(const TDeferredWork& Work);
};

// Work that waits for the outermost change scope to close and runs once there, however often it
// is asked for inside it, or while that close runs; with no scope open it runs at once. Work
// destroyed before its scope closes is forgotten.
class TDeferredWork {
public:
  TDeferredWork() = default;
  TDeferredWork(const TDeferredWork&) = delete;
  TDeferredWork& operator=(const TDeferredWork&) = delete;

  void Ask();
  // What was asked for is done another way: the work does not run at the close, unless it is
  // asked for again.
  void Withdraw();
  bool Waiting() const { return fWaiting; }

protected:
  ~TDeferredWork();
  virtual void Run() = 0;

private:
  friend class TChangeScope;
  bool fWaiting = false;
};

// Deferred work that calls one function of its owner.
template <class Owner, void (Owner::*Work)()> class TDeferred final : public TDeferredWork {
public:
  explicit TDeferred(Owner& Of) : fOwner(Of) {}
  ~TDeferred() = default;

private:
  void Run() override { (fOwner.*Work)(); }
  Owner& fOwner;
};

template <class Fn> void TChangeScope::Act(Closer::Op What, void* Self, void* Into) {
  using Held = std::conditional_t<Closer::InPlace<Fn>, Fn, std::unique_ptr<Fn>>;
  Held& held = *std::launder(static_cast<Held*>(Self));
  switch (What) {
  case Closer::Op::Run:
    if constexpr (Closer::InPlace<Fn>)
      held();
    else
      (*held)();
    break;
  case Closer::Op::MoveTo: ::new (Into) Held(std::move(held)); [[fallthrough]];
  case Closer::Op::Destroy: held.~Held(); break;
  }
}

template <class F> void TChangeScope::WhenClosed(F&& Close) {
  using Fn = std::decay_t<F>;
  Closer& closer = NewCloser();
  if constexpr (Closer::InPlace<Fn>)
    ::new (closer.Storage) Fn(std::forward<F>(Close));
  else
    ::new (closer.Storage) std::unique_ptr<Fn>(std::make_unique<Fn>(std::forward<F>(Close)));
  closer.Act = &Act<Fn>;
}
