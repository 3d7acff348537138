// The staged programs started as a user starts them: from the build's program directory or a copy
// of it, in a directory of their own, and a headless run whose screens are dumped and read back.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/commands.h"
#include "support/files.h"

namespace dwellkit::testing {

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

// The program directory as another user reaches it. A build made by root may stand under a
// folder only root can enter (a clone in /root); another user then runs a copy of the staged
// programs and their files, made once in a folder anyone can enter and removed at exit.
inline std::filesystem::path staged_for_anyone(std::string_view name) {
  static const TempDir copy;
  static const std::filesystem::path directory = [] {
    const std::filesystem::path run_dir(DWELLKIT_RUN_DIR);
    bool open_to_all = true;
    for (std::filesystem::path folder = run_dir; open_to_all; folder = folder.parent_path()) {
      struct stat status {};
      open_to_all = stat(folder.c_str(), &status) == 0 && (status.st_mode & S_IXOTH) != 0;
      if (folder == folder.root_path()) break;
    }
    if (open_to_all) return run_dir;
    std::filesystem::permissions(
        copy.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                         std::filesystem::perms::others_exec | std::filesystem::perms::group_read |
                         std::filesystem::perms::others_read);
    std::filesystem::copy(run_dir, copy.path(), std::filesystem::copy_options::recursive);
    return copy.path();
  }();
  return directory / name;
}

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

// The staged dwellkit run headless with keys and a letter in a scratch directory of its own, the
// screen of every key wait dumped into screens/ there.
class DumpedRun {
 public:
  DumpedRun(const std::string& keys, const std::string& letter)
      : result_(run_child(staged("dwellkit"),
                          {"dwellkit", "--headless", "--keys=" + keys, "--dump=screens", letter},
                          dir_.path())) {}

  const ChildResult& result() const { return result_; }
  // The dump of screen number (from 1): its text (.txt), or its picture (.png) where it had one.
  std::filesystem::path screen(std::size_t number, std::string_view extension = ".txt") const {
    std::string name = std::to_string(number);
    name.insert(0, 6 - name.size(), '0');
    return dir_ / "screens" / (name + std::string(extension));
  }
  // Whether screen number's text holds part.
  bool shows(std::size_t number, std::string_view part) const {
    return read_file(screen(number)).find(part) != std::string::npos;
  }

 private:
  TempDir dir_;
  ChildResult result_;
};

}  // namespace dwellkit::testing
