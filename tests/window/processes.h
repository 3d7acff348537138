// Child processes for the real-window tests: started without a shell, ended by their pid.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dwellkit::testing {

// The current environment without the named variables, plus the given NAME=VALUE entries.
inline std::vector<std::string> environment_with(const std::vector<std::string>& removed,
                                                 const std::vector<std::string>& added) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    bool drop = false;
    for (const std::string& name : removed) {
      if (text.compare(0, name.size() + 1, name + "=") == 0) drop = true;
    }
    if (!drop) result.push_back(text);
  }
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

struct Spawned {
  pid_t pid = -1;
  int output_fd = -1;  // the child's standard output and error, when captured
};

enum class Output { Discard, Capture, CaptureWithErrors };

// Starts argv[0] (looked up on the PATH) with the environment. The child is killed if the test
// dies first, so a crashed test leaves no X server or window behind. Descriptors opened without
// O_CLOEXEC are inherited; standard error stays the test's unless captured or discarded.
inline Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     Output output) {
  // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> environment;
  for (const std::string& entry : env) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  if (output != Output::Discard && pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t parent = getpid();

  Spawned spawned;
  spawned.pid = fork();
  if (spawned.pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    dup2(null_fd, STDIN_FILENO);
    dup2(output == Output::Discard ? null_fd : pipe_fds[1], STDOUT_FILENO);
    dup2(output == Output::CaptureWithErrors ? pipe_fds[1] : null_fd, STDERR_FILENO);
    execvpe(arguments[0], arguments.data(), environment.data());
    _exit(127);
  }
  close(null_fd);
  if (output != Output::Discard) {
    close(pipe_fds[1]);
    if (spawned.pid < 0) {
      close(pipe_fds[0]);
    } else {
      spawned.output_fd = pipe_fds[0];
    }
  }
  return spawned;
}

// Everything the fd delivers until its end.
inline std::string read_all(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(fd);
  return text;
}

// The exit status, or nothing if the process did not end within the time.
inline std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (ended < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

inline void end_process(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!wait_for_exit(pid, std::chrono::seconds(5))) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a short command to its end, its output captured.
inline CommandResult run_command(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& env,
                                 Output output = Output::Capture) {
  const Spawned spawned = spawn(argv, env, output);
  if (spawned.pid < 0) return {};
  CommandResult result;
  result.output = read_all(spawned.output_fd);
  result.status = wait_for_exit(spawned.pid, std::chrono::seconds(30)).value_or(-1);
  return result;
}

}  // namespace dwellkit::testing
