// A linear run whose input has ended ends at its next pause instead of sitting through it: no key
// will ever come. A key typed ahead of the pause is no end: the pause runs and the key is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/program_exit.h"
#include "presenters/linear/linear_host.h"
#include "support/program_run.h"

namespace dwellkit::linear {
namespace {

struct PauseCase {
  const char* input;
  bool ends;                        // the pause ends the program
  std::uint64_t ticks;              // slept by the pause
  std::optional<std::uint8_t> key;  // read at the key wait after it
};

TEST(LinearEnd, APauseAfterTheEndOfTheInputEndsTheProgramAtOnce) {
  const auto cases = std::to_array<PauseCase>({
      {"", true, 0, std::nullopt},
      {"c", false, platform::pause_ticks(10), 'c'},
  });
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(std::string("input '") + c.input + "'");
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    const std::string input = c.input;
    ASSERT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(ends[1]);
    std::FILE* out = std::fopen("/dev/null", "w");
    LinearHost host(ends[0], out);
    platform::SimulatedClock clock;
    testing::NullProcessServices process;
    platform::Pc pc(host, clock, process);
    bool ended = false;
    try {
      pc.timed_pause(10);
    } catch (const platform::ProgramExit& exit) {
      ended = true;
      EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(clock.ticks_slept(), c.ticks);
    if (c.key) {
      EXPECT_EQ(pc.getch(), *c.key);
    }
    std::fclose(out);
    ::close(ends[0]);
  }
}

}  // namespace
}  // namespace dwellkit::linear
