// `--headless`: the program driven by a key script, its screens optionally dumped. A hand-over
// to the companion (and back) continues the same run: the next process takes the keys left and
// goes on numbering the screens in the same directory.
#pragma once

#include <string>

#include "presenters/options.h"
#include "presenters/program_run.h"

namespace dwellkit::headless {

// What one process of a headless run leaves in the environment for the next.
inline constexpr const char* kKeysVariable = "DWELLKIT_HEADLESS_KEYS";
inline constexpr const char* kKeysGivenVariable = "DWELLKIT_HEADLESS_KEYS_GIVEN";
inline constexpr const char* kDumpVariable = "DWELLKIT_HEADLESS_DUMP";
inline constexpr const char* kDumpedVariable = "DWELLKIT_HEADLESS_DUMPED";
inline constexpr const char* kDumpFailureVariable = "DWELLKIT_HEADLESS_DUMP_FAILURE";

int run_headless(const Options& options, ProgramRun& run, std::string& error);

}  // namespace dwellkit::headless
