// The headless presenter: keys from a script, a simulated clock, and an observer at every key
// wait. Tests drive the whole program through it; `--headless` runs it from the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"

namespace dwellkit::headless {

class HeadlessHost final : public platform::Host {
 public:
  explicit HeadlessHost(std::vector<std::uint8_t> keys) : keys_(std::move(keys)) {}

  // Called at every key wait before keys are given; a test or the command line records here.
  void on_wait(std::function<void(const platform::Pc&)> observer) {
    observer_ = std::move(observer);
  }
  // Called whenever the program shows the screen without waiting (pauses, child output); a test
  // may type keys here, as a user types during a pause.
  void on_present(std::function<void(platform::Pc&)> observer) {
    present_observer_ = std::move(observer);
  }
  // Called just before the process replaces itself by another program of the directory, which
  // carries the script on: the command line leaves word for it in the environment here.
  void on_hand_over(std::function<void()> observer) { hand_over_observer_ = std::move(observer); }
  // Replaces the remaining keys; for benchmarks that feed without end.
  void set_key_feed(std::function<std::optional<std::uint8_t>()> feed) { feed_ = std::move(feed); }

  // Ends the run at the wait under way (an observer's record failed) with status.
  void end_run(int status) { end_status_ = status; }

  platform::WaitOutcome wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override;
  void before_replacement() override {
    if (hand_over_observer_) hand_over_observer_();
  }
  int child_time_limit_ms() const override { return child_time_limit_ms_; }
  void set_child_time_limit_ms(int limit_ms) { child_time_limit_ms_ = limit_ms; }
  void child_timed_out() override { ++children_timed_out_; }
  // How many child programs were ended at the time limit.
  std::size_t children_timed_out() const { return children_timed_out_; }

  std::size_t waits() const { return waits_; }
  // How many codes of the script have gone to the PC so far.
  std::size_t keys_given() const { return next_key_; }
  std::size_t presents() const { return presents_; }

 private:
  std::vector<std::uint8_t> keys_;
  std::size_t next_key_ = 0;
  std::function<void(const platform::Pc&)> observer_;
  std::function<std::optional<std::uint8_t>()> feed_;
  std::function<void(platform::Pc&)> present_observer_;
  std::function<void()> hand_over_observer_;
  std::size_t waits_ = 0;
  std::size_t presents_ = 0;
  int child_time_limit_ms_ = 0;
  std::size_t children_timed_out_ = 0;
  std::optional<int> end_status_;
};

}  // namespace dwellkit::headless
