// The maintenance pages with the record (--record): the check box as the record has it, the
// space bar, and the check list printed with the dates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "program/guide/check_record.h"
#include "program/program.h"
#include "record/check_list.h"
#include "record/screen_record.h"
#include "record/store.h"
#include "support/files.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

constexpr char kCheckMark = static_cast<char>(251);

char check_box(const headless::Snapshot& screen) {
  return screen.text(9, 14, 1).front();
}

class RecordScreens : public ::testing::Test {
 protected:
  WatchedRun run(std::string_view keys, char letter, platform::ProcessServices& process) {
    const auto opened = record::open_screen_record(path_);
    const auto& record = opened.record;
    EXPECT_NE(record, nullptr) << opened.problem;
    return run_entry(process, keys, [&](platform::Pc& pc) {
      return program::run_program(pc, letter, record.get());
    });
  }
  WatchedRun run(std::string_view keys, char letter) {
    NullProcessServices process;
    return run(keys, letter, process);
  }
  std::vector<record::Entry> history() const {
    const auto store = record::Store::open(path_, record::OpenMode::Read);
    return *(*store)->history({});
  }
  void done(const char* task, record::Date day) const {
    const auto store = record::Store::open(path_, record::OpenMode::Write);
    const auto added = (*store)->add({task}, day, {});
    ASSERT_TRUE(added) << added.error().message;
  }

  TempDir state_;
  std::filesystem::path path_ = state_ / "dwellkit" / "record.sqlite3";
};

TEST_F(RecordScreens, SpaceRecordsTodayAndAgainTakesItBack) {
  // Heating page 1 explains E1, never done: its box is empty, as the faithful one never is.
  const FinishedRun faithful = run_program(" ", 'E');
  EXPECT_EQ(check_box(faithful.screens.front()), kCheckMark);

  const WatchedRun first = run("  ", 'E');
  ASSERT_EQ(first.waits.size(), 3u);
  EXPECT_EQ(check_box(first.waits[0]), ' ');
  EXPECT_EQ(check_box(first.waits[1]), kCheckMark);
  EXPECT_EQ(check_box(first.waits[2]), ' ') << "the second space takes its own entry back";
  EXPECT_TRUE(history().empty());

  // With an old entry the record shows at once; space adds today's, and again takes only that.
  done("E1", record::today() - std::chrono::days(400));
  const WatchedRun again = run("  ", 'E');
  EXPECT_EQ(check_box(again.waits[0]), ' ');
  EXPECT_EQ(check_box(again.waits[1]), kCheckMark);
  EXPECT_EQ(check_box(again.waits[2]), ' ');
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].day, record::today() - std::chrono::days(400));
}

std::string notice_rows(const headless::Snapshot& screen) {
  return screen.text(1, program::kRecordNoticeRow) + "|" +
         screen.text(1, program::kRecordNoticeRow + 1);
}

// An entry the space bar did not make in this run (from --done, with a note, from an earlier run
// or day) stays, ticked; the page says how to remove it.
TEST_F(RecordScreens, SpaceNeverRemovesAnEntryItDidNotMake) {
  {
    const auto store = record::Store::open(path_, record::OpenMode::Write);
    const auto added = (*store)->add({"E1"}, record::today(), "Bought filters, $42");
    ASSERT_TRUE(added) << added.error().message;
  }
  const WatchedRun run_with_note = run("  ", 'E');
  for (const headless::Snapshot& screen : run_with_note.waits) {
    EXPECT_EQ(check_box(screen), kCheckMark);
  }
  EXPECT_EQ(notice_rows(run_with_note.waits[0]).find("--undo"), std::string::npos);
  EXPECT_NE(notice_rows(run_with_note.waits[1]).find("dwellkit --undo E1"), std::string::npos)
      << notice_rows(run_with_note.waits[1]);
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].note, "Bought filters, $42");
  // The notice is the page's: the next page does not show it.
  const WatchedRun next_page = run(" C", 'E');
  EXPECT_EQ(notice_rows(next_page.waits[2]).find("--undo"), std::string::npos);
}

struct PageTasks {
  char letter;
  std::size_t page;  // from 1
  std::vector<std::string> tasks;
};

// The space bar records exactly what the page explains: no alarm test on the pages of the furnace
// or the cords, no spring check on a fall page, no valve test on the flushing page.
TEST_F(RecordScreens, EachPagesBoxRecordsTheTasksItExplains) {
  // clang-format off
  const auto cases = std::to_array<PageTasks>({
      {'C', 1, {"C1", "C4"}},
      {'E', 5, {"E5", "E6"}},
      {'G', 2, {"G2"}},
      {'G', 3, {"G4"}},
  });
  // clang-format on
  for (const PageTasks& page : cases) {
    SCOPED_TRACE(std::string(1, page.letter) + " page " + std::to_string(page.page));
    std::filesystem::remove_all(path_.parent_path());
    run(std::string(page.page - 1, 'C') + " ", page.letter);
    std::vector<std::string> recorded;
    for (const record::Entry& entry : history()) recorded.push_back(entry.task);
    EXPECT_EQ(recorded, page.tasks);
  }
}

// A record that cannot be used says so on every maintenance page at once, under the frame; no
// box is ticked and the space bar records nothing.
TEST_F(RecordScreens, ARecordThatCannotBeUsedSaysSoOnThePage) {
  std::filesystem::create_directories(path_.parent_path());
  write_file(path_, std::string(200, 't'));
  const auto opened = record::open_screen_record(path_);
  const auto& record = opened.record;
  ASSERT_NE(record, nullptr);
  EXPECT_NE(opened.problem.find("is damaged"), std::string::npos) << opened.problem;
  NullProcessServices process;
  const WatchedRun unusable = run_entry(
      process, " C", [&](platform::Pc& pc) { return program::run_program(pc, 'E', record.get()); });
  ASSERT_EQ(unusable.waits.size(), 3u);
  for (const headless::Snapshot& screen : unusable.waits) {
    EXPECT_EQ(check_box(screen), ' ');
    EXPECT_NE(notice_rows(screen).find("The record is not used"), std::string::npos)
        << notice_rows(screen);
    EXPECT_NE(notice_rows(screen).find("it is damaged"), std::string::npos);
  }
  EXPECT_EQ(read_file(path_), std::string(200, 't'));
}

TEST_F(RecordScreens, TheBoxFollowsTheIntervalAndEveryTaskOfThePage) {
  // Electrical page 1 explains two tasks: every 6 months, and monthly.
  done("C1", record::today() - std::chrono::days(10));
  EXPECT_EQ(check_box(run("", 'C').waits[0]), ' ') << "C4 is not done";
  done("C4", record::today() - std::chrono::days(40));
  EXPECT_EQ(check_box(run("", 'C').waits[0]), ' ') << "C4 is overdue";
  done("C4", record::today() - std::chrono::days(5));
  EXPECT_EQ(check_box(run("", 'C').waits[0]), kCheckMark);
  // A page that explains no task keeps its mark, and space there records nothing.
  const WatchedRun intro = run(" ", 'A');
  EXPECT_EQ(check_box(intro.waits[0]), kCheckMark);
  EXPECT_EQ(intro.waits.size(), 2u);
  EXPECT_EQ(history().size(), 3u);
}

// The interpreter stand-in reads the list it copies from its current directory.
class CopyingProcessServices final : public platform::ProcessServices {
 public:
  std::string copied;
  std::vector<std::string> commands;
  int replace_program(const char*, std::span<const char* const>) override { return ENOENT; }
  platform::ChildOutcome run_child(const char*, std::span<const char* const> arguments,
                                   platform::ChildConsole&) override {
    commands.emplace_back(arguments.back());
    copied = read_file("htglist.prn");
    return {platform::ChildEnd::Exited};
  }
  const char* environment(const char*) override { return nullptr; }
  bool is_file(const char*) override { return false; }
};

TEST_F(RecordScreens, PPrintsTheCheckListWithThisYearsDates) {
  const record::Date today = record::today();
  const record::Date last_year = today - std::chrono::days(370);
  done("E1", last_year);
  done("E1", today);
  done("E4", today);
  const std::filesystem::path program_directory = std::filesystem::current_path();
  CopyingProcessServices process;
  run(std::string(9, 'C') + "P", 'E', process);
  EXPECT_EQ(process.commands, std::vector<std::string>{"copy htglist.prn prn"});
  EXPECT_EQ(std::filesystem::current_path(), program_directory);

  const std::string blank = read_file("htglist.prn");
  ASSERT_EQ(process.copied.size(), blank.size());
  const std::vector<record::CheckListItem> items = record::read_check_list(blank);
  ASSERT_GE(items.size(), 4U) << "htglist.prn is missing or not a check list";
  const auto box = [&](std::size_t item, std::size_t at) {
    return process.copied.substr(items[item].date_boxes[at], 5);
  };
  const std::chrono::year_month_day day(today);
  char text[8];
  std::snprintf(text, sizeof text, "%02u/%02u", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  EXPECT_EQ(box(0, 0), text) << "this year's date, not last year's";
  EXPECT_EQ(box(0, 1), "__/__");
  EXPECT_EQ(box(3, 0), text);
  EXPECT_EQ(box(1, 0), "__/__");
}

struct PlantedLink {
  const char* what;
  // Plants a link in the record's folder that leads to elsewhere.
  void (*plant)(const std::filesystem::path& record_folder, const std::filesystem::path& elsewhere);
};

// A link in the record's folder (the print folder, or the list's name in it) is never written
// through: the blank list is printed instead, and the file the link leads to is left alone.
TEST_F(RecordScreens, PWritesNoListThroughALink) {
  // clang-format off
  const auto cases = std::to_array<PlantedLink>({
      {"the print folder", [](const std::filesystem::path& folder,
                              const std::filesystem::path& elsewhere) {
         std::filesystem::create_directory_symlink(elsewhere, folder / "print"); }},
      {"the list", [](const std::filesystem::path& folder, const std::filesystem::path& elsewhere) {
         std::filesystem::create_directory(folder / "print");
         std::filesystem::create_symlink(elsewhere / "htglist.prn",
                                         folder / "print" / "htglist.prn"); }},
  });
  // clang-format on
  for (const PlantedLink& link : cases) {
    SCOPED_TRACE(link.what);
    std::filesystem::remove_all(path_.parent_path());
    done("E1", record::today());
    const TempDir elsewhere;
    write_file(elsewhere / "htglist.prn", "another user's file");
    link.plant(path_.parent_path(), elsewhere.path());
    CopyingProcessServices process;
    run(std::string(9, 'C') + "P", 'E', process);
    EXPECT_EQ(read_file(elsewhere / "htglist.prn"), "another user's file");
    EXPECT_EQ(process.copied, read_file("htglist.prn")) << "the blank list is printed";
  }
}

// Root only: a small file system, filled up under a record that was opened. The space bar's write
// fails; the page says why at once and the box is not ticked.
TEST_F(RecordScreens, AWriteThatFailsSaysSoOnThePage) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount needs root";
  const std::filesystem::path folder = path_.parent_path();
  std::filesystem::create_directories(folder);
  ASSERT_EQ(std::system(("mount -t tmpfs -o size=256k,mode=0700 tmpfs " + folder.string()).c_str()),
            0);
  // Unmounted however the test ends.
  const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)>
      unmount(&folder, [](const std::filesystem::path* mounted) {
        [[maybe_unused]] const int status = std::system(("umount -l " + mounted->string()).c_str());
      });
  const auto opened = record::open_screen_record(path_);
  const auto& record = opened.record;
  ASSERT_TRUE(opened.problem.empty()) << opened.problem;
  {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  NullProcessServices process;
  const WatchedRun failed = run_entry(
      process, " ", [&](platform::Pc& pc) { return program::run_program(pc, 'E', record.get()); });
  ASSERT_EQ(failed.waits.size(), 2u);
  EXPECT_EQ(check_box(failed.waits[1]), ' ');
  EXPECT_EQ(notice_rows(failed.waits[1]).find("Not recorded"), 0u) << notice_rows(failed.waits[1]);
  EXPECT_NE(notice_rows(failed.waits[1]).find("the disk is full"), std::string::npos);
}

}  // namespace
}  // namespace dwellkit::testing
