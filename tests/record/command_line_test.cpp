// The record through the staged program's command line, in a scratch state folder: what --done
// writes, --tasks, --due and --history read back; what is refused; and the calendar as an
// independent iCalendar reader sees it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_EQ(std::count(tasks.output.begin(), tasks.output.end(), '\n'),
            static_cast<long>(record::tasks().size() + 2 * record::guides().size() +
                              record::guides().size() - 1));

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
  std::string count = std::to_string(record::tasks().size());
  std::string got;
  std::string pages;
  std::istringstream lines(read.output);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, count + " " + count) << "one to-do per task, each its own";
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
