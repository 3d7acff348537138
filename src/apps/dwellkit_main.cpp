// dwellkit: the household maintenance and repair guide.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "presenters/headless/run_headless.h"
#include "presenters/options.h"
#include "presenters/terminal/run_terminal.h"
#include "presenters/window/run_window.h"

int main(int argc, char** argv) {
  using namespace dwellkit;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = parse_options(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "dwellkit: %s\n%s", parsed.error.c_str(), kUsage);
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.show_help) {
    std::fputs(kUsage, stdout);
    std::fputs(
        "\nA guide to the upkeep and repair of a house's electrical installation, heating,\n"
        "air conditioning and plumbing. Run it in its program directory.\n\n"
        "  LETTER            open that main-menu topic at once (A-L, T, Q); skips the title\n"
        "  --window          show the program in a window instead of the terminal\n"
        "  --graphics=MODE   how pictures reach the terminal: auto, kitty, sixel, iterm2,\n"
        "                    symbols (braille)\n"
        "  --headless        run without a screen, for tests and automation:\n"
        "    --keys=KEYS     the keys to type: characters, <F1>, <Up>, <Esc>, <Enter>,\n"
        "                    <Ctrl-C>, <Alt-x>, << for '<'; the program ends when they run out\n"
        "    --dump=DIR      write every screen shown at a key wait as DIR/NNN.txt (and .png)\n"
        "  --help, --version\n",
        stdout);
    return 0;
  }
  if (options.show_version) {
    std::fputs(kVersion, stdout);
    return 0;
  }
  // guide2.exe is started with nothing but a letter: this tells it which screen to go on with.
  setenv("DWELLKIT_PRESENTER",
         options.presenter == PresenterKind::Window     ? "window"
         : options.presenter == PresenterKind::Headless ? "headless"
                                                        : "terminal",
         1);
  switch (options.presenter) {
    case PresenterKind::Headless:
      return headless::run_headless(options);
    case PresenterKind::Window:
      return window::run_window(options);
    case PresenterKind::Terminal:
      break;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("dwellkit: standard input and output must be a terminal (or use --headless)\n",
               stderr);
    return 2;
  }
  return terminal::run_terminal(options);
}
