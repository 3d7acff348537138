// Process services of the virtual PC: replacing the running program by another, and running a
// child program (the command interpreter) whose output goes to the text console.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace dwellkit::platform {

class ProcessServices {
 public:
  virtual ~ProcessServices() = default;
  // Replaces the running program, keeping the environment. Returns only when that failed.
  virtual void replace_program(const char* path, std::span<const char* const> arguments) = 0;
  // Runs path with the arguments (argument 0 first) in the current directory, with no shell and
  // no standard input, hands everything it writes to standard output or error to on_output, and
  // waits for it to end. False when it could not be started.
  virtual bool run_child(const char* path, std::span<const char* const> arguments,
                         const std::function<void(std::string_view)>& on_output) = 0;
  // The environment variable, or null.
  virtual const char* environment(const char* name) = 0;
  virtual bool is_file(const char* path) = 0;
};

// The real thing: execv, posix_spawn and a pipe.
class PosixProcessServices final : public ProcessServices {
 public:
  void replace_program(const char* path, std::span<const char* const> arguments) override;
  bool run_child(const char* path, std::span<const char* const> arguments,
                 const std::function<void(std::string_view)>& on_output) override;
  const char* environment(const char* name) override;
  bool is_file(const char* path) override;
};

}  // namespace dwellkit::platform
