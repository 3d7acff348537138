// The record through the staged program's command line, in a scratch state folder: what --done
// writes, --tasks, --due and --history read back; what is refused; and the calendar as an
// independent iCalendar reader sees it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "record/commands.h"
#include "record/tasks.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

class RecordCommands : public ::testing::Test {
 protected:
  CommandResult run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"dwellkit"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_command(argv,
                       {.program = staged("dwellkit"),
                        .directory = state_.path(),
                        .environment = environment_with(
                            {"XDG_STATE_HOME", "HOME", "DWELLKIT_RECORD"},
                            {"XDG_STATE_HOME=" + state_.path().string(), "HOME=/nonexistent"}),
                        .output = Output::Apart});
  }
  std::filesystem::path record() const { return state_ / "dwellkit" / "record.sqlite3"; }
  static std::string days_ago(int days) {
    return record::format_date(record::today() - std::chrono::days(days));
  }

  TempDir state_;
};

TEST_F(RecordCommands, DoneIsReadBackByTasksDueAndHistory) {
  const CommandResult done = run({"--done", "e1", "G4", "--on=2026-01-05", "--note=new filter"});
  ASSERT_EQ(done.status, 0) << done.errors;
  EXPECT_EQ(done.output,
            "E1 Check the furnace filter: done on 2026-01-05\n"
            "G4 Flush the water heater: done on 2026-01-05\n");

  // The file and its folder are the user's alone.
  struct stat file {};
  struct stat folder {};
  ASSERT_EQ(stat(record().c_str(), &file), 0);
  ASSERT_EQ(stat(record().parent_path().c_str(), &folder), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  const CommandResult history = run({"--history"});
  EXPECT_EQ(history.status, 0);
  EXPECT_EQ(history.output,
            "2026-01-05  E1   Check the furnace filter  new filter\n"
            "2026-01-05  G4   Flush the water heater  new filter\n");
  EXPECT_EQ(run({"--history", "G4"}).output,
            "2026-01-05  G4   Flush the water heater  new filter\n");

  const CommandResult tasks = run({"--tasks"});
  EXPECT_EQ(tasks.status, 0);
  EXPECT_NE(tasks.output.find("Heating maintenance (E)\n"), std::string::npos);
  EXPECT_NE(tasks.output.find("  E1   Check the furnace filter"), std::string::npos);
  EXPECT_NE(tasks.output.find("Monthly          2026-01-05  2026-02-05\n"), std::string::npos)
      << tasks.output;
  // A line for another task's job (the alarm test of three lists) is listed once, as its task.
  const auto jobs = std::count_if(record::tasks().begin(), record::tasks().end(),
                                  [](const record::Task& task) { return task.same_as.empty(); });
  EXPECT_EQ(std::count(tasks.output.begin(), tasks.output.end(), '\n'),
            static_cast<long>(jobs + 2 * record::guides().size() + record::guides().size() - 1));

  // A month on, E1 is overdue; it heads the list, with the command that opens its page.
  const CommandResult due = run({"--due"});
  EXPECT_EQ(due.status, 0);
  EXPECT_TRUE(due.output.starts_with("2026-02-05  E1   Check the furnace filter")) << due.output;
  EXPECT_NE(due.output.find("overdue        dwellkit --page=1 E\n"), std::string::npos);
}

TEST_F(RecordCommands, DueIsQuietWhenNothingIsDue) {
  std::vector<std::string> all{"--done"};
  for (const record::Task& task : record::tasks()) all.emplace_back(task.id);
  ASSERT_EQ(run(all).status, 0);
  const CommandResult due = run({"--due", "--within=0"});
  EXPECT_EQ(due.status, 0);
  EXPECT_EQ(due.output, "");
  EXPECT_EQ(due.errors, "");
  // Within a month the monthly tasks fall due, and only tasks due by then are named.
  const CommandResult month = run({"--due", "--within=31"});
  EXPECT_NE(month.output.find("C4   Test GFCI and AFCI devices"), std::string::npos);
  EXPECT_EQ(month.output.find("G4 "), std::string::npos) << month.output;
}

struct Refusal {
  std::vector<std::string> arguments;
  const char* says;
};

TEST_F(RecordCommands, WrongTasksAndDatesAreRefusedAndNothingIsWritten) {
  const std::vector<Refusal> refusals{
      {{"--done", "E1", "Z9"}, "unknown task 'Z9'"},
      {{"--done", "E1", "--on=" + record::format_date(record::today() + std::chrono::days(1))},
       "is in the future"},
      {{"--done", "E1", "--on=2026-02-30"}, "--on needs a date as YYYY-MM-DD, not '2026-02-30'"},
      {{"--done"}, "--done needs the tasks"},
      {{"--history", "E99"}, "unknown task 'E99'"},
      {{"--due", "--within=soon"}, "--within needs a number of days"},
      {{"--tasks", "--due"}, "go one at a time"},
      {{"--tasks", "E1"}, "unexpected argument 'E1'"},
      {{"--on=2026-01-05"}, "--on and --note go with --done"},
      {{"--done", "E1", "--on=0000-01-01"}, "not '0000-01-01'"},
      {{"--done", "E1", "--on=-001-01-01"}, "not '-001-01-01'"},
      {{"--done", "E1", "--on=+002-01-01"}, "not '+002-01-01'"},
      {{"--done", "E1", "--note=\x1b]0;owned\x07\x1b[2J"}, "no control character"},
      {{"--done", "E1", "--note=two\nlines"}, "no control character"},
      {{"--done", "E1",
        "--note=\xc2\x9b"
        "2J"},
       "no control character"},
      {{"--done", "E1",
        "--note=\xe2\x80\xae"
        "reversed"},
       "direction override"},
      {{"--done", "E1", "--note=\xff"}, "is not UTF-8"},
      {{"--done", "E1", "--note=" + std::string(1001, 'n')}, "at most 1000"},
      {{"--undo"}, "--undo takes one task"},
      {{"--undo", "E1", "E4"}, "--undo takes one task"},
      {{"--undo", "E99"}, "unknown task 'E99'"},
      {{"--tasks", "--quiet"}, "--within and --quiet go with --due"},
      {{"--tasks", "--house=Elm Street"}, "go with --calendar"},
      {{"--calendar="}, "--calendar needs the name"},
  };
  for (const Refusal& refusal : refusals) {
    const CommandResult result = run(refusal.arguments);
    EXPECT_EQ(result.status, 2) << refusal.says;
    EXPECT_NE(result.errors.find(refusal.says), std::string::npos) << result.errors;
    EXPECT_EQ(result.output, "") << refusal.says;
  }
  EXPECT_FALSE(std::filesystem::exists(record()));
  // Reading makes no file either.
  EXPECT_EQ(run({"--history"}).output, "");
  EXPECT_FALSE(std::filesystem::exists(record()));
}

TEST_F(RecordCommands, ANoteIsAddedBesideAndUndoRemovesOneEntry) {
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05", "--note=Bought filters, $42"}).status, 0);
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05", "--note=Changed both"}).status, 0);
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05"}).status, 0) << "no note keeps the notes";
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05", "--note=Changed both"}).status, 0);
  ASSERT_EQ(run({"--done", "E1", "--on=2026-02-05", "--note=" + std::string(1000, 'n')}).status, 0);
  EXPECT_EQ(run({"--history", "E1"}).output,
            "2026-01-05  E1   Check the furnace filter  Bought filters, $42; Changed both\n"
            "2026-02-05  E1   Check the furnace filter  " +
                std::string(1000, 'n') + "\n");

  const CommandResult latest = run({"--undo", "E1"});
  EXPECT_EQ(latest.status, 0) << latest.errors;
  EXPECT_EQ(latest.output,
            "removed: 2026-02-05  E1   Check the furnace filter  " + std::string(1000, 'n') + "\n");
  const CommandResult dated = run({"--undo", "e1", "--on=2026-01-05"});
  EXPECT_EQ(dated.output,
            "removed: 2026-01-05  E1   Check the furnace filter  Bought filters, $42; Changed "
            "both\n");
  const CommandResult none = run({"--undo", "E1"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.errors.find("no entry of E1 to remove"), std::string::npos) << none.errors;
  EXPECT_EQ(run({"--history"}).output, "");
}

// The alarm test that three check lists name is one task: recorded, listed and undone as one.
TEST_F(RecordCommands, OneJobIsOneTask) {
  const CommandResult done = run({"--done", "C5", "--on=2026-01-05"});
  EXPECT_EQ(done.output, "I19 Test the alarms: done on 2026-01-05\n");
  const CommandResult tasks = run({"--tasks"});
  EXPECT_EQ(tasks.output.find("  C5 "), std::string::npos);
  EXPECT_EQ(tasks.output.find("  E9 "), std::string::npos);
  EXPECT_NE(tasks.output.find("  I19  Test the alarms"), std::string::npos);
  EXPECT_EQ(tasks.output.find(" 0 "), std::string::npos);
  for (const record::Task& task : record::tasks()) {
    if (task.same_as.empty()) {
      EXPECT_NE(record::page_command(task).find("--page="), std::string::npos) << task.id;
    }
  }
  EXPECT_EQ(run({"--undo", "E9"}).output, "removed: 2026-01-05  I19  Test the alarms\n");
}

// A row another program put in the record (or a person, with sqlite3) is shown, never obeyed by
// the terminal: an escape that retitles it or clears the screen shows as '?'.
TEST_F(RecordCommands, HistoryPrintsNoControlCharacterOfTheRecord) {
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05"}).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(record().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO done VALUES ('E1', '2026-01-06', "
                         "'a' || char(27) || ']0;x' || char(7) || char(27) || '[2J' || char(10) || "
                         "char(155) || 'b')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const CommandResult history = run({"--history"});
  EXPECT_EQ(history.status, 0);
  EXPECT_NE(history.output.find("a?]0;x??[2J??b\n"), std::string::npos) << history.output;
}

struct Tampering {
  const char* what;
  const char* sql;
  const char* says;
};

// A record of this program that something else changed: a trigger or view (which could run for
// ever), an index or column of its own, an entry longer than any this program writes (which
// would be read into memory whole). Refused, named, at once.
TEST_F(RecordCommands, ARecordChangedByAnotherProgramIsRefused) {
  // clang-format off
  const auto cases = std::to_array<Tampering>({
      {"a trigger", "CREATE TRIGGER again AFTER INSERT ON done BEGIN "
                    "INSERT INTO done VALUES (new.task, date(new.day, '+1 day'), ''); END",
       "belongs to another program"},
      {"a view", "CREATE VIEW forever AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n) SELECT i FROM n",
       "belongs to another program"},
      {"an index", "CREATE INDEX notes ON done (note)", "belongs to another program"},
      {"a column", "ALTER TABLE done ADD COLUMN cost REAL", "belongs to another program"},
      {"a long entry", "INSERT INTO done VALUES ('E1', '2026-01-06', printf('%.*c', 200000, 'x'))",
       "is damaged"},
  });
  // clang-format on
  for (const Tampering& tampering : cases) {
    SCOPED_TRACE(tampering.what);
    std::filesystem::remove_all(record().parent_path());
    ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05"}).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(record().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, tampering.sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    const bool long_entry = std::string_view(tampering.what) == "a long entry";
    const std::vector<std::vector<std::string>> runs =
        long_entry
            ? std::vector<std::vector<std::string>>{{"--history"}}
            : std::vector<std::vector<std::string>>{{"--done", "E4"}, {"--tasks"}, {"--history"}};
    for (const std::vector<std::string>& arguments : runs) {
      const CommandResult result = run(arguments);
      EXPECT_EQ(result.status, 1) << arguments[0];
      EXPECT_NE(result.errors.find(record().string()), std::string::npos) << result.errors;
      EXPECT_NE(result.errors.find(tampering.says), std::string::npos) << result.errors;
    }
  }
}

struct FolderFault {
  const char* what;
  void (*make)(const std::filesystem::path& folder);
  const char* says;
  bool root_only;
};

// The state folder must be the user's alone, or another user could plant links or a record in it.
TEST_F(RecordCommands, AStateFolderNotTheUsersAloneIsRefused) {
  // clang-format off
  const auto cases = std::to_array<FolderFault>({
      {"writable by all", [](const std::filesystem::path& folder) {
         chmod(folder.c_str(), 0777); }, "may be written by others", false},
      {"writable by its group", [](const std::filesystem::path& folder) {
         chmod(folder.c_str(), 0770); }, "may be written by others", false},
      {"another user's", [](const std::filesystem::path& folder) {
         ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0); }, "belongs to user 65534", true},
  });
  // clang-format on
  for (const FolderFault& fault : cases) {
    SCOPED_TRACE(fault.what);
    if (fault.root_only && geteuid() != 0) continue;
    std::filesystem::remove_all(record().parent_path());
    ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05"}).status, 0);
    fault.make(record().parent_path());
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--done", "E4"}, {"--history"}}) {
      const CommandResult result = run(arguments);
      EXPECT_EQ(result.status, 1) << arguments[0];
      EXPECT_NE(result.errors.find("folder " + record().parent_path().string()), std::string::npos)
          << result.errors;
      EXPECT_NE(result.errors.find(fault.says), std::string::npos) << result.errors;
    }
  }
}

// A relative HOME or XDG_STATE_HOME would put the record among the program's files, where it
// works: neither is used.
TEST_F(RecordCommands, ARelativeHomeIsNotUsed) {
  const TempDir where;
  const CommandResult result =
      run_command({"dwellkit", "--done", "E1"},
                  {.program = staged("dwellkit"),
                   .directory = where.path(),
                   .environment = environment_with({"XDG_STATE_HOME", "HOME"},
                                                   {"XDG_STATE_HOME=state", "HOME=home"}),
                   .output = Output::Apart});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("the record has no place"), std::string::npos) << result.errors;
  EXPECT_TRUE(std::filesystem::is_empty(where.path()));
}

TEST_F(RecordCommands, DueQuietSaysByItsStatusAlone) {
  const CommandResult due = run({"--due", "--quiet"});
  EXPECT_EQ(due.status, 0) << "never done: due now";
  EXPECT_EQ(due.output, "");
  std::vector<std::string> all{"--done"};
  for (const record::Task& task : record::tasks()) all.emplace_back(task.id);
  ASSERT_EQ(run(all).status, 0);
  const CommandResult nothing = run({"--due", "--within=0", "--quiet"});
  EXPECT_EQ(nothing.status, record::kStatusNothingDue);
  EXPECT_EQ(nothing.output, "");
  EXPECT_EQ(nothing.errors, "");
}

// Something under the name --calendar or --pdf is to write: made in a scratch folder, never the
// machine's own /dev.
struct Target {
  const char* what;
  bool (*make)(const std::filesystem::path& path);
  const char* says;
};

bool make_socket(const std::filesystem::path& path) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  const bool bound =
      bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(listener);
  return bound;
}

// clang-format off
const auto kUnfitTargets = std::to_array<Target>({
    {"a FIFO",    [](const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; },
     "it is a FIFO, not a regular file"},
    {"a device",  [](const std::filesystem::path& path) {
       return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },  // as /dev/full
     "it is a device, not a regular file"},
    {"a socket",  make_socket, "it is a socket, not a regular file"},
    {"a folder",  [](const std::filesystem::path& path) { return mkdir(path.c_str(), 0700) == 0; },
     "it is a folder, not a regular file"},
    {"a symbolic link", [](const std::filesystem::path& path) {
       write_file(path.parent_path() / "linked", "kept");
       return symlink("linked", path.c_str()) == 0; },
     "it is a symbolic link, which is not followed"},
});
// clang-format on

// --calendar and --pdf replace a regular file or make a new one; anything else under the name is
// refused and left as it is, as root too, and no temporary file stays behind.
TEST_F(RecordCommands, CalendarAndPdfWriteOnlyARegularFileOrANewName) {
  for (const Target& target : kUnfitTargets) {
    for (const char* option : {"--calendar=", "--pdf="}) {
      SCOPED_TRACE(std::string(target.what) + " " + option);
      const TempDir folder;
      const std::filesystem::path path = folder / "target";
      if (!target.make(path)) {
        // Only root may make a device node; every other target any user can make.
        if (std::string_view(target.what) == "a device" && geteuid() != 0) continue;
        ADD_FAILURE() << "cannot make " << target.what << ": " << std::strerror(errno);
        continue;
      }
      struct stat before {};
      ASSERT_EQ(lstat(path.c_str(), &before), 0);
      std::vector<std::string> arguments{option + path.string()};
      if (std::string_view(option) == "--pdf=") arguments.emplace_back("C");
      const CommandResult result = run(arguments);
      EXPECT_EQ(result.status, std::string_view(option) == "--pdf=" ? 2 : 1);
      EXPECT_NE(result.errors.find(target.says), std::string::npos) << result.errors;
      struct stat after {};
      ASSERT_EQ(lstat(path.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_rdev, before.st_rdev);
      std::size_t files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".dwellkit-"));
        ++files;
      }
      EXPECT_EQ(files, std::string_view(target.what) == "a symbolic link" ? 2u : 1u);
      if (std::string_view(target.what) == "a symbolic link") {
        EXPECT_EQ(read_file(folder / "linked"), "kept");
      }
    }
  }
}

// A file replaced keeps its mode; a new one is made as the umask says.
TEST_F(RecordCommands, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  for (const char* option : {"--calendar=", "--pdf="}) {
    SCOPED_TRACE(option);
    const TempDir folder;
    for (const mode_t mode : {0600, 0444, 0640}) {
      const std::filesystem::path kept = folder / ("mode-" + std::to_string(mode));
      write_file(kept, "old");
      chmod(kept.c_str(), mode);
      std::vector<std::string> arguments{option + kept.string()};
      if (std::string_view(option) == "--pdf=") arguments.emplace_back("C");
      ASSERT_EQ(run(arguments).status, 0);
      struct stat info {};
      ASSERT_EQ(stat(kept.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode) << kept;
      EXPECT_NE(read_file(kept), "old");
    }
    const std::filesystem::path made = folder / "new";
    const std::string extra = std::string_view(option) == "--pdf=" ? " C" : "";
    const CommandResult result = run_command(
        {"sh", "-c", "umask 027; exec \"$0\" " + std::string(option) + made.string() + extra,
         staged("dwellkit").string()},
        {.environment =
             environment_with({"XDG_STATE_HOME"}, {"XDG_STATE_HOME=" + state_.path().string()})});
    ASSERT_EQ(result.status, 0) << result.errors;
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }
}

// As make install lays it out, the print stand-in stands apart from the data: P on a mini-menu with
// the record finds it as every other print does, fills the list and keeps it as a PDF when no
// printer takes it.
TEST_F(RecordCommands, DatedPrintingWorksFromTheInstalledTree) {
  const TempDir prefix;
  const CommandResult installed =
      run_command({"cmake", "--install", DWELLKIT_BUILD_DIR, "--prefix", prefix.path().string()},
                  {.output = Output::Merged});
  ASSERT_EQ(installed.status, 0) << installed.output;
  const std::filesystem::path program = prefix / "lib" / "dwellkit" / "dwellkit";
  ASSERT_FALSE(std::filesystem::exists(prefix / "share" / "dwellkit" / "dwellkit-cmd"));
  const TempDir home;
  const std::vector<std::string> environment = environment_with(
      {"XDG_STATE_HOME", "HOME", "DWELLKIT_RECORD", "COMSPEC", "CUPS_SERVER", "XDG_CONFIG_HOME"},
      {"XDG_STATE_HOME=" + state_.path().string(), "HOME=" + home.path().string(),
       "CUPS_SERVER=/nonexistent"});
  ASSERT_EQ(
      run_command({"dwellkit", "--done", "E1"}, {.program = program, .environment = environment})
          .status,
      0);
  const CommandResult printed =
      run_command({"dwellkit", "--headless", "--record", "--page=7", "--keys=CP", "E"},
                  {.program = program,
                   .directory = home.path(),
                   .environment = environment,
                   .output = Output::Merged});
  EXPECT_EQ(printed.status, 0) << printed.output;
  const std::string filled = read_file(record().parent_path() / "print" / "htglist.prn");
  const std::chrono::year_month_day day(record::today());
  char today[8];
  std::snprintf(today, sizeof today, "%02u/%02u", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  EXPECT_NE(filled.find(today), std::string::npos) << "the list went out with its date";
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
    if (entry.path().extension() == ".pdf") kept.push_back(entry.path().filename());
  }
  EXPECT_EQ(kept, std::vector<std::string>{"htglist.pdf"}) << printed.output;
}

// The interpreter gets its standard input, output and error, and no other descriptor of the
// program's: not the record, not the list it copies.
TEST_F(RecordCommands, TheInterpreterInheritsNoDescriptor) {
  const TempDir scripts;
  const std::filesystem::path listing = scripts / "descriptors";
  const std::filesystem::path interpreter = write_script(
      scripts / "interpreter",
      "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > \"" + listing.string() + "\"\n");
  ASSERT_EQ(run({"--done", "E1"}).status, 0);
  const CommandResult printed = run_command(
      {"dwellkit", "--headless", "--record", "--page=7", "--keys=CP", "E"},
      {.program = staged("dwellkit"),
       .environment = environment_with(
           {"XDG_STATE_HOME", "COMSPEC", "DWELLKIT_RECORD"},
           {"XDG_STATE_HOME=" + state_.path().string(), "COMSPEC=" + interpreter.string()}),
       .output = Output::Merged});
  EXPECT_EQ(printed.status, 0) << printed.output;
  // Its standard input, output and error; the script the shell reads and the listing it writes
  // are the shell's own.
  std::vector<std::string> open;
  std::istringstream lines(read_file(listing));
  for (std::string line; std::getline(lines, line);) {
    if (line != interpreter.string() && line != listing.string()) open.push_back(line);
  }
  EXPECT_EQ(open.size(), 3u) << read_file(listing);
}

struct CalendarCheck {
  std::vector<std::string> options;
  const char* kind;  // VTODO or VEVENT
};

// Each to-do starts before it is due and reminds on the day; it carries the task's page and its
// last note, a SEQUENCE and LAST-MODIFIED for programs that update by UID, and the house in its
// UID. --calendar-events writes the same as all-day events. Read by python3-icalendar, and the
// to-dos by todoman as well.
TEST_F(RecordCommands, CalendarItemsCarryRemindersNotesAndTheirHouse) {
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05", "--note=Bought filters, $42"}).status, 0);
  ASSERT_EQ(run({"--done", "E1", "--on=2026-02-05", "--note=Second one"}).status, 0);
  ASSERT_EQ(run({"--done", "C5", "--on=2026-02-01"}).status, 0);
  std::size_t jobs = 0;
  for (const record::Task& task : record::tasks()) jobs += task.same_as.empty() ? 1 : 0;
  const std::string script = R"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
items = list(calendar.walk(sys.argv[2]))
print(len(items), len({str(i['UID']) for i in items}))
for item in items:
    start, end = item['DTSTART'].dt, (item.get('DUE') or item['DTEND']).dt
    alarms = [a for a in item.walk('VALARM')]
    assert start < end, (item['SUMMARY'], start, end)
    assert len(alarms) == 1 and str(alarms[0]['ACTION']) == 'DISPLAY', item['SUMMARY']
    assert 'LAST-MODIFIED' in item, item['SUMMARY']
    assert str(item['UID']).endswith('.Elm-Street-12@dwellkit'), item['UID']
    task = str(item['SUMMARY']).split()[0]
    if task in ('E1', 'I19'):
        print(task, item['SEQUENCE'], str(item['DESCRIPTION']).replace(chr(10), '|'))
)";
  for (const CalendarCheck& check :
       {CalendarCheck{{}, "VTODO"}, CalendarCheck{{"--calendar-events"}, "VEVENT"}}) {
    SCOPED_TRACE(check.kind);
    std::vector<std::string> arguments{"--calendar=tasks.ics", "--house=Elm Street 12"};
    arguments.insert(arguments.end(), check.options.begin(), check.options.end());
    const CommandResult written = run(arguments);
    ASSERT_EQ(written.status, 0) << written.errors;
    const CommandResult read = run_command(
        {DWELLKIT_SYSTEM_PYTHON, "-c", script, (state_ / "tasks.ics").string(), check.kind});
    ASSERT_EQ(read.status, 0) << read.errors;
    const std::string count = std::to_string(jobs);
    EXPECT_EQ(read.output,
              count + " " + count + "\n" +
                  "E1 2 Heating maintenance, page 1: dwellkit --page=1 E|Monthly. Last done "
                  "2026-02-05.|Last note: Second one|When it is done: dwellkit --done E1\n"
                  "I19 1 Appliance maintenance, page 18: dwellkit --page=18 I|Monthly. Last "
                  "done 2026-02-01.|When it is done: dwellkit --done I19\n");
  }

  // todoman, another reader, lists every to-do of the file in its folder of lists.
  const TempDir todo;
  std::filesystem::create_directories(todo / "house");
  ASSERT_EQ(run({"--calendar=" + (todo / "house" / "tasks.ics").string()}).status, 0);
  write_file(todo / "config.py", "path = \"" + (todo / "*").string() + "\"\ncache_path = \"" +
                                     (todo / "cache.sqlite3").string() +
                                     "\"\ndate_format = \"%Y-%m-%d\"\n"
                                     "time_format = \"%H:%M\"\n");
  const CommandResult listed =
      run_command({"todoman", "--config", (todo / "config.py").string(), "--porcelain", "list"},
                  {.environment = environment_with({"HOME"}, {"HOME=" + todo.path().string()})});
  ASSERT_EQ(listed.status, 0) << listed.errors;
  std::size_t listed_count = 0;
  for (std::size_t at = 0; (at = listed.output.find("\"summary\": ", at)) != std::string::npos;
       ++at) {
    ++listed_count;
  }
  EXPECT_EQ(listed_count, jobs) << listed.output;
  EXPECT_NE(listed.output.find("Last note: Second one"), std::string::npos);
}

// The calendar is the text libical makes of the same items: read by libical and written again, it
// comes back byte for byte, with separators and a backslash in a note, characters of more than
// one byte, and lines too long to fold at a blank.
TEST_F(RecordCommands, CalendarTextIsWhatLibicalWritesOfIt) {
  std::string note = "Filters, 2; tape\\glue: café 日本, ";
  while (note.size() < 600) note += "éa" + std::string(40, 'z');
  ASSERT_EQ(run({"--done", "E1", "--on=2026-01-05", "--note=" + note}).status, 0);
  for (const bool events : {false, true}) {
    SCOPED_TRACE(events ? "events" : "to-dos");
    std::vector<std::string> arguments{"--calendar=tasks.ics", "--house=" + std::string(150, 'h')};
    if (events) arguments.emplace_back("--calendar-events");
    ASSERT_EQ(run(arguments).status, 0);
    const std::string written = read_file(state_ / "tasks.ics");
    icalcomponent* calendar = icalparser_parse_string(written.c_str());
    ASSERT_NE(calendar, nullptr);
    char* again = icalcomponent_as_ical_string_r(calendar);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(written, std::string(again));
    icalmemory_free_buffer(again);
    icalcomponent_free(calendar);
  }
}

// A run ended by an interrupt, a kill or a hang-up while it writes leaves no temporary file: the
// signal still ends it as it would have.
TEST_F(RecordCommands, AnInterruptedWriteLeavesNoTemporaryFile) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(std::string("signal ") + std::to_string(signal_number));
    const TempDir folder;
    const auto temporary = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with(".dwellkit-")) return true;
      }
      return false;
    };
    // Every guide: long enough to be caught while its pages are written; tried again when a
    // run ends before it was.
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
      const Spawned writer = spawn({"dwellkit", "--pdf=" + (folder / "guides.pdf").string()},
                                   {.program = staged("dwellkit"), .output = Output::Discard});
      ASSERT_GT(writer.pid, 0);
      while (!temporary() && !process_gone(writer.pid)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      caught = temporary();
      if (caught) {
        kill(writer.pid, signal_number);
      }
      const std::optional<int> status = wait_for_exit(writer.pid, std::chrono::seconds(20));
      ASSERT_TRUE(status);
      if (caught) {
        EXPECT_EQ(*status, 128 + signal_number);
      }
      std::filesystem::remove(folder / "guides.pdf");
    }
    ASSERT_TRUE(caught) << "no run was caught writing";
    EXPECT_FALSE(temporary());
  }
}

// A file system of its own for a test, unmounted after it.
class Mount {
 public:
  Mount(const std::filesystem::path& at, const std::string& options) : at_(at) {
    mounted_ =
        run_command({"mount", "-t", "tmpfs", "-o", options, "tmpfs", at.string()}).status == 0;
  }
  ~Mount() {
    if (mounted_) run_command({"umount", "-l", at_.string()});
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

constexpr uid_t kNobody = 65534;

// Runs the staged program on the record in state, as root or as nobody.
CommandResult run_on(const std::filesystem::path& state, std::vector<std::string> arguments,
                     bool as_nobody) {
  arguments.insert(arguments.begin(),
                   (as_nobody ? staged_for_anyone("dwellkit") : staged("dwellkit")).string());
  if (as_nobody) {
    arguments.insert(arguments.begin(),
                     {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  return run_command(arguments, {.environment = environment_with(
                                     {"XDG_STATE_HOME", "HOME", "DWELLKIT_RECORD"},
                                     {"XDG_STATE_HOME=" + state.string(), "HOME=/nonexistent"})});
}

bool fill(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string block(4096, 'f');
  while (write(descriptor, block.data(), block.size()) > 0) {
  }
  const bool full = errno == ENOSPC;
  close(descriptor);
  return full;
}

struct WriteFault {
  const char* what;
  // Makes the record in state and then the fault; false when it could not.
  bool (*make)(const std::filesystem::path& state, std::optional<Mount>& mount);
  bool as_nobody;
  const char* says;
};

// clang-format off
const auto kWriteFaults = std::to_array<WriteFault>({
    {"a read-only file system", [](const std::filesystem::path& state, std::optional<Mount>& mount) {
       mount.emplace(state, "size=1m");
       return mount->mounted() && run_on(state, {"--done", "E1"}, false).status == 0 &&
              run_command({"mount", "-o", "remount,ro", state.string()}).status == 0;
     }, false, "is read-only"},
    {"a full disk", [](const std::filesystem::path& state, std::optional<Mount>& mount) {
       mount.emplace(state, "size=256k");
       return mount->mounted() && run_on(state, {"--done", "E1"}, false).status == 0 &&
              fill(state / "filler");
     }, false, "the disk is full"},
    {"a folder made read-only", [](const std::filesystem::path& state, std::optional<Mount>&) {
       return chown(state.c_str(), kNobody, kNobody) == 0 &&
              run_on(state, {"--done", "E1"}, true).status == 0 &&
              chmod((state / "dwellkit").c_str(), 0500) == 0;
     }, true, "is read-only"},
    {"a record not the user's", [](const std::filesystem::path& state, std::optional<Mount>&) {
       const std::filesystem::path record = state / "dwellkit" / "record.sqlite3";
       return chown(state.c_str(), kNobody, kNobody) == 0 &&
              run_on(state, {"--done", "E1"}, true).status == 0 &&
              chown(record.c_str(), 0, 0) == 0 && chmod(record.c_str(), 0600) == 0;
     }, true, "permission denied"},
});
// clang-format on

// What went wrong is named as it is: read-only, permission denied, a full disk; never "damaged".
// Root makes the file systems and runs the program as another user.
TEST_F(RecordCommands, AWriteThatCannotBeMadeSaysWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "mounts and another user need root";
  for (const WriteFault& fault : kWriteFaults) {
    SCOPED_TRACE(fault.what);
    const TempDir base;
    chmod(base.path().c_str(), 0755);
    const std::filesystem::path state = base / "state";
    std::filesystem::create_directories(state);
    std::optional<Mount> mount;
    ASSERT_TRUE(fault.make(state, mount)) << "cannot make " << fault.what;
    std::vector<std::string> everything{"--done", "--note=" + std::string(1000, 'n')};
    for (const record::Task& task : record::tasks()) everything.emplace_back(task.id);
    const CommandResult result = run_on(state, everything, fault.as_nobody);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find(fault.says), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("damaged"), std::string::npos) << result.errors;
  }
}

TEST_F(RecordCommands, AnOutputThatCannotBeWrittenFails) {
  for (const char* option : {"--tasks", "--due"}) {
    const CommandResult result = run_command(
        {"sh", "-c", std::string("\"$0\" ") + option + " > /dev/full", staged("dwellkit").string()},
        {.environment =
             environment_with({"XDG_STATE_HOME"}, {"XDG_STATE_HOME=" + state_.path().string()})});
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_NE(result.errors.find("cannot write the output"), std::string::npos) << result.errors;
  }
}

// The calendar read by python3-icalendar: one to-do per task, each due from its record and
// repeating at its interval.
TEST_F(RecordCommands, CalendarReadsBackWithItsDueDatesAndRepeatRules) {
  ASSERT_EQ(run({"--done", "E1", "C7", "--on=2026-01-05"}).status, 0);
  ASSERT_EQ(run({"--done", "A5", "--on=2026-04-10"}).status, 0);
  ASSERT_EQ(run({"--done", "G4", "--on=2026-02-28"}).status, 0);
  ASSERT_EQ(run({"--done", "K2", "--on=2026-01-01"}).status, 0);
  ASSERT_EQ(run({"--done", "I12", "--on=2025-06-30"}).status, 0);
  const CommandResult written = run({"--calendar=tasks.ics"});
  ASSERT_EQ(written.status, 0) << written.errors;

  // clang-format off
  // Task, due, repeat rule (an interval of 1 is the rule's default, left out).
  const std::string expected =
      "E1 2026-02-05 FREQ=MONTHLY\n"
      "C7 2026-04-05 FREQ=DAILY;INTERVAL=90\n"
      "A5 2027-03-01 FREQ=YEARLY\n"
      "G4 2027-02-28 FREQ=YEARLY\n"
      "K2 2026-06-02 FREQ=DAILY;INTERVAL=152\n"
      "I12 2030-06-30 FREQ=YEARLY;INTERVAL=5\n";
  // clang-format on
  const std::string script = R"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
todos = list(calendar.walk('VTODO'))
print(len(todos), len({str(t['UID']) for t in todos}))
by_task = {str(t['SUMMARY']).split()[0]: t for t in todos}
for task in sys.argv[2:]:
    todo = by_task[task]
    print(task, todo['DUE'].dt.isoformat(), todo['RRULE'].to_ical().decode(),
          str(todo['DESCRIPTION']).splitlines()[0])
)";
  std::vector<std::string> argv{DWELLKIT_SYSTEM_PYTHON, "-c", script,
                                (state_ / "tasks.ics").string()};
  for (const char* task : {"E1", "C7", "A5", "G4", "K2", "I12"}) argv.emplace_back(task);
  const CommandResult read = run_command(argv);
  ASSERT_EQ(read.status, 0) << read.errors;
  const auto jobs = std::count_if(record::tasks().begin(), record::tasks().end(),
                                  [](const record::Task& task) { return task.same_as.empty(); });
  std::string count = std::to_string(jobs);
  std::string got;
  std::string pages;
  std::istringstream lines(read.output);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, count + " " + count) << "one to-do per job, each its own";
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string task, due, rule;
    words >> task >> due >> rule;
    got += task + " " + due + " " + rule + "\n";
    if (task == "E1") pages = line.substr(line.find(rule) + rule.size() + 1);
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(pages, "Heating maintenance, page 1: dwellkit --page=1 E");
}

}  // namespace
}  // namespace dwellkit::testing
