// The record file under stress: two processes writing at once, a process killed in the middle
// of its writes, and files that are not a record this program may touch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "record/store.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

using record::OpenMode;
using record::Store;

record::Date day_number(int number) {
  return *record::parse_date("2000-01-01") + std::chrono::days(number);
}

// Runs body in a child process and gives its pid; the child's status is 0 when body returns true.
template <typename Body>
pid_t in_child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  return pid;
}

int exit_status(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::size_t entries_in(const std::filesystem::path& path) {
  const auto store = Store::open(path, OpenMode::Read);
  EXPECT_TRUE(store) << store.error().message;
  if (!store) return 0;
  const auto entries = (*store)->history({});
  EXPECT_TRUE(entries) << entries.error().message;
  return entries ? entries->size() : 0;
}

TEST(RecordFile, TwoWritersAtOnceLoseNothing) {
  const TempDir state;
  const std::filesystem::path path = state / "dwellkit" / "record.sqlite3";
  constexpr int kEach = 150;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    writers.push_back(in_child([&, writer] {
      close(start[1]);
      char go = 0;
      // Both wait here until the test lets them go together; both also make the file at once.
      if (read(start[0], &go, 1) != 0) return false;
      const auto store = Store::open(path, OpenMode::Write);
      if (!store) return false;
      for (int at = 0; at < kEach; ++at) {
        if (!(*store)->add({"C4"}, day_number(writer * kEach + at), "by writer")) return false;
      }
      return true;
    }));
  }
  close(start[0]);
  close(start[1]);
  for (pid_t writer : writers) EXPECT_EQ(exit_status(writer), 0);
  EXPECT_EQ(entries_in(path), 2u * kEach);
}

TEST(RecordFile, AWriterKilledMidWriteLeavesAWholeRecord) {
  const TempDir state;
  const std::filesystem::path path = state / "dwellkit" / "record.sqlite3";
  int written[2];
  ASSERT_EQ(pipe(written), 0);
  const pid_t writer = in_child([&] {
    close(written[0]);
    const auto store = Store::open(path, OpenMode::Write);
    if (!store) return false;
    // Long notes, so that every transaction spans pages.
    const std::string note(3000, 'n');
    for (int at = 0;; ++at) {
      if (!(*store)->add({"C4", "E1", "K1"}, day_number(at), note)) return false;
      if (write(written[1], "x", 1) != 1) return false;
    }
  });
  close(written[1]);
  // Killed after its 40th commit, somewhere in the writes that follow it.
  std::string seen;
  char byte = 0;
  while (seen.size() < 40 && read(written[0], &byte, 1) == 1) seen += byte;
  kill(writer, SIGKILL);
  EXPECT_EQ(exit_status(writer), 128 + SIGKILL);
  close(written[0]);
  ASSERT_EQ(seen.size(), 40u);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
  // Every committed write is there, each whole.
  EXPECT_GE(entries_in(path), 3u * 40);
  EXPECT_EQ(entries_in(path) % 3, 0u);
  const auto opened = Store::open(path, OpenMode::Write);
  EXPECT_TRUE(opened) << opened.error().message;
}

void execute(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A record of this program with entries enough to fill several pages.
void make_record(const std::filesystem::path& path) {
  const auto store = Store::open(path, OpenMode::Write);
  ASSERT_TRUE(store) << store.error().message;
  for (int at = 0; at < 300; ++at) {
    const auto added = (*store)->add({"E1"}, day_number(at), "a note of some length");
    ASSERT_TRUE(added) << added.error().message;
  }
}

struct ForeignFile {
  const char* what;
  void (*make)(const std::filesystem::path& path);
  const char* says;
};

// clang-format off
const auto kForeignFiles = std::to_array<ForeignFile>({
    {"a text file", [](const std::filesystem::path& path) {
       write_file(path, std::string(200, 't'));
     }, "is not a Dwellkit record"},
    {"a cut-off database", [](const std::filesystem::path& path) {
       write_file(path, std::string("SQLite format 3\0", 16) + std::string(20, '\0'));
     }, "is not a Dwellkit record"},
    {"another program's database", [](const std::filesystem::path& path) {
       execute(path, "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('x')");
     }, "belongs to another program"},
    {"another program's marked database", [](const std::filesystem::path& path) {
       execute(path, "PRAGMA application_id = 42; CREATE TABLE done (task TEXT)");
     }, "belongs to another program"},
    {"a record of a newer version", [](const std::filesystem::path& path) {
       make_record(path);
       execute(path, "PRAGMA user_version = 2");
     }, "is from a newer version of Dwellkit"},
    {"a damaged record", [](const std::filesystem::path& path) {
       make_record(path);
       std::string bytes = read_file(path);
       ASSERT_GT(bytes.size(), 3u * 4096);
       for (std::size_t at = 4096 + 8; at < 3 * 4096; at += 7) bytes[at] = '\x5a';
       write_file(path, bytes);
     }, "is damaged"},
});
// clang-format on

// Refused by every way in, with a message that names the file, and left byte for byte as it was;
// the full-screen program goes on without the record.
TEST(RecordFile, AFileNotOursIsRefusedAndLeftAsItIs) {
  for (const ForeignFile& foreign : kForeignFiles) {
    SCOPED_TRACE(foreign.what);
    const TempDir state;
    const std::filesystem::path path = state / "dwellkit" / "record.sqlite3";
    std::filesystem::create_directories(path.parent_path());
    foreign.make(path);
    const std::string before = read_file(path);
    ASSERT_FALSE(before.empty());
    const std::vector<std::string> environment = environment_with(
        {"XDG_STATE_HOME", "DWELLKIT_RECORD"}, {"XDG_STATE_HOME=" + state.path().string()});
    const std::vector<std::vector<std::string>> runs{
        {"dwellkit", "--done", "E1"},
        {"dwellkit", "--tasks"},
        {"dwellkit", "--calendar=" + (state / "x.ics").string()},
    };
    for (const std::vector<std::string>& argv : runs) {
      const CommandResult result =
          run_command(argv, {.program = staged("dwellkit"), .environment = environment});
      EXPECT_EQ(result.status, 1) << argv[1];
      EXPECT_NE(result.errors.find(path.string()), std::string::npos) << result.errors;
      EXPECT_EQ(result.output, "") << argv[1];
    }
    // --done is refused before it writes anything: the file was checked whole first.
    EXPECT_NE(run_command(runs[0], {.program = staged("dwellkit"), .environment = environment})
                  .errors.find(foreign.says),
              std::string::npos);
    const CommandResult screens =
        run_command({"dwellkit", "--headless", "--record", "--keys= ", "E"},
                    {.program = staged("dwellkit"), .environment = environment});
    EXPECT_EQ(screens.status, 0);
    EXPECT_NE(screens.errors.find("going on without the record"), std::string::npos)
        << screens.errors;
    EXPECT_TRUE(read_file(path) == before) << "the file changed";
    EXPECT_FALSE(std::filesystem::exists(state / "x.ics"));
  }
}

// A rollback journal that another program left when it stopped half way through a write is that
// program's to play back: a run that refuses its file leaves both as they are.
TEST(RecordFile, AJournalLeftBesideAFileNotOursIsNotPlayedBack) {
  const TempDir state;
  const std::filesystem::path path = state / "dwellkit" / "record.sqlite3";
  std::filesystem::create_directories(path.parent_path());
  execute(
      path,
      "CREATE TABLE people (name TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
      "FROM n WHERE i < 2000) INSERT INTO people SELECT printf('person %d', i) FROM n");
  // Stopped in a transaction whose changed pages no longer fit its cache, so that some of them
  // are in the file already and the journal holds what they were.
  const pid_t writer = in_child([&] {
    sqlite3* db = nullptr;
    return sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
           sqlite3_exec(db,
                        "PRAGMA cache_size = 2; BEGIN; UPDATE people SET name = upper(name) || "
                        "name",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
  });
  ASSERT_EQ(exit_status(writer), 0);
  std::filesystem::path journal = path;
  journal += "-journal";
  const std::string before = read_file(path);
  const std::string journal_before = read_file(journal);
  ASSERT_FALSE(journal_before.empty());
  const std::vector<std::string> environment = environment_with(
      {"XDG_STATE_HOME", "DWELLKIT_RECORD"}, {"XDG_STATE_HOME=" + state.path().string()});
  const std::vector<std::vector<std::string>> runs{{"dwellkit", "--tasks"},
                                                   {"dwellkit", "--done", "E1"}};
  for (const std::vector<std::string>& argv : runs) {
    const CommandResult result =
        run_command(argv, {.program = staged("dwellkit"), .environment = environment});
    EXPECT_EQ(result.status, 1) << argv[1];
    EXPECT_NE(result.errors.find(path.string()), std::string::npos) << result.errors;
  }
  EXPECT_TRUE(read_file(path) == before) << "the file changed";
  EXPECT_TRUE(std::filesystem::exists(journal) && read_file(journal) == journal_before)
      << "the journal was played back";
}

TEST(RecordFile, AnOlderSchemaIsBroughtUpToDate) {
  const TempDir state;
  const std::filesystem::path path = state / "record.sqlite3";
  // A record made but never written (a run stopped between making the file and its schema).
  write_file(path, "");
  const auto opened = Store::open(path, OpenMode::Write);
  ASSERT_TRUE(opened) << opened.error().message;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* version = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(version, 0), record::kSchemaVersion);
  sqlite3_finalize(version);
  sqlite3_close(db);
}

}  // namespace
}  // namespace dwellkit::testing
