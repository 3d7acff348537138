// CPU time the program uses while it waits out the 5-second pause after printing, on the real
// clock. The pause sleeps instead of polling the tick count, so its share of one core should stay
// far below 1%.
#include <benchmark/benchmark.h>
#include <time.h>

#include "platform/clock.h"

namespace {

double seconds_of(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_FiveSecondPause(benchmark::State& state) {
  dwellkit::platform::RealClock clock;
  double cpu_s = 0.0;
  double wall_s = 0.0;
  for (auto _ : state) {
    const double cpu_start = seconds_of(CLOCK_THREAD_CPUTIME_ID);
    const double wall_start = seconds_of(CLOCK_MONOTONIC);
    dwellkit::platform::timed_pause(clock, 5);
    cpu_s += seconds_of(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
    wall_s += seconds_of(CLOCK_MONOTONIC) - wall_start;
  }
  state.counters["cpu_ms_per_pause"] = cpu_s * 1000.0 / static_cast<double>(state.iterations());
  state.counters["wall_s_per_pause"] = wall_s / static_cast<double>(state.iterations());
  state.counters["cpu_percent_of_core"] = 100.0 * cpu_s / wall_s;
}
BENCHMARK(BM_FiveSecondPause)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
