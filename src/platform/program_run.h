// What a presenter hands its screen to: the program (or the companion), run on a PC made of the
// presenter's host and clock. The launcher implements it and with it owns the program's ways out.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace dwellkit::platform {

class ProgramRun {
 public:
  virtual ~ProgramRun() = default;
  // Runs the program to its end; returns the process status.
  virtual int run(platform::Host& host, platform::Clock& clock) = 0;
};

// How a run on a screen ended: the process status, and what the user should read afterwards
// (empty for nothing). A run may end with status 0 and still have something to say.
struct RunEnd {
  int status = 0;
  std::string message;
};

}  // namespace dwellkit::platform
