// `dwellkit --window`: the program on a CGA monitor in an SDL2 window.
#include "presenters/window/run_window.h"

#include <cstdio>
#include <string>

#include "platform/cga_driver.h"
#include "platform/process.h"
#include "presenters/window/window.h"
#include "program/program.h"

namespace dwellkit::window {

int run_window(const Options& options) {
  // The monitor's character generator: the same 8x8 font the graphics kernel draws captions
  // with, from the driver file of the program directory.
  const std::optional<platform::Font8x8> font =
      platform::read_cga_driver(std::string(platform::kCgaDriverFileName).c_str());
  std::string error;
  auto window = CgaWindow::open(font.value_or(platform::Font8x8{}), std::nullopt, error);
  if (!window) {
    std::fprintf(stderr, "dwellkit: cannot open a window (no display?): %s\n", error.c_str());
    return 2;
  }
  if (!font) {
    std::fprintf(stderr,
                 "dwellkit: the window draws text with the font of %s, which is missing or "
                 "invalid in the current directory\n",
                 std::string(platform::kCgaDriverFileName).c_str());
    return 2;
  }
  WindowHost host(*window);
  WindowClock clock(*window);
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  clock.attach(pc);
  try {
    return program::run_program(pc, options.preset);
  } catch (const platform::ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace dwellkit::window
