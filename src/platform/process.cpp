#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace dwellkit::platform {

namespace {

std::vector<char*> argument_vector(std::span<const char* const> arguments) {
  std::vector<char*> vector;
  vector.reserve(arguments.size() + 1);
  for (const char* argument : arguments) vector.push_back(const_cast<char*>(argument));
  vector.push_back(nullptr);
  return vector;
}

}  // namespace

void PosixProcessServices::replace_program(const char* path,
                                           std::span<const char* const> arguments) {
  auto vector = argument_vector(arguments);
  execv(path, vector.data());
}

bool PosixProcessServices::run_child(const char* path, std::span<const char* const> arguments,
                                     const std::function<void(std::string_view)>& on_output) {
  std::array<int, 2> pipe_ends{};
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  auto vector = argument_vector(arguments);
  pid_t child = 0;
  const int failure = posix_spawn(&child, path, &actions, nullptr, vector.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (failure != 0) {
    close(pipe_ends[0]);
    return false;
  }
  std::array<char, 512> chunk{};
  for (;;) {
    const ssize_t count = read(pipe_ends[0], chunk.data(), chunk.size());
    if (count > 0) {
      on_output({chunk.data(), static_cast<std::size_t>(count)});
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

const char* PosixProcessServices::environment(const char* name) {
  return std::getenv(name);
}

bool PosixProcessServices::is_file(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace dwellkit::platform
