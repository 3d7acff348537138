/*
 * Holds the fixed catalogue of guides and their check-list tasks, and the date arithmetic that
 * turns a task's interval into due days. Lookups walk the constant tables: ids are matched
 * case-insensitively, and a row that is the same as another resolves to that other row, so one
 * task has one id in the record. Dates travel as Date, are read and written only as YYYY-MM-DD,
 * and today() takes the local calendar day. next_due and first_due depend on the tables being
 * grouped by guide in guide order, which the static_assert below checks when the program is built.
 */
#include "record/tasks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>

#include "platform/whole_number.h"

namespace dwellkit::record {

namespace {

// clang-format off
constexpr auto kGuides = std::to_array<Guide>({
    {.letter = 'A', .name = "Air conditioning maintenance", .check_list = "aclist.prn",   .companion = false},
    {.letter = 'C', .name = "Electrical maintenance",       .check_list = "elclist.prn",  .companion = false},
    {.letter = 'E', .name = "Heating maintenance",          .check_list = "htglist.prn",  .companion = false},
    {.letter = 'G', .name = "Plumbing maintenance",         .check_list = "plumlist.prn", .companion = false},
    {.letter = 'I', .name = "Appliance maintenance",        .check_list = "applist.prn",  .companion = true},
    {.letter = 'K', .name = "Automobile maintenance",       .check_list = "autolist.prn", .companion = true},
});

// One row per task of the check lists, in their order. An id, once given, stays with its task: a
// new task takes the next free number of its guide.
constexpr auto kTasks = std::to_array<Task>({
    {.id = "A1",  .procedure = "CHANGE AIR FILTERS",        .title = "Check the air filter",                    .interval = every_months(1),       .says = "Monthly",          .page = 2},
    {.id = "A2",  .procedure = "LUBRICATION",               .title = "Oil the motors that have oil ports",      .interval = every_months(12),      .says = "Yearly",           .page = 5},
    {.id = "A3",  .procedure = "LUBRICATION",               .title = "Check or replace the belts",              .interval = every_months(12),      .says = "Yearly",           .page = 6},
    {.id = "A4",  .procedure = "ELECTRICAL CONTROLS",       .title = "Look over the electrical controls",       .interval = each_season(kSpring),  .says = "Each spring",      .page = 8},
    {.id = "A5",  .procedure = "ELECTRICAL CONTROLS",       .title = "Clear around the outdoor unit",           .interval = each_season(kSpring),  .says = "Each spring",      .page = 7},
    {.id = "A6",  .procedure = "CLEAN COILS",               .title = "Clean the condenser coil",                .interval = each_season(kSpring),  .says = "Each spring",      .page = 9},
    {.id = "A7",  .procedure = "CLEAN COILS",               .title = "Clear the condensate drain",              .interval = each_season(kSpring),  .says = "Each spring",      .page = 10},
    {.id = "A8",  .procedure = "PROFESSIONAL SERVICE",      .title = "Professional service",                    .interval = every_months(12),      .says = "Yearly",           .page = 12},
    {.id = "A11", .procedure = "PROFESSIONAL SERVICE",      .title = "Heat pump's fall service",                .interval = each_season(kFall),    .says = "Each fall",        .page = 12},
    {.id = "A9",  .procedure = "EVAPORATIVE COOLERS",       .title = "Start up the evaporative cooler",         .interval = each_season(kSpring),  .says = "Each spring",      .page = 13},
    {.id = "A10", .procedure = "EVAPORATIVE COOLERS",       .title = "Shut down the evaporative cooler",        .interval = each_season(kFall),    .says = "Each fall",        .page = 14},

    {.id = "C1",  .procedure = "SAFETY INSPECTION",         .title = "Inspect cords, plugs and receptacles",    .interval = every_months(6),       .says = "Every 6 months",   .page = 1},
    {.id = "C2",  .procedure = "SAFETY INSPECTION",         .title = "Check receptacles, switches, fixtures",   .interval = every_months(12),      .says = "Yearly",           .page = 2},
    {.id = "C3",  .procedure = "SAFETY INSPECTION",         .title = "Check the breaker labels",                .interval = every_months(12),      .says = "Yearly",           .page = 3},
    {.id = "C4",  .procedure = "SAFETY INSPECTION",         .title = "Test GFCI and AFCI devices",              .interval = every_months(1),       .says = "Monthly",          .page = 1},
    {.id = "C5",  .procedure = "SAFETY INSPECTION",         .title = "Test smoke and CO alarms",                .interval = every_months(1),       .says = "Monthly",          .page = 0, .same_as = "I19"},
    {.id = "C6",  .procedure = "SAFETY INSPECTION",         .title = "Check the loads on each circuit",         .interval = every_months(12),      .says = "Yearly",           .page = 4},
    {.id = "C7",  .procedure = "ELECTRICAL FIXTURE MAINTENANCE", .title = "Dust cover plates and fixtures",          .interval = every_days(90),        .says = "Every 90 days",    .page = 5},
    {.id = "C8",  .procedure = "CIRCUIT BREAKERS",          .title = "Look the panel over, inner cover on",     .interval = every_months(12),      .says = "Yearly",           .page = 6},

    {.id = "E1",  .procedure = "CHANGE FILTER(S)",          .title = "Check the furnace filter",                .interval = every_months(1),       .says = "Monthly",          .page = 1},
    {.id = "E2",  .procedure = "CLEAN HEATER/FURNACE",      .title = "Vacuum wall and space heaters",           .interval = each_season(kFall),    .says = "Each fall",        .page = 2},
    {.id = "E3",  .procedure = "CLEAN HEATER/FURNACE",      .title = "Vacuum the blower wheel",                 .interval = each_season(kFall),    .says = "Each fall",        .page = 3},
    {.id = "E4",  .procedure = "LUBRICATION",               .title = "Oil motors and blower bearings",          .interval = each_season(kFall),    .says = "Each fall",        .page = 4},
    {.id = "E5",  .procedure = "SAFETY INSPECTION",         .title = "Check the flue pipe and gas fittings",    .interval = each_season(kFall),    .says = "Each fall",        .page = 5},
    {.id = "E6",  .procedure = "SAFETY INSPECTION",         .title = "Gas furnace serviced by a contractor",    .interval = every_months(12),      .says = "Yearly",           .page = 5},
    {.id = "E7",  .procedure = "SAFETY INSPECTION",         .title = "Check heater plugs and receptacles",      .interval = each_season(kFall),    .says = "Each fall",        .page = 6},
    {.id = "E8",  .procedure = "SAFETY INSPECTION",         .title = "Inspect switches, relays and wiring",     .interval = each_season(kFall),    .says = "Each fall",        .page = 7},
    {.id = "E9",  .procedure = "SAFETY INSPECTION",         .title = "Test smoke and CO alarms",                .interval = every_months(1),       .says = "Monthly",          .page = 0, .same_as = "I19"},

    {.id = "G1",  .procedure = "EXTERIOR PLUMBING",         .title = "Secure outside pipe insulation",          .interval = each_season(kFall),    .says = "Each fall",        .page = 1},
    {.id = "G2",  .procedure = "EXTERIOR PLUMBING",         .title = "Unhook hoses, drain the hose bibs",       .interval = each_season(kFall),    .says = "Each fall",        .page = 2},
    {.id = "G3",  .procedure = "EXTERIOR PLUMBING",         .title = "Check outdoor faucets for leaks",         .interval = each_season(kSpring),  .says = "Each spring",      .page = 1,  .page_guide = 'H'},
    {.id = "G11", .procedure = "EXTERIOR PLUMBING",         .title = "Ready the house for a winter away",       .interval = each_season(kFall),    .says = "Each fall",        .page = 24, .page_guide = 'H'},
    {.id = "G4",  .procedure = "WATER HEATER",              .title = "Flush the water heater",                  .interval = every_months(12),      .says = "Yearly",           .page = 3},
    {.id = "G5",  .procedure = "WATER HEATER",              .title = "Test the relief (T&P) valve",             .interval = every_months(12),      .says = "Yearly",           .page = 16, .page_guide = 'H'},
    {.id = "G6",  .procedure = "WATER HEATER",              .title = "Check the water heater's setting",        .interval = every_months(12),      .says = "Yearly",           .page = 15, .page_guide = 'H'},
    {.id = "G12", .procedure = "WATER HEATER",              .title = "Look at the gas water heater's vent",     .interval = every_months(12),      .says = "Yearly",           .page = 23, .page_guide = 'H'},
    {.id = "G7",  .procedure = "FAUCETS & FIXTURES",        .title = "Grease faucet stems and cartridges",      .interval = every_months(12),      .says = "Yearly",           .page = 5},
    {.id = "G8",  .procedure = "FAUCETS & FIXTURES",        .title = "Clean aerators and shower head",          .interval = every_months(6),       .says = "Twice a year",     .page = 6},
    {.id = "G9",  .procedure = "SINK & TUB DRAINS",         .title = "Clean sink and tub stoppers",             .interval = every_months(6),       .says = "Twice a year",     .page = 7},
    {.id = "G10", .procedure = "MAIN SHUT-OFF VALVE",       .title = "Turn the main shut-off valve",            .interval = every_months(12),      .says = "Yearly",           .page = 8,  .page_guide = 'H'},

    {.id = "I1",  .procedure = "REFRIGERATOR AND FREEZER",  .title = "Vacuum the condenser coils",              .interval = every_months(12),      .says = "Yearly",           .page = 1},
    {.id = "I2",  .procedure = "REFRIGERATOR AND FREEZER",  .title = "Test the door gaskets",                   .interval = every_months(6),       .says = "Every 6 months",   .page = 2},
    {.id = "I3",  .procedure = "REFRIGERATOR AND FREEZER",  .title = "Check the temperatures",                  .interval = every_days(90),        .says = "Every 90 days",    .page = 3},
    {.id = "I4",  .procedure = "REFRIGERATOR AND FREEZER",  .title = "Wash the drain pan, check the ice line",  .interval = every_months(12),      .says = "Yearly",           .page = 4},
    {.id = "I5",  .procedure = "RANGE AND OVEN",            .title = "Wash grates and burner caps",             .interval = every_days(90),        .says = "Every 90 days",    .page = 5},
    {.id = "I6",  .procedure = "RANGE AND OVEN",            .title = "Wash a metal mesh hood filter",           .interval = every_days(60),        .says = "Every 60-90 days", .page = 7},
    {.id = "I7",  .procedure = "RANGE AND OVEN",            .title = "Replace a charcoal hood filter",          .interval = every_months(6),       .says = "Every 6 months",   .page = 7},
    {.id = "I8",  .procedure = "RANGE AND OVEN",            .title = "Check the range's anti-tip bracket",      .interval = every_months(12),      .says = "Yearly",           .page = 8},
    {.id = "I9",  .procedure = "DISHWASHER",                .title = "Rinse the dishwasher filter",             .interval = every_months(1),       .says = "Monthly",          .page = 9},
    {.id = "I10", .procedure = "DISHWASHER",                .title = "Check the drain hose and air gap",        .interval = every_months(12),      .says = "Yearly",           .page = 10},
    {.id = "I11", .procedure = "CLOTHES WASHER",            .title = "Check the fill hoses",                    .interval = every_months(6),       .says = "Every 6 months",   .page = 11},
    {.id = "I12", .procedure = "CLOTHES WASHER",            .title = "Replace the fill hoses",                  .interval = every_months(60),      .says = "Every 5 years",    .page = 11},
    {.id = "I13", .procedure = "CLOTHES WASHER",            .title = "Level the washer",                        .interval = every_months(12),      .says = "Yearly",           .page = 12},
    {.id = "I14", .procedure = "CLOTHES WASHER",            .title = "Clean a front loader's seal and tub",     .interval = every_months(1),       .says = "Monthly",          .page = 12},
    {.id = "I15", .procedure = "CLOTHES DRYER",             .title = "Clean the dryer duct",                    .interval = every_months(12),      .says = "Yearly",           .page = 15},
    {.id = "I16", .procedure = "CLOTHES DRYER",             .title = "Check the dryer's outside hood",          .interval = every_days(90),        .says = "Every 90 days",    .page = 15},
    {.id = "I17", .procedure = "DISPOSER",                  .title = "Check the disposer for drips",            .interval = every_days(90),        .says = "Every 90 days",    .page = 16},
    {.id = "I18", .procedure = "MICROWAVE OVEN",            .title = "Check the microwave door",                .interval = every_days(90),        .says = "Every 90 days",    .page = 17},
    {.id = "I19", .procedure = "SMOKE AND CARBON-MONOXIDE ALARMS", .title = "Test the alarms",                         .interval = every_months(1),       .says = "Monthly",          .page = 18},
    {.id = "I20", .procedure = "SMOKE AND CARBON-MONOXIDE ALARMS", .title = "New batteries in the alarms",             .interval = every_months(12),      .says = "Yearly",           .page = 19},
    {.id = "I21", .procedure = "SMOKE AND CARBON-MONOXIDE ALARMS", .title = "Check there are alarms enough",           .interval = every_months(12),      .says = "Yearly",           .page = 18},

    {.id = "K1",  .procedure = "ENGINE OIL",                .title = "Check the oil level",                     .interval = every_months(1),       .says = "Monthly",          .page = 1},
    {.id = "K2",  .procedure = "ENGINE OIL",                .title = "Change the oil and filter",               .interval = every_miles(5000),     .says = "5,000-7,500 mi",   .page = 2},
    {.id = "K3",  .procedure = "TIRES",                     .title = "Check the tire pressure",                 .interval = every_months(1),       .says = "Monthly",          .page = 4},
    {.id = "K4",  .procedure = "TIRES",                     .title = "Check the tread",                         .interval = every_days(90),        .says = "Every 90 days",    .page = 6},
    {.id = "K5",  .procedure = "TIRES",                     .title = "Rotate the tires",                        .interval = every_miles(5000),     .says = "5,000-8,000 mi",   .page = 7},
    {.id = "K6",  .procedure = "FLUIDS",                    .title = "Check coolant, brake and washer fluids",  .interval = every_months(1),       .says = "Monthly",          .page = 8},
    {.id = "K7",  .procedure = "FLUIDS",                    .title = "Check when the brake fluid is due",       .interval = every_months(12),      .says = "Yearly",           .page = 9},
    {.id = "K8",  .procedure = "BATTERY",                   .title = "Clean the battery posts",                 .interval = every_months(6),       .says = "Every 6 months",   .page = 11},
    {.id = "K9",  .procedure = "WIPERS AND LIGHTS",         .title = "Check lamps and wiper blades",            .interval = every_months(1),       .says = "Monthly",          .page = 13},
    {.id = "K10", .procedure = "BELTS AND HOSES",           .title = "Check belts and hoses",                   .interval = every_miles(5000),     .says = "Each oil change",  .page = 14},
    {.id = "K11", .procedure = "AIR AND CABIN FILTERS",     .title = "Check the engine air filter",             .interval = every_miles(5000),     .says = "Each oil change",  .page = 15},
    {.id = "K12", .procedure = "BRAKES",                    .title = "Have the brakes inspected",               .interval = every_months(12),      .says = "Yearly",           .page = 16},
    {.id = "K13", .procedure = "SAFETY RECALLS",            .title = "Look up open recalls",                    .interval = every_months(6),       .says = "Twice a year",     .page = 17},
    {.id = "K14", .procedure = "A/C AND WINTER",            .title = "Ready the car for winter",                .interval = each_season(kFall),    .says = "Each fall",        .page = 18},
});
// clang-format on

constexpr bool grouped_by_guide() {
  // Walks the tasks once, with at pointing to the first row not yet claimed by a guide; each guide
  // in turn must begin exactly there and then claims its whole run of rows.
  std::size_t at = 0;
  for (const Guide& guide : kGuides) {
    // Fails when the tasks run out before a guide has any row, or when the next row belongs to
    // another letter: a guide with no tasks, guides out of order, or one guide's rows split apart
    // by another's.
    if (at == kTasks.size() || kTasks[at].id.front() != guide.letter) return false;
    while (at < kTasks.size() && kTasks[at].id.front() == guide.letter) ++at;
  }
  // Rows left over after the last guide have a letter that no guide has, or that comes after its
  // guide's run has ended.
  return at == kTasks.size();
}
// tasks_of and guide_of rely on this: a guide's tasks form one unbroken run, and every task's
// letter belongs to a guide.
static_assert(grouped_by_guide(), "the tasks stand in the guides' order, each guide's together");

// Also the length of a year in interval_days and times_a_year, so a miles interval becomes whole
// days.
constexpr int kDaysAYear = 365;
constexpr int kMonthsAYear = 12;

// Only ASCII a to z change; digits and every other byte come back as they are, so 'a1' becomes
// 'A1'.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Moves by calendar months with std::chrono, keeping the day of the month where that day exists.
std::chrono::year_month_day add_months(std::chrono::year_month_day day, int months) {
  using namespace std::chrono;
  // std::chrono adds months without checking the day, so the result may be a date that does not
  // exist, such as 2024-02-31.
  const year_month_day moved =
      year_month_day(day.year(), day.month(), day.day()) + std::chrono::months(months);
  // The 31st of a month that has 30 days is its last day.
  if (moved.ok()) return moved;
  // Example: 2024-01-31 plus 1 month gives 2024-02-31, which is not ok, so the result is
  // year_month_day_last of 2024 February, which is 2024-02-29.
  return year_month_day_last(moved.year(), month_day_last(moved.month()));
}

// The first day of the season with first_month, on or after from.
Date season_start_on_or_after(int first_month, Date from) {
  using namespace std::chrono;
  // The year of from selects which year's season is tried first.
  const year_month_day day(from);
  // The first of first_month in from's year, e.g. for a season that begins in month 9 and from
  // 2024-10-05, the date 2024-09-01.
  const year_month_day start(day.year(), month(static_cast<unsigned>(first_month)),
                             std::chrono::day(1));
  // 2024-09-01 is before 2024-10-05, so the answer is a year later, 2025-09-01; from 2024-08-01 it
  // would be 2024-09-01 itself.
  return sys_days(start) >= from ? sys_days(start) : sys_days(start + years(1));
}

// A season is three calendar months counted from first_month: first_month, the month after, and
// the month after that.
bool in_season(int first_month, Date day) {
  // Only the month is compared; the year and the day play no part.
  const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day).month());
  // With first_month 9, months 9, 10 and 11 are in season and month 12 is not.
  return month >= static_cast<unsigned>(first_month) &&
         month < static_cast<unsigned>(first_month) + 3;
}

}  // namespace

// The span views the static constexpr array, so it stays valid for as long as the program runs.
std::span<const Guide> guides() {
  return kGuides;
}

// Rows in table order, which is grouped by guide but not in numeric order: A11 comes before A9.
std::span<const Task> tasks() {
  return kTasks;
}

namespace {

// A linear scan over every row, which is enough for a table of this size.
const Task* row_named(std::string_view id) {
  // Returns the row whose id is spelled this way, without following same_as; task_named is the
  // lookup that follows it.
  for (const Task& task : kTasks) {
    // Lengths must match first, so 'A1' does not match 'A11'. Only the given id is uppercased,
    // because the stored ids are already upper case: 'k3' matches K3.
    if (task.id.size() == id.size() && std::equal(id.begin(), id.end(), task.id.begin(),
                                                  [](char a, char b) { return upper(a) == b; })) {
      return &task;
    }
  }
  // An unknown id, an empty one included, has no row.
  return nullptr;
}

}  // namespace

// Follows same_as one step only: 'c5' finds the row C5, whose same_as is I19, so the I19 row comes
// back. The I19 row has no same_as of its own.
const Task* task_named(std::string_view id) {
  const Task* row = row_named(id);
  // If same_as named an id with no row, the result would be null even though the first lookup
  // succeeded.
  return row != nullptr && !row->same_as.empty() ? row_named(row->same_as) : row;
}

// The id stored in the record for whatever spelling a person typed: 'e9' becomes 'I19', and 'a1'
// becomes 'A1'.
std::string canonical_id(std::string_view id) {
  const Task* task = task_named(id);
  // An id that matches no row is returned exactly as given, without uppercasing, so callers can
  // still report what was typed.
  return std::string(task != nullptr ? task->id : id);
}

// Matches the first character of the id against each guide's letter.
const Guide& guide_of(const Task& task) {
  for (const Guide& guide : kGuides) {
    if (guide.letter == task.id.front()) return guide;
  }
  // For a row of kTasks this line is never reached, because the static_assert proves every row's
  // letter belongs to a guide; any other Task gets the first guide.
  return kGuides.front();
}

// The letter may be given in either case. Because of the grouping that the static_assert checks,
// the rows of one guide form one run.
std::span<const Task> tasks_of(char letter) {
  // first is the first row of the guide, or end when no row has the letter.
  const auto first = std::find_if(kTasks.begin(), kTasks.end(), [&](const Task& task) {
    return task.id.front() == upper(letter);
  });
  // last is the first row after the run. Starting from first keeps the range ordered, and an
  // unknown letter gives first == last == end, which is an empty span.
  const auto last = std::find_if(
      first, kTasks.end(), [&](const Task& task) { return task.id.front() != upper(letter); });
  // Example: 'g' yields the twelve G rows in table order, G1, G2, G3, G11, G4 and so on through
  // G10.
  return {first, last};
}

// Only the exact form YYYY-MM-DD is accepted: ten characters, with dashes at offsets 4 and 7.
std::optional<Date> parse_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits only: a sign would make "-001" a year, and there was no year 0.
  const auto year = platform::whole_number(text.substr(0, 4), 9999);
  // Each field has its own upper bound, so '2024-13-01' fails here, before any calendar check.
  const auto month = platform::whole_number(text.substr(5, 2), 12);
  const auto day = platform::whole_number(text.substr(8, 2), 31);
  // Year 0 would pass the digit check, so it is refused here; a month or day of 00 is left to the
  // ok() check below.
  if (!year || !month || !day || *year == 0) return std::nullopt;
  // std::chrono does not check the date while building it, so impossible days can get this far.
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Rejects days that do not exist in their month: '2023-02-29' and '2024-04-31' give nullopt,
  // while '2024-02-29' is accepted.
  if (!date.ok()) return std::nullopt;
  return Date(date);
}

// The inverse of parse_date for every date that parse_date accepts: 2024-03-05 is written as
// '2024-03-05'.
std::string format_date(Date date) {
  const std::chrono::year_month_day day(date);
  // The zero-initialised buffer has room for the ten characters, a terminator, and a wider year.
  // snprintf truncates rather than overruns.
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  // The std::string is built from the C string up to its terminator.
  return text.data();
}

// The local calendar day, so after local midnight today() moves on even where UTC has not.
Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the reentrant POSIX form; it fills local, a struct owned by the caller, instead
  // of a shared static one.
  localtime_r(&now, &local);
  // tm_year counts years from 1900 and tm_mon counts months from 0, so both are adjusted before
  // building the date.
  return Date(
      std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                  std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                  std::chrono::day(static_cast<unsigned>(local.tm_mday))});
}

// The day a task falls due again, given the day it was last done.
Date next_due(const Interval& interval, Date done) {
  switch (interval.unit) {
    case IntervalUnit::Days:
    // A miles interval has no odometer reading here, so it is turned into days with interval_days
    // and then handled like a days interval.
    case IntervalUnit::Miles:
      return done + std::chrono::days(interval_days(interval));
    case IntervalUnit::Months:
      // Month intervals clamp to the end of the month: done on 2024-08-31 with one month gives
      // 2024-09-30.
      return Date(add_months(std::chrono::year_month_day(done), interval.count));
    case IntervalUnit::Season:
      // Done in its season, or before it in the same year, the next is a season later.
      return season_start_on_or_after(interval.count, done + std::chrono::days(1));
  }
  // Reached only for a unit value outside the enumerators; it makes the task due on the day it was
  // done.
  return done;
}

// When a task has never been done: anything other than a season is due at once.
Date first_due(const Interval& interval, Date today) {
  // A season task is also due at once while its season is running, e.g. a month-9 season on
  // 2024-10-20.
  if (interval.unit != IntervalUnit::Season || in_season(interval.count, today)) return today;
  // Outside its season it is first due when the season next begins: on 2024-12-01 that is
  // 2025-09-01.
  return season_start_on_or_after(interval.count, today);
}

// How many times a task comes round in a year, in whole numbers rounded down.
int times_a_year(const Interval& interval) {
  switch (interval.unit) {
    case IntervalUnit::Days:
      // Every 90 days gives 365 / 90 = 4, and every 60 days gives 6.
      return kDaysAYear / interval.count;
    case IntervalUnit::Months:
      // Every 6 months gives 2. The floor of 1 keeps longer intervals from reading as never: every
      // 60 months would otherwise give 12 / 60 = 0.
      return std::max(1, kMonthsAYear / interval.count);
    case IntervalUnit::Season:
      return 1;
    case IntervalUnit::Miles:
      // With kMilesAYear as the assumed yearly mileage, unlike the months case there is no floor
      // of 1.
      return kMilesAYear / interval.count;
  }
  // Reached only for a unit value outside the enumerators.
  return 1;
}

// The length of an interval in days, used by next_due for the Days and Miles units.
int interval_days(const Interval& interval) {
  // Miles are scaled by the assumed yearly mileage, count * 365 / kMilesAYear. The multiplication
  // comes first so the integer division loses only the final remainder.
  if (interval.unit == IntervalUnit::Miles) return interval.count * kDaysAYear / kMilesAYear;
  // For the Days unit the count is already in days. For Months and Season the count is returned
  // unchanged, which is not a number of days.
  return interval.count;
}

// The command line that opens a task's page of its guide.
std::string page_command(const Task& task) {
  // page_guide, when set, sends the reader to another guide's pages: G3 has page 1 and page_guide
  // 'H', which gives 'dwellkit --page=1 H'.
  const std::string letter(1, task.page_guide != 0 ? task.page_guide : task.id.front());
  // Page 0 marks a row that has no page of its own, such as C5, which is the same as I19; the
  // command then opens the whole guide, 'dwellkit C'.
  if (task.page == 0) return "dwellkit " + letter;
  return "dwellkit --page=" + std::to_string(task.page) + " " + letter;
}

}  // namespace dwellkit::record
