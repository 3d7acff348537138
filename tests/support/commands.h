// Child processes for tests: started without a shell (a shell command is {"sh", "-c", text}),
// killed if the test dies first, and ended by their pid; short commands run to their end with
// their output and errors read back; and waiting for what processes do.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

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

// Where the child's standard output and error go.
enum class Output {
  Discard,  // both to /dev/null
  Merged,   // both into one pipe, in the order written, as a terminal shows them
  Apart,    // each into a pipe of its own
};

struct CommandOptions {
  // The file to start; argument 0, looked up on the PATH, when empty. Set when argument 0 is to
  // be another name than the file's.
  std::filesystem::path program{};
  // Where it starts; the test's own current directory when empty.
  std::filesystem::path directory{};
  // The whole environment; this process's as it is at the call when not given.
  std::vector<std::string> environment = environment_with({}, {});
  // What its standard input holds (small: it is written whole before the child starts); /dev/null
  // when there is none.
  std::optional<std::string> input{};
  Output output = Output::Apart;
};

struct Spawned {
  pid_t pid = -1;      // -1 when it could not be started
  int output_fd = -1;  // its standard output (and error, when merged), unless discarded
  int errors_fd = -1;  // its standard error, when apart
};

// Starts argv with the options; the pid is -1 when the program could not be started at all. The
// child is killed if the test dies first, so a crashed test leaves no X server or window behind.
// Descriptors opened without O_CLOEXEC are inherited.
inline Spawned spawn(const std::vector<std::string>& argv, const CommandOptions& options = {}) {
  // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> environment;
  for (const std::string& entry : options.environment) {
    environment.push_back(const_cast<char*>(entry.c_str()));
  }
  environment.push_back(nullptr);
  const char* file = options.program.empty() ? arguments[0] : options.program.c_str();
  const char* directory = options.directory.empty() ? nullptr : options.directory.c_str();

  // Every pipe end the test keeps is closed on exec; the child's own copies are dup2'd in place.
  std::vector<int> opened;
  const auto make_pipe = [&](int(&ends)[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    opened.insert(opened.end(), {ends[0], ends[1]});
    return true;
  };
  const auto close_all = [&] {
    for (const int fd : opened) close(fd);
  };
  int input_pipe[2] = {-1, -1};
  int output_pipe[2] = {-1, -1};
  int errors_pipe[2] = {-1, -1};
  int exec_pipe[2] = {-1, -1};  // written by the child only when exec fails
  if (!make_pipe(exec_pipe) || (options.input && !make_pipe(input_pipe)) ||
      (options.output != Output::Discard && !make_pipe(output_pipe)) ||
      (options.output == Output::Apart && !make_pipe(errors_pipe))) {
    close_all();
    return {};
  }
  if (options.input) {
    // Written before the child runs, so that it can never end before the input is taken.
    if (static_cast<long>(options.input->size()) > fcntl(input_pipe[1], F_GETPIPE_SZ) ||
        write(input_pipe[1], options.input->data(), options.input->size()) !=
            static_cast<ssize_t>(options.input->size())) {
      close_all();
      return {};
    }
  }
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) {
    close_all();
    return {};
  }
  const pid_t parent = getpid();

  const pid_t pid = fork();
  if (pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    dup2(options.input ? input_pipe[0] : null_fd, STDIN_FILENO);
    dup2(options.output == Output::Discard ? null_fd : output_pipe[1], STDOUT_FILENO);
    dup2(options.output == Output::Apart    ? errors_pipe[1]
         : options.output == Output::Merged ? output_pipe[1]
                                            : null_fd,
         STDERR_FILENO);
    if (directory == nullptr || chdir(directory) == 0) {
      execvpe(file, arguments.data(), environment.data());
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(exec_pipe[1], &error, sizeof error);
    _exit(127);
  }
  close(null_fd);
  for (const int fd :
       {input_pipe[0], input_pipe[1], output_pipe[1], errors_pipe[1], exec_pipe[1]}) {
    if (fd >= 0) close(fd);
  }
  Spawned spawned;
  int exec_error = 0;
  ssize_t told = 0;
  if (pid > 0) {
    // Nothing comes before the pipe closes on a successful exec.
    while ((told = read(exec_pipe[0], &exec_error, sizeof exec_error)) < 0 && errno == EINTR) {
    }
  }
  close(exec_pipe[0]);
  if (pid < 0 || told != 0) {
    if (pid > 0) waitpid(pid, nullptr, 0);
    if (output_pipe[0] >= 0) close(output_pipe[0]);
    if (errors_pipe[0] >= 0) close(errors_pipe[0]);
    return spawned;
  }
  spawned.pid = pid;
  spawned.output_fd = output_pipe[0];
  spawned.errors_fd = errors_pipe[0];
  return spawned;
}

// Everything the fd delivers until its end; the fd is closed after.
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

// Everything two fds deliver until both end, each into its own text; both are closed after.
inline void read_both(int first_fd, std::string& first, int second_fd, std::string& second) {
  pollfd fds[2] = {{first_fd, POLLIN, 0}, {second_fd, POLLIN, 0}};
  std::string* sinks[2] = {&first, &second};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int at = 0; at < 2; ++at) {
      if (fds[at].fd < 0 || fds[at].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[at].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[at]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[at].fd);
        fds[at].fd = -1;
        --open_count;
      }
    }
  }
  for (const pollfd& left : fds) {
    if (left.fd >= 0) close(left.fd);
  }
}

// The exit status (128 + the signal for one killed by a signal, as a shell gives it), or nothing
// if the process did not end within the time.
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

// True when no process of that id runs any more: there is none, or a zombie left to its reaper.
inline bool process_gone(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name_end = stat.rfind(')');
  return stat.empty() || (name_end != std::string::npos && stat.compare(name_end, 3, ") Z") == 0);
}

// Polls until condition holds or the time is up; true when it held.
inline bool wait_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

struct CommandResult {
  bool started = false;  // false when the program could not be started at all
  int status = -1;       // as wait_for_exit gives it; -1 when it did not end
  std::string output;    // standard output (and error, when merged)
  std::string errors;    // standard error, when apart
};

// Runs a command to its end. Its output is read until it closes; a command that keeps running
// for half a minute after that is ended, with the status -1.
inline CommandResult run_command(const std::vector<std::string>& argv,
                                 const CommandOptions& options = {}) {
  const Spawned spawned = spawn(argv, options);
  CommandResult result;
  if (spawned.pid < 0) return result;
  result.started = true;
  if (spawned.errors_fd >= 0) {
    read_both(spawned.output_fd, result.output, spawned.errors_fd, result.errors);
  } else if (spawned.output_fd >= 0) {
    result.output = read_all(spawned.output_fd);
  }
  const std::optional<int> status = wait_for_exit(spawned.pid, std::chrono::seconds(30));
  if (status) {
    result.status = *status;
  } else {
    end_process(spawned.pid);
  }
  return result;
}

}  // namespace dwellkit::testing
