#include "ChangeScope.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

// Work that counts its runs and says whether a scope was open as it ran.
class CountedWork final : public TDeferredWork {
public:
  int Runs = 0;
  bool RanInScope = false;
  ~CountedWork() = default;

private:
  void Run() override {
    ++Runs;
    RanInScope = TChangeScope::Open();
  }
};

// Work asked for in a step runs once, as the outermost scope closes; outside a step, at once.
TEST(ChangeScope, WorkAskedForInAStepRunsOnceAsItCloses) {
  CountedWork work;
  work.Ask();
  EXPECT_EQ(work.Runs, 1);
  {
    const TChangeScope outer;
    work.Ask();
    {
      const TChangeScope inner;
      work.Ask();
    }
    work.Ask();
    EXPECT_EQ(work.Runs, 1);
    EXPECT_TRUE(work.Waiting());
  }
  EXPECT_EQ(work.Runs, 2);
  EXPECT_FALSE(work.RanInScope);
  EXPECT_FALSE(work.Waiting());
  // Asked for again while the close runs, before its turn, it still runs once.
  {
    const TChangeScope step;
    TChangeScope::WhenClosed([&work] { work.Ask(); });
    work.Ask();
  }
  EXPECT_EQ(work.Runs, 3);
}

// Closers of every size run in the order they were noted, each once, with what they hold; work
// gone before the step closes is not run, and work asked for by a closer runs in the same close.
TEST(ChangeScope, ClosersRunInTheirOrderAndWorkGoneIsForgotten) {
  std::string order;
  CountedWork later;
  {
    const TChangeScope step;
    auto small = std::make_shared<int>(1);
    TChangeScope::WhenClosed([small, &order] { order += std::to_string(*small); });
    const std::array<char, 256> large{'2'};
    TChangeScope::WhenClosed([large, &order] { order += large[0]; });
    std::optional<CountedWork> gone;
    gone.emplace();
    gone->Ask();
    TChangeScope::WhenClosed([&order, &later] {
      order += '3';
      const TChangeScope own;
      later.Ask();
    });
    // Noted past the list's first room, which moves the closers already noted.
    for (int i = 0; i < 40; ++i)
      TChangeScope::WhenClosed([i, &order] { order += i == 39 ? "4" : ""; });
    gone.reset();
  }
  EXPECT_EQ(order, "1234");
  EXPECT_EQ(later.Runs, 1);
  { const TChangeScope next; }
  EXPECT_EQ(order, "1234");
}

} // namespace
