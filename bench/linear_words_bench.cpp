// How much a screen reader has to speak in --linear, as the linear presenter writes it for the
// program: the start-up up to the main menu, the main menu, a repair page reached from the page
// before, and a maintenance mini-menu on its second showing (after a picture). Each figure is
// the words of those screens, their closing line of where and which keys included. Targets: the
// start-up in at most 80 words, the main menu 50, a repair page 90, a mini-menu on return 25.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "companion/companion.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "presenters/linear/linear_host.h"
#include "program/program.h"
#include "support/program_run.h"

namespace {

using Program = std::function<void(dwellkit::platform::Pc&)>;

// What --linear writes for a run given these keys, until the input ends.
std::string transcript(const Program& program, const std::string& keys) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) std::abort();
  if (::write(ends[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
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
      program(pc);
    } catch (const dwellkit::platform::ProgramExit&) {
    }
  }
  std::fclose(out);
  ::close(ends[0]);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

Program main_program(std::optional<char> preset) {
  return [preset](dwellkit::platform::Pc& pc) { dwellkit::program::run_program(pc, preset); };
}

Program companion(char letter) {
  return [letter](dwellkit::platform::Pc& pc) {
    dwellkit::companion::run_companion(pc, letter, nullptr);
  };
}

// The screens of a transcript: the blocks between empty lines.
std::vector<std::string> screens_of(const std::string& text) {
  std::vector<std::string> screens;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\n\n", from);
    if (end == std::string::npos) end = text.size();
    if (end > from) screens.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return screens;
}

std::size_t words_in(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::size_t count = 0;
  for (std::string word; words >> word;) ++count;
  return count;
}

// The words of the screens from first (counted from the end when negative) up to, and not
// including, the one that starts with until (to the end when empty).
struct Span {
  int first = 0;
  std::string_view until;
};

std::size_t words_of(const std::vector<std::string>& screens, Span span) {
  const std::size_t first =
      span.first >= 0 ? static_cast<std::size_t>(span.first) : screens.size() + span.first;
  std::size_t words = 0;
  for (std::size_t at = first; at < screens.size(); ++at) {
    if (!span.until.empty() && screens[at].starts_with(span.until)) break;
    words += words_in(screens[at]);
  }
  return words;
}

void words_spoken(benchmark::State& state, const Program& program, const std::string& keys,
                  Span span) {
  std::size_t words = 0;
  for (auto _ : state) {
    words = words_of(screens_of(transcript(program, keys)), span);
    benchmark::DoNotOptimize(words);
  }
  state.counters["words_spoken"] = static_cast<double>(words);
}

std::string continue_keys(int pages) {
  std::string keys;
  for (int page = 0; page < pages; ++page) keys += "c\n";
  return keys;
}

// The two title pauses and the notice, up to the main menu.
BENCHMARK_CAPTURE(words_spoken, start_up, main_program(std::nullopt), "x\nx\nm\n",
                  Span{0, "Main menu."})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, main_menu, main_program('M'), "", Span{-1, ""})
    ->Unit(benchmark::kMillisecond);
// Air conditioning repair page 7 and plumbing repair page 2, each reached by C from the page
// before; electrical repair page 1 as a guide opens.
BENCHMARK_CAPTURE(words_spoken, repair_page_b7, main_program('B'), continue_keys(6), Span{-1, ""})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, repair_page_h2, companion('H'), continue_keys(1), Span{-1, ""})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, repair_page_d1, main_program('D'), "", Span{-1, ""})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(words_spoken, maintenance_page_a1, main_program('A'), "", Span{-1, ""})
    ->Unit(benchmark::kMillisecond);
// Heating maintenance's menu, its thermostat picture, and the menu again.
BENCHMARK_CAPTURE(words_spoken, mini_menu_on_return, main_program('E'), continue_keys(7) + "t\nr\n",
                  Span{-1, ""})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
