#pragma once

#include "presenters/options.h"

namespace dwellkit::terminal {

// Runs the program in the terminal on standard input and output; returns the exit status. The
// terminal is left as it was found on every way out.
int run_terminal(const Options& options);

}  // namespace dwellkit::terminal
