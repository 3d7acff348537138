// Runs the program from the main menu on a stream of seeded random keys, without recording
// screens, and notes every screen it passes through and any wait at which the virtual PC was not
// in a state a screen may leave it in. Shared by the soak test and the soak benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/program.h"
#include "program/screen_drawers.h"
#include "program/session.h"
#include "support/program_run.h"

namespace dwellkit::testing {

struct RandomKey {
  std::uint8_t code;
  bool extended = false;
};

// Every letter the screens use, in both cases, digits, control keys and extended keys whose second
// codes are letters. Y is left out so that the quit question never ends the run.
// clang-format off
inline constexpr auto kSoakKeys = std::to_array<RandomKey>({
    {'A'}, {'B'}, {'C'}, {'D'}, {'E'}, {'F'}, {'G'}, {'H'}, {'I'}, {'J'}, {'K'}, {'L'}, {'M'},
    {'N'}, {'O'}, {'P'}, {'Q'}, {'R'}, {'S'}, {'T'}, {'U'}, {'V'}, {'W'}, {'X'}, {'Z'},
    {'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}, {'g'}, {'h'}, {'m'}, {'p'}, {'q'}, {'r'}, {'t'},
    {'v'}, {'w'},
    {'C'}, {'c'}, {'C'}, {'c'},
    {'0'}, {'5'}, {' '}, {'.'}, {27}, {13}, {8}, {9}, {3}, {255},
    {59, true}, {66, true}, {67, true}, {72, true}, {80, true}, {81, true}, {82, true},
    {86, true}, {16, true}, {133, true},
});
// clang-format on

// The letters the screen on show accepts, upper case, by the program's own rule; none for a screen
// that takes any key.
struct Letters {
  std::array<char, 64> letters{};
  std::size_t count = 0;
  void add(char letter, std::size_t times = 1) {
    for (; times > 0 && count < letters.size(); --times) letters[count++] = letter;
  }
};

// Whether next leads further along from screen: a later page of its guide (or the mini-menu
// after the last one), or a later picture of a chain.
inline bool leads_on(const program::Screen& screen, const program::Screen& next) {
  using program::ScreenKind;
  if (screen.kind == ScreenKind::GuidePage) {
    return (next.kind == ScreenKind::GuidePage && next.index > screen.index) ||
           next.kind == ScreenKind::MiniMenu;
  }
  return screen.kind == ScreenKind::Picture && next.kind == ScreenKind::Picture;
}

inline Letters accepted_letters(const program::Screen& screen) {
  Letters accepted;
  // A code no letter uses: a screen that takes it takes any key, and gets random keys only.
  if (program::next_screen(screen, 0)) return accepted;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto next = program::next_screen(screen, static_cast<std::uint8_t>(letter));
    if (!next) continue;
    // The main menu's quit would only bring the walk back to the menu.
    if (screen.kind == program::ScreenKind::MainMenu &&
        next->kind == program::ScreenKind::QuitConfirmation)
      continue;
    // Forwards three times as often as anything else, so that long guides and chains get walked
    // to their end.
    accepted.add(letter, leads_on(screen, *next) ? 3 : 1);
  }
  return accepted;
}

struct SoakResult {
  std::size_t keys_fed = 0;
  int status = -1;
  std::size_t waits = 0;
  std::set<std::tuple<int, int, int, int>> visited;  // kind, section, index, letter
  std::size_t inconsistent_waits = 0;
  std::string first_problem;
};

inline std::tuple<int, int, int, int> screen_key(const program::Screen& screen) {
  return {static_cast<int>(screen.kind), static_cast<int>(screen.section), screen.index,
          screen.letter};
}

// What may be wrong with the virtual PC while a screen waits for a key; empty when nothing is.
inline std::string state_problem(const platform::Pc& pc) {
  const platform::TextConsole& console = pc.console();
  const platform::GraphicsKernel& graphics = pc.graphics();
  if (console.graphics_on()) {
    if (!graphics.remembered_text_mode()) return "a picture with no text mode to go back to";
    if (graphics.mode() != program::kPictureMode) return "a picture in the wrong graphics mode";
    return {};
  }
  if (graphics.remembered_text_mode()) return "a text screen with a text mode still remembered";
  if (console.mode() != platform::TextMode::Colour40 &&
      console.mode() != platform::TextMode::Colour80)
    return "a text screen in neither colour mode";
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= console.columns(); ++column) {
      if (platform::background_of(console.cell(column, row).attribute) != 0)
        return "a cell off black at (" + std::to_string(column) + "," + std::to_string(row) + ")";
    }
  }
  return {};
}

// Feeds key_count random keys (an extended key counts as one) from seed; checks the PC at every
// wait when check_state is set. Half the keys are drawn from the letters the screen on show
// accepts, in either case, so that the walk gets to the ends of the long guides and chains; the
// other half from kSoakKeys.
inline SoakResult soak_program(std::uint32_t seed, std::size_t key_count, bool check_state) {
  SoakResult result;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, kSoakKeys.size() - 1);
  std::uniform_int_distribution<int> coin(0, 1);
  std::optional<std::uint8_t> pending_second_code;
  program::Screen screen = program::Screen::main_menu();
  headless::HeadlessHost host({});
  host.set_key_feed([&]() -> std::optional<std::uint8_t> {
    if (pending_second_code) {
      const std::uint8_t code = *pending_second_code;
      pending_second_code.reset();
      return code;
    }
    if (result.keys_fed == key_count) return std::nullopt;
    ++result.keys_fed;
    if (coin(random) == 0) {
      const Letters accepted = accepted_letters(screen);
      if (accepted.count > 0) {
        const char letter = accepted.letters[random() % accepted.count];
        return static_cast<std::uint8_t>(coin(random) == 0 ? letter : letter - 'A' + 'a');
      }
    }
    const RandomKey& key = kSoakKeys[pick(random)];
    if (!key.extended) return key.code;
    pending_second_code = key.code;
    return std::uint8_t{0};
  });
  if (check_state) {
    host.on_wait([&](const platform::Pc& pc) {
      if (pending_second_code) return;  // between the two codes of one key
      std::string problem = state_problem(pc);
      if (problem.empty()) return;
      if (result.inconsistent_waits++ == 0) result.first_problem = std::move(problem);
    });
  }
  platform::SimulatedClock clock;
  NullProcessServices process;
  platform::Pc pc(host, clock, process);
  program::PictureStore pictures{};
  program::Session session{pc, pictures};

  // Start-up as the program does it, then straight to the main menu.
  pc.console().hide_cursor();
  pc.graphics().initgraph(program::kGraphicsDriver, program::kPictureMode,
                          program::kDriverDirectory);
  pc.graphics().restorecrtmode();
  try {
    while (screen.kind != program::ScreenKind::Exit) {
      result.visited.insert(screen_key(screen));
      screen = program::show_screen(session, screen);
    }
    result.status = screen.exit_status;
  } catch (const platform::ProgramExit& exit) {
    result.status = exit.status;
  }
  result.waits = host.waits();
  return result;
}

}  // namespace dwellkit::testing
