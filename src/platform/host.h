// What a presenter does for the virtual PC: it shows the screen when the program waits and feeds
// the keyboard. It decides nothing about the program.
#pragma once

#include <cstdint>

namespace dwellkit::platform {

class KeyQueue;
class Pc;

enum class ChildKeyboard { Typed, None, Ended };

class Host {
 public:
  virtual ~Host() = default;
  // Shows the current screen and blocks until at least one key code is in pc.keys(); false when
  // no key will come any more (a script used up, an input at its end, a window closed), which
  // ends the program with status 0. A host never throws that way out itself: the window is a
  // module, and its exceptions would have to cross into the program's code.
  virtual bool wait_for_key(Pc& pc) = 0;
  // Shows the current screen without waiting: before a pause, while a child program writes.
  virtual void present(Pc& pc) = 0;
  // Lets about duration_ms of real time pass while the program sleeps, the screen still shown:
  // what is typed meanwhile is queued in pc.keys(), and a screen that needs repainting is
  // repainted. A host with nothing to keep alive sleeps on the PC's clock. False when the input
  // ended meanwhile, as for wait_for_key.
  virtual bool sleep_showing(Pc& pc, std::uint32_t duration_ms);
  // While a child program runs: adds what is typed within wait_ms to typed, as key codes
  // (pc.keys() keeps what was typed before the child started), and shows the screen again when
  // it needs repainting. None when this presenter has no keyboard to give a child (a scripted
  // run): the child then reads end of file. Ended as for wait_for_key: the program ends.
  virtual ChildKeyboard read_keys_for_child(Pc& /*pc*/, KeyQueue& /*typed*/, int /*wait_ms*/) {
    return ChildKeyboard::None;
  }
  // Just before the program replaces itself (a hand-over) and after that failed: a terminal is
  // handed back in its normal state and taken again, an output is flushed, a script leaves word
  // for the next process.
  virtual void before_replacement() {}
  virtual void after_failed_replacement() {}
};

}  // namespace dwellkit::platform
