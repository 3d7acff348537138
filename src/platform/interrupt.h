// Ctrl-C at a key wait ends the program, on every presenter a person types at. The headless
// presenter never calls this, so a script still types code 3 as a key (<Ctrl-C>), and the
// command interpreter still gets it while it runs.
#pragma once

#include <cstdint>

#include "platform/key_queue.h"
#include "platform/program_exit.h"

namespace dwellkit::platform {

inline constexpr std::uint8_t kCtrlC = 3;
// What a shell reports for a command that SIGINT ended.
inline constexpr int kInterruptedStatus = 130;

// Throws ProgramExit{kInterruptedStatus} when keys hold a Ctrl-C of its own (a second code of an
// extended key is not one).
inline void end_on_ctrl_c(KeyQueue keys) {
  while (const auto code = keys.pop()) {
    if (*code == 0) {
      keys.pop();
    } else if (*code == kCtrlC) {
      throw ProgramExit{kInterruptedStatus};
    }
  }
}

}  // namespace dwellkit::platform
