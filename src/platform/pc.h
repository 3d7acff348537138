// The virtual PC as the program sees it: text console, graphics kernel, keyboard, tick clock and
// process services, wired to the presenter that shows it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/clock.h"
#include "platform/graphics_kernel.h"
#include "platform/host.h"
#include "platform/key_queue.h"
#include "platform/narration.h"
#include "platform/pc_keys.h"
#include "platform/process.h"
#include "platform/text_console.h"

namespace dwellkit::platform {

class Pc {
 public:
  Pc(Host& host, Clock& clock, ProcessServices& process, std::uint8_t startup_attribute = 0x07);

  TextConsole& console() { return console_; }
  const TextConsole& console() const { return console_; }
  GraphicsKernel& graphics() { return graphics_; }
  const GraphicsKernel& graphics() const { return graphics_; }
  KeyQueue& keys() { return keys_; }
  const KeyQueue& keys() const { return keys_; }
  Clock& clock() { return clock_; }
  ProcessServices& process() { return process_; }
  Host& host() { return host_; }
  // The program's words for the screen on show, for a presenter that reads instead of showing;
  // nullptr when the program names none.
  const Narrator* narrator() const { return narrator_; }
  void set_narrator(const Narrator* narrator) { narrator_ = narrator; }

  // Waits for one key; returns its code 0-255 without echo. Extended keys arrive as 0 and then
  // their second code on the next call.
  std::uint8_t getch();
  std::uint32_t read_ticks() { return clock_.read_ticks(); }
  // Shows the screen, then pauses; keys typed meanwhile stay queued.
  void timed_pause(unsigned seconds);

  // Replaces the program by path; returns only when that failed, with the errno value.
  int replace_program(const char* path, std::span<const char* const> arguments);
  // Runs the command interpreter with "/c" and the command, writing what it prints to the
  // console at the cursor and giving it what is typed meanwhile; Ctrl-C ends it. The interpreter
  // is $COMSPEC when that names a file, else fallback_interpreter. True when it ran and ended
  // with status 0.
  bool run_interpreter(std::string_view command, const char* fallback_interpreter);

 private:
  Host& host_;
  Clock& clock_;
  ProcessServices& process_;
  TextConsole console_;
  GraphicsKernel graphics_{console_};
  KeyQueue keys_;
  const Narrator* narrator_ = nullptr;
};

}  // namespace dwellkit::platform
