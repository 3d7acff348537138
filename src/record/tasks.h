// Every maintenance task of the guides that have a check list, how often it falls due and the
// page that explains it; and the calendar arithmetic of when a task is due next.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dwellkit::record {

enum class IntervalUnit : std::uint8_t {
  Days,
  Months,
  Season,  // count is the first month of the season: 3 spring (March-May), 9 fall
  Miles,   // the car's tasks, at the check list's year of about 12,000 miles
};

struct Interval {
  IntervalUnit unit;
  int count;
  friend constexpr bool operator==(const Interval&, const Interval&) = default;
};

inline constexpr int kSpring = 3;
inline constexpr int kFall = 9;
inline constexpr int kMilesAYear = 12000;

constexpr Interval every_days(int days) {
  return {IntervalUnit::Days, days};
}
constexpr Interval every_months(int months) {
  return {IntervalUnit::Months, months};
}
constexpr Interval each_season(int first_month) {
  return {IntervalUnit::Season, first_month};
}
constexpr Interval every_miles(int miles) {
  return {IntervalUnit::Miles, miles};
}

struct Task {
  std::string_view id;         // the guide's letter and a number: "E1"
  std::string_view procedure;  // the numbered procedure of the guide it belongs to
  std::string_view title;      // what is done
  Interval interval;
  std::string_view says;  // the interval in the check list's words
  // The --page that explains it: of its own guide, or of page_guide when no page of its own
  // does (a repair guide's); 0 for a row that is another task's (same_as).
  int page;
  char page_guide = 0;
  // A check list's line for a job that another guide's task stands for (one alarm test, however
  // many lists name it): recorded, due and listed as that task.
  std::string_view same_as = {};
};

struct Guide {
  char letter;
  std::string_view name;
  std::string_view check_list;  // the print file in the program directory
  bool companion;
};

std::span<const Guide> guides();
std::span<const Task> tasks();
// The task of id, in either case, the one it stands for when it is a line for another's job;
// nullptr when there is none.
const Task* task_named(std::string_view id);
// The id an entry of id is counted under: the task it stands for, or itself.
std::string canonical_id(std::string_view id);
const Guide& guide_of(const Task& task);
// The tasks of one guide, in the order of its check list.
std::span<const Task> tasks_of(char letter);

using Date = std::chrono::sys_days;

// "2026-01-05" and back; nothing for a text that is not a real date in that form.
std::optional<Date> parse_date(std::string_view text);
std::string format_date(Date date);
// The user's calendar day now.
Date today();

// The day a task done on done falls due again.
Date next_due(const Interval& interval, Date done);
// When a task never done is due, seen from today: at once, or a seasonal task at its season.
Date first_due(const Interval& interval, Date today);
// As many times as the task falls due in a year: the date boxes its check list gives it.
int times_a_year(const Interval& interval);
// The interval in days for a calendar's repeat rule, where it is counted in days.
int interval_days(const Interval& interval);

// The command that opens the page of a task.
std::string page_command(const Task& task);

}  // namespace dwellkit::record
