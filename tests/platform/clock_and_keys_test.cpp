/*
 * Checks the tick arithmetic of timed pauses, that a Pc spends its pause through its Host's sleeps
 * on its own clock, that the key queue keeps two-code extended keys together, and how key names
 * and headless key scripts turn into codes. The clocks are SimulatedClock, so no real time passes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/key_queue.h"
#include "platform/pc.h"
#include "platform/pc_keys.h"
#include "presenters/headless/headless.h"
#include "support/program_run.h"

namespace dwellkit::platform {
namespace {

TEST(TimedPause, LastsItsTickCountAlsoAcrossMidnight) {
  EXPECT_EQ(pause_ticks(10), 182u);
  EXPECT_EQ(pause_ticks(5), 91u);
  // Starting 10 ticks and 1 tick before kTicksPerDay makes the pause cross the day's wraparound,
  // and a start of 0 begins exactly at it; each run must still sleep at least the 91 ticks of a
  // 5-unit pause.
  for (std::uint32_t start : {1000u, kTicksPerDay - 10u, kTicksPerDay - 1u, 0u}) {
    SimulatedClock clock(start);
    timed_pause(clock, 5);
    // The pause sleeps in naps; it ends within one nap of its length.
    EXPECT_GE(clock.ticks_slept(), 91u) << start;
    EXPECT_LT(clock.ticks_slept(), 91u + 19u) << start;
  }
}

// A host that notes the sleeps it is asked to keep the screen through, and lets the time pass.
class SleepRecordingHost final : public Host {
 public:
  std::vector<std::pair<const Pc*, std::uint32_t>> sleeps;
  WaitOutcome wait_for_key(Pc& /*pc*/) override { return WaitOutcome::end_run(0); }
  void present(Pc& /*pc*/) override {}
  WaitOutcome sleep_showing(Pc& pc, std::uint32_t duration_ms) override {
    sleeps.emplace_back(&pc, duration_ms);
    // Handing the call on to the base Host is what lets the simulated clock advance, which the
    // next test needs.
    return Host::sleep_showing(pc, duration_ms);
  }
};

TEST(TimedPause, IsSpentByTheHostOnThePcsClock) {
  SleepRecordingHost host;
  SimulatedClock clock;
  testing::NullProcessServices process;
  Pc pc(host, clock, process);
  pc.timed_pause(2);
  ASSERT_FALSE(host.sleeps.empty());
  for (const auto& [sleeping_pc, duration_ms] : host.sleeps) EXPECT_EQ(sleeping_pc, &pc);
  // The host's sleeps are what moved the clock, up to the pause's length.
  EXPECT_GE(clock.ticks_slept(), pause_ticks(2));
}

TEST(KeyQueue, KeepsOrderAndKeepsExtendedKeysWhole) {
  KeyQueue keys;
  // The queue is filled to one short of its capacity, leaving one slot, while an extended key
  // needs two.
  for (std::size_t i = 0; i + 1 < KeyQueue::kCapacity; ++i) ASSERT_TRUE(keys.push('a'));
  EXPECT_FALSE(keys.push_extended(59));  // no room for both codes: neither goes in
  EXPECT_EQ(keys.size(), KeyQueue::kCapacity - 1);
  keys.clear();
  keys.push('x');
  keys.push_extended(72);
  EXPECT_EQ(keys.pop(), 'x');
  // An extended key comes out as a 0 followed by its code.
  EXPECT_EQ(keys.pop(), 0);
  EXPECT_EQ(keys.pop(), 72);
  EXPECT_FALSE(keys.pop().has_value());
}

TEST(KeyNames, TableAndComposedNames) {
  struct Case {
    const char* name;
    std::optional<PcKey> key;
  };
  // Alt with a letter gives that letter's code with the extended flag, whatever the letter's case;
  // a digit after Alt, an unknown name and a bare "Ctrl-" all give no key.
  const Case cases[] = {
      {"F1", PcKey{59, true}},    {"F12", PcKey{134, true}},  {"Shift-F10", PcKey{93, true}},
      {"Home", PcKey{71, true}},  {"Del", PcKey{83, true}},   {"Esc", PcKey{27}},
      {"Ctrl-C", PcKey{3}},       {"Ctrl-z", PcKey{26}},      {"Alt-q", PcKey{16, true}},
      {"Alt-L", PcKey{38, true}}, {"Alt-m", PcKey{50, true}}, {"Alt-1", std::nullopt},
      {"Nope", std::nullopt},     {"Ctrl-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(key_by_name(c.name), c.key) << c.name;
}

TEST(KeyScript, CharactersNamedKeysAndLiteralBrackets) {
  const auto codes = headless::parse_key_script("a<F9><<b<Ctrl-C>");
  ASSERT_TRUE(codes) << codes.error().message;
  // "<F9>" becomes 0 then 67, the same two-code form as an extended key, and "<<" stands for one
  // literal '<'.
  EXPECT_EQ(*codes, (std::vector<std::uint8_t>{'a', 0, 67, '<', 'b', 3}));
  const auto bogus = headless::parse_key_script("<Bogus>");
  ASSERT_FALSE(bogus);
  EXPECT_NE(bogus.error().message.find("Bogus"), std::string::npos);
  // A bracket that is never closed makes the whole script fail.
  EXPECT_FALSE(headless::parse_key_script("a<F1"));
}

}  // namespace
}  // namespace dwellkit::platform
