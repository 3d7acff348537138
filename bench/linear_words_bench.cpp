// How much a screen reader has to speak in --linear: the words of the main menu, of a maintenance
// page and of a repair page, each read whole with its closing line of where and which keys, as
// the linear presenter writes them for the program. Target: the main menu in at most 60 words.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/pc.h"
#include "presenters/linear/linear_host.h"
#include "program/program.h"
#include "support/program_run.h"

namespace {

// What --linear writes for the first screen of a run opened at preset, until the input ends.
std::string first_screen_read(char preset) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) std::abort();
  ::close(ends[1]);
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    dwellkit::linear::LinearHost host(ends[0], out);
    dwellkit::platform::SimulatedClock clock;
    dwellkit::testing::NullProcessServices process;
    dwellkit::platform::Pc pc(host, clock, process);
    try {
      dwellkit::program::run_program(pc, preset);
    } catch (const dwellkit::platform::ProgramExit&) {
    }
  }
  std::fclose(out);
  ::close(ends[0]);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

std::size_t words_in(const std::string& text) {
  std::istringstream words(text);
  std::size_t count = 0;
  for (std::string word; words >> word;) ++count;
  return count;
}

void words_spoken(benchmark::State& state, char preset) {
  std::size_t words = 0;
  for (auto _ : state) {
    const std::string read = first_screen_read(preset);
    words = words_in(read);
    benchmark::DoNotOptimize(words);
  }
  state.counters["words_spoken"] = static_cast<double>(words);
}

// '\0' opens the main menu; A is page 1 of air conditioning maintenance, D page 1 of electrical
// repair.
BENCHMARK_CAPTURE(words_spoken, main_menu, '\0')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, maintenance_page, 'A')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, repair_page, 'D')->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
