// The way out of the program from deep inside it, as the old platform ended the process from
// inside a library call (the graphics kernel's fatal error) or a presenter with no more input
// to give ended the run.
#pragma once

namespace dwellkit::platform {

struct ProgramExit {
  int status;
};

}  // namespace dwellkit::platform
