// --calendar: the iCalendar file of every task, written with libical. libical (and the ICU it
// brings) is a module of its own, dwellkit-calendar.so, so that the record's other commands and
// screens do not load it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "record/tasks.h"

namespace dwellkit::record {

// One recurring to-do per task, due from last (the day each was last done) or, never done, from
// today; written through a temporary file and a rename.
bool write_calendar(const std::filesystem::path& file, const std::map<std::string, Date>& last,
                    Date today, std::string& error);

inline constexpr const char* kCalendarModule = "dwellkit-calendar.so";
using CalendarEntry = bool(const std::filesystem::path& file,
                           const std::map<std::string, Date>& last, Date today, std::string& error);
inline constexpr const char* kCalendarEntry = "dwellkit_calendar_write";

}  // namespace dwellkit::record

extern "C" dwellkit::record::CalendarEntry dwellkit_calendar_write;
