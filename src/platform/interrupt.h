// Ctrl-C at a key wait ends the program, on every presenter a person types at. The headless
// presenter never asks, so a script still types code 3 as a key (<Ctrl-C>), and the command
// interpreter still gets it while it runs.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/key_queue.h"

namespace dwellkit::platform {

inline constexpr std::uint8_t kCtrlC = 3;
// What a shell reports for a command that SIGINT ended.
inline constexpr int kInterruptedStatus = 130;

// Whether keys hold a Ctrl-C of its own (a second code of an extended key is not one).
inline bool holds_ctrl_c(KeyQueue keys) {
  while (const auto code = keys.pop()) {
    if (*code == 0) {
      keys.pop();
    } else if (*code == kCtrlC) {
      return true;
    }
  }
  return false;
}

// What a wait that queued keys comes to: the run ends, as SIGINT would end it, when they hold a
// Ctrl-C; it goes on otherwise.
inline WaitOutcome outcome_of_keys(const KeyQueue& keys) {
  return holds_ctrl_c(keys) ? WaitOutcome::end_run(kInterruptedStatus) : WaitOutcome::go_on();
}

}  // namespace dwellkit::platform
