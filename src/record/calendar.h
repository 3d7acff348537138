// --calendar: the iCalendar file of every task, in the text libical writes of the same items. It
// is a module of its own, dwellkit-calendar.so, that only --calendar loads.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/module_entry.h"
#include "platform/outcome.h"
#include "record/tasks.h"

namespace dwellkit::record {

// What the record says of one task.
struct TaskRecord {
  Date last;
  std::string last_note;  // the notes of its last entry
  int entries = 0;        // how often it was recorded: the calendar's SEQUENCE
};

struct CalendarRequest {
  std::map<std::string, TaskRecord> done;  // by task id; a task never done has none
  Date today;
  std::string house;    // in every UID, so that two houses' calendars never merge
  bool events = false;  // all-day events instead of to-dos, for calendars that read only events
};

// One recurring to-do (or event) per task, due from its last entry or, never done, from today,
// with a reminder on the day; written through a temporary file and a rename, and only over a
// regular file or a new name.
platform::Outcome<void> write_calendar(const std::filesystem::path& file,
                                       const CalendarRequest& request);

inline constexpr const char* kCalendarModule = "dwellkit-calendar.so";
using CalendarEntry = bool(const std::filesystem::path& file, const CalendarRequest& request,
                           std::string& error);
inline constexpr const char* kCalendarEntry = "dwellkit_calendar_write";

}  // namespace dwellkit::record

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::record::CalendarEntry dwellkit_calendar_write;
