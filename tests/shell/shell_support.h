// Helpers of the shell tests: whole-program runs that also watch the pauses, child processes
// started in a directory of their own, and the stand-in that records how it was started.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

extern char** environ;

namespace dwellkit::testing {

// A directory of its own under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dwellkit-shell-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ChildResult {
  int status = -1;     // the exit status, or -1 when it did not exit normally
  std::string output;  // standard output and error together
};

// Runs program (argument 0 first) in directory with this process's environment plus extra
// variables, no standard input, and waits for it.
inline ChildResult run_child(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& directory,
                             const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  for (const auto& [name, value] : extra) environment.push_back(name + "=" + value);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::array<int, 2> pipe_ends{};
  ChildResult result;
  if (pipe(pipe_ends.data()) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    if (chdir(directory.c_str()) != 0) _exit(125);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(126);
  }
  close(pipe_ends[1]);
  std::array<char, 512> chunk{};
  for (;;) {
    const ssize_t count = read(pipe_ends[0], chunk.data(), chunk.size());
    if (count > 0) {
      result.output.append(chunk.data(), static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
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
