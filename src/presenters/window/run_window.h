#pragma once

#include "presenters/options.h"

namespace dwellkit::window {

// Runs the program in an SDL2 window; returns the exit status. Closing the window ends the
// program with status 0. Without a display it says so on stderr and returns 2.
int run_window(const Options& options);

}  // namespace dwellkit::window
