#include "presenters/window/run_window.h"

#include <string>

#include "platform/cga_driver.h"
#include "platform/clock.h"
#include "presenters/window/window_host.h"

extern "C" int dwellkit_run_window(dwellkit::platform::ProgramRun& run, std::string& error) {
  using namespace dwellkit;
  using namespace dwellkit::window;
  // The monitor's character generator: the same 8x8 font the graphics kernel draws captions
  // with, from the driver file of the program directory.
  const std::optional<platform::Font8x8> font =
      platform::read_cga_driver(std::string(platform::kCgaDriverFileName).c_str());
  platform::Outcome<std::unique_ptr<CgaWindow>> opened =
      CgaWindow::open(font.value_or(platform::Font8x8{}), std::nullopt);
  if (!opened) {
    error = "cannot open a window (no display?): " + opened.error().message;
    return 2;
  }
  const std::unique_ptr<CgaWindow> window = std::move(*opened);
  if (!font) {
    error = "the window draws text with the font of " + std::string(platform::kCgaDriverFileName) +
            ", which is missing or invalid in the program directory";
    return 2;
  }
  WindowHost host(*window);
  // The host spends the program's pauses itself, keeping the window alive.
  platform::RealClock clock;
  return run.run(host, clock);
}
