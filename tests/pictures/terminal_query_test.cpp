// Asking the terminal what it draws: the replies as terminals send them, and a terminal that
// answers nothing, through a real pty.
#include "presenters/terminal/terminal_query.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

using terminal::parse_replies;

TEST(TerminalQuery, RepliesAsTerminalsSendThem) {
  struct Case {
    const char* what;
    std::string bytes;
    bool answered, sixel, kitty, partial;
    std::string typed;
  };
  const std::vector<Case> cases{
      {"xterm -ti vt340", "\033[?63;1;2;4;6;9;15;16;22;28c", true, true, false, false, ""},
      {"plain xterm", "\033[?65;1;9c", true, false, false, false, ""},
      {"kitty", "\033_Gi=31;OK\033\\\033[?62;c", true, false, true, false, ""},
      {"kitty's refusal", "\033_Gi=31;EINVAL:bad\033\\\033[?62;c", true, false, false, false, ""},
      {"4 only as a whole parameter", "\033[?64;44;14c", true, false, false, false, ""},
      {"keys typed around the reply", "ab\033[?62;4cq", true, true, false, false, "abq"},
      {"reply not finished", "\033[?62;4", false, false, false, true, ""},
      {"a lone escape at the end", "x\033", false, false, false, true, "x"},
  };
  for (const Case& c : cases) {
    const terminal::ParsedReplies parsed = parse_replies(c.bytes);
    EXPECT_EQ(parsed.answers.answered, c.answered) << c.what;
    EXPECT_EQ(parsed.answers.sixel, c.sixel) << c.what;
    EXPECT_EQ(parsed.answers.kitty, c.kitty) << c.what;
    EXPECT_EQ(parsed.partial, c.partial) << c.what;
    EXPECT_EQ(parsed.typed, c.typed) << c.what;
  }
}

TEST(TerminalQuery, MultiplexersAreRecognisedFromTheEnvironment) {
  struct Case {
    std::vector<const char*> environment;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{{{"TERM=xterm-256color"}, false},
                                         {{"TERM=screen-256color"}, true},
                                         {{"TERM=tmux-256color"}, true},
                                         {{"TERM=xterm", "TMUX=/tmp/tmux-0/default,1,0"}, true},
                                         {{"TERM=xterm", "STY=123.pts-0"}, true},
                                         {{"TERM=xterm", "TMUX="}, false}}) {
    std::vector<char*> environment;
    for (const char* variable : c.environment) environment.push_back(const_cast<char*>(variable));
    environment.push_back(nullptr);
    EXPECT_EQ(terminal::inside_multiplexer(environment.data()), c.inside) << c.environment.back();
  }
}

TEST(TerminalQuery, TheLinuxConsoleIsNotAskedEarly) {
  for (const auto& [term, prints] :
       std::vector<std::pair<std::string, bool>>{{"TERM=linux", true},
                                                 {"TERM=linux-16color", true},
                                                 {"TERM=xterm-256color", false},
                                                 {"TERM=linuxish", false}}) {
    std::vector<char*> environment{const_cast<char*>(term.c_str()), nullptr};
    EXPECT_EQ(terminal::prints_unknown_strings(environment.data()), prints) << term;
  }
}

// The program side of a pty, with the terminal side kept by the test.
struct Pty {
  int terminal = -1;
  int program = -1;
  Pty() { EXPECT_EQ(::openpty(&terminal, &program, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    ::close(terminal);
    ::close(program);
  }
};

TEST(TerminalQuery, ATerminalThatAnswersNothingCostsTheTimeLimitOnce) {
  Pty pty;
  std::string typed;
  const auto started = std::chrono::steady_clock::now();
  const terminal::TerminalAnswers answers =
      terminal::query_terminal(pty.program, pty.program, terminal::kQueryTimeout_ms, typed);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_FALSE(answers.answered);
  EXPECT_FALSE(answers.sixel);
  EXPECT_FALSE(answers.kitty);
  // Far past the limit only if the wait did not end at it.
  EXPECT_LT(waited, std::chrono::seconds(2));
  // The query reached the terminal.
  char sent[64] = {};
  const ssize_t got = ::read(pty.terminal, sent, sizeof sent);
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(sent, static_cast<std::size_t>(got)), terminal::kGraphicsQuery);
}

TEST(TerminalQuery, ASixelTerminalIsFoundAndTypedKeysKept) {
  Pty pty;
  std::thread terminal_side([&] {
    char query[64];
    // Answered whatever was read: the program side's checks say whether the query came.
    if (::read(pty.terminal, query, sizeof query) < 0) query[0] = 0;
    const std::string reply = "j\033[?63;1;2;4;6c";
    EXPECT_EQ(::write(pty.terminal, reply.data(), reply.size()),
              static_cast<ssize_t>(reply.size()));
  });
  std::string typed;
  const terminal::TerminalAnswers answers =
      terminal::query_terminal(pty.program, pty.program, 2000, typed);
  terminal_side.join();
  EXPECT_TRUE(answers.answered);
  EXPECT_TRUE(answers.sixel);
  EXPECT_FALSE(answers.kitty);
  EXPECT_EQ(typed, "j");
}

// The question sent early: the replies are kept out of the keys whenever they come, and keys
// typed around them are handed back in their order.
TEST(TerminalQuery, AnEarlyQueryKeepsRepliesOutOfTheKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    bool answered, kitty;
    std::string typed;
  };
  const std::vector<Case> cases{
      {"kitty, with keys around", "a\033_Gi=31;OK\033\\\033[?62;cb", true, true, "ab"},
      {"an arrow key, no reply", "\033[A", false, false, "\033[A"},
      // An escape that may begin a reply, and nothing after it: a key after all.
      {"a lone escape", "\033", false, false, "\033"},
  };
  for (const Case& c : cases) {
    Pty pty;
    // As curses leaves the terminal while the reply is awaited.
    termios raw{};
    ASSERT_EQ(::tcgetattr(pty.program, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(pty.program, TCSANOW, &raw), 0);
    terminal::EarlyQuery early;
    early.send(pty.program);
    char query[64] = {};
    ASSERT_EQ(::read(pty.terminal, query, sizeof query),
              static_cast<ssize_t>(terminal::kGraphicsQuery.size()))
        << c.what;
    EXPECT_TRUE(early.awaited()) << c.what;
    ASSERT_EQ(::write(pty.terminal, c.bytes.data(), c.bytes.size()),
              static_cast<ssize_t>(c.bytes.size()));
    std::string typed;
    EXPECT_TRUE(early.take_input(pty.program, -1, typed)) << c.what;
    EXPECT_EQ(typed, c.typed) << c.what;
    EXPECT_EQ(early.awaited(), !c.answered) << c.what;
    const terminal::TerminalAnswers answers = early.answers(pty.program, typed);
    EXPECT_EQ(answers.answered, c.answered) << c.what;
    EXPECT_EQ(answers.kitty, c.kitty) << c.what;
  }
}

TEST(TerminalQuery, AnEarlyQueryUnansweredIsGivenUpAfterItsTimeLimit) {
  Pty pty;
  terminal::EarlyQuery early;
  early.send(pty.program);
  std::string typed;
  const terminal::TerminalAnswers answers = early.answers(pty.program, typed);
  EXPECT_FALSE(answers.answered);
  EXPECT_TRUE(typed.empty());
  // Still watched for after the picture's limit, so that a late reply is no keys ...
  EXPECT_TRUE(early.awaited());
  // ... but not for ever.
  std::this_thread::sleep_for(std::chrono::milliseconds(terminal::EarlyQuery::kWatch_ms));
  EXPECT_FALSE(early.awaited());
}

// The whole program in a pty whose terminal never answers: what it writes, read until a text
// appears (or a few seconds pass).
class SilentTerminal {
 public:
  explicit SilentTerminal(std::vector<std::string> arguments,
                          const std::filesystem::path& program = staged("dwellkit")) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    child_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      ::unsetenv("TMUX");
      ::unsetenv("STY");
      ::unsetenv("DWELLKIT_PRESENTER");
      ::setenv("TERM", "xterm-256color", 1);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~SilentTerminal() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }
  SilentTerminal(const SilentTerminal&) = delete;
  SilentTerminal& operator=(const SilentTerminal&) = delete;

  bool started() const { return child_ > 0; }
  void type(std::string_view keys) const {
    EXPECT_EQ(::write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Everything written since the last call, up to and including text.
  std::string read_until(std::string_view text) {
    std::string seen;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < give_up) {
      pollfd ready{terminal_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char bytes[4096];
      const ssize_t got = ::read(terminal_, bytes, sizeof bytes);
      if (got <= 0) break;
      seen.append(bytes, static_cast<std::size_t>(got));
    }
    return seen;
  }

 private:
  int terminal_ = -1;
  pid_t child_ = -1;
};

// The terminal is asked once, with the first screen, so that its answer is in by the time a
// picture needs it; the reply comes while the program waits for a key and is read as a reply.
TEST(TerminalQuery, TheTerminalIsAskedWithTheFirstScreenAndItsReplyChoosesThePictures) {
  SilentTerminal run({"dwellkit", "E"});
  ASSERT_TRUE(run.started());
  const std::string first_page = run.read_until(terminal::kGraphicsQuery);
  ASSERT_NE(first_page.find("(C)ontinue"), std::string::npos) << first_page;
  ASSERT_NE(first_page.find(terminal::kGraphicsQuery), std::string::npos) << first_page;

  // kitty's answer, whose last byte would be c (continue) if it were taken for keys.
  run.type("\033_Gi=31;OK\033\\\033[?62;c");
  // The furnace picture, twenty pages on.
  run.type(std::string(20, 'C') + "V");
  const std::string picture = run.read_until("\033_G");
  EXPECT_EQ(picture.find(terminal::kGraphicsQuery), std::string::npos);
  EXPECT_NE(picture.find("\033_G"), std::string::npos) << "not drawn through kitty's protocol";
}

// A protocol asked for by name that cannot be had is said before the screen is taken.
TEST(TerminalQuery, ANamedProtocolThatCannotBeHadIsSaid) {
  TempDir dir;
  // A program directory of its own, without the pixels module.
  const std::filesystem::path program = copy_staged(dir.path(), "dwellkit");
  std::filesystem::remove(dir / "dwellkit-pixels.so");
  SilentTerminal run({"dwellkit", "--graphics=sixel", "E"}, program);
  const std::string shown = run.read_until("(C)ontinue");
  const std::size_t said = shown.find("--graphics=sixel cannot be used");
  EXPECT_NE(said, std::string::npos) << shown;
  EXPECT_LT(said, shown.find("(C)ontinue"));
}

}  // namespace
}  // namespace dwellkit::testing
