// The program in a real terminal: tmux panes run ./dwellkit in the program directory, and the
// screen, the exit status and the terminal's state afterwards are read back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "tmux_pane.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// One run of ./dwellkit X in a pane, with the terminal settings noted before and after it, its
// process id and its exit status written to a scratch directory.
class ProgramInPane {
 public:
  ProgramInPane(int columns, int rows, const std::string& environment = "env -u NO_COLOR",
                const std::string& letter = "X", const std::string& directory = DWELLKIT_RUN_DIR) {
    const std::string s = scratch_.path().string();
    const std::string command = "ulimit -c 0; cd " + shell_quote(directory) + " && stty -g > " + s +
                                "/before; sh -c " +
                                shell_quote("echo $$ > " + s + "/pid; exec " + environment + " " +
                                            directory + "/dwellkit " + letter) +
                                "; echo $? > " + s + "/status.new; stty -g > " + s + "/after; mv " +
                                s + "/status.new " + s + "/status; exec sleep 600";
    pane_ = std::make_unique<TmuxPane>(command, columns, rows);
  }

  TmuxPane& pane() { return *pane_; }
  bool wait_for_end() {
    return wait_until([&] { return fs::exists(scratch_ / "status"); });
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
  TempDir scratch_;  // outlives the pane, which writes into it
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
  const std::vector<std::string> rows = rows_of(run.pane().capture());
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

TEST_F(TerminalRun, CtrlCEndsTheProgramAtAKeyWaitAndInAPauseWithStatus130) {
  // At the main menu's key wait, and in the title's first pause.
  for (const std::string letter : {"X", ""}) {
    SCOPED_TRACE(letter.empty() ? "title pause" : "key wait");
    ProgramInPane run(80, 25, "env -u NO_COLOR", letter);
    ASSERT_TRUE(run.pane().wait_for_text(letter.empty() ? "DWELLKIT" : kPrompt))
        << run.pane().capture();
    run.pane().send_named_keys("C-c");
    ASSERT_TRUE(run.wait_for_end()) << run.pane().capture();
    EXPECT_EQ(run.status(), 130);
    run.expect_terminal_restored();
  }
}

// A terminal the program cannot draw on is refused with what to do instead: --linear works on
// any, and a terminal this system has no description of needs the package that has it.
TEST_F(TerminalRun, TerminalThatCannotMoveTheCursorIsRefusedPlainly) {
  struct Case {
    const char* term;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"dumb", {"cannot move its cursor", "--linear"}},
      {"xterm-nonesuch", {"TERM=xterm-nonesuch", "ncurses-term", "--linear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    ProgramInPane run(80, 25, std::string("env TERM=") + c.term);
    ASSERT_TRUE(run.wait_for_end());
    EXPECT_EQ(run.status(), 2);
    // The message wraps at the pane's edge.
    std::string shown = run.pane().capture();
    std::erase(shown, '\n');
    for (const std::string& words : c.said) {
      EXPECT_NE(shown.find(words), std::string::npos) << shown;
    }
    run.expect_terminal_restored();
  }
}

TEST_F(TerminalRun, GraphicsFailureMessageStaysVisibleAfterTheScreenIsGone) {
  // A program directory without the graphics driver file: text screens work, the first picture
  // ends the program.
  const TempDir directory;
  fs::copy_file(fs::path(DWELLKIT_RUN_DIR) / "dwellkit", directory / "dwellkit");
  {
    ProgramInPane run(80, 25, "env -u NO_COLOR", "D", directory.path().string());
    ASSERT_TRUE(run.pane().wait_for_text("(C)ontinue"));
    // Page on to the section's mini-menu, then ask for its picture.
    ASSERT_TRUE(wait_until([&] {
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
}

// Ended another way before any picture, a program without the driver file says nothing of the
// graphics it never used: Ctrl-C (130, at the notice of a small terminal too), Q at the notice
// (1).
TEST_F(TerminalRun, OtherWaysOutSayNothingOfTheGraphics) {
  const TempDir directory;
  fs::copy_file(fs::path(DWELLKIT_RUN_DIR) / "dwellkit", directory / "dwellkit");
  struct Case {
    int columns;
    int rows;
    const char* shown;
    const char* key;
    int status;
  };
  for (const Case& way :
       {Case{80, 25, kPrompt, "C-c", 130}, Case{60, 20, "of at least 80 x 24", "q", 1},
        Case{60, 20, "of at least 80 x 24", "C-c", 130}}) {
    SCOPED_TRACE(way.key);
    ProgramInPane run(way.columns, way.rows, "env -u NO_COLOR", "X", directory.path().string());
    ASSERT_TRUE(run.pane().wait_for_text(way.shown)) << run.pane().capture();
    run.pane().send_named_keys(way.key);
    ASSERT_TRUE(run.wait_for_end()) << run.pane().capture();
    EXPECT_EQ(run.status(), way.status);
    EXPECT_EQ(run.pane().capture().find("BGI Error"), std::string::npos) << run.pane().capture();
    run.expect_terminal_restored();
  }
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

// Every signal whose default action ends the process, SIGKILL aside.
INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGABRT, SIGSEGV,
                                           SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGUSR1,
                                           SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                           SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         [](const ::testing::TestParamInfo<int>& info) {
                           const char* name = sigabbrev_np(info.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(info.param);
                         });

// A hang-up the caller ignores (nohup's) still ends a run in the terminal, and the terminal is put
// back as for any other ending signal.
TEST_F(TerminalRun, AnIgnoredHangUpStillRestoresTheTerminalAndEnds) {
  ProgramInPane run(80, 25, "env --ignore-signal=HUP -u NO_COLOR");
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt));
  ASSERT_EQ(kill(run.pid(), SIGHUP), 0);
  ASSERT_TRUE(run.wait_for_end()) << run.pane().capture();
  EXPECT_EQ(run.status(), 128 + SIGHUP);
  run.expect_terminal_restored();
}

// timeout runs the program in a process group of its own, in the background of the terminal: the
// terminal stops it with SIGTTOU, and the SIGTERM that ends it must not be stopped again by the
// terminal while the handler puts the settings back.
TEST_F(TerminalRun, SigtermEndsAProgramStartedInTheBackground) {
  ProgramInPane run(80, 25, "timeout 3 env -u NO_COLOR", "M");
  ASSERT_TRUE(run.wait_for_end());
  EXPECT_EQ(run.status(), 124);
  run.expect_terminal_restored();
}

// The command interpreter in a real terminal: what the user types reaches it, Ctrl-C ends it and
// everything it started, and the mini-menu comes back.
class TerminalPrint : public TerminalRun {
 protected:
  // An interpreter of the user's own, named by COMSPEC.
  std::string comspec(const std::string& body) {
    return "env -u NO_COLOR COMSPEC=" + write_script(scratch_ / "interpreter", body).string();
  }
  // Pages through the electrical maintenance guide to its mini-menu, then presses P.
  static void print_from_menu(ProgramInPane& run) {
    ASSERT_TRUE(wait_until([&] {
      if (run.pane().capture().find("(P) PRINT") != std::string::npos) return true;
      run.pane().send_keys("c");
      return false;
    }));
    run.pane().send_keys("p");
  }
  TempDir scratch_;
};

TEST_F(TerminalPrint, WhatIsTypedAnswersTheInterpretersPrompt) {
  ProgramInPane run(80, 25, comspec("printf 'Printer ready? '\nread answer\necho \"[$answer]\"\n"),
                    "C");
  print_from_menu(run);
  ASSERT_TRUE(run.pane().wait_for_text("Printer ready?")) << run.pane().capture();
  run.pane().send_keys("yes");
  run.pane().send_named_keys("Enter");
  ASSERT_TRUE(run.pane().wait_for_text("[yes]")) << run.pane().capture();
}

TEST_F(TerminalPrint, CtrlCEndsAnInterpreterThatNeverEndsAndLeavesNothingRunning) {
  const fs::path pids = scratch_ / "pids";
  ProgramInPane run(80, 25,
                    comspec("trap '' INT\nsleep 600 &\necho $$ $! > " + pids.string() +
                            "\necho Waiting for the printer\nwhile :; do sleep 1; done\n"),
                    "C");
  print_from_menu(run);
  ASSERT_TRUE(run.pane().wait_for_text("Waiting for the printer")) << run.pane().capture();
  run.pane().send_named_keys("C-c");
  ASSERT_TRUE(run.pane().wait_for_text("^C")) << run.pane().capture();
  // The pause, then the mini-menu drawn anew without the interpreter's words.
  ASSERT_TRUE(wait_until(
      [&] { return run.pane().capture().find("Waiting for the printer") == std::string::npos; },
      std::chrono::seconds(15)))
      << run.pane().capture();
  EXPECT_NE(run.pane().capture().find("(P) PRINT"), std::string::npos);
  std::istringstream numbers(read_file(pids));
  pid_t interpreter = 0;
  pid_t background = 0;
  numbers >> interpreter >> background;
  ASSERT_GT(interpreter, 0);
  ASSERT_GT(background, 0);
  for (const pid_t pid : {interpreter, background}) {
    EXPECT_TRUE(process_gone(pid)) << pid;
  }
}

TEST_F(TerminalRun, SmallTerminalShowsANoticeUntilEnlarged) {
  ProgramInPane run(60, 20);
  ASSERT_TRUE(run.pane().wait_for_text("of at least 80 x 24")) << run.pane().capture();
  EXPECT_NE(run.pane().capture().find("This one is 60 x 20."), std::string::npos);

  // Larger than needed: the menu is centred, 5 rows and 10 columns in from the edges.
  run.pane().resize(100, 30);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();
  const std::vector<std::string> rows = rows_of(run.pane().capture());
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

// Column of text in row (from 0) of the pane, or npos.
std::size_t column_of(const std::string& screen, std::size_t row, const std::string& text) {
  const std::vector<std::string> rows = rows_of(screen);
  if (row >= rows.size()) return std::string::npos;
  // Box-drawing characters take three bytes; the rows compared here hold ASCII before the text.
  return rows[row].find(text);
}

// Most terminal windows open at 80x24: a screen with a blank row shows without it, one without
// shows the notice, where keys do nothing but Q, which ends the program as it should end.
TEST_F(TerminalPrint, AtTwentyFourRowsScreensLeaveOutABlankRowOrShowTheNotice) {
  const fs::path pid_file = scratch_ / "pid";
  ProgramInPane run(80, 24,
                    comspec("echo $$ > " + pid_file.string() +
                            "\ni=1\nwhile [ $i -lt 30 ]; do echo \"line $i\"; i=$((i+1)); done\n"
                            "printf 'line 30'\nsleep 600\n"),
                    "C");
  ASSERT_TRUE(run.pane().wait_for_text("(C)ontinue")) << run.pane().capture();
  EXPECT_EQ(run.pane().capture().find("or press Q to end the program."), std::string::npos);
  print_from_menu(run);
  // The interpreter's thirty lines fill every row: nothing can be left out.
  ASSERT_TRUE(run.pane().wait_for_text("This screen needs all 25 rows")) << run.pane().capture();
  EXPECT_NE(run.pane().capture().find("This one is 80 x 24."), std::string::npos);
  ASSERT_TRUE(run.pane().send_keys_and_wait_taken("xc", run.pid()));
  EXPECT_NE(run.pane().capture().find("of an 80 x 25 terminal."), std::string::npos)
      << run.pane().capture();
  run.pane().send_keys("q");
  ASSERT_TRUE(run.wait_for_end());
  EXPECT_EQ(run.status(), 1);
  run.expect_terminal_restored();
  // The interpreter, still running when Q was pressed, went with the program.
  const pid_t interpreter = std::atoi(read_file(pid_file).c_str());
  EXPECT_TRUE(process_gone(interpreter)) << interpreter;
}

TEST_F(TerminalRun, AtTwentyFourRowsTheMainMenuShowsWithItsRowsInPlace) {
  ProgramInPane run(80, 24);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();
  // Row 25 of the menu is blank and left out: the rest stand where they stand on 25 rows.
  const std::vector<std::string> rows = rows_of(run.pane().capture());
  ASSERT_GE(rows.size(), 21u);
  EXPECT_EQ(rows[0], std::string(20, ' ') + "      DWELLKIT");
  EXPECT_EQ(rows[20], std::string(20, ' ') + "    " + kPrompt);
}

// LINES and COLUMNS left in the environment by a shell do not change the size drawn for.
TEST_F(TerminalRun, LinesAndColumnsFromTheEnvironmentDoNotOverrideTheRealSize) {
  ProgramInPane run(80, 25, "env -u NO_COLOR LINES=60 COLUMNS=200");
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();
  const std::vector<std::string> rows = rows_of(run.pane().capture());
  ASSERT_GE(rows.size(), 21u);
  EXPECT_EQ(rows[0], std::string(20, ' ') + "      DWELLKIT");
}

// Once at start-up a terminal smaller than 80x25 is asked to grow (tmux itself does not).
TEST_F(TerminalRun, ASmallTerminalIsAskedOnceToBecomeEightyByTwentyFive) {
  const TempDir scratch;
  ProgramInPane run(80, 24, "sh -c 'sleep 0.5; exec \"$@\"' sh env -u NO_COLOR");
  const std::string output = (scratch / "output").string();
  run.pane().pipe_output(output);
  ASSERT_TRUE(run.pane().wait_for_text(kPrompt)) << run.pane().capture();
  const std::string sent = read_file(output);
  const std::string request = "\x1b[8;25;80t";
  const std::size_t first = sent.find(request);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(sent.find(request, first + 1), std::string::npos);
}

// A resize while the program pauses after printing repaints at once, not when the pause ends.
TEST_F(TerminalPrint, AResizeDuringThePauseRepaintsAtOnce) {
  ProgramInPane run(100, 30, comspec("echo PRINTED\n"), "C");
  print_from_menu(run);
  ASSERT_TRUE(run.pane().wait_for_text("PRINTED")) << run.pane().capture();
  // The offer line: column 8 of the 40-column screen, centred in the 80 columns.
  const std::size_t offer_row = 2 + 16;
  EXPECT_EQ(column_of(run.pane().capture(), offer_row, "(P) PRINT"), 10u + 20u + 7u);
  run.pane().resize(120, 30);
  EXPECT_TRUE(wait_until(
      [&] {
        const std::string screen = run.pane().capture();
        return column_of(screen, offer_row, "(P) PRINT") == 20u + 20u + 7u &&
               screen.find("PRINTED") != std::string::npos;
      },
      std::chrono::milliseconds(2500)))
      << run.pane().capture() << "\n"
      << column_of(run.pane().capture(), offer_row, "(P) PRINT");
}

// Bold and underline in effect at the first character of text in a capture with attributes.
struct Emphasis {
  bool bold = false;
  bool underline = false;
};

Emphasis emphasis_at(const std::string& coloured, const std::string& text) {
  Emphasis state;
  const std::size_t end = coloured.find(text);
  for (std::size_t at = 0; at < end && at != std::string::npos; ++at) {
    if (coloured.compare(at, 2, "\x1b[") != 0) continue;
    const std::size_t final = coloured.find('m', at);
    std::istringstream parameters(coloured.substr(at + 2, final - at - 2));
    for (std::string number; std::getline(parameters, number, ';');) {
      const int code = number.empty() ? 0 : std::stoi(number);
      if (code == 0) state = {};
      if (code == 1) state.bold = true;
      if (code == 22) state.bold = false;
      if (code == 4) state.underline = true;
      if (code == 24) state.underline = false;
    }
    at = final;
  }
  return state;
}

// Without colours a caution (red) still stands out from the body text (light gray) beside it.
TEST_F(TerminalRun, NoColorShowsCautionsBoldAndUnderlined) {
  ProgramInPane run(80, 25, "env NO_COLOR=1", "C");
  ASSERT_TRUE(run.pane().wait_for_text("CAUTION")) << run.pane().capture();
  const std::string coloured = run.pane().capture(/*with_attributes=*/true);
  const Emphasis caution = emphasis_at(coloured, "CAUTION");
  EXPECT_TRUE(caution.bold) << coloured;
  EXPECT_TRUE(caution.underline) << coloured;
  const Emphasis body = emphasis_at(coloured, "warm to touch");
  EXPECT_FALSE(body.underline) << coloured;
}

}  // namespace
}  // namespace dwellkit::testing
