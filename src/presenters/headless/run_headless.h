// `--headless`: the program driven by a key script, its screens optionally dumped. A hand-over
// to the companion (and back) continues the same run: the next process takes the keys left and
// goes on numbering the screens in the same directory.
#pragma once

#include <optional>
#include <string>

#include "platform/program_run.h"

namespace dwellkit::headless {

// What the command line asked of a headless run.
struct Script {
  std::optional<std::string> keys;  // --keys; none in a process started by a hand-over
  std::string dump_dir;             // --dump: where each screen is written
  bool dump_overwrite = false;      // --dump-overwrite: numbered screen files in it may go
  int interpreter_limit_s = 0;      // how long a command interpreter may run; 0 for no limit
};

// The run's status, with what the user should read afterwards.
platform::RunEnd run_headless(const Script& options, platform::ProgramRun& run);

}  // namespace dwellkit::headless
