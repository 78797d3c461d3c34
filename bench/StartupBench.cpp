// 1. Start-up: from process start to the first painted frame, and the peak memory, of the
// program beside a bare Qt window of the same six widgets.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void StartUp(benchmark::State& state, const char* executable) {
  // The final 0 keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  double peakKib = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    // Taken before the fork, so the time covers process creation and exec as well as the child's
    // own start-up.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      // The child inherits the pipe's write end across exec and learns its number from this
      // variable.
      setenv("EXTREMES_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
      execl(executable, executable, static_cast<char*>(nullptr));
      // Reached only when exec fails; _exit skips the exit handlers copied from the parent.
      _exit(127);
    }
    // With this copy left open, a child that died without writing would leave the read below
    // blocked instead of at end of file.
    close(fds[1]);
    char byte = 0;
    const bool painted = read(fds[0], &byte, 1) == 1;
    const auto painted_at = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the child did not paint and exit cleanly");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(painted_at - start).count());
    // Linux gives ru_maxrss in KiB; the sum is divided by the iterations below, so the counter is
    // a mean of peaks.
    peakKib += static_cast<double>(usage.ru_maxrss);
  }
  state.counters["peak_rss_kib"] = peakKib / static_cast<double>(state.iterations());
}

void BM_StartUpBareWindow(benchmark::State& state) { StartUp(state, STARTUP_BARE); }
void BM_StartUpExtremes(benchmark::State& state) { StartUp(state, STARTUP_EXTREMES); }

BENCHMARK(BM_StartUpBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartUpExtremes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
