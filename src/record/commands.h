// The record on the command line: --tasks, --done, --undo, --due, --history and --calendar, each
// writing plain text for a person, a login message or a cron mail.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "record/tasks.h"

namespace dwellkit::record {

// The record's commands, which print and end without a screen; the command line names one.
enum class RecordAction { Tasks, Done, Due, History, Calendar, Undo };

struct RecordRequest {
  RecordAction action = RecordAction::Tasks;
  std::vector<std::string> tasks;  // --done: the tasks; --history: at most one; --undo: one
  std::optional<std::string> on;   // --done, --undo: the day, YYYY-MM-DD
  std::string note;                // --done
  int within_days = 30;            // --due
  bool quiet = false;              // --due: only the exit status says whether anything is due
  std::string calendar_file;       // --calendar
  std::string house;             // --calendar: the house's name in the UIDs; empty for the record's
  bool calendar_events = false;  // --calendar-events: events instead of to-dos
  std::filesystem::path record;  // the record file
};

inline constexpr int kStatusDone = 0;
inline constexpr int kStatusFailed = 1;      // the record could not be used, or a file not written
inline constexpr int kStatusUsage = 2;       // an unknown task, a wrong date
inline constexpr int kStatusNothingDue = 3;  // --due --quiet: nothing is due

// Carries out the request; messages go to err, each starting with program_name.
int run_record_command(const RecordRequest& request, std::FILE* out, std::FILE* err,
                       const char* program_name);

}  // namespace dwellkit::record
