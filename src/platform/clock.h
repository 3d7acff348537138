// The BIOS time-of-day tick count and the timed pause built on it.
#pragma once

#include <cstdint>

namespace dwellkit::platform {

// 1193180 / 65536 ticks a second, counted from midnight.
inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
// The count at which the BIOS wraps to 0 at midnight.
inline constexpr std::uint32_t kTicksPerDay = 1573040;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t read_ticks() = 0;
  // Gives the processor away for about this long; a simulated clock advances instead.
  virtual void sleep_ms(std::uint32_t duration_ms) = 0;
};

// Local time since midnight.
class RealClock final : public Clock {
 public:
  std::uint32_t read_ticks() override;
  void sleep_ms(std::uint32_t duration_ms) override;
};

// A clock that moves only when slept on, so pauses end at once and their lengths stay exact.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(std::uint32_t start_ticks = 0) : ticks_(start_ticks) {}
  std::uint32_t read_ticks() override { return ticks_; }
  void sleep_ms(std::uint32_t duration_ms) override;
  // Total ticks slept away since construction, across midnight too.
  std::uint64_t ticks_slept() const { return ticks_slept_; }

 private:
  std::uint32_t ticks_;
  double fraction_ = 0.0;
  std::uint64_t ticks_slept_ = 0;
};

// Ticks of a pause of this many seconds: seconds x 18.2, truncated (182 for 10 s, 91 for 5 s).
constexpr std::uint32_t pause_ticks(unsigned seconds) {
  return static_cast<std::uint32_t>(static_cast<double>(seconds) * 18.2);
}

// Waits until the given number of seconds have passed on the tick clock. Reads no keys. The end is
// computed once from the first reading; a return to 0 at midnight is bridged by counting the
// ticks that passed rather than comparing with an end count that the clock will never reach.
void timed_pause(Clock& clock, unsigned seconds);

}  // namespace dwellkit::platform
