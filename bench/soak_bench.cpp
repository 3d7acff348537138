// A million seeded random keys over every built screen, from the main menu: how fast the
// navigation loop runs, and whether anything grows with the number of transitions (heap
// allocations still live at the end, and the process's peak resident size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/soak_run.h"

namespace {

std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_frees{0};

long max_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_SoakRandomKeys(benchmark::State& state) {
  const auto key_count = static_cast<std::size_t>(state.range(0));
  // A short run first, so that everything the run sets up once is in place before measuring.
  dwellkit::testing::soak_program(7, 10000, false);
  const long rss_before_kb = max_rss_kb();
  std::size_t allocations = 0;
  std::size_t still_live = 0;
  std::size_t waits = 0;
  for (auto _ : state) {
    const std::size_t allocated_before = g_allocations.load();
    const std::size_t freed_before = g_frees.load();
    const auto result = dwellkit::testing::soak_program(1987, key_count, false);
    allocations = g_allocations.load() - allocated_before;
    still_live = (g_allocations.load() - g_frees.load()) - (allocated_before - freed_before);
    waits = result.waits;
    if (result.keys_fed != key_count || result.status != 0) state.SkipWithError("run ended early");
  }
  state.counters["keys"] = static_cast<double>(key_count);
  state.counters["waits"] = static_cast<double>(waits);
  state.counters["keys_per_s"] =
      benchmark::Counter(static_cast<double>(key_count), benchmark::Counter::kIsRate);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["allocs_per_1k_keys"] =
      1000.0 * static_cast<double>(allocations) / static_cast<double>(key_count);
  state.counters["live_after"] = static_cast<double>(still_live);
  state.counters["max_rss_kb"] = static_cast<double>(max_rss_kb());
  state.counters["rss_growth_kb"] = static_cast<double>(max_rss_kb() - rss_before_kb);
}

BENCHMARK(BM_SoakRandomKeys)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Every heap allocation of the process is counted, the program's and the harness's alike.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  if (memory != nullptr) ++g_frees;
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  operator delete(memory);
}

BENCHMARK_MAIN();
