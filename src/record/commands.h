// The record on the command line: --tasks, --done, --due, --history and --calendar, each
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

enum class RecordAction { Tasks, Done, Due, History, Calendar };

struct RecordRequest {
  RecordAction action = RecordAction::Tasks;
  std::vector<std::string> tasks;  // --done: the tasks; --history: at most one
  std::optional<std::string> on;   // --done: the day, YYYY-MM-DD
  std::string note;                // --done
  int within_days = 30;            // --due
  std::string calendar_file;       // --calendar
  std::filesystem::path record;    // the record file
};

inline constexpr int kStatusDone = 0;
inline constexpr int kStatusFailed = 1;  // the record could not be used, or a file not written
inline constexpr int kStatusUsage = 2;   // an unknown task, a wrong date

// Carries out the request; messages go to err, each starting with program_name.
int run_record_command(const RecordRequest& request, std::FILE* out, std::FILE* err,
                       const char* program_name);

}  // namespace dwellkit::record
