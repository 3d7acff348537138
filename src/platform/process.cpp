#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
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
// Set once this process is the reaper of its children's orphans: every process whose parent it
// is then came from a child it ran.
volatile sig_atomic_t reaping_orphans = 0;
// How long the rounds of collect_orphans_now() may go on, each a pause apart.
constexpr int kOrphanRounds = 100;
constexpr long kOrphanRoundPause_ns = 10L * 1000 * 1000;

// The number a /proc entry's name spells, or 0 when it is not a process. Async-signal-safe, as is
// everything down to collect_orphans_now(): plain system calls and no allocation.
pid_t pid_named(const char* name) {
  pid_t pid = 0;
  for (; *name != '\0'; ++name) {
    if (*name < '0' || *name > '9' || pid > 10000000) return 0;
    pid = pid * 10 + (*name - '0');
  }
  return pid;
}

// The parent of a process, from the fourth field of /proc/PID/stat; -1 when it cannot be read.
pid_t parent_of(const char* pid_name) {
  std::array<char, 64> path{};
  constexpr std::string_view kPrefix = "/proc/";
  constexpr std::string_view kSuffix = "/stat";
  std::size_t length = 0;
  for (const char character : kPrefix) path[length++] = character;
  for (const char* at = pid_name; *at != '\0' && length < 40; ++at) path[length++] = *at;
  for (const char character : kSuffix) path[length++] = character;
  const int file = open(path.data(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  std::array<char, 512> stat{};
  const ssize_t count = read(file, stat.data(), stat.size() - 1);
  close(file);
  if (count <= 0) return -1;
  // The command name in parentheses may hold anything: the fields after it follow the last ')'.
  std::size_t at = static_cast<std::size_t>(count);
  while (at > 0 && stat[at - 1] != ')') --at;
  // ") S PPID ..."
  at += 3;
  pid_t parent = 0;
  for (; at < static_cast<std::size_t>(count) && stat[at] >= '0' && stat[at] <= '9'; ++at) {
    parent = parent * 10 + (stat[at] - '0');
  }
  return parent;
}

// Kills every child of this process and reaps those already gone; returns how many there were.
int kill_children_once() {
  const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return 0;
  const pid_t self = getpid();
  int found = 0;
  alignas(dirent64) std::array<char, 4096> entries{};
  for (;;) {
    const long count = syscall(SYS_getdents64, proc, entries.data(), entries.size());
    if (count <= 0) break;
    for (long at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
      at += entry->d_reclen;
      const pid_t pid = pid_named(entry->d_name);
      if (pid <= 0 || parent_of(entry->d_name) != self) continue;
      ++found;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, WNOHANG);
    }
  }
  close(proc);
  return found;
}

// Ends what the children left behind: processes that started a session of their own, and so
// escaped the group, come to this process when their parent goes. A killed child hands its own
// children on only once it is gone, hence the rounds.
void collect_orphans_now() {
  if (reaping_orphans == 0) return;
  for (int round = 0; round < kOrphanRounds && kill_children_once() > 0; ++round) {
    const timespec pause{0, kOrphanRoundPause_ns};
    nanosleep(&pause, nullptr);
  }
}

// The step set_before_ending() names, read by the handler.
std::atomic<BeforeEnding> before_ending{nullptr};
static_assert(std::atomic<BeforeEnding>::is_always_lock_free);
// The ending signals the caller ignored when the handler was installed.
sigset_t ignored_ending_signals;
bool ending_handler_installed = false;

extern "C" void end_children_and_die(int signal_number) {
  const int saved_errno = errno;
  kill_running_children_now();
  if (const BeforeEnding step = before_ending.load()) step();
  errno = saved_errno;
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it strike at once.
  raise(signal_number);
}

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
    collect_orphans_now();
  }
  RunningGroup(const RunningGroup&) = delete;
  RunningGroup& operator=(const RunningGroup&) = delete;
  void reaped() { reaped_ = true; }

 private:
  pid_t child_;
  bool reaped_ = false;
};

// Puts descriptor in place as target in a child about to exec: open across the exec even when
// it is already there (dup2 onto itself leaves close-on-exec set).
bool put_in_place(int descriptor, int target) {
  if (descriptor == target) return fcntl(target, F_SETFD, 0) == 0;
  return dup2(descriptor, target) == target;
}

// Marks every descriptor from first on close-on-exec, so nothing else of ours reaches the
// interpreter, whoever opened it without O_CLOEXEC (a library, a stream). Async-signal-safe.
bool close_on_exec_from(int first) {
  if (close_range(static_cast<unsigned>(first), ~0U, CLOSE_RANGE_CLOEXEC) == 0) return true;
  // Kernels before 5.11 know no CLOSE_RANGE_CLOEXEC.
  for (int descriptor = first; descriptor < 65536; ++descriptor) {
    if (fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0 && errno != EBADF) return false;
  }
  return true;
}

// Starts path with its standard input and output on the pipes, in a process group of its own,
// with default signal actions and no blocked signals, whatever the program itself has set up:
// the child's pid, or nothing with the reason in error. The child is also ended when the program
// is (the parent-death signal): SIGKILL reaches no handler of the program's that could end it,
// and the interpreter would go on alone. posix_spawn cannot ask for that signal, so the child is
// forked here.
std::optional<pid_t> spawn(const char* path, std::span<const char* const> arguments, Pipe& input,
                           Pipe& output, int& error) {
  const auto vector = argument_vector(arguments);
  // The child's exec failure comes back through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    error = errno;
    return std::nullopt;
  }
  const pid_t parent = getpid();
  // No handler of the program's may run in the child before its actions are reset.
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls from here to the exec.
    setpgid(0, 0);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
      sigaction(signal_number, &default_action, nullptr);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have gone before the signal was asked for.
    if (getppid() != parent) _exit(127);
    int failure = 0;
    if (!put_in_place(input.read_end(), STDIN_FILENO) ||
        !put_in_place(output.write_end(), STDOUT_FILENO) ||
        !put_in_place(output.write_end(), STDERR_FILENO) ||
        !close_on_exec_from(STDERR_FILENO + 1)) {
      failure = errno;
    } else {
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execve(path, vector.data(), environ);
      failure = errno;
    }
    while (write(report[1], &failure, sizeof failure) < 0 && errno == EINTR) {
    }
    _exit(127);
  }
  const int fork_failure = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    error = fork_failure;
    return std::nullopt;
  }
  int failure = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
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
// and what has not ended within the grace is killed. A run with a time limit (no one may be at
// the keyboard) ends the group the same way when the limit passes.
class KeysToChild {
 public:
  explicit KeysToChild(int limit_ms) : limit_at_ms_(limit_ms > 0 ? now_ms() + limit_ms : 0) {}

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
    if (limit_at_ms_ > 0 && !interrupted_ && !timed_out_ && now_ms() >= limit_at_ms_) {
      // A child stopped by job control (it read the terminal from its own group) takes SIGTERM
      // only once it runs again.
      timed_out_ = true;
      kill(-child, SIGTERM);
      kill(-child, SIGCONT);
      kill_at_ms_ = now_ms() + kInterruptGrace_ms;
    }
    if ((interrupted_ || timed_out_) && now_ms() >= kill_at_ms_) kill(-child, SIGKILL);
  }
  bool interrupted() const { return interrupted_; }
  bool timed_out() const { return timed_out_; }

 private:
  std::int64_t limit_at_ms_;
  bool interrupted_ = false;
  bool timed_out_ = false;
  std::int64_t kill_at_ms_ = 0;
};

ChildOutcome outcome_of(std::optional<int> wait_status, bool interrupted, bool timed_out) {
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
  if (timed_out) outcome.end = ChildEnd::TimedOut;
  return outcome;
}

}  // namespace

std::string PosixProcessServices::resolved(const char* path) const {
  if (programs_directory_.empty() || *path == '/') return path;
  return (programs_directory_ / path).lexically_normal().string();
}

int PosixProcessServices::replace_program(const char* path,
                                          std::span<const char* const> arguments) {
  auto vector = argument_vector(arguments);
  execv(resolved(path).c_str(), vector.data());
  return errno;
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

  KeysToChild keyboard(console.time_limit_ms());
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
  return outcome_of(wait_status, keyboard.interrupted(), keyboard.timed_out());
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
  collect_orphans_now();
}

namespace {

struct sigaction ending_action() {
  struct sigaction action {};
  action.sa_handler = end_children_and_die;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  return action;
}

// One sigaction a signal: the handler goes in, and where it displaced SIG_IGN the old action goes
// back. The signals are blocked meanwhile, so an ignored one arriving in between is dropped as
// SIG_IGN returns rather than ending the process.
void install_ending_handler() {
  if (ending_handler_installed) return;
  ending_handler_installed = true;
  sigset_t ending;
  sigemptyset(&ending);
  for_each_ending_signal([&](int signal_number) { sigaddset(&ending, signal_number); });
  sigset_t previous_mask;
  pthread_sigmask(SIG_BLOCK, &ending, &previous_mask);
  sigemptyset(&ignored_ending_signals);
  const struct sigaction action = ending_action();
  for_each_ending_signal([&](int signal_number) {
    struct sigaction previous {};
    if (sigaction(signal_number, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      sigaction(signal_number, &previous, nullptr);
      sigaddset(&ignored_ending_signals, signal_number);
    }
  });
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
}

}  // namespace

void end_children_with_the_program() {
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) reaping_orphans = 1;
  install_ending_handler();
}

void set_before_ending(BeforeEnding step) {
  install_ending_handler();
  const bool was_set = before_ending.exchange(step) != nullptr;
  if (was_set == (step != nullptr)) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  const struct sigaction handle = ending_action();
  for_each_ending_signal([&](int signal_number) {
    if (sigismember(&ignored_ending_signals, signal_number) == 1) {
      sigaction(signal_number, step != nullptr ? &handle : &ignore, nullptr);
    }
  });
}

}  // namespace dwellkit::platform
