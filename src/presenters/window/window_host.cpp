/*
 * Runs the program's waits inside the window. wait_for_key, sleep_showing and read_keys_for_child
 * each call CgaWindow::pump_events, which moves window keys into pc.keys() and notes a close. Each
 * then reads the result, through outcome or closed(). While the text cursor blinks, a wait is cut
 * at each half-period boundary so the picture can be redrawn in the cursor's new phase.
 */
#include "presenters/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/interrupt.h"
#include "presenters/window/cga_monitor.h"

namespace dwellkit::window {

platform::WaitOutcome WindowHost::wait_for_key(platform::Pc& pc) {
  window_.present(pc);
  while (pc.keys().empty() && !window_.closed()) {
    // With nothing blinking there is nothing to redraw on a timer, so the wait lasts until an
    // event comes.
    if (!window_.cursor_blinking(pc)) {
      window_.pump_events(pc, CgaWindow::kWaitForever);
      continue;
    }
    const std::uint64_t now_ms = SDL_GetTicks64();
    // The next multiple of the half period after now: with a half period of, say, 250 ms and now
    // at 1100, it is 1250, so the wait below lasts 150 ms.
    const std::uint64_t next_blink_ms =
        (now_ms / kCursorBlinkHalfPeriod_ms + 1) * kCursorBlinkHalfPeriod_ms;
    window_.pump_events(pc, static_cast<std::uint32_t>(next_blink_ms - now_ms));
    // Repaints only once the boundary has passed; an event that ended the wait early leaves the
    // redraw to a later round.
    if (SDL_GetTicks64() >= next_blink_ms) window_.present(pc);
  }
  return outcome(pc);
}

platform::WaitOutcome WindowHost::outcome(const platform::Pc& pc) const {
  // Closing the window ends the program as quitting it would.
  if (window_.closed()) return platform::WaitOutcome::end_run(0);
  return platform::outcome_of_keys(pc.keys());
}

platform::ChildInput WindowHost::read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed,
                                                     int wait_ms) {
  // The window feeds the program's keyboard; what it gives while a child runs is the child's,
  // and the keys typed before stay queued for the program.
  const platform::KeyQueue typed_before = pc.keys();
  // Emptied so that only the keys pumped now are moved into typed.
  pc.keys().clear();
  window_.pump_events(pc, static_cast<std::uint32_t>(std::max(wait_ms, 0)));
  while (const std::optional<std::uint8_t> code = pc.keys().pop()) typed.push(*code);
  pc.keys() = typed_before;
  return window_.closed() ? platform::ChildInput::Ended : platform::ChildInput::Keyboard;
}

platform::WaitOutcome WindowHost::sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) {
  const std::uint64_t end_ms = SDL_GetTicks64() + duration_ms;
  // Each round waits at most the time left, so the sleep ends on time unless a close or a key ends
  // the run first.
  for (std::uint64_t now_ms = SDL_GetTicks64(); now_ms < end_ms; now_ms = SDL_GetTicks64()) {
    window_.pump_events(pc, static_cast<std::uint32_t>(end_ms - now_ms));
    const platform::WaitOutcome now = outcome(pc);
    if (now.end_status) return now;
  }
  return platform::WaitOutcome::go_on();
}

}  // namespace dwellkit::window
