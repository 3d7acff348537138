#include "record/commands.h"

#include <algorithm>
#include <cstring>

#include "platform/module.h"
#include "record/calendar.h"
#include "record/store.h"

namespace dwellkit::record {

namespace {

struct Output {
  std::FILE* out;
  std::FILE* err;
  const char* name;

  int usage(const std::string& message) const {
    std::fprintf(err, "%s: %s\n", name, message.c_str());
    return kStatusUsage;
  }
  int failed(const std::string& message) const {
    std::fprintf(err, "%s: %s\n", name, message.c_str());
    return kStatusFailed;
  }
  // What was written to out reached it; else says so.
  int finish() const {
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
      return failed(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return kStatusDone;
  }
};

std::string unknown_task(std::string_view id) {
  return "unknown task '" + std::string(id) + "' (" + "--tasks lists them)";
}

struct Due {
  const Task* task;
  std::optional<Date> last;
  Date due;
};

std::vector<Due> schedule(const std::map<std::string, Date>& last, Date today) {
  std::vector<Due> all;
  for (const Task& task : tasks()) {
    const auto found = last.find(std::string(task.id));
    if (found != last.end()) {
      all.push_back({&task, found->second, next_due(task.interval, found->second)});
    } else {
      all.push_back({&task, std::nullopt, first_due(task.interval, today)});
    }
  }
  return all;
}

int list_tasks(Store& store, const Output& output) {
  std::string error;
  const auto last = store.last_done(error);
  if (!last) return output.failed(error);
  const std::vector<Due> all = schedule(*last, today());
  char group = 0;
  for (const Due& row : all) {
    const Guide& guide = guide_of(*row.task);
    if (guide.letter != group) {
      std::fprintf(output.out, "%s%s (%c)\n  %-4s %-41s %-16s %-10s  %s\n", group == 0 ? "" : "\n",
                   std::string(guide.name).c_str(), guide.letter, "Id", "Task", "How often",
                   "Last done", "Next due");
      group = guide.letter;
    }
    std::fprintf(output.out, "  %-4s %-41s %-16s %-10s  %s\n", std::string(row.task->id).c_str(),
                 std::string(row.task->title).c_str(), std::string(row.task->says).c_str(),
                 row.last ? format_date(*row.last).c_str() : "never", format_date(row.due).c_str());
  }
  return output.finish();
}

int record_done(const RecordRequest& request, const Output& output) {
  std::vector<std::string> ids;
  for (const std::string& id : request.tasks) {
    const Task* task = task_named(id);
    if (task == nullptr) return output.usage(unknown_task(id));
    if (std::find(ids.begin(), ids.end(), task->id) == ids.end()) ids.emplace_back(task->id);
  }
  if (ids.empty())
    return output.usage("--done needs the tasks that were done (--tasks lists them)");
  Date day = today();
  if (request.on) {
    const auto on = parse_date(*request.on);
    if (!on) return output.usage("--on needs a date as YYYY-MM-DD, not '" + *request.on + "'");
    if (*on > day) return output.usage("--on=" + *request.on + " is in the future");
    day = *on;
  }
  std::string error;
  const auto store = Store::open(request.record, OpenMode::Write, error);
  if (!store || !store->add(ids, day, request.note, error)) return output.failed(error);
  for (const std::string& id : ids) {
    std::fprintf(output.out, "%s %s: done on %s\n", id.c_str(),
                 std::string(task_named(id)->title).c_str(), format_date(day).c_str());
  }
  return output.finish();
}

int list_due(Store& store, int within_days, const Output& output) {
  std::string error;
  const auto last = store.last_done(error);
  if (!last) return output.failed(error);
  const Date now = today();
  std::vector<Due> due = schedule(*last, now);
  std::erase_if(due,
                [&](const Due& row) { return row.due > now + std::chrono::days(within_days); });
  std::stable_sort(due.begin(), due.end(),
                   [](const Due& a, const Due& b) { return a.due < b.due; });
  for (const Due& row : due) {
    std::string when;
    if (!row.last) {
      when = "never done";
    } else if (row.due < now) {
      when = "overdue";
    } else if (row.due == now) {
      when = "due today";
    } else {
      when = "due in " + std::to_string((row.due - now).count()) + " days";
    }
    std::fprintf(output.out, "%s  %-4s %-41s %-14s %s\n", format_date(row.due).c_str(),
                 std::string(row.task->id).c_str(), std::string(row.task->title).c_str(),
                 when.c_str(), page_command(*row.task).c_str());
  }
  return output.finish();
}

int list_history(Store& store, const RecordRequest& request, const Output& output) {
  std::string id;
  if (!request.tasks.empty()) {
    if (request.tasks.size() > 1) return output.usage("--history takes at most one task");
    const Task* task = task_named(request.tasks.front());
    if (task == nullptr) return output.usage(unknown_task(request.tasks.front()));
    id = task->id;
  }
  std::string error;
  const auto entries = store.history(id, error);
  if (!entries) return output.failed(error);
  for (const Entry& entry : *entries) {
    const Task* task = task_named(entry.task);
    std::fprintf(output.out, "%s  %-4s %s%s%s\n", format_date(entry.day).c_str(),
                 entry.task.c_str(),
                 task != nullptr ? std::string(task->title).c_str() : "(a task no longer listed)",
                 entry.note.empty() ? "" : "  ", entry.note.c_str());
  }
  return output.finish();
}

int calendar(Store& store, const RecordRequest& request, const Output& output) {
  std::string error;
  const auto last = store.last_done(error);
  if (!last) return output.failed(error);
  CalendarEntry* write =
      platform::Module::entry<CalendarEntry>(kCalendarModule, kCalendarEntry, error);
  if (write == nullptr) return output.failed("the calendar cannot be written: " + error);
  if (!write(request.calendar_file, *last, today(), error)) return output.failed(error);
  std::fprintf(output.out, "%s: %zu to-dos, each due from its last record\n",
               request.calendar_file.c_str(), tasks().size());
  return output.finish();
}

}  // namespace

int run_record_command(const RecordRequest& request, std::FILE* out, std::FILE* err,
                       const char* program_name) {
  const Output output{out, err, program_name};
  if (request.record.empty()) {
    RecordRequest with_place = request;
    with_place.record = default_record_path();
    if (!with_place.record.empty()) return run_record_command(with_place, out, err, program_name);
  }
  if (request.action == RecordAction::Done) return record_done(request, output);
  if (request.action == RecordAction::History && request.tasks.size() > 1) {
    return output.usage("--history takes at most one task");
  }
  std::string error;
  const auto store = Store::open(request.record, OpenMode::Read, error);
  if (!store) return output.failed(error);
  switch (request.action) {
    case RecordAction::Tasks:
      return list_tasks(*store, output);
    case RecordAction::Due:
      return list_due(*store, request.within_days, output);
    case RecordAction::History:
      return list_history(*store, request, output);
    case RecordAction::Calendar:
      return calendar(*store, request, output);
    case RecordAction::Done:
      break;
  }
  return kStatusDone;
}

}  // namespace dwellkit::record
