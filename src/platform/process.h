// Process services of the virtual PC: replacing the running program by another, and running a
// child program (the command interpreter) whose output goes to the text console and whose input
// comes from the keyboard.
#pragma once

#include <signal.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace dwellkit::platform {

// What the user typed while a child runs, as bytes for its standard input.
struct TypedInput {
  std::array<char, 256> bytes{};
  std::size_t count = 0;
  bool interrupt = false;  // Ctrl-C: the child is to be ended
  bool closed = false;     // no keyboard will give input: the child reads end of file
};

// The parent's side of a running child: where its output goes and where its input comes from.
class ChildConsole {
 public:
  virtual ~ChildConsole() = default;
  // Everything the child writes to standard output or error, as it comes.
  virtual void output(std::string_view bytes) = 0;
  // What the user typed since the last call, waiting at most wait_ms for it.
  virtual TypedInput input(int wait_ms) = 0;
  // How long the child may run before it is ended, in milliseconds; 0 for no limit. A scripted
  // run has no one to press Ctrl-C.
  virtual int time_limit_ms() const { return 0; }
};

enum class ChildEnd : std::uint8_t {
  NotStarted,   // error holds the reason
  Exited,       // status holds the exit status
  Interrupted,  // ended on the user's Ctrl-C
  Killed,       // ended by a signal from elsewhere
  TimedOut,     // ended when it ran past the time limit
  Unknown,      // its end could not be learnt (reaped by someone else): not a success
};

struct ChildOutcome {
  ChildEnd end = ChildEnd::NotStarted;
  int status = 0;
  int error = 0;  // errno value when not started
  bool succeeded() const { return end == ChildEnd::Exited && status == 0; }
};

class ProcessServices {
 public:
  virtual ~ProcessServices() = default;
  // Replaces the running program, keeping the environment. Returns only when that failed, with
  // the errno value that says why.
  virtual int replace_program(const char* path, std::span<const char* const> arguments) = 0;
  // Runs path with the arguments (argument 0 first) in the current directory, with no shell. What
  // it writes to standard output or error goes to console.output; what the user types goes to its
  // standard input, and an interrupt ends it. Returns when the child itself has ended, whatever
  // else still holds its output open; nothing it started outlives it.
  virtual ChildOutcome run_child(const char* path, std::span<const char* const> arguments,
                                 ChildConsole& console) = 0;
  // The environment variable, or null.
  virtual const char* environment(const char* name) = 0;
  // True for a regular file only: never a directory, FIFO or device.
  virtual bool is_file(const char* path) = 0;
};

// How long an interrupted child has to end on SIGINT (or a child past its time limit on SIGTERM)
// before it is killed.
inline constexpr int kInterruptGrace_ms = 2000;

// The real thing: execv, fork and pipes. The child runs in a process group of its own, so
// that an interrupt reaches everything it started and nothing else.
class PosixProcessServices final : public ProcessServices {
 public:
  PosixProcessServices() = default;
  // Relative program paths name programs of programs_directory rather than of the current
  // directory: an installed program's own programs and its data live apart.
  explicit PosixProcessServices(const std::filesystem::path& programs_directory)
      : programs_directory_(programs_directory) {}

  int replace_program(const char* path, std::span<const char* const> arguments) override;
  ChildOutcome run_child(const char* path, std::span<const char* const> arguments,
                         ChildConsole& console) override;
  const char* environment(const char* name) override;
  bool is_file(const char* path) override;

 private:
  std::string resolved(const char* path) const;

  std::filesystem::path programs_directory_;
};

// Kills every process of the running child's group, if one runs, and whatever children left
// behind that this process has inherited as their reaper. Async-signal-safe: for the handlers that
// end the program on a signal, so that no child outlives it.
void kill_running_children_now();

// Every signal whose default action ends the process (besides SIGKILL, which cannot be caught);
// the real-time signals, which end it too, are not in the table.
inline constexpr auto kEndingSignals = std::to_array<int>({
    SIGTERM, SIGHUP,  SIGQUIT, SIGINT,  SIGABRT, SIGSEGV,   SIGBUS,  SIGFPE,
    SIGILL,  SIGTRAP, SIGSYS,  SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT,
});

template <typename Each>
void for_each_ending_signal(Each&& each) {
  for (const int signal_number : kEndingSignals) each(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    each(signal_number);
  }
}

// For the start of every program: makes this process the reaper of what its children leave
// behind (also what starts a session of its own), and has every ending signal kill the running
// child and those before the process dies of the signal.
void end_children_with_the_program();

// What must be put back before the process dies of an ending signal (the terminal's settings),
// run by the one handler of those signals after the children are killed, so it must be
// async-signal-safe. The handler is installed once per process, here if not before: one
// sigaction a signal, however many parts of the program care. While a step is set, the signals
// the caller ignored (nohup's SIGHUP) end the process too, as the step must run on every end;
// set_before_ending(nullptr) takes the step back and ignores them again.
using BeforeEnding = void (*)();
void set_before_ending(BeforeEnding step);

}  // namespace dwellkit::platform
