#pragma once

#include <functional>
#include <string>

#include "platform/program_run.h"
#include "presenters/terminal/graphics_protocol.h"

namespace dwellkit::terminal {

// Runs the program in the terminal on standard input and output; returns the exit status, with
// what the user should read afterwards. The terminal is left as it was found on every
// way out.
// A protocol other than auto that cannot be honoured is said on standard error before the screen
// is taken, and pictures are drawn in braille. With auto the terminal is asked at the first
// picture, and what was learnt goes to learnt.
platform::RunEnd run_terminal(GraphicsProtocol graphics, platform::ProgramRun& run,
                              const std::function<void(GraphicsProtocol)>& learnt = {});

}  // namespace dwellkit::terminal
