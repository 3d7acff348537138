// What a presenter does for the virtual PC: it shows the screen when the program waits and feeds
// the keyboard. It decides nothing about the program.
#pragma once

#include <cstdint>
#include <optional>

namespace dwellkit::platform {

class KeyQueue;
class Pc;

// How a presenter's wait came out. A presenter that can give no more input (its input ended, its
// window was closed, Ctrl-C was typed, a script's record of screens failed) says with which status
// the run ends, and the PC ends the program: no exception leaves a presenter's code, which may
// live in a module of its own.
struct WaitOutcome {
  // Set: the run ends here, with this process status.
  std::optional<int> end_status;
  // A key ended the whole pause early and was consumed (the linear presenter's pauses).
  bool pause_cut_short = false;

  static constexpr WaitOutcome go_on() { return {}; }
  static constexpr WaitOutcome cut_short() { return {.end_status = {}, .pause_cut_short = true}; }
  static constexpr WaitOutcome end_run(int status) { return {.end_status = status}; }
};

// What a presenter can give a child program to read.
enum class ChildInput : std::uint8_t {
  Keyboard,    // what was typed, if anything
  NoKeyboard,  // nothing ever (a scripted run, a pipe): the child reads end of file
  Ended,       // the presenter's input ended while the child ran: the child is ended as by Ctrl-C
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows the current screen and blocks until at least one key code is in pc.keys(), or until
  // there will be none.
  virtual WaitOutcome wait_for_key(Pc& pc) = 0;
  // Shows the current screen without waiting: before a pause, while a child program writes.
  virtual void present(Pc& pc) = 0;
  // Lets about duration_ms of real time pass while the program sleeps, the screen still shown:
  // what is typed meanwhile is queued in pc.keys(), and a screen that needs repainting is
  // repainted. A host with nothing to keep alive sleeps on the PC's clock.
  virtual WaitOutcome sleep_showing(Pc& pc, std::uint32_t duration_ms);
  // While a child program runs: adds what is typed within wait_ms to typed, as key codes
  // (pc.keys() keeps what was typed before the child started), and shows the screen again when
  // it needs repainting.
  virtual ChildInput read_keys_for_child(Pc& /*pc*/, KeyQueue& /*typed*/, int /*wait_ms*/) {
    return ChildInput::NoKeyboard;
  }
  // Just before the program replaces itself (a hand-over) and after that failed: a terminal is
  // handed back in its normal state and taken again, an output is flushed, a script leaves word
  // for the next process.
  virtual void before_replacement() {}
  virtual void after_failed_replacement() {}
  // How long a child program may run before it is ended, in milliseconds; 0 for no limit. A run
  // with no one at the keyboard to press Ctrl-C sets one.
  virtual int child_time_limit_ms() const { return 0; }
  // Told when a child program was ended at that limit, after the screen has said so.
  virtual void child_timed_out() {}
};

}  // namespace dwellkit::platform
