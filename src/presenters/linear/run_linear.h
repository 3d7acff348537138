// --linear: the program read as plain lines on standard output, keys from standard input.
#pragma once

#include "platform/program_run.h"

namespace dwellkit::linear {

// Runs the program through the linear presenter on standard input and output; returns the exit
// status. It needs no terminal. A command interpreter is ended after interpreter_limit_s seconds.
int run_linear(platform::ProgramRun& run, int interpreter_limit_s);

}  // namespace dwellkit::linear
