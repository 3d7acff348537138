// Running the command interpreter as a child: the program waits for the interpreter itself, feeds
// it what is typed, ends it on Ctrl-C, and leaves nothing of it running.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "printing/cups_scheduler.h"
#include "support/commands.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using platform::ChildEnd;
using platform::ChildOutcome;
using platform::TypedInput;
using Clock = std::chrono::steady_clock;

// A console that types a fixed text once the child has written a given word, then (optionally)
// Ctrl-C; no keyboard at all when asked.
class ScriptedConsole final : public platform::ChildConsole {
 public:
  std::string output_seen;
  std::string type_after;  // typed once this shows in the output
  std::string typed_text;
  bool interrupt = false;
  bool no_keyboard = false;

  void output(std::string_view bytes) override { output_seen.append(bytes); }
  TypedInput input(int /*wait_ms*/) override {
    TypedInput input;
    input.closed = no_keyboard;
    if (done_ || output_seen.find(type_after) == std::string::npos) return input;
    done_ = true;
    typed_text.copy(input.bytes.data(), typed_text.size());
    input.count = typed_text.size();
    input.interrupt = interrupt;
    return input;
  }

 private:
  bool done_ = false;
};

ChildOutcome run(const fs::path& script, ScriptedConsole& console) {
  platform::PosixProcessServices process;
  const std::string path = script.string();
  const std::array<const char*, 3> arguments{path.c_str(), "/c", "copy x prn"};
  return process.run_child(path.c_str(), arguments, console);
}

pid_t pid_in(const fs::path& file) {
  const std::string text = read_file(file);
  return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

TEST(Interpreter, ABackgroundChildHoldingTheOutputOpenDoesNotHoldTheProgramAndIsEnded) {
  TempDir dir;
  const fs::path pid_file = dir.path() / "background.pid";
  const fs::path script = write_script(
      dir / "interpreter", "sleep 600 &\necho $! > '" + pid_file.string() + "'\necho done\n");
  ScriptedConsole console;
  const auto started = Clock::now();
  const ChildOutcome outcome = run(script, console);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(outcome.succeeded());
  EXPECT_EQ(console.output_seen, "done\n");
  const pid_t background = pid_in(pid_file);
  ASSERT_GT(background, 0);
  EXPECT_TRUE(wait_until([&] { return process_gone(background); }, std::chrono::seconds(5)));
}

// A prompt of the user's own interpreter is answered from the keyboard; its status comes back.
TEST(Interpreter, WhatIsTypedReachesItsStandardInputAndItsStatusComesBack) {
  TempDir dir;
  const fs::path script = write_script(
      dir / "interpreter", "printf 'Answer? '\nread answer\necho \"[$answer]\"\nexit 3\n");
  ScriptedConsole console;
  console.type_after = "Answer? ";
  console.typed_text = "yes\n";
  const ChildOutcome outcome = run(script, console);
  EXPECT_EQ(console.output_seen, "Answer? [yes]\n");
  EXPECT_EQ(outcome.end, ChildEnd::Exited);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_FALSE(outcome.succeeded());
}

// With no keyboard to give (a scripted run), a prompt reads end of file instead of waiting.
TEST(Interpreter, WithoutAKeyboardItReadsEndOfFile) {
  TempDir dir;
  const fs::path script =
      write_script(dir / "interpreter", "if read answer; then echo got; else echo eof; fi\n");
  ScriptedConsole console;
  console.no_keyboard = true;
  EXPECT_TRUE(run(script, console).succeeded());
  EXPECT_EQ(console.output_seen, "eof\n");
}

// A program started with SIGCHLD ignored has its children reaped by the system: an end it cannot
// learn is not taken for a success.
TEST(Interpreter, AnEndThatCannotBeLearntIsNoSuccess) {
  TempDir dir;
  const fs::path script = write_script(dir / "interpreter", "exit 0\n");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &previous), 0);
  ScriptedConsole console;
  const ChildOutcome outcome = run(script, console);
  sigaction(SIGCHLD, &previous, nullptr);
  EXPECT_EQ(outcome.end, ChildEnd::Unknown);
  EXPECT_FALSE(outcome.succeeded());
}

struct InterruptCase {
  const char* name;
  const char* traps;  // what the interpreter does with SIGINT
  int at_least_ms;    // how long it may take to end
  int at_most_ms;
};

// Ctrl-C sends SIGINT to the interpreter's whole group; what ignores it is killed two seconds on,
// and nothing it started is left.
TEST(Interpreter, CtrlCEndsItAndEverythingItStarted) {
  // clang-format off
  const auto cases = std::to_array<InterruptCase>({
      {"obeys SIGINT",  "",             0,    1500},
      {"ignores SIGINT", "trap '' INT\n", 1900, 4000},
  });
  // clang-format on
  for (const InterruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path pid_file = dir.path() / "pids";
    const fs::path script =
        write_script(dir / "interpreter", std::string(c.traps) + "sleep 600 &\necho $$ $! > '" +
                                              pid_file.string() +
                                              "'\necho running\nwhile :; do sleep 1; done\n");
    ScriptedConsole console;
    console.type_after = "running";
    console.interrupt = true;
    const auto started = Clock::now();
    const ChildOutcome outcome = run(script, console);
    const auto took_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    EXPECT_EQ(outcome.end, ChildEnd::Interrupted);
    EXPECT_GE(took_ms, c.at_least_ms);
    EXPECT_LE(took_ms, c.at_most_ms);
    const std::string pids = read_file(pid_file);
    const std::size_t blank = pids.find(' ');
    ASSERT_NE(blank, std::string::npos);
    const pid_t interpreter = static_cast<pid_t>(std::stol(pids.substr(0, blank)));
    const pid_t background = static_cast<pid_t>(std::stol(pids.substr(blank + 1)));
    EXPECT_TRUE(wait_until([&] { return process_gone(interpreter) && process_gone(background); },
                           std::chrono::seconds(5)));
  }
}

struct NotRunnableCase {
  const char* name;
  const char* content;
  fs::perms permissions;
};

TEST(Interpreter, AFileThatCannotBeRunIsNotStartedAndSaysWhy) {
  // clang-format off
  const auto cases = std::to_array<NotRunnableCase>({
      {"not executable", "#!/bin/sh\necho ran\n", fs::perms::owner_read | fs::perms::owner_write},
      {"no format",      "copy this prn\n",       fs::perms::owner_all},
  });
  // clang-format on
  for (const NotRunnableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "command.com";
    write_file(file, c.content);
    fs::permissions(file, c.permissions);
    ScriptedConsole console;
    const ChildOutcome outcome = run(file, console);
    EXPECT_EQ(outcome.end, ChildEnd::NotStarted);
    EXPECT_NE(outcome.error, 0);
    EXPECT_EQ(console.output_seen, "");
  }
}

}  // namespace
}  // namespace dwellkit::testing
