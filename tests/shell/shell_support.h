// Helpers of the shell tests: whole-program runs that also watch the pauses, child processes
// started in a directory of their own, and the stand-in that records how it was started.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/commands.h"
#include "support/files.h"
#include "support/program_run.h"

namespace dwellkit::testing {

using ChildResult = CommandResult;

// Runs program (argument 0 first) in directory with this process's environment plus extra
// variables, no standard input, its standard output and error together, and waits for it.
inline ChildResult run_child(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& directory,
                             const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  std::vector<std::string> added;
  for (const auto& [name, value] : extra) added.push_back(name + "=" + value);
  return run_command(arguments, {.program = program,
                                 .directory = directory,
                                 .environment = environment_with({}, added),
                                 .output = Output::Merged});
}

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

// The program directory of the build, where dwellkit and guide2.exe are staged.
inline std::filesystem::path staged(std::string_view name) {
  return std::filesystem::path(DWELLKIT_RUN_DIR) / name;
}

// A copy of the staged program in directory, which becomes its program directory: the programs
// take every file and program they start from the directory they stand in.
inline std::filesystem::path copy_staged(const std::filesystem::path& directory,
                                         std::string_view name) {
  std::filesystem::copy_file(staged(name), directory / name);
  return directory / name;
}

}  // namespace dwellkit::testing
