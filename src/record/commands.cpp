/*
 * Carries out one record command and turns its outcome into an exit status. run_record_command
 * fills in the default record path, sends --done and --undo to functions that open the store for
 * writing, and opens it for reading for the rest. schedule turns the store's last-done days into
 * each listed task's next due day for --tasks and --due. Messages go through Output, which writes
 * to err under the program name and picks the status; listings go to out and end with finish.
 * --calendar collects every entry into a CalendarRequest and hands it to the writer found in a
 * separately loaded module.
 */
#include "record/commands.h"

#include <algorithm>
#include <cstring>

#include "platform/module.h"
#include "platform/shown_value.h"
#include "record/calendar.h"
#include "record/store.h"

namespace dwellkit::record {

namespace {

struct Output {
  std::FILE* out;
  std::FILE* err;
  const char* name;

  // Both print "program_name: message" to err; usage is for a bad argument (status 2), failed for
  // a record or file that could not be used (status 1).
  int usage(const std::string& message) const {
    std::fprintf(err, "%s: %s\n", name, message.c_str());
    return kStatusUsage;
  }
  int failed(const std::string& message) const {
    std::fprintf(err, "%s: %s\n", name, message.c_str());
    return kStatusFailed;
  }
  int failed(const RecordError& error) const { return failed(error.message); }
  // What was written to out reached it; else says so.
  int finish() const {
    // fflush pushes out what is still buffered and ferror catches a failure of an earlier write,
    // so a failed write turns a finished listing into status 1.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
      return failed(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return kStatusDone;
  }
};

// Text read back from the record, safe on any terminal: a character that acts on it (an escape
// that retitles it, a new line that forges a line, a mark that turns the line around) or a byte
// that is not UTF-8 shows as a '?'.
std::string printable(std::string_view text) {
  return platform::printable_text(text);
}

// The code point that starts at at, and at moved past it; nothing when the bytes there are not
// UTF-8.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  // The lead byte gives the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a continuation
  // byte or anything above gives 0. at must be inside text.
  const auto byte = static_cast<unsigned char>(text[at]);
  const int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xe  ? 3
                     : (byte >> 3) == 0x1e ? 4
                                           : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  // The mask 0x7f >> length keeps the payload bits of the lead byte; for é (0xC3 0xA9) that is
  // 0x03, then 0x03 << 6 | 0x29 gives 0xE9.
  char32_t code = length == 1 ? byte : byte & (0x7f >> length);
  for (int more = 1; more < length; ++more) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(more)]);
    if ((next & 0xc0) != 0x80) return std::nullopt;
    code = code << 6 | (next & 0x3f);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

// C0, DEL, C1, or a direction override that reorders what a terminal shows.
bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7f && code <= 0x9f) || (code >= 0x202a && code <= 0x202e) ||
         (code >= 0x2066 && code <= 0x2069);
}

// Why a note cannot be recorded: a control character, text that is not UTF-8, or too long; empty
// when it can.
std::string note_fault(std::string_view note) {
  std::size_t characters = 0;
  // Counts code points, not bytes: a control character is reported by its 1-based position, and it
  // is found before the length is judged, so a too-long note holding one is refused for the
  // character.
  for (std::size_t at = 0; at < note.size(); ++characters) {
    const std::optional<char32_t> code = next_code_point(note, at);
    if (!code) return "--note is not UTF-8 text";
    if (is_control(*code)) {
      return "--note may hold no control character (a tab, a new line, an escape) or direction "
             "override: character " +
             std::to_string(characters + 1) + " is one; write the note on one line";
    }
  }
  if (characters > kMostNoteCharacters) {
    return "--note is " + std::to_string(characters) + " characters long; a note holds at most " +
           std::to_string(kMostNoteCharacters);
  }
  return {};
}

std::string unknown_task(std::string_view id) {
  return "unknown task '" + std::string(id) + "' (" + "--tasks lists them)";
}

// One listed task with its last entry (none when never done) and the day it falls due next; task
// points into the table tasks() returns.
struct Due {
  const Task* task;
  std::optional<Date> last;
  Date due;
};

std::vector<Due> schedule(const std::map<std::string, Date>& last, Date today) {
  std::vector<Due> all;
  for (const Task& task : tasks()) {
    if (!task.same_as.empty()) continue;  // its task is listed
    const auto found = last.find(std::string(task.id));
    if (found != last.end()) {
      // Due is counted from the last entry when there is one, else from today by first_due.
      all.push_back({&task, found->second, next_due(task.interval, found->second)});
    } else {
      all.push_back({&task, std::nullopt, first_due(task.interval, today)});
    }
  }
  return all;
}

int list_tasks(Store& store, const Output& output) {
  const auto last = store.last_done();
  if (!last) return output.failed(last.error());
  const std::vector<Due> all = schedule(*last, today());
  char group = 0;
  for (const Due& row : all) {
    const Guide& guide = guide_of(*row.task);
    // A header starts whenever the guide letter differs from the row before; the first has no
    // blank line above it because group starts at 0.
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
    // Ids are kept as the table spells them and repeats dropped, so naming a task twice records it
    // once.
    if (std::find(ids.begin(), ids.end(), task->id) == ids.end()) ids.emplace_back(task->id);
  }
  if (ids.empty())
    return output.usage("--done needs the tasks that were done (--tasks lists them)");
  // All arguments are checked before the store is opened for writing, so a bad one leaves the
  // record untouched. Today itself is a valid --on; a later day is not.
  Date day = today();
  if (request.on) {
    const auto on = parse_date(*request.on);
    if (!on) return output.usage("--on needs a date as YYYY-MM-DD, not '" + *request.on + "'");
    if (*on > day) return output.usage("--on=" + *request.on + " is in the future");
    day = *on;
  }
  if (std::string fault = note_fault(request.note); !fault.empty()) return output.usage(fault);
  const auto store = Store::open(request.record, OpenMode::Write);
  if (!store) return output.failed(store.error());
  if (const auto added = (*store)->add(ids, day, request.note); !added) {
    return output.failed(added.error());
  }
  for (const std::string& id : ids) {
    std::fprintf(output.out, "%s %s: done on %s\n", id.c_str(),
                 std::string(task_named(id)->title).c_str(), format_date(day).c_str());
  }
  return output.finish();
}

int list_due(Store& store, int within_days, bool quiet, const Output& output) {
  const auto last = store.last_done();
  if (!last) return output.failed(last.error());
  const Date now = today();
  std::vector<Due> due = schedule(*last, now);
  // Keeps rows due on or before now + within_days: with 30, a task due in 31 days is left out,
  // while an overdue one stays.
  std::erase_if(due,
                [&](const Due& row) { return row.due > now + std::chrono::days(within_days); });
  // Stable, so tasks due the same day keep the table's order.
  std::stable_sort(due.begin(), due.end(),
                   [](const Due& a, const Due& b) { return a.due < b.due; });
  if (quiet) return due.empty() ? kStatusNothingDue : kStatusDone;
  for (const Due& row : due) {
    std::string when;
    // A never-done task says so even when its due day has passed.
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

// An entry as --history and --undo show it: its day, task, title and notes.
std::string describe(const Entry& entry) {
  const Task* task = task_named(entry.task);
  std::string line = format_date(entry.day) + "  ";
  std::string id = printable(entry.task);
  // Padded to four columns to match the Id column of the other listings; a longer id is left
  // whole.
  if (id.size() < 4) id.resize(4, ' ');
  line += id + " " +
          (task != nullptr ? std::string(task->title) : std::string("(a task no longer listed)"));
  if (!entry.note.empty()) line += "  " + printable(entry.note);
  return line;
}

int list_history(Store& store, const RecordRequest& request, const Output& output) {
  std::string id;
  if (!request.tasks.empty()) {
    if (request.tasks.size() > 1) return output.usage("--history takes at most one task");
    const Task* task = task_named(request.tasks.front());
    if (task == nullptr) return output.usage(unknown_task(request.tasks.front()));
    id = task->id;
  }
  // All entries are read and filtered here, since an entry may stand under another line's id for
  // the same job.
  const auto entries = store.history({});
  if (!entries) return output.failed(entries.error());
  for (const Entry& entry : *entries) {
    // The entries of a line for another task's job are that task's.
    if (!id.empty() && canonical_id(entry.task) != id) continue;
    std::fprintf(output.out, "%s\n", describe(entry).c_str());
  }
  return output.finish();
}

int undo(const RecordRequest& request, const Output& output) {
  if (request.tasks.size() != 1) return output.usage("--undo takes one task");
  const Task* task = task_named(request.tasks.front());
  if (task == nullptr) return output.usage(unknown_task(request.tasks.front()));
  std::optional<Date> day;
  if (request.on) {
    day = parse_date(*request.on);
    if (!day) return output.usage("--on needs a date as YYYY-MM-DD, not '" + *request.on + "'");
  }
  const auto store = Store::open(request.record, OpenMode::Write);
  if (!store) return output.failed(store.error());
  // An entry may stand under the id of a line for the same job (C5 for I19): the latest of them.
  std::optional<Entry> removed;
  for (const Task& row : tasks()) {
    if (row.id != task->id && row.same_as != task->id) continue;
    const auto entries = (*store)->history(row.id);
    if (!entries) return output.failed(entries.error());
    for (const Entry& entry : *entries) {
      // Keeps the latest day among all those lines (only the given day, with --on); of entries on
      // the same day the first one met stays, as the test is strictly later.
      if ((!day || entry.day == *day) && (!removed || entry.day > removed->day)) removed = entry;
    }
  }
  if (!removed) {
    return output.failed("no entry of " + std::string(task->id) +
                         (day ? " on " + format_date(*day) : std::string()) + " to remove");
  }
  // The entry is removed by the id it was stored under, which may be the other line's.
  const auto undone = (*store)->undo(removed->task, removed->day);
  if (!undone) return output.failed(undone.error());
  // Gone since it was read: another run took it.
  if (!*undone) return output.failed(RecordError{});
  std::fprintf(output.out, "removed: %s\n", describe(*removed).c_str());
  return output.finish();
}

// A house name for a record that was given none: the same for the same record file, so that
// each calendar written from it updates the last.
std::string house_of_record(const std::filesystem::path& record) {
  // A path that cannot be resolved sets the ignored error, and whatever weakly_canonical returned
  // is hashed.
  std::error_code ignored;
  const std::string path = std::filesystem::weakly_canonical(record, ignored).string();
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // "house-" and eight hex digits make 14 characters, so 16 bytes leave room for the terminator.
  char name[16];
  std::snprintf(name, sizeof name, "house-%08x", hash);
  return name;
}

int calendar(Store& store, const RecordRequest& request, const Output& output) {
  CalendarRequest calendar{
      .done = {},
      .today = today(),
      .house = request.house.empty() ? house_of_record(request.record) : request.house,
      .events = request.calendar_events};
  // Every entry of the record passes once: each id is looked up in the task table once.
  std::map<std::string, TaskRecord*, std::less<>> record_of_id;
  // On first sight an entry's id is mapped to the record of its canonical id, so entries of a line
  // and of the task it stands for add up in one TaskRecord; std::map keeps those pointers valid as
  // more ids are inserted.
  const RecordOutcome<void> read = store.each_entry({}, [&](const Entry& entry) {
    auto [at, added] = record_of_id.try_emplace(entry.task, nullptr);
    if (added) at->second = &calendar.done[canonical_id(entry.task)];
    // Oldest first: the last entry seen is the last.
    at->second->last = entry.day;
    at->second->last_note = entry.note;
    ++at->second->entries;
  });
  if (!read) return output.failed(read.error());
  // Notes are made printable once per task after the pass, not on every entry; the calendar writer
  // expects no control character to be left in them.
  for (auto& [id, done] : calendar.done) done.last_note = printable(done.last_note);
  const platform::Outcome<CalendarEntry*> write =
      platform::Module::entry<CalendarEntry>(kCalendarModule, kCalendarEntry);
  // A missing module ends with platform::kNotInstalledStatus, not status 1, after the message.
  if (!write) {
    output.failed("the calendar cannot be written: " + write.error().message);
    return platform::kNotInstalledStatus;
  }
  std::string error;
  if (!(*write)(request.calendar_file, calendar, error)) return output.failed(error);
  std::size_t count = 0;
  // Counts the tasks without same_as, the same ones the writer gives an item.
  for (const Task& task : tasks()) count += task.same_as.empty() ? 1 : 0;
  std::fprintf(output.out, "%s: %zu %s, each due from its last record\n",
               request.calendar_file.c_str(), count, request.calendar_events ? "events" : "to-dos");
  return output.finish();
}

}  // namespace

int run_record_command(const RecordRequest& request, std::FILE* out, std::FILE* err,
                       const char* program_name) {
  const Output output{out, err, program_name};
  // An empty record path takes the default; if that is empty too, the request goes on with the
  // empty path. The call recurses at most once, since the copy's path is not empty.
  if (request.record.empty()) {
    RecordRequest with_place = request;
    with_place.record = default_record_path();
    if (!with_place.record.empty()) return run_record_command(with_place, out, err, program_name);
  }
  // --done and --undo open the store for writing themselves, so they run before the read-only open
  // below.
  if (request.action == RecordAction::Done) return record_done(request, output);
  if (request.action == RecordAction::Undo) return undo(request, output);
  // Checked before the store is opened, so a usage mistake needs no record file.
  if (request.action == RecordAction::History && request.tasks.size() > 1) {
    return output.usage("--history takes at most one task");
  }
  const auto store = Store::open(request.record, OpenMode::Read);
  if (!store) return output.failed(store.error());
  switch (request.action) {
    case RecordAction::Tasks:
      return list_tasks(**store, output);
    case RecordAction::Due:
      return list_due(**store, request.within_days, request.quiet, output);
    case RecordAction::History:
      return list_history(**store, request, output);
    case RecordAction::Calendar:
      return calendar(**store, request, output);
    case RecordAction::Done:
    case RecordAction::Undo:
      break;
  }
  return kStatusDone;
}

}  // namespace dwellkit::record
