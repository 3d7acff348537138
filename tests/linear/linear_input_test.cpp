// What the linear presenter reads as keys: what a terminal sends, decoded as the terminal
// presenter decodes it, and the named keys of --keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/narration.h"
#include "platform/pc.h"
#include "platform/pc_keys.h"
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

// A screen of two keys: K opens a guide and D describes; its picture's description is detail.
class TwoKeyNarrator final : public platform::Narrator {
 public:
  platform::Narration narrate(const platform::Pc& /*pc*/) const override {
    platform::Narration narration;
    narration.detail = {"Picture: A house.", "A house with a red door."};
    narration.detail_note = "Picture: A house.";
    narration.place = "Title picture";
    narration.keys = {{"K", "automobile maintenance"}, {"D", "describe"}};
    return narration;
  }
  bool acts_on(std::span<const std::uint8_t> codes) const override {
    return std::ranges::any_of(codes,
                               [this](std::uint8_t code) { return !action_of(code).empty(); });
  }
  std::string action_of(std::uint8_t code) const override {
    return platform::toupper(code) == 'K' ? "automobile maintenance" : "";
  }
  std::uint32_t screen_id() const override { return 1; }
};

struct Session {
  std::string written;
  std::vector<std::uint8_t> given;  // the codes the host gave the program
  int status = -1;
};

// A timed pause on the narrated screen, then key waits until the input ends.
Session paused_then_waiting(const std::string& input) {
  const int fd = input_of(input);
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  Session session;
  {
    LinearHost host(fd, out);
    platform::SimulatedClock clock;
    testing::NullProcessServices process;
    platform::Pc pc(host, clock, process);
    const TwoKeyNarrator narrator;
    pc.set_narrator(&narrator);
    try {
      pc.timed_pause(10);
      for (;;) session.given.push_back(pc.getch());
    } catch (const platform::ProgramExit& exit) {
      session.status = exit.status;
    }
    pc.set_narrator(nullptr);
  }
  std::fclose(out);
  ::close(fd);
  session.written.assign(buffer, size);
  std::free(buffer);
  return session;
}

std::size_t count_of(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(LinearPause, WaitsForAKeyWhileEnterAndDReadTheScreenAgain) {
  // Enter and D read; x ends the pause and is used up; k reaches the program.
  const Session session = paused_then_waiting("\nd\nx\nk\n");
  EXPECT_EQ(session.given, std::vector<std::uint8_t>{'k'});
  EXPECT_EQ(session.status, 0);
  // Unasked the description is left out; Enter and D each read it.
  EXPECT_EQ(count_of(session.written, "A house with a red door."), 2u) << session.written;
  EXPECT_TRUE(
      session.written.starts_with("Enter alone repeats a screen.\nPicture: A house.\n"
                                  "Title picture. D: describe it, any other key: go on.\n"))
      << session.written;
  // The pause's key line names its keys each time it is read.
  EXPECT_EQ(count_of(session.written, "D: describe it, any other key: go on."), 3u);
}

TEST(LinearKeys, AnArrowIsAnnouncedAsTheLetterItActsAsAndAKeyThatDoesNothingIsAnswered) {
  // After the pause: Left acts as K, Right (M) does nothing, Esc does nothing.
  const Session session = paused_then_waiting("x\n<Left>\n<Right>\n<Esc>\n");
  EXPECT_EQ(session.given, (std::vector<std::uint8_t>{0, 75}));
  EXPECT_NE(session.written.find("Left arrow, read as K: automobile maintenance.\n"),
            std::string::npos)
      << session.written;
  EXPECT_NE(session.written.find("Right arrow: not a key here.\nTitle picture. K: automobile "
                                 "maintenance, D: describe.\n"),
            std::string::npos)
      << session.written;
  EXPECT_NE(session.written.find("Esc: not a key here."), std::string::npos);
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
