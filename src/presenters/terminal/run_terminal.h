#pragma once

#include <string>

#include "platform/program_run.h"
#include "presenters/terminal/graphics_protocol.h"

namespace dwellkit::terminal {

// Runs the program in the terminal on standard input and output; returns the exit status, with
// what the user should read afterwards in error. The terminal is left as it was found on every
// way out.
int run_terminal(GraphicsProtocol graphics, platform::ProgramRun& run, std::string& error);

}  // namespace dwellkit::terminal
