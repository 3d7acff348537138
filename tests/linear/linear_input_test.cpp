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

// Every key code the host gives the PC for this input, until the input ends.
std::vector<std::uint8_t> codes_read(const std::string& input) {
  int ends[2] = {-1, -1};
  EXPECT_EQ(::pipe(ends), 0);
  EXPECT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(ends[1]);
  std::FILE* out = std::fopen("/dev/null", "w");
  LinearHost host(ends[0], out);
  platform::SimulatedClock clock;
  testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  std::vector<std::uint8_t> codes;
  try {
    for (;;) {
      host.wait_for_key(pc);
      while (const auto code = pc.keys().pop()) codes.push_back(*code);
    }
  } catch (const platform::ProgramExit&) {
  }
  std::fclose(out);
  ::close(ends[0]);
  return codes;
}

TEST(LinearInput, DecodesWhatATerminalSendsAndDropsOnlyBrokenCharacters) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::uint8_t> codes;
  };
  const std::vector<Case> cases = {
      {"letters, Enter ignored", "c\r\nq\n", {'c', 'q'}},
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
