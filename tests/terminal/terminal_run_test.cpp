// The program in a real terminal: tmux panes run ./dwellkit in the program directory, and the
// screen, the exit status and the terminal's state afterwards are read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One run of ./dwellkit X in a pane, with the terminal settings noted before and after it, its
// process id and its exit status written to a scratch directory.
class ProgramInPane {
 public:
  ProgramInPane(int columns, int rows, const std::string& environment = "env -u NO_COLOR",
                const std::string& letter = "X", const std::string& directory = DWELLKIT_RUN_DIR) {
    char pattern[] = "/tmp/dwellkit-terminal-XXXXXX";
    scratch_ = mkdtemp(pattern);
    const std::string s = scratch_.string();
    const std::string command = "ulimit -c 0; cd " + shell_quote(directory) + " && stty -g > " + s +
                                "/before; sh -c " +
                                shell_quote("echo $$ > " + s + "/pid; exec " + environment + " " +
                                            directory + "/dwellkit " + letter) +
                                "; echo $? > " + s + "/status.new; stty -g > " + s + "/after; mv " +
                                s + "/status.new " + s + "/status; exec sleep 600";
    pane_ = std::make_unique<TmuxPane>(command, columns, rows);
  }
  ~ProgramInPane() {
    pane_.reset();
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  TmuxPane& pane() { return *pane_; }
  bool wait_for_end() {
    return TmuxPane::wait_until([&] { return fs::exists(scratch_ / "status"); });
  }
  int status() { return std::stoi(read_file(scratch_ / "status")); }
  pid_t pid() { return static_cast<pid_t>(std::stol(read_file(scratch_ / "pid"))); }
  void expect_terminal_restored() {
    EXPECT_EQ(read_file(scratch_ / "after"), read_file(scratch_ / "before")) << "termios";
    EXPECT_EQ(pane_->display("#{alternate_on}"), "0") << "alternate screen left";
    EXPECT_EQ(pane_->display("#{cursor_flag}"), "1") << "cursor visible";
    EXPECT_EQ(pane_->display("#{keypad_cursor_flag}"), "0") << "cursor keys in normal mode";
  }

 private:
  fs::path scratch_;
  std::unique_ptr<TmuxPane> pane_;
};

constexpr const char* kPrompt = "ENTER LETTER OF PROGRAM DESIRED";

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalRun, MainMenuAtEightyByTwentyFiveThenQuitWithStatusOne) {
  ProgramInPane run(80, 25);
  ASSERT_TRUE(run.pane().started());
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();

  // The 40-column menu stands in the middle of the 80 columns: its column c at column 20 + c.
  const std::vector<std::string> rows = lines_of(run.pane().capture());
  ASSERT_GE(rows.size(), 21u);
  const std::string margin(20, ' ');
  EXPECT_EQ(rows[0], margin + "      DWELLKIT");
  EXPECT_EQ(rows[2], margin + "               MAIN MENU");
  EXPECT_EQ(rows[5], margin + "╔══════════════════╦═══════════════════╗");
  EXPECT_EQ(rows[8], margin + "║ (A)==> AIR COND. ║  (B)==> AIR COND. ║");
  EXPECT_EQ(rows[14], margin + "╚════════╦═════════╩═════════╦═════════╝");
  EXPECT_EQ(rows[17], margin + "         ║ (Q)=> QUIT PROGRAM║");
  EXPECT_EQ(rows[20], margin + "    " + kPrompt);

  // Colours as the pane received them: blue title, green frame, white items, yellow prompt.
  const std::string coloured = run.pane().capture(/*with_attributes=*/true);
  EXPECT_NE(coloured.find("\x1b[34mDWELLKIT"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[32m╔"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[97mMAIN MENU"), std::string::npos);
  EXPECT_NE(coloured.find(std::string("\x1b[93m") + kPrompt), std::string::npos);

  EXPECT_EQ(run.pane().display("#{alternate_on}"), "1");
  EXPECT_EQ(run.pane().display("#{cursor_flag}"), "0");

  run.pane().send_keys("q");
  ASSERT_TRUE(run.pane().wait_for_text("Are you sure you want to exit program ?"));
  run.pane().send_keys("y");
  ASSERT_TRUE(run.wait_for_end());
  EXPECT_EQ(run.status(), 1);
  run.expect_terminal_restored();
}

TEST_F(TerminalRun, AnswerOtherThanYesDrawsTheMenuAgain) {
  ProgramInPane run(80, 25);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  run.pane().send_keys("q");
  ASSERT_TRUE(run.pane().wait_for_text("(Y)ES / (N)O"));
  run.pane().send_keys("n");
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  EXPECT_EQ(run.pane().capture().find("Are you sure"), std::string::npos);
}

TEST_F(TerminalRun, ExtendedKeysArriveAsTwoCodes) {
  ProgramInPane run(80, 25);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  // The second codes of F1 (59), End (79), Right (77) and Alt-x (45) are no menu letters; PgDn
  // is 0 then 81, and 81 is Q.
  run.pane().send_named_keys("F1 End Right M-x NPage");
  ASSERT_TRUE(run.pane().wait_for_text("Are you sure you want to exit program ?"));
}

TEST_F(TerminalRun, TerminalThatCannotMoveTheCursorIsRefusedPlainly) {
  ProgramInPane run(80, 25, "env TERM=dumb");
  ASSERT_TRUE(run.wait_for_end());
  EXPECT_EQ(run.status(), 2);
  EXPECT_NE(run.pane().capture().find("cannot move its cursor"), std::string::npos);
  run.expect_terminal_restored();
}

TEST_F(TerminalRun, GraphicsFailureMessageStaysVisibleAfterTheScreenIsGone) {
  // A program directory without the graphics driver file: text screens work, the first picture
  // ends the program.
  char pattern[] = "/tmp/dwellkit-no-driver-XXXXXX";
  const fs::path directory = mkdtemp(pattern);
  fs::copy_file(fs::path(DWELLKIT_RUN_DIR) / "dwellkit", directory / "dwellkit");
  {
    ProgramInPane run(80, 25, "env -u NO_COLOR", "D", directory.string());
    ASSERT_TRUE(run.pane().wait_for_text("(C)ontinue"));
    // Page on to the section's mini-menu, then ask for its picture.
    ASSERT_TRUE(TmuxPane::wait_until([&] {
      if (run.pane().capture().find("(V) VIEW") != std::string::npos) return true;
      run.pane().send_keys("c");
      return false;
    }));
    run.pane().send_keys("v");
    ASSERT_TRUE(run.wait_for_end());
    EXPECT_EQ(run.status(), 1);
    EXPECT_NE(run.pane().capture().find("BGI Error: graphics not initialized (use 'initgraph')"),
              std::string::npos)
        << run.pane().capture();
    run.expect_terminal_restored();
  }
  fs::remove_all(directory);
}

class TerminalSignal : public TerminalRun, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignal, RestoresTheTerminalThenDiesOfTheSignal) {
  ProgramInPane run(80, 25);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  ASSERT_EQ(kill(run.pid(), GetParam()), 0);
  ASSERT_TRUE(run.wait_for_end());
  EXPECT_EQ(run.status(), 128 + GetParam());
  run.expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGABRT, SIGSEGV),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST_F(TerminalRun, SmallTerminalShowsANoticeUntilEnlarged) {
  ProgramInPane run(60, 20);
  ASSERT_TRUE(run.pane().wait_for_text("of at least 80 x 25")) << run.pane().capture();
  EXPECT_NE(run.pane().capture().find("This one is 60 x 20."), std::string::npos);

  // Larger than needed: the menu is centred, 5 rows and 10 columns in from the edges.
  run.pane().resize(100, 30);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();
  const std::vector<std::string> rows = lines_of(run.pane().capture());
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[2 + 5], std::string(30, ' ') + "╔══════════════════╦═══════════════════╗");
  EXPECT_EQ(run.pane().capture().find("of at least"), std::string::npos);
}

TEST_F(TerminalRun, NoColorShowsTheMenuWithoutColours) {
  ProgramInPane run(80, 25, "env NO_COLOR=1");
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  const std::string coloured = run.pane().capture(/*with_attributes=*/true);
  // Any foreground or background colour at all (39 and 49, the defaults, are not colours).
  const std::regex any_colour("\x1b\\[(3[0-7]|4[0-7]|9[0-7]|10[0-7])m");
  EXPECT_FALSE(std::regex_search(coloured, any_colour)) << coloured;
  // Bright white and yellow are shown bold, blue dim.
  EXPECT_NE(coloured.find("\x1b[1mMAIN MENU"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[2mDWELLKIT"), std::string::npos) << coloured;
}

}  // namespace
}  // namespace dwellkit::testing
