#include "presenters/terminal/run_terminal.h"

#include <cstdio>

namespace dwellkit::terminal {

int run_terminal(const Options&) {
  std::fputs("dwellkit: the terminal presenter is not built yet; use --headless\n", stderr);
  return 2;
}

}  // namespace dwellkit::terminal
