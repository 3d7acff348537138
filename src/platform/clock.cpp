/*
 * Implements the tick clocks and the timed pause. RealClock derives ticks from the local time of
 * day and sleeps with nanosleep; SimulatedClock advances its count only in sleep_ms; timed_pause
 * alternates short sleeps with readings of either clock.
 */
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/host.h"

namespace dwellkit::platform {

// Seconds since local midnight times about 18.2: 12:00:00 gives 43200 x 18.2065, about 786520. The
// clamp keeps the last instants of a day, such as a 60th second, below kTicksPerDay.
std::uint32_t RealClock::read_ticks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                         static_cast<double>(now.tv_nsec) / 1e9;
  const auto ticks = static_cast<std::uint32_t>(seconds * kTicksPerSecond);
  return ticks < kTicksPerDay ? ticks : kTicksPerDay - 1;
}

void RealClock::sleep_ms(std::uint32_t duration_ms) {
  timespec request{static_cast<time_t>(duration_ms / 1000),
                   static_cast<long>(duration_ms % 1000) * 1000000L};
  // nanosleep writes the time still left into request when it is interrupted, so the loop sleeps
  // only the remainder.
  while (nanosleep(&request, &request) != 0) {
  }
}

// Carries the part of a tick between calls: ten 30 ms sleeps, 0.55 ticks each, advance 5 ticks
// instead of none.
void SimulatedClock::sleep_ms(std::uint32_t duration_ms) {
  fraction_ += duration_ms * kTicksPerSecond / 1000.0;
  const double whole = std::floor(fraction_);
  fraction_ -= whole;
  const auto ticks = static_cast<std::uint32_t>(whole);
  ticks_slept_ += ticks;
  ticks_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(ticks_) + ticks) % kTicksPerDay);
}

void timed_pause(Clock& clock, unsigned seconds) {
  const std::uint32_t start = clock.read_ticks();
  const std::uint32_t length = pause_ticks(seconds);
  std::uint32_t previous = start;
  std::uint32_t elapsed = 0;
  while (elapsed < length) {
    const std::uint32_t remaining = length - elapsed;
    // Sleep for the remaining time at most, waking at least once a second to follow the clock.
    const auto nap_ms = static_cast<std::uint32_t>(
        std::ceil(std::min<double>(remaining, kTicksPerSecond) * 1000.0 / kTicksPerSecond));
    clock.sleep_ms(nap_ms == 0 ? 1 : nap_ms);
    const std::uint32_t now = clock.read_ticks();
    // A reading below the previous one means midnight passed: previous 1573030 and now 5 add 15.
    elapsed += now >= previous ? now - previous : now + (kTicksPerDay - previous);
    previous = now;
  }
}

}  // namespace dwellkit::platform
