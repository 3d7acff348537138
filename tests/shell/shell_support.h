// Helpers of the shell tests: whole-program runs that also watch the pauses, child processes
// started in a directory of their own, and the stand-in that records how it was started.
#pragma once

#include <filesystem>
#include <string_view>

#include "support/files.h"
#include "support/program_run.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {

// This test program doubles as a stand-in for guide2.exe or dwellkit: linked under that name
// and started with DWELLKIT_TEST_RECORD naming a file, it writes there its arguments (argument 0
// first, one a line), then "marker=" with DWELLKIT_TEST_MARKER and "presenter=" with
// DWELLKIT_PRESENTER, and ends with the status in
// DWELLKIT_TEST_STATUS (see stand_in.cpp).
inline constexpr const char* kRecordVariable = "DWELLKIT_TEST_RECORD";
inline constexpr const char* kMarkerVariable = "DWELLKIT_TEST_MARKER";
inline constexpr const char* kStatusVariable = "DWELLKIT_TEST_STATUS";

// Places a recording stand-in called name in directory.
inline void place_stand_in(const std::filesystem::path& directory, std::string_view name) {
  std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"),
                                  directory / name);
}

}  // namespace dwellkit::testing
