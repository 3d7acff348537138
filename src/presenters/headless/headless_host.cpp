#include "presenters/headless/headless_host.h"

namespace dwellkit::headless {

platform::WaitOutcome HeadlessHost::wait_for_key(platform::Pc& pc) {
  using platform::WaitOutcome;
  ++waits_;
  if (observer_) observer_(pc);
  if (end_status_) return WaitOutcome::end_run(*end_status_);
  if (feed_) {
    const auto code = feed_();
    if (!code) return WaitOutcome::end_run(0);
    pc.keys().push(*code);
    return WaitOutcome::go_on();
  }
  // The script's end is the run's end, with the status of a run that went as asked.
  if (next_key_ >= keys_.size()) return WaitOutcome::end_run(0);
  // One key a wait, so that every wait sees the screen that reads it. An extended key is one key:
  // both its codes arrive together.
  const std::uint8_t code = keys_[next_key_++];
  pc.keys().push(code);
  if (code == 0 && next_key_ < keys_.size()) pc.keys().push(keys_[next_key_++]);
  return WaitOutcome::go_on();
}

void HeadlessHost::present(platform::Pc& pc) {
  ++presents_;
  if (present_observer_) present_observer_(pc);
}

}  // namespace dwellkit::headless
