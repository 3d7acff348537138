// A linear run whose input has ended ends at its next pause instead of sitting through it and
// those after it: no key will ever come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/program_exit.h"
#include "presenters/linear/linear_host.h"
#include "support/program_run.h"

namespace dwellkit::linear {
namespace {

TEST(LinearEnd, APauseAfterTheEndOfTheInputEndsTheProgramWithStatusZero) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[1]);
  std::FILE* out = std::fopen("/dev/null", "w");
  LinearHost host(ends[0], out);
  platform::SimulatedClock clock;
  testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  int status = -1;
  try {
    pc.timed_pause(10);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 0);
  std::fclose(out);
  ::close(ends[0]);
}

}  // namespace
}  // namespace dwellkit::linear
