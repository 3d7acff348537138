// Printing a check list from a mini-menu through the real command interpreter stand-in and a real
// CUPS scheduler, its failures as the user sees them, COMSPEC, and the pause that follows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "printing/cups_scheduler.h"
#include "program/guide/model.h"
#include "support/commands.h"
#include "support/print_run.h"
#include "support/program_run.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using program::SectionId;

// The electrical maintenance guide: six pages to its mini-menu, printer note on row 21.
constexpr char kGuide = 'C';
constexpr const char* kToMenu = "cccccc";
constexpr int kBelowNote = 22;

const fs::path kRunDir = DWELLKIT_RUN_DIR;
const fs::path kStandIn = kRunDir / "dwellkit-cmd";

// Runs a program of the run directory in the current directory, its output and errors together.
CommandResult run_program_file(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = run_command(argv, {.output = Output::Merged});
  if (!result.started) ADD_FAILURE() << "cannot start " << program;
  return result;
}

// Runs the stand-in as the program does, in the current directory.
CommandResult run_stand_in(const std::vector<std::string>& arguments) {
  return run_program_file(kStandIn, arguments);
}

CommandResult copy_command(const std::string& command) {
  return run_stand_in({"/c", command});
}

// Every message of the stand-in stays within two lines of 39 characters, so that no mini-menu
// scrolls: the plumbing menu's printer note stands on row 23.
void expect_fits_below_note(const std::string& output) {
  std::size_t lines = 0;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    EXPECT_LE(end - start, 39u) << output;
    ++lines;
    start = end + 1;
  }
  EXPECT_LE(lines, 2u) << output;
}

// Changes the current directory for one test and back.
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
  const std::string check_list = read_file(kRunDir / "elclist.prn");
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
  for (const char* file : {"elclist.prn", "htglist.prn", "aclist.prn", "plumlist.prn",
                           "applist.prn", "autolist.prn", "toollist.prn", "print.doc"}) {
    const CommandResult result = copy_command(std::string("copy ") + file + " prn");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto bytes = cups.job_bytes(++job);
    ASSERT_TRUE(bytes) << file << "\n" << cups.error_log();
    EXPECT_EQ(*bytes, read_file(kRunDir / file)) << file;
  }
}

TEST_F(Printing, CommandWordsAndThePrinterNameAreReadAsDosReadsThem) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  // Case does not matter, the command may come in words, and PRN may carry its colon.
  EXPECT_EQ(run_stand_in({"/C", "COPY", "ELCLIST.PRN", "PRN:"}).status, 0);
  const auto bytes = cups.job_bytes(1);
  ASSERT_TRUE(bytes) << cups.error_log();
  EXPECT_EQ(*bytes, read_file(kRunDir / "elclist.prn"));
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
      {"copy a-rather-long-list-name-of-mine.prn prn",
                                   "File not found: a-rather-long-list-n...\nNothing was printed.\n"},
      // Neither a folder, nor a FIFO (no writer: an open would wait for ever), nor a device
      // (/dev/zero never ends) is a print file, in either case of the name: each is named.
      {"copy sub prn",             "Not a file: sub\nIt is a folder. Nothing was printed.\n"},
      {"copy fifo.prn prn",        "Not a file: fifo.prn\nIt is a FIFO. Nothing was printed.\n"},
      {"copy FIFO.PRN prn",        "Not a file: FIFO.PRN\nIt is a FIFO. Nothing was printed.\n"},
      {"copy zero.prn prn",        "Not a file: zero.prn\nIt is a device. Nothing was printed.\n"},
  });
  // clang-format on
  TempDir scratch;
  fs::create_directory(scratch.path() / "sub");
  ASSERT_EQ(mkfifo((scratch.path() / "fifo.prn").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", scratch.path() / "zero.prn");
  InDirectory in_scratch(scratch.path());
  for (const RefusalCase& c : cases) {
    const CommandResult result = copy_command(c.command);
    EXPECT_EQ(result.status, 1) << c.command;
    EXPECT_EQ(result.output, c.says) << c.command;
    expect_fits_below_note(result.output);
  }
  EXPECT_FALSE(fs::exists(cups.socket().parent_path() / "jobs/job.1"));
}

TEST_F(Printing, QueueThatRefusesJobsIsReported) {
  CupsScheduler cups(Queue::Refusing);
  ClientEnv env(cups.socket(), cups.home());
  const CommandResult result = copy_command("copy elclist.prn prn");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output.rfind("Printer capture refused:\n", 0), 0u) << result.output;
  expect_fits_below_note(result.output);
}

// A queue with a driver renders what it is given: the check lists and the form, all plain text,
// reach the printer as PDF whatever their names, print.doc included, each from its own key.
TEST_F(Printing, AQueueWithADriverPrintsTheFormAndEveryCheckListFromTheProgram) {
  CupsScheduler cups(Queue::PdfDriver);
  ClientEnv env(cups.socket(), cups.home());
  struct FromMenu {
    std::optional<SectionId> section;  // none: the last help page
    char letter;
    const char* file;
  };
  // clang-format off
  const auto prints = std::to_array<FromMenu>({
      {SectionId::ElectricalMaintenance,      'C', "elclist.prn"},
      {SectionId::HeatingMaintenance,         'E', "htglist.prn"},
      {SectionId::AirConditioningMaintenance, 'A', "aclist.prn"},
      {SectionId::PlumbingMaintenance,        'G', "plumlist.prn"},
      {std::nullopt,                          ' ', "print.doc"},
  });
  // clang-format on
  platform::PosixProcessServices process;
  int job = 0;
  for (const FromMenu& print : prints) {
    SCOPED_TRACE(print.file);
    const PrintRun run =
        print.section
            ? run_with(process,
                       std::string(program::section_of(*print.section).pages.size(), 'c') + "p",
                       print.letter)
            : run_with(process, "h123456789pm", std::nullopt);
    ASSERT_FALSE(run.presents.empty());
    bool reported = false;
    for (const headless::Snapshot& screen : run.presents) {
      reported |=
          screen.to_text().find(std::string(print.file) + " sent to printer") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    const auto bytes = cups.job_bytes(++job);
    ASSERT_TRUE(bytes) << cups.error_log();
    // The generic PDF printer wraps its PDF in a PJL job.
    EXPECT_NE(bytes->find("%PDF-"), std::string::npos) << bytes->substr(0, 64);
  }
}

// The companion's two check lists, printed with P from their guides' mini-menus by the staged
// guide2.exe: byte for byte on a raw queue, rendered to PDF on a queue with a driver.
TEST_F(Printing, TheCompanionsCheckListsPrintFromTheirMiniMenusOnRawAndDriverQueues) {
  struct FromMenu {
    SectionId section;
    const char* letter;
    const char* file;
  };
  const auto prints = std::to_array<FromMenu>({
      {SectionId::ApplianceMaintenance, "I", "applist.prn"},
      {SectionId::AutomobileMaintenance, "K", "autolist.prn"},
  });
  for (const Queue queue : {Queue::Default, Queue::PdfDriver}) {
    CupsScheduler cups(queue);
    ClientEnv env(cups.socket(), cups.home());
    int job = 0;
    for (const FromMenu& print : prints) {
      SCOPED_TRACE(std::string(print.file) + (queue == Queue::Default ? " raw" : " driver"));
      const std::string keys =
          std::string(program::section_of(print.section).pages.size(), 'c') + "p";
      const CommandResult run =
          run_program_file(kRunDir / "guide2.exe", {"--headless", "--keys=" + keys, print.letter});
      const auto bytes = cups.job_bytes(++job);
      ASSERT_TRUE(bytes) << run.output << cups.error_log();
      if (queue == Queue::Default) {
        EXPECT_EQ(*bytes, read_file(kRunDir / print.file));
      } else {
        EXPECT_NE(bytes->find("%PDF-"), std::string::npos) << bytes->substr(0, 64);
      }
    }
  }
}

// Anything but plain text goes raw, so a file in the printer's own language passes a driver
// unchanged; on a raw queue text and the rest alike arrive byte for byte.
TEST_F(Printing, AFileThatIsNotPlainTextGoesRawPastTheDriver) {
  CupsScheduler cups(Queue::PdfDriver);
  ClientEnv env(cups.socket(), cups.home());
  TempDir scratch;
  const std::string printer_language =
      "\x1b"
      "E\x1b&l0O"
      "Text for the printer itself\r\n\f\x1b"
      "E";
  write_file(scratch.path() / "own.prn", printer_language);
  InDirectory in_scratch(scratch.path());
  const CommandResult result = copy_command("copy own.prn prn");
  EXPECT_EQ(result.status, 0) << result.output;
  const auto bytes = cups.job_bytes(1);
  ASSERT_TRUE(bytes) << cups.error_log();
  EXPECT_EQ(*bytes, printer_language);
}

// Root reads every file, so the stand-in runs as nobody here, on a file only its owner may read.
TEST_F(Printing, AnUnreadableFileIsCalledUnreadableNotMissing) {
  if (geteuid() != 0 || run_command({"sh", "-c", "command -v setpriv"}).status != 0) {
    GTEST_SKIP() << "needs root and setpriv to run the stand-in as another user";
  }
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  TempDir scratch;
  fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
  write_file(scratch.path() / "secret.prn", "text\r\n");
  fs::permissions(scratch.path() / "secret.prn", fs::perms::owner_read);
  const CommandResult run =
      run_command({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                   staged_for_anyone("dwellkit-cmd").string(), "/c", "copy secret.prn prn"},
                  {.directory = scratch.path()});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "File not readable: secret.prn\nNothing was printed.\n");
}

// A scheduler that takes the connection and then says nothing (stopped), or drops it at once (a
// socket with no scheduler behind it), is a printing service that does not answer; neither is
// a missing default printer. A stopped one is given up on after fifteen seconds, and the list is
// kept as a PDF instead.
TEST_F(Printing, ASchedulerThatDoesNotAnswerIsGivenUpOnAndNamed) {
  constexpr const char* kNoAnswer = "Saved as ~/dwellkit/\nelclist.pdf (CUPS does not answer)\n";
  {
    CupsScheduler cups(Queue::Default);
    ClientEnv env(cups.socket(), cups.home());
    cups.freeze();
    const CommandResult result = copy_command("copy elclist.prn prn");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kNoAnswer);
    EXPECT_TRUE(fs::is_regular_file(cups.home() / "dwellkit/elclist.pdf"));
  }
  TempDir dir;
  const fs::path socket_path = dir.path() / "cups.sock";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  std::atomic<bool> stop{false};
  std::thread dropper([&] {
    while (!stop) {
      pollfd waiting{listener, POLLIN, 0};
      if (poll(&waiting, 1, 50) > 0) close(accept(listener, nullptr, nullptr));
    }
  });
  ClientEnv env(socket_path, dir.path());
  const CommandResult result = copy_command("copy elclist.prn prn");
  stop = true;
  dropper.join();
  close(listener);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, kNoAnswer);
}

// A print server that wants a password (every request answered 401) is asked nothing on the
// terminal: the stand-in says so and ends, rather than wait for someone to type it.
TEST_F(Printing, AServerThatAsksForAPasswordIsNamedNotPromptedFor) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  std::atomic<bool> stop{false};
  std::thread server([&] {
    constexpr std::string_view kAnswer =
        "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n";
    while (!stop) {
      pollfd waiting{listener, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int client = accept(listener, nullptr, nullptr);
      // Reads what the request sends first, whatever it is, then refuses it.
      std::array<char, 4096> request{};
      pollfd readable{client, POLLIN, 0};
      // What either call achieves does not matter: the client is refused anyway.
      if (poll(&readable, 1, 1000) > 0) {
        [[maybe_unused]] const ssize_t got = read(client, request.data(), request.size());
      }
      [[maybe_unused]] const ssize_t sent = write(client, kAnswer.data(), kAnswer.size());
      close(client);
    }
  });
  TempDir home;
  ClientEnv env("127.0.0.1:" + std::to_string(ntohs(address.sin_port)), home.path());
  const CommandResult result = copy_command("copy elclist.prn prn");
  stop = true;
  server.join();
  close(listener);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "The printer asks for a password.\nNothing was printed.\n");
  EXPECT_FALSE(fs::exists(home.path() / "dwellkit"));
}

// The stand-in has no business with the terminal: the signals of job control (Ctrl-Z, a read
// or write of the terminal from the background) never stop it, so that its own time limit
// always holds. Here it waits on a scheduler that says nothing while it is sent each of them.
TEST_F(Printing, JobControlNeverStopsTheStandIn) {
  CupsScheduler cups(Queue::Default);
  ClientEnv env(cups.socket(), cups.home());
  cups.freeze();
  const Spawned stand_in =
      spawn({kStandIn.string(), "/c", "copy elclist.prn prn"}, {.output = Output::Discard});
  ASSERT_GT(stand_in.pid, 0);
  // Its child talks to the scheduler; both must keep running.
  std::vector<pid_t> processes{stand_in.pid};
  ASSERT_TRUE(wait_until(
      [&] {
        const std::string children = read_file("/proc/" + std::to_string(stand_in.pid) + "/task/" +
                                               std::to_string(stand_in.pid) + "/children");
        if (children.empty()) return false;
        processes.push_back(std::stoi(children));
        return true;
      },
      std::chrono::seconds(5)));
  for (const int signal_number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    for (const pid_t pid : processes) kill(pid, signal_number);
  }
  // The positive sign that each process has dealt with the signals: none of them is still
  // pending, or it has stopped (one that takes a stop signal stops as it takes it, and the
  // others wait while it is stopped).
  const auto state_of = [](pid_t pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name_end = stat.rfind(')');
    return name_end == std::string::npos ? std::string() : stat.substr(name_end + 2, 1);
  };
  const auto stop_signal_pending = [](pid_t pid) {
    std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
    std::uint64_t stops = 0;
    for (const int signal_number : {SIGTSTP, SIGTTIN, SIGTTOU})
      stops |= 1ull << (signal_number - 1);
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
        if ((std::stoull(line.substr(7), nullptr, 16) & stops) != 0) return true;
      }
    }
    return false;
  };
  for (const pid_t pid : processes) {
    EXPECT_TRUE(wait_until([&] { return !stop_signal_pending(pid) || state_of(pid) == "T"; },
                           std::chrono::seconds(5)))
        << "process " << pid << " never took the signals";
  }
  for (const pid_t pid : processes) {
    const std::string state = state_of(pid);
    ASSERT_FALSE(state.empty()) << "process " << pid << " ended";
    EXPECT_NE(state, "T") << "process " << pid << " stopped";
  }
  end_process(stand_in.pid);
}

// A failure as the user meets it: the stand-in's words below the printer note during the pause,
// then the mini-menu drawn anew, exactly as before.
void expect_message_then_menu(const PrintRun& run, const std::vector<std::string>& lines,
                              int prints = 1) {
  ASSERT_GE(run.waits.size(), 2u);
  ASSERT_FALSE(run.presents.empty());
  const headless::Snapshot& during = run.presents.back();
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const int row = kBelowNote + static_cast<int>(at);
    EXPECT_EQ(during.text(1, row, static_cast<int>(lines[at].size())), lines[at]) << "row " << row;
  }
  EXPECT_EQ(run.ticks_paused, 91u * static_cast<unsigned>(prints));
  const headless::Snapshot& before = run.waits[run.waits.size() - 2];
  EXPECT_EQ(visible(run.waits.back()), visible(before));
}

// With no printer to take it, the list is kept as a PDF in the documents folder, never over a
// file kept before, and the stand-in says where; the menu comes back as always.
TEST_F(Printing, WithNoSchedulerTheListIsKeptAsAPdfAndTheMenuComesBack) {
  TempDir nowhere;
  ClientEnv env(nowhere.path() / "cups.sock", nowhere.path());
  fs::create_directory(nowhere.path() / "Documents");
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "pp", kGuide);
  expect_message_then_menu(
      run, {"Saved as ~/Documents/dwellkit/", "elclist-2.pdf (CUPS not running)"}, 2);
  for (const char* kept : {"elclist.pdf", "elclist-2.pdf"}) {
    const fs::path pdf = nowhere.path() / "Documents/dwellkit" / kept;
    ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
    EXPECT_EQ(read_file(pdf).substr(0, 5), "%PDF-") << pdf;
  }
}

TEST_F(Printing, WithNoDefaultQueueTheListIsKeptAndNothingIsPrinted) {
  CupsScheduler cups(Queue::NotDefault);
  ClientEnv env(cups.socket(), cups.home());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"Saved as ~/dwellkit/", "elclist.pdf (no default printer)"});
  EXPECT_FALSE(fs::exists(cups.socket().parent_path() / "jobs/job.1"));
}

// Where the list cannot be kept (no PDF module beside the stand-in, a home that cannot hold a
// folder), the stand-in says why nothing was printed and how to set a printer up, as before.
TEST_F(Printing, WhereTheListCannotBeKeptTheStandInSaysWhyNothingWasPrinted) {
  TempDir alone;
  fs::copy_file(kStandIn, alone.path() / "dwellkit-cmd");
  fs::copy_file(kRunDir / "elclist.prn", alone.path() / "elclist.prn");
  TempDir nowhere;
  struct Case {
    fs::path stand_in;
    fs::path home;
  };
  const auto cases = std::to_array<Case>({
      {alone.path() / "dwellkit-cmd", nowhere.path()},
      {kStandIn, "/proc/no-home-here"},
  });
  InDirectory in_alone(alone.path());
  for (const Case& c : cases) {
    ClientEnv env(nowhere.path() / "cups.sock", c.home);
    const CommandResult result = run_program_file(c.stand_in, {"/c", "copy elclist.prn prn"});
    EXPECT_EQ(result.status, 1) << c.stand_in << " " << c.home;
    EXPECT_EQ(result.output, "The printing service (CUPS) is not\nrunning. Nothing was printed.\n");
  }
  EXPECT_FALSE(fs::exists(nowhere.path() / "dwellkit"));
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
  write_script(interpreter, "pwd > '" + record.string() +
                                "'\nfor a in \"$@\"; do echo \"[$a]\" >> '" + record.string() +
                                "'; done\necho RECORDED\n");
  ScopedEnv comspec("COMSPEC", interpreter.string());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  EXPECT_EQ(read_file(record), kRunDir.string() + "\n[/c]\n[copy elclist.prn prn]\n");
  expect_message_then_menu(run, {"RECORDED"});
}

TEST_F(Printing, ComspecThatNamesNoFileFallsBackToTheStandIn) {
  TempDir nowhere;
  ClientEnv env(nowhere.path() / "cups.sock", nowhere.path());
  ScopedEnv comspec("COMSPEC", (nowhere.path() / "command.com").string());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"Saved as ~/dwellkit/"});
}

// A COMSPEC that names a file which cannot be run: the program says so itself, and nothing runs
// in its place.
TEST_F(Printing, ComspecNamingAFileThatCannotBeRunSaysSo) {
  TempDir scratch;
  const fs::path interpreter = scratch.path() / "command.com";
  write_file(interpreter, "not a program\n");
  fs::permissions(interpreter, fs::perms::owner_all);
  ScopedEnv comspec("COMSPEC", interpreter.string());
  platform::PosixProcessServices process;
  const PrintRun run = run_printing(process, std::string(kToMenu) + "p", kGuide);
  expect_message_then_menu(run, {"COMSPEC names a file that cannot be", "run: Exec format error"});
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
