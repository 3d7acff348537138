#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

extern char** environ;

namespace dwellkit::platform {

namespace {

// How often the child's end and the keyboard are looked at while no output comes.
constexpr int kPollInterval_ms = 20;
// Output still waiting in the pipe when the child ends is taken up to this much: a background
// process that keeps writing must not hold the program.
constexpr std::size_t kMaxOutputAfterEnd = 64 * 1024;

// The process group of the child being run, for the signal handlers; 0 when none runs.
volatile sig_atomic_t running_group = 0;

std::vector<char*> argument_vector(std::span<const char* const> arguments) {
  std::vector<char*> vector;
  vector.reserve(arguments.size() + 1);
  for (const char* argument : arguments) vector.push_back(const_cast<char*>(argument));
  vector.push_back(nullptr);
  return vector;
}

std::int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

class Pipe {
 public:
  Pipe() : ok_(pipe2(ends_.data(), O_CLOEXEC) == 0) {}
  ~Pipe() {
    close_read();
    close_write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ok_; }
  int read_end() const { return ends_[0]; }
  int write_end() const { return ends_[1]; }
  void close_read() { close_end(0); }
  void close_write() { close_end(1); }

 private:
  void close_end(std::size_t which) {
    if (ends_[which] >= 0) close(ends_[which]);
    ends_[which] = -1;
  }
  std::array<int, 2> ends_{-1, -1};
  bool ok_;
};

void set_non_blocking(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0) fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
}

// Reads what the pipe holds now, up to limit bytes. False at end of file or on an error.
bool read_available(int descriptor, ChildConsole& console, std::size_t limit) {
  std::array<char, 4096> chunk{};
  std::size_t taken = 0;
  while (taken < limit) {
    const ssize_t count = read(descriptor, chunk.data(), chunk.size());
    if (count > 0) {
      console.output({chunk.data(), static_cast<std::size_t>(count)});
      taken += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return count < 0 && errno == EAGAIN;
    }
  }
  return true;
}

// Writes typed bytes to the child's standard input without blocking and without SIGPIPE; what the
// pipe cannot take now is dropped, as a full keyboard buffer drops keys. False once the child no
// longer reads it.
bool write_typed(int descriptor, const TypedInput& typed) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t old_mask;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  ssize_t count = 0;
  do {
    count = write(descriptor, typed.bytes.data(), typed.count);
  } while (count < 0 && errno == EINTR);
  const bool broken = count < 0 && errno == EPIPE;
  if (broken) {
    // Take the SIGPIPE this write raised before the signal is let through again.
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return !broken;
}

class SpawnSetup {
 public:
  SpawnSetup(int input, int output) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, output, STDERR_FILENO);
    posix_spawnattr_init(&attributes_);
    // A group of its own; default signal actions and no blocked signals, whatever the program
    // itself has set up.
    posix_spawnattr_setpgroup(&attributes_, 0);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

// The running child's process group, ended with everything in it when the run is over, also when
// the run is left by an exception (the user ending the program meanwhile).
class RunningGroup {
 public:
  explicit RunningGroup(pid_t child) : child_(child) { running_group = child; }
  ~RunningGroup() {
    kill(-child_, SIGKILL);
    if (!reaped_) {
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    running_group = 0;
  }
  RunningGroup(const RunningGroup&) = delete;
  RunningGroup& operator=(const RunningGroup&) = delete;
  void reaped() { reaped_ = true; }

 private:
  pid_t child_;
  bool reaped_ = false;
};

// Starts path with its standard input and output on the pipes: the child's pid, or nothing with
// the reason in error.
std::optional<pid_t> spawn(const char* path, std::span<const char* const> arguments, Pipe& input,
                           Pipe& output, int& error) {
  pid_t child = 0;
  const SpawnSetup setup(input.read_end(), output.write_end());
  auto vector = argument_vector(arguments);
  const int failure =
      posix_spawn(&child, path, setup.actions(), setup.attributes(), vector.data(), environ);
  if (failure != 0) {
    error = failure;
    return std::nullopt;
  }
  return child;
}

// Shows what the child wrote, waiting a poll interval for it; the pipe is closed once the child's
// output has ended.
void show_output(Pipe& output, ChildConsole& console) {
  pollfd watched{output.read_end(), POLLIN, 0};
  const bool output_open = output.read_end() >= 0;
  if (poll(&watched, output_open ? 1 : 0, kPollInterval_ms) > 0 &&
      !read_available(output.read_end(), console, kMaxOutputAfterEnd)) {
    output.close_read();
  }
}

// True when the child has ended, with its wait status. With SIGCHLD ignored the system reaps the
// child itself and waitpid fails: how it ended is not known (no status), and an unknown end is no
// success.
bool reap(pid_t child, std::optional<int>& wait_status) {
  int status = 0;
  pid_t ended = 0;
  do {
    ended = waitpid(child, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended != child && ended >= 0) return false;
  wait_status = ended < 0 ? std::nullopt : std::optional<int>(status);
  return true;
}

// The user's keys while a child runs: typed bytes go to its input; Ctrl-C interrupts its group,
// and what has not ended within the grace is killed.
class KeysToChild {
 public:
  void pass(pid_t child, const TypedInput& typed, Pipe& input) {
    if (typed.interrupt && !interrupted_) {
      interrupted_ = true;
      kill(-child, SIGINT);
      kill_at_ms_ = now_ms() + kInterruptGrace_ms;
    }
    if (typed.count > 0 && input.write_end() >= 0 && !write_typed(input.write_end(), typed)) {
      input.close_write();
    }
    if (typed.closed) input.close_write();
    if (interrupted_ && now_ms() >= kill_at_ms_) kill(-child, SIGKILL);
  }
  bool interrupted() const { return interrupted_; }

 private:
  bool interrupted_ = false;
  std::int64_t kill_at_ms_ = 0;
};

ChildOutcome outcome_of(std::optional<int> wait_status, bool interrupted) {
  ChildOutcome outcome;
  if (!wait_status) {
    outcome.end = ChildEnd::Unknown;
  } else if (WIFEXITED(*wait_status)) {
    outcome.end = ChildEnd::Exited;
    outcome.status = WEXITSTATUS(*wait_status);
  } else {
    outcome.end = ChildEnd::Killed;
    outcome.status = WIFSIGNALED(*wait_status) ? WTERMSIG(*wait_status) : 0;
  }
  // A child that caught the interrupt and left with a status of its own was still interrupted.
  if (interrupted) outcome.end = ChildEnd::Interrupted;
  return outcome;
}

}  // namespace

std::string PosixProcessServices::resolved(const char* path) const {
  if (programs_directory_.empty() || *path == '/') return path;
  return (programs_directory_ / path).lexically_normal().string();
}

void PosixProcessServices::replace_program(const char* path,
                                           std::span<const char* const> arguments) {
  auto vector = argument_vector(arguments);
  execv(resolved(path).c_str(), vector.data());
}

ChildOutcome PosixProcessServices::run_child(const char* path,
                                             std::span<const char* const> arguments,
                                             ChildConsole& console) {
  ChildOutcome outcome;
  Pipe output;
  Pipe input;
  if (!output.ok() || !input.ok()) {
    outcome.error = errno;
    return outcome;
  }
  const std::string program = resolved(path);
  const std::optional<pid_t> child =
      spawn(program.c_str(), arguments, input, output, outcome.error);
  if (!child) return outcome;
  RunningGroup group(*child);
  output.close_write();
  input.close_read();
  set_non_blocking(output.read_end());
  set_non_blocking(input.write_end());

  KeysToChild keyboard;
  std::optional<int> wait_status;
  for (;;) {
    show_output(output, console);
    if (reap(*child, wait_status)) break;
    keyboard.pass(*child, console.input(0), input);
  }
  group.reaped();
  // The child is gone; what it wrote before it went is still shown. Whatever it left behind may
  // hold the pipe open, so only what is there now is taken.
  if (output.read_end() >= 0) read_available(output.read_end(), console, kMaxOutputAfterEnd);
  // Anything the child started and left running goes with it, as the group ends.
  return outcome_of(wait_status, keyboard.interrupted());
}

const char* PosixProcessServices::environment(const char* name) {
  return std::getenv(name);
}

bool PosixProcessServices::is_file(const char* path) {
  struct stat info {};
  return stat(resolved(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void kill_running_children_now() {
  const pid_t group = running_group;
  if (group > 0) kill(-group, SIGKILL);
}

}  // namespace dwellkit::platform
