// Printing a check list from a mini-menu through the real command interpreter stand-in and a real
// CUPS scheduler, its failures as the user sees them, COMSPEC, and the pause that follows.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/cups_scheduler.h"
#include "support/print_run.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// The electrical maintenance guide: six pages to its mini-menu, printer note on row 21.
constexpr char kGuide = 'C';
constexpr const char* kToMenu = "cccccc";
constexpr int kBelowNote = 22;

const fs::path kRunDir = DWELLKIT_RUN_DIR;
const fs::path kStandIn = kRunDir / "dwellkit-cmd";

struct StandInResult {
  std::string output;
  int status = -1;
};

// Runs the stand-in as the program does, in the current directory.
StandInResult run_stand_in(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{kStandIn.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  int pipe_ends[2];
  EXPECT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawn(&child, kStandIn.c_str(), &actions, nullptr,
                                  const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  StandInResult result;
  if (failure != 0) {
    close(pipe_ends[0]);
    ADD_FAILURE() << "cannot start " << kStandIn;
    return result;
  }
  char chunk[512];
  ssize_t count = 0;
  while ((count = read(pipe_ends[0], chunk, sizeof chunk)) > 0) result.output.append(chunk, count);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

StandInResult copy_command(const std::string& command) {
  return run_stand_in({"/c", command});
}

// Changes the current directory for one test and back.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& path) : old_(fs::current_path()) { fs::current_path(path); }
  ~InDirectory() { fs::current_path(old_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path old_;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(kStandIn)) << kStandIn; }
  // The program's run directory holds the stand-in and the print files.
  InDirectory in_run_dir_{kRunDir};
};

TEST_F(Printing, MiniMenuPrintsTheCheckListByteForByteEveryTimePIsPressed) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "pp", kGuide);
  const std::string check_list = read_bytes(kRunDir / "elclist.prn");
  ASSERT_FALSE(check_list.empty());
  for (int job = 1; job <= 2; ++job) {
    const auto bytes = cups.job_bytes(job);
    ASSERT_TRUE(bytes) << "job " << job << " never reached the printer\n" << cups.error_log();
    EXPECT_EQ(*bytes, check_list) << "job " << job;
  }
  EXPECT_EQ(run.ticks_paused, 2 * 91u);
  // What the stand-in said stood below the printer note while the pause lasted.
  ASSERT_FALSE(run.presents.empty());
  EXPECT_EQ(run.presents.back().text(1, kBelowNote, 28), "elclist.prn sent to printer ");
}

TEST_F(Printing, EveryPrintFileReachesTheDefaultQueueUnchanged) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  int job = 0;
  for (const char* file :
       {"elclist.prn", "htglist.prn", "aclist.prn", "plumlist.prn", "print.doc"}) {
    const StandInResult result = copy_command(std::string("copy ") + file + " prn");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto bytes = cups.job_bytes(++job);
    ASSERT_TRUE(bytes) << file << "\n" << cups.error_log();
    EXPECT_EQ(*bytes, read_bytes(kRunDir / file)) << file;
  }
}

TEST_F(Printing, CommandWordsAndThePrinterNameAreReadAsDosReadsThem) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  // Case does not matter, the command may come in words, and PRN may carry its colon.
  EXPECT_EQ(run_stand_in({"/C", "COPY", "ELCLIST.PRN", "PRN:"}).status, 0);
  const auto bytes = cups.job_bytes(1);
  ASSERT_TRUE(bytes) << cups.error_log();
  EXPECT_EQ(*bytes, read_bytes(kRunDir / "elclist.prn"));
}

struct RefusalCase {
  const char* command;
  const char* says;
};

// Commands the stand-in will not carry out: each says why, ends with status 1 and prints nothing.
TEST_F(Printing, RefusedCommandsSayWhyAndPrintNothing) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  // clang-format off
  const auto cases = std::to_array<RefusalCase>({
      {"dir",                      "Only COPY FILE PRN can be run here.\nNothing was done.\n"},
      {"copy elclist.prn lpt1",    "Only COPY FILE PRN can be run here.\nNothing was done.\n"},
      {"copy elclist.prn",         "Only COPY FILE PRN can be run here.\nNothing was done.\n"},
      {"copy ../run/elclist.prn prn", "Only a file of this directory can\nbe printed: ../run/elclist.prn\n"},
      {"copy /etc/passwd prn",     "Only a file of this directory can\nbe printed: /etc/passwd\n"},
      {"copy .. prn",              "Only a file of this directory can\nbe printed: ..\n"},
      {"copy absent.prn prn",      "File not found: absent.prn\nNothing was printed.\n"},
      {"copy tests prn",           "File not found: tests\nNothing was printed.\n"},
  });
  // clang-format on
  fs::create_directory(kRunDir / "tests");
  for (const RefusalCase& c : cases) {
    const StandInResult result = copy_command(c.command);
    EXPECT_EQ(result.status, 1) << c.command;
    EXPECT_EQ(result.output, c.says) << c.command;
  }
  fs::remove(kRunDir / "tests");
  EXPECT_FALSE(fs::exists(cups.socket().parent_path() / "jobs/job.1"));
}

TEST_F(Printing, QueueThatRefusesJobsIsReported) {
  CupsScheduler cups(Queue::Refusing);
  ClientEnv env(cups.socket(), cups.home());
  const StandInResult result = copy_command("copy elclist.prn prn");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output.rfind("The printer capture refused\nthe job: ", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("Nothing was printed."), std::string::npos) << result.output;
}

// A failure as the user meets it: the stand-in's words below the printer note during the pause,
// then the mini-menu drawn anew, exactly as before.
void expect_message_then_menu(const PrintRun& run, const std::vector<std::string>& lines) {
  ASSERT_GE(run.waits.size(), 2u);
  ASSERT_FALSE(run.presents.empty());
  const headless::Snapshot& during = run.presents.back();
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const int row = kBelowNote + static_cast<int>(at);
    EXPECT_EQ(during.text(1, row, static_cast<int>(lines[at].size())), lines[at]) << "row " << row;
  }
  EXPECT_EQ(run.ticks_paused, 91u);
  const headless::Snapshot& before = run.waits[run.waits.size() - 2];
  EXPECT_EQ(visible(run.waits.back()), visible(before));
}

TEST_F(Printing, WithNoSchedulerTheStandInSaysSoAndTheMenuComesBack) {
  TempDir nowhere;
  ClientEnv env(nowhere.path() / "cups.sock", nowhere.path());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(
      run, {"No printing service (CUPS) answers.", "Nothing was printed. Start CUPS,"});
}

TEST_F(Printing, WithNoDefaultQueueTheStandInSaysHowToSetOneUp) {
  CupsScheduler cups(Queue::NotDefault);
  ClientEnv env(cups.socket(), cups.home());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"No default printer is set up.", "Choose one: lpoptions -d NAME",
                                 "(lpstat -p lists, lpadmin adds)."});
  EXPECT_FALSE(fs::exists(cups.socket().parent_path() / "jobs/job.1"));
}

TEST_F(Printing, WithTheCheckListMissingTheStandInSaysSo) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  // A directory without the print file; COMSPEC names the stand-in, which now runs there.
  TempDir elsewhere;
  ScopedEnv comspec("COMSPEC", kStandIn.string());
  InDirectory in_elsewhere(elsewhere.path());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"File not found: elclist.prn", "Nothing was printed."});
}

TEST_F(Printing, ComspecNamesTheInterpreterWhichGetsSlashCAndTheCommandInTheCurrentDirectory) {
  TempDir scratch;
  const fs::path record = scratch.path() / "record";
  const fs::path interpreter = scratch.path() / "interpreter";
  write_text(interpreter, "#!/bin/sh\npwd > '" + record.string() + "'\nfor a in \"$@\"; do " +
                              "echo \"[$a]\" >> '" + record.string() + "'; done\necho RECORDED\n");
  fs::permissions(interpreter, fs::perms::owner_all);
  ScopedEnv comspec("COMSPEC", interpreter.string());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  EXPECT_EQ(read_bytes(record), kRunDir.string() + "\n[/c]\n[copy elclist.prn prn]\n");
  expect_message_then_menu(run, {"RECORDED"});
}

TEST_F(Printing, ComspecThatNamesNoFileFallsBackToTheStandIn) {
  TempDir nowhere;
  ClientEnv env(nowhere.path() / "cups.sock", nowhere.path());
  ScopedEnv comspec("COMSPEC", (nowhere.path() / "command.com").string());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"No printing service (CUPS) answers."});
}

// Keys typed while the program prints and pauses stay queued for the menu drawn after it.
struct TypedAheadCase {
  const char* typed;
  std::size_t prints;
  std::uint64_t ticks;
  bool main_menu_after;
};

class TypedDuringThePause : public ::testing::TestWithParam<TypedAheadCase> {};

TEST_P(TypedDuringThePause, ActsOnTheRedrawnMenu) {
  const TypedAheadCase& c = GetParam();
  RecordingProcessServices process;
  bool typed = false;
  const PrintRun run =
      run_printing(process, std::string(kToMenu) + "p", kGuide, 1000, [&](platform::Pc& pc) {
        if (typed) return;
        typed = true;
        for (const char* key = c.typed; *key != '\0'; ++key) pc.keys().push(*key);
      });
  EXPECT_EQ(process.children.size(), c.prints);
  EXPECT_EQ(run.ticks_paused, c.ticks);
  if (c.main_menu_after) {
    EXPECT_EQ(run.waits.back().text(16, 3, 9), "MAIN MENU");
  } else {
    EXPECT_EQ(visible(run.waits.back()), visible(run.waits[run.waits.size() - 2]));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedDuringThePause,
                         ::testing::Values(TypedAheadCase{"r", 1, 91, true},
                                           TypedAheadCase{"p", 2, 182, false},
                                           TypedAheadCase{"xp", 2, 182, false}));

TEST(PrintPause, SpanningMidnightLastsItsFullLength) {
  RecordingProcessServices process;
  constexpr std::uint32_t kJustBeforeMidnight = platform::kTicksPerDay - 30;
  const PrintRun run =
      run_printing(process, std::string(kToMenu) + "p", kGuide, kJustBeforeMidnight);
  EXPECT_EQ(process.children.size(), 1u);
  EXPECT_EQ(run.ticks_paused, 91u);
  EXPECT_EQ(visible(run.waits.back()), visible(run.waits[run.waits.size() - 2]));
}

}  // namespace
}  // namespace dwellkit::testing
