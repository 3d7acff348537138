// guide2.exe: the companion program, started by dwellkit with a topic letter.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "companion/companion.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "presenters/headless/headless.h"
#include "presenters/options.h"
#include "presenters/terminal/terminal_host.h"
#include "presenters/terminal/terminal_session.h"
#ifdef DWELLKIT_HAVE_WINDOW
#include "platform/cga_driver.h"
#include "presenters/window/window.h"
#endif

namespace {

using namespace dwellkit;

constexpr const char* kCompanionUsage =
    "usage: guide2.exe [--window | --headless --keys=KEYS [--dump=DIR]] [--] [LETTER]\n";
constexpr const char* kCompanionVersion = "guide2 2.0\n";
// dwellkit starts the companion with nothing but the letter, so the kind of screen it was shown
// on can also come from the environment.
constexpr const char* kPresenterVariable = "DWELLKIT_PRESENTER";

// The platform options that bring ./dwellkit back on the same kind of screen as the companion's.
struct PresenterOptions {
  std::array<const char*, companion::kMaxPresenterOptions> options{};
  std::size_t count = 0;
  std::span<const char* const> view() const { return {options.data(), count}; }
};

PresenterOptions presenter_options_of(const Options& options) {
  PresenterOptions result;
  switch (options.presenter) {
    case PresenterKind::Window:
      result.options[result.count++] = "--window";
      break;
    case PresenterKind::Headless:
      result.options[result.count++] = "--headless";
      break;
    case PresenterKind::Terminal:
      break;
  }
  switch (options.graphics) {
    case GraphicsProtocol::Kitty:
      result.options[result.count++] = "--graphics=kitty";
      break;
    case GraphicsProtocol::Sixel:
      result.options[result.count++] = "--graphics=sixel";
      break;
    case GraphicsProtocol::Iterm2:
      result.options[result.count++] = "--graphics=iterm2";
      break;
    case GraphicsProtocol::Symbols:
      result.options[result.count++] = "--graphics=symbols";
      break;
    case GraphicsProtocol::Auto:
      break;
  }
  return result;
}

// The presenter named by the environment, when the command line names none.
void apply_presenter_variable(const std::vector<std::string_view>& arguments, Options& options) {
  for (std::string_view argument : arguments) {
    if (argument == "--") break;
    if (argument == "--window" || argument == "--headless") return;
  }
  const char* value = std::getenv(kPresenterVariable);
  if (value == nullptr) return;
  const std::string_view name(value);
  if (name == "window") options.presenter = PresenterKind::Window;
  if (name == "headless") options.presenter = PresenterKind::Headless;
  if (name == "terminal") options.presenter = PresenterKind::Terminal;
}

int run_with(platform::Host& host, platform::Clock& clock, const Options& options) {
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  try {
    return companion::run_companion(pc, options.preset, presenter_options_of(options).view());
  } catch (const platform::ProgramExit& exit) {
    return exit.status;
  }
}

int run_headless(const Options& options) {
  std::string error;
  auto keys = headless::parse_key_script(options.keys, &error);
  if (!keys) {
    std::fprintf(stderr, "guide2: %s\n", error.c_str());
    return 2;
  }
  headless::HeadlessHost host(std::move(*keys));
  platform::SimulatedClock clock;
  const std::filesystem::path dump_directory = options.dump_dir;
  std::size_t dumped = 0;
  if (!options.dump_dir.empty()) {
    std::error_code failure;
    std::filesystem::create_directories(dump_directory, failure);
    if (failure) {
      std::fprintf(stderr, "guide2: cannot create %s: %s\n", options.dump_dir.c_str(),
                   failure.message().c_str());
      return 2;
    }
    host.on_wait([&](const platform::Pc& waiting) {
      std::array<char, 16> name{};
      std::snprintf(name.data(), name.size(), "%03zu.txt", ++dumped);
      std::ofstream(dump_directory / name.data(), std::ios::binary)
          << headless::take_snapshot(waiting).to_text();
    });
  }
  return run_with(host, clock, options);
}

int run_window(const Options& options) {
#ifdef DWELLKIT_HAVE_WINDOW
  const std::optional<platform::Font8x8> font =
      platform::read_cga_driver(std::string(platform::kCgaDriverFileName).c_str());
  if (!font) {
    std::fprintf(stderr, "guide2: the window needs the font of %s in the current directory\n",
                 std::string(platform::kCgaDriverFileName).c_str());
    return 2;
  }
  std::string error;
  auto window = window::CgaWindow::open(*font, std::nullopt, error);
  if (!window) {
    std::fprintf(stderr, "guide2: cannot open a window (no display?): %s\n", error.c_str());
    return 2;
  }
  window::WindowHost host(*window);
  window::WindowClock clock(*window);
  return run_with(host, clock, options);
#else
  (void)options;
  std::fputs("guide2: the window is not available in this build\n", stderr);
  return 2;
#endif
}

int run_terminal(const Options& options) {
  std::string error;
  std::unique_ptr<terminal::TerminalSession> session = terminal::TerminalSession::open(error);
  if (!session) {
    std::fprintf(stderr, "guide2: %s\n", error.c_str());
    return 2;
  }
  terminal::TerminalHost host(*session, options.graphics);
  platform::RealClock clock;
  int status = 0;
  bool input_ended = false;
  try {
    status = run_with(host, clock, options);
  } catch (const terminal::TerminalInputEnded&) {
    status = 1;
    input_ended = true;
  }
  session.reset();
  if (input_ended) std::fputs("guide2: the terminal's input ended\n", stderr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = parse_options(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "guide2: %s\n%s", parsed.error.c_str(), kCompanionUsage);
    return 2;
  }
  Options options = *parsed.options;
  if (options.show_help) {
    std::fputs(kCompanionUsage, stdout);
    std::fputs(
        "\nThe companion of dwellkit: plumbing repair (H), appliance maintenance (I) and\n"
        "repair (J), automobile maintenance (K) and repair (L), and tools (T). dwellkit starts\n"
        "it with the letter; it hands your next choice back by starting ./dwellkit.\n"
        "DWELLKIT_PRESENTER=terminal|window|headless chooses the screen when no option does.\n",
        stdout);
    return 0;
  }
  if (options.show_version) {
    std::fputs(kCompanionVersion, stdout);
    return 0;
  }
  apply_presenter_variable(arguments, options);

  int status = 0;
  switch (options.presenter) {
    case PresenterKind::Headless:
      status = run_headless(options);
      break;
    case PresenterKind::Window:
      status = run_window(options);
      break;
    case PresenterKind::Terminal:
      if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("guide2: standard input and output must be a terminal (or use --headless)\n",
                   stderr);
        return 2;
      }
      status = run_terminal(options);
      break;
  }
  if (status == companion::kHandBackFailedStatus) {
    std::fprintf(stderr, "guide2: cannot start %s in the current directory\n",
                 companion::kMainProgramPath);
  }
  return status;
}
