// What the linear presenter reads as keys: what a terminal sends, decoded as the terminal
// presenter decodes it, and the named keys of --keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/program_exit.h"
#include "presenters/linear/linear_host.h"
#include "support/program_run.h"

namespace dwellkit::linear {
namespace {

// A pipe holding input, closed for writing: its reading end.
int input_of(const std::string& input) {
  int ends[2] = {-1, -1};
  EXPECT_EQ(::pipe(ends), 0);
  EXPECT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(ends[1]);
  return ends[0];
}

struct Read {
  std::vector<std::uint8_t> codes;
  int status = -1;  // how the run ended
};

// Every key code the host gives the PC for this input, until the input ends.
Read run_on(const std::string& input) {
  const int fd = input_of(input);
  std::FILE* out = std::fopen("/dev/null", "w");
  LinearHost host(fd, out);
  platform::SimulatedClock clock;
  testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  Read read;
  try {
    for (;;) read.codes.push_back(pc.getch());
  } catch (const platform::ProgramExit& exit) {
    read.status = exit.status;
  }
  std::fclose(out);
  ::close(fd);
  return read;
}

TEST(LinearInput, ACtrlCByteEndsTheRunWith130AndTheNamedKeyTypesCode3) {
  const Read interrupted = run_on("c\n\x03q\n");
  EXPECT_EQ(interrupted.codes, std::vector<std::uint8_t>{'c'});
  EXPECT_EQ(interrupted.status, 130);
  const Read typed = run_on("<Ctrl-C>q\n");
  EXPECT_EQ(typed.codes, (std::vector<std::uint8_t>{3, 'q'}));
  EXPECT_EQ(typed.status, 0);
}

TEST(LinearInput, AKeyEndsAPauseAndIsUsedUpByIt) {
  const int fd = input_of("x\nc\n");
  std::FILE* out = std::fopen("/dev/null", "w");
  LinearHost host(fd, out);
  platform::SimulatedClock clock;
  testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  // A ten-second pause on the simulated clock ends at once, and x is gone.
  pc.timed_pause(10);
  EXPECT_TRUE(pc.keys().empty());
  EXPECT_FALSE(host.wait_for_key(pc).end_status);
  EXPECT_EQ(pc.keys().pop(), std::optional<std::uint8_t>{'c'});
  std::fclose(out);
  ::close(fd);
}

std::vector<std::uint8_t> codes_read(const std::string& input) {
  return run_on(input).codes;
}

TEST(LinearInput, DecodesWhatATerminalSendsAndDropsOnlyBrokenCharacters) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::uint8_t> codes;
  };
  const std::vector<Case> cases = {
      {"letters, their line ends ignored", "c\r\nq\n\n", {'c', 'q'}},
      {"arrow as sent", "\x1b[A\n", {0, 72}},
      {"Esc at the end of a line", "\x1b\n", {27}},
      {"named keys", "<Esc><F1><<", {27, 0, 59, '<'}},
      {"Latin-1 byte, then c",
       "\xe9"
       "c\n",
       {'c'}},
      {"UTF-8 e acute", "\xc3\xa9\n", {0x82}},
      {"Delete is Backspace", "\x7f\n", {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codes_read(c.input), c.codes);
  }
}

}  // namespace
}  // namespace dwellkit::linear
