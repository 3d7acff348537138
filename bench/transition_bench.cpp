// One transition of the navigation loop through the headless presenter: the main menu, q, the
// quit question, n, and the main menu drawn again. Times each round and counts the heap
// allocations the program makes during it; a second run of a million rounds watches the
// resident size for growth.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "program/program.h"
#include "support/program_run.h"

namespace {

std::atomic<std::size_t> g_allocations{0};
// Only the program's own work counts, not the benchmark library's between rounds.
std::atomic<bool> g_counting{false};

void* allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

long resident_kb() {
  long pages_total = 0;
  long pages_resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(statm);
  }
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct TransitionRun {
  std::size_t rounds = 0;
  std::size_t allocations = 0;
  long resident_growth_kb = 0;
};

// Feeds q, n, q, n ... ; every q starts a round, checked against the benchmark's loop.
TransitionRun run_transitions(benchmark::State& state) {
  using namespace dwellkit;
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  dwellkit::testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  TransitionRun run;
  long resident_at_start_kb = 0;
  bool next_is_q = true;
  host.set_key_feed([&]() -> std::optional<std::uint8_t> {
    if (!next_is_q) {
      next_is_q = true;
      return 'n';
    }
    g_counting = false;
    if (run.rounds == 1) resident_at_start_kb = resident_kb();
    if (!state.KeepRunning()) return std::nullopt;
    ++run.rounds;
    next_is_q = false;
    g_counting = true;
    return 'q';
  });
  const std::size_t allocations_before = g_allocations.load();
  try {
    program::run_program(pc, 'x');
  } catch (const platform::ProgramExit&) {
  }
  g_counting = false;
  run.allocations = g_allocations.load() - allocations_before;
  run.resident_growth_kb = resident_kb() - resident_at_start_kb;
  if (host.waits() != 2 * run.rounds + 1)
    state.SkipWithError("the menu and question alternated wrongly");
  return run;
}

void BM_MenuQuitQuestionMenu(benchmark::State& state) {
  const TransitionRun run = run_transitions(state);
  state.counters["allocs_per_transition"] =
      static_cast<double>(run.allocations) / static_cast<double>(run.rounds);
  state.counters["allocations"] = static_cast<double>(run.allocations);
}
BENCHMARK(BM_MenuQuitQuestionMenu)->Unit(benchmark::kMicrosecond);

void BM_MillionTransitions(benchmark::State& state) {
  const TransitionRun run = run_transitions(state);
  state.counters["allocations"] = static_cast<double>(run.allocations);
  state.counters["resident_growth_kb"] = static_cast<double>(run.resident_growth_kb);
}
BENCHMARK(BM_MillionTransitions)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
