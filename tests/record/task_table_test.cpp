// The task table against the check lists and the guides it points into, the check-list reader
// on a small list of its own, and when a task falls due again.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/companion.h"
#include "record/check_list.h"
#include "record/tasks.h"
#include "support/files.h"
#include "support/program_run.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

using record::Date;
using record::Interval;

// The check lists' "How often" words, read here on their own so that a table row whose interval
// says something else than its list is caught.
std::optional<int> leading_number(std::string_view& text) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// "5,000-7,500 mi" is every 5,000 miles: the shorter end of a range is when a task is due.
std::optional<Interval> interval_said(std::string_view says, std::optional<Interval> oil_change) {
  if (says == "Monthly") return record::every_months(1);
  if (says == "Yearly") return record::every_months(12);
  if (says == "Twice a year") return record::every_months(6);
  if (says == "Each spring") return record::each_season(record::kSpring);
  if (says == "Each fall") return record::each_season(record::kFall);
  if (says == "Each oil change") return oil_change;
  if (says.ends_with(" mi")) {
    std::string digits;
    for (char c : says.substr(0, says.find('-'))) {
      if (c != ',') digits += c;
    }
    std::string_view number = digits;
    const auto miles = leading_number(number);
    return miles ? std::optional(record::every_miles(*miles)) : std::nullopt;
  }
  if (!says.starts_with("Every ")) return std::nullopt;
  says.remove_prefix(6);
  const auto count = leading_number(says);
  if (!count) return std::nullopt;
  if (says.starts_with('-')) {
    says.remove_prefix(1);
    if (!leading_number(says)) return std::nullopt;
  }
  if (says == " days") return record::every_days(*count);
  if (says == " weeks") return record::every_days(*count * 7);
  if (says == " months") return record::every_months(*count);
  if (says == " years") return record::every_months(*count * 12);
  return std::nullopt;
}

std::string describe(const Interval& interval) {
  constexpr std::array<const char*, 4> kUnits{"days", "months", "season from month", "miles"};
  return std::to_string(interval.count) + " " + kUnits[static_cast<std::size_t>(interval.unit)];
}

const record::Guide& guide_lettered(char letter) {
  for (const record::Guide& guide : record::guides()) {
    if (guide.letter == letter) return guide;
  }
  return record::guides().front();
}

class CheckListAgreement : public ::testing::TestWithParam<char> {};

TEST_P(CheckListAgreement, EveryItemIsItsTaskInTheListsOrder) {
  const record::Guide& guide = guide_lettered(GetParam());
  const std::string bytes =
      read_file(std::filesystem::path(DWELLKIT_SOURCE_DIR) / "data" / guide.check_list);
  const std::vector<record::CheckListItem> items = record::read_check_list(bytes);
  const std::span<const record::Task> tasks = record::tasks_of(guide.letter);
  ASSERT_EQ(items.size(), tasks.size()) << guide.check_list;
  std::optional<Interval> oil_change;
  for (std::size_t at = 0; at < items.size(); ++at) {
    const record::CheckListItem& item = items[at];
    const record::Task& task = tasks[at];
    SCOPED_TRACE(std::string(task.id) + " / item " + std::to_string(at + 1) + " \"" + item.says +
                 "\"");
    if (item.says.ends_with(" mi") && !oil_change) oil_change = interval_said(item.says, {});
    EXPECT_EQ(item.procedure, task.procedure);
    EXPECT_EQ(item.says, task.says);
    const auto said = interval_said(item.says, oil_change);
    ASSERT_TRUE(said) << "words the reader does not know";
    EXPECT_EQ(describe(*said), describe(task.interval));
    EXPECT_EQ(static_cast<int>(item.date_boxes.size()), record::times_a_year(task.interval));
  }
}

// The page a task names in its own guide shows the same numbered procedure as the list's heading
// above it. A line for another task's job names no page (its task does), and a task whose guide
// has no page for it names another guide's (below).
TEST_P(CheckListAgreement, EveryTaskPageShowsItsProcedure) {
  const record::Guide& guide = guide_lettered(GetParam());
  const std::string bytes =
      read_file(std::filesystem::path(DWELLKIT_SOURCE_DIR) / "data" / guide.check_list);
  const std::vector<record::CheckListItem> items = record::read_check_list(bytes);
  const std::span<const record::Task> tasks = record::tasks_of(guide.letter);
  ASSERT_EQ(items.size(), tasks.size());
  NullProcessServices process;
  // C on every page, so the run's key waits are the guide's pages in order.
  const WatchedRun run = run_entry(process, std::string(40, 'C'), [&](platform::Pc& pc) {
    return guide.companion ? companion::run_companion(pc, guide.letter)
                           : program::run_program(pc, guide.letter);
  });
  for (std::size_t at = 0; at < tasks.size(); ++at) {
    const record::Task& task = tasks[at];
    SCOPED_TRACE(std::string(task.id) + " --page=" + std::to_string(task.page));
    if (!task.same_as.empty()) {
      EXPECT_EQ(task.page, 0);
      continue;
    }
    if (task.page_guide != 0) continue;
    const std::string heading = "#" + std::to_string(items[at].number) + ".";
    ASSERT_LE(static_cast<std::size_t>(task.page), run.waits.size());
    const headless::Snapshot& page = run.waits[static_cast<std::size_t>(task.page - 1)];
    EXPECT_EQ(page.text_mode, platform::TextMode::Colour40) << "not a maintenance page";
    EXPECT_NE(page.text(1, 7).find(heading), std::string::npos) << page.text(1, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, CheckListAgreement,
                         ::testing::Values('A', 'C', 'E', 'G', 'I', 'K'),
                         [](const auto& info) { return std::string(1, info.param); });

TEST(TaskTable, EveryGuideWithACheckListHasItsTasks) {
  ASSERT_EQ(record::guides().size(), 6u);
  std::size_t count = 0;
  for (const record::Guide& guide : record::guides())
    count += record::tasks_of(guide.letter).size();
  EXPECT_EQ(count, record::tasks().size());
}

TEST(TaskTable, IdsAreUniqueAndFoundInEitherCase) {
  for (const record::Task& task : record::tasks()) {
    const record::Task* named = task.same_as.empty() ? &task : record::task_named(task.same_as);
    EXPECT_EQ(record::task_named(task.id), named) << task.id;
    std::string lower(task.id);
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    EXPECT_EQ(record::task_named(lower), named) << lower;
  }
  EXPECT_EQ(record::task_named("E"), nullptr);
  EXPECT_EQ(record::task_named("E1 "), nullptr);
}

// One job, one task: the monthly alarm test that three check lists name is one task, and the
// lines of the other lists stand for it.
TEST(TaskTable, OneJobIsOneTaskWithAPage) {
  std::vector<std::string> alarm_tests;
  for (const record::Task& task : record::tasks()) {
    if (!task.same_as.empty()) {
      const record::Task* job = record::task_named(task.id);
      ASSERT_NE(job, nullptr) << task.id;
      EXPECT_TRUE(job->same_as.empty()) << task.id << " stands for a line, not a task";
      EXPECT_EQ(job->interval, task.interval) << task.id;
      continue;
    }
    EXPECT_NE(task.page, 0) << task.id << " has no page";
    EXPECT_NE(record::page_command(task).find("--page="), std::string::npos) << task.id;
    const std::string title(task.title);
    if (title.find("Test") != std::string::npos && title.find("alarms") != std::string::npos) {
      alarm_tests.push_back(title);
    }
  }
  EXPECT_EQ(alarm_tests.size(), 1u);
  EXPECT_EQ(record::canonical_id("c5"), "I19");
  EXPECT_EQ(record::canonical_id("E9"), "I19");
  EXPECT_EQ(record::canonical_id("E1"), "E1");
}

struct PageWords {
  const char* task;
  const char* shows;  // words of the page the task names that explain it
};

// A task's page explains the task itself, not only its procedure's heading; a task no page of its
// own guide explains is sent to the repair guide's page that does.
TEST(TaskTable, EveryTaskPageExplainsItsTask) {
  // clang-format off
  const auto cases = std::to_array<PageWords>({
      {"C1",  "cords"},
      {"C4",  "GFCI"},
      {"E5",  "Flue"},
      {"G2",  "unhook hoses"},
      {"G3",  "leaks"},
      {"G4",  "Flush the water heater"},
      {"G5",  "relief (T&P)"},
      {"G6",  "120 F"},
      {"G10", "Main shut-off"},
      {"I19", "Test each alarm"},
  });
  // clang-format on
  for (const PageWords& words : cases) {
    const record::Task& task = *record::task_named(words.task);
    SCOPED_TRACE(std::string(words.task) + ": " + record::page_command(task));
    // The command --tasks and --due print, as the user runs it.
    const TempDir dir;
    const std::string letter(1, task.page_guide != 0 ? task.page_guide : task.id.front());
    const ChildResult opened = run_child(
        staged("dwellkit"),
        {"dwellkit", "--headless", "--page=" + std::to_string(task.page), "--dump=d", letter},
        dir.path());
    ASSERT_EQ(opened.status, 0) << opened.output;
    const std::string page = read_file(dir / "d" / "000001.txt");
    EXPECT_NE(page.find(words.shows), std::string::npos) << page;
  }
}

// A list of its own: a heading with a remark, a page break inside a task's procedure, boxes on a
// continuation line and an odometer's blanks beside the dates.
constexpr std::string_view kList =
    "  Task                                                         How often\r\n"
    "  #1. FIRST  (a remark)\r\n"
    "\r\n"
    "  [ ] Do this one often: a text that runs on to the second     Monthly\r\n"
    "      line.\r\n"
    "      Done on: __/__   __/__   __/__\r\n"
    "               __/__\r\n"
    "\r\n"
    "\f\r\n"
    "  #1. FIRST (continued)\r\n"
    "\r\n"
    "  [ ] Do that one.                                             Yearly\r\n"
    "      Done on: __/__ at ______ mi   __/__ at ______ mi\r\n"
    "\r\n"
    "  #2. SECOND\r\n"
    "  [ ] No boxes.                                                Each fall\r\n";

TEST(CheckListReader, FindsItemsHeadingsAndBoxes) {
  const std::vector<record::CheckListItem> items = record::read_check_list(kList);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].procedure, "FIRST");
  EXPECT_EQ(items[0].number, 1);
  EXPECT_EQ(items[0].says, "Monthly");
  EXPECT_EQ(items[0].date_boxes.size(), 4u);
  EXPECT_EQ(items[1].procedure, "FIRST");
  EXPECT_EQ(items[1].says, "Yearly");
  EXPECT_EQ(items[1].date_boxes.size(), 2u);
  EXPECT_EQ(items[2].procedure, "SECOND");
  EXPECT_EQ(items[2].number, 2);
  EXPECT_TRUE(items[2].date_boxes.empty());
  for (const auto& item : items) {
    for (std::size_t box : item.date_boxes) EXPECT_EQ(kList.substr(box, 5), "__/__");
  }
}

TEST(CheckListReader, WritesTheLatestDatesThatFitOldestFirst) {
  const auto day = [](const char* text) { return *record::parse_date(text); };
  const std::vector<std::vector<Date>> dates{
      {day("2026-01-02"), day("2026-02-03"), day("2026-03-04"), day("2026-04-05"),
       day("2026-05-06")},
      {day("2026-12-31")},
  };
  const std::string filled = record::with_dates(kList, dates);
  ASSERT_EQ(filled.size(), kList.size());
  const std::vector<record::CheckListItem> items = record::read_check_list(kList);
  const auto box = [&](std::size_t item, std::size_t at) {
    return filled.substr(items[item].date_boxes[at], 5);
  };
  EXPECT_EQ(box(0, 0), "02/03");
  EXPECT_EQ(box(0, 3), "05/06");
  EXPECT_EQ(box(1, 0), "12/31");
  EXPECT_EQ(box(1, 1), "__/__");
  EXPECT_NE(filled.find("12/31 at ______ mi"), std::string::npos);
}

struct DueCase {
  const char* what;
  Interval interval;
  const char* done;
  const char* due;
};

// clang-format off
constexpr auto kDueCases = std::to_array<DueCase>({
    {"days",                               record::every_days(42),           "2026-01-05", "2026-02-16"},
    {"days across a leap day",             record::every_days(30),           "2028-02-15", "2028-03-16"},
    {"months",                             record::every_months(1),          "2026-01-15", "2026-02-15"},
    {"a month from the 31st: its last day", record::every_months(1),         "2026-01-31", "2026-02-28"},
    {"years",                              record::every_months(24),         "2026-02-28", "2028-02-28"},
    {"spring, done in spring",             record::each_season(record::kSpring), "2026-04-10", "2027-03-01"},
    {"spring, done before it",             record::each_season(record::kSpring), "2026-02-27", "2026-03-01"},
    {"spring, done after it",              record::each_season(record::kSpring), "2026-06-01", "2027-03-01"},
    {"fall, done on its first day",        record::each_season(record::kFall), "2026-09-01", "2027-09-01"},
    {"miles, at 12,000 a year",            record::every_miles(5000),        "2026-01-01", "2026-06-02"},
});
// clang-format on

TEST(Due, NextDueFromTheLastDone) {
  for (const DueCase& row : kDueCases) {
    EXPECT_EQ(record::format_date(record::next_due(row.interval, *record::parse_date(row.done))),
              row.due)
        << row.what;
  }
}

TEST(Due, NeverDoneIsDueNowOrAtItsSeason) {
  const Date summer = *record::parse_date("2026-07-01");
  EXPECT_EQ(record::first_due(record::every_days(30), summer), summer);
  EXPECT_EQ(record::format_date(record::first_due(record::each_season(record::kFall), summer)),
            "2026-09-01");
  EXPECT_EQ(record::format_date(record::first_due(record::each_season(record::kSpring), summer)),
            "2027-03-01");
  const Date april = *record::parse_date("2026-04-30");
  EXPECT_EQ(record::first_due(record::each_season(record::kSpring), april), april);
}

TEST(Dates, OnlyRealDatesInTheOneForm) {
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-05", "26-01-05", "2026-01-05x",
                          "2026/01/05", "", "+026-01-05"}) {
    EXPECT_FALSE(record::parse_date(bad)) << bad;
  }
  EXPECT_EQ(record::format_date(*record::parse_date("2028-02-29")), "2028-02-29");
}

}  // namespace
}  // namespace dwellkit::testing
