// The host that lets the program run in the window: it shows the screen when the program waits
// and feeds the keyboard from window events, and keeps taking events while the program sleeps,
// so keys typed then are queued and the window still repaints, resizes and closes.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/key_queue.h"
#include "platform/pc.h"
#include "presenters/window/window.h"

namespace dwellkit::window {

class WindowHost final : public platform::Host {
 public:
  explicit WindowHost(CgaWindow& window) : window_(window) {}
  platform::WaitOutcome wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override { window_.present(pc); }
  platform::ChildInput read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed,
                                           int wait_ms) override;
  platform::WaitOutcome sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) override;

 private:
  // The run ends when the window was closed or Ctrl-C typed; it goes on otherwise.
  platform::WaitOutcome outcome(const platform::Pc& pc) const;

  CgaWindow& window_;
};

}  // namespace dwellkit::window
