#include "record/calendar.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/pending_file.h"

namespace dwellkit::record {

namespace {

// The longest line of the file, in bytes with its line end, before it is folded onto the next.
constexpr std::size_t kMostLineBytes = 75;

// A TEXT value as the file carries it: a new line written as \n, the separators and the backslash
// after a backslash. Notes come here made printable, so no other control character is left.
std::string text_value(std::string_view text) {
  std::string value;
  value.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') {
      value += "\\n";
    } else if (c == '\r' || c == '\b' || c == '\f') {
      continue;
    } else {
      if (c == ';' || c == ',' || c == '\\') value += '\\';
      value += c;
    }
  }
  return value;
}

// Where the next folded piece of line starts: after the last ';', ':' or blank within the line's
// bytes, else before a byte that starts a character, else where the line is full. The line end
// counts, as it does for the readers that limit a line.
std::size_t fold_at(std::string_view rest) {
  if (rest.size() < kMostLineBytes) return rest.size();
  for (std::size_t at = kMostLineBytes - 2; at > 0; --at) {
    if (rest[at] == ';' || rest[at] == ':' || rest[at] == ' ') return at + 1;
  }
  for (std::size_t at = kMostLineBytes - 1; at > 0; --at) {
    const auto byte = static_cast<unsigned char>(rest[at]);
    if ((byte & 0x80) == 0 || (byte & 0xc0) == 0xc0) return at;
  }
  return kMostLineBytes - 1;
}

// The text of the file, one content line at a time.
class CalendarText {
 public:
  // name holds the line's parameters, as "DUE;VALUE=DATE"; value is written as it is.
  void line(std::string_view name, std::string_view value) {
    std::string whole;
    whole.reserve(name.size() + value.size() + 3);
    whole.append(name).append(":").append(value).append("\r\n");
    std::string_view rest = whole;
    for (bool first = true; !rest.empty(); first = false) {
      if (!first) text_.append("\r\n ");
      const std::size_t piece = fold_at(rest);
      text_.append(rest.substr(0, piece));
      rest.remove_prefix(piece);
    }
  }
  void text_line(std::string_view name, std::string_view text) { line(name, text_value(text)); }
  void begin(std::string_view component) { line("BEGIN", component); }
  void end(std::string_view component) { line("END", component); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string date_value(Date date) {
  const std::chrono::year_month_day day(date);
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d%02u%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text.data();
}

// The start of the day, in UTC: LAST-MODIFIED takes no plain date.
std::string midnight_value(Date date) {
  return date_value(date) + "T000000Z";
}

std::string utc_time_value(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return text.data();
}

std::string repeat_rule(const Interval& interval) {
  std::string_view frequency = "YEARLY";
  int every = 1;
  switch (interval.unit) {
    case IntervalUnit::Days:
    case IntervalUnit::Miles:
      frequency = "DAILY";
      every = interval_days(interval);
      break;
    case IntervalUnit::Months:
      if (interval.count % 12 == 0) {
        every = interval.count / 12;
      } else {
        frequency = "MONTHLY";
        every = interval.count;
      }
      break;
    case IntervalUnit::Season:
      // Due on the first day of its season every year.
      break;
  }
  std::string rule = "FREQ=" + std::string(frequency);
  if (every != 1) rule += ";INTERVAL=" + std::to_string(every);
  return rule;
}

// Letters, digits and '-' of a house name, for its UID.
std::string uid_part(std::string_view house) {
  std::string part;
  for (char c : house) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      part += c;
    } else if (!part.empty() && part.back() != '-') {
      part += '-';
    }
  }
  return part.empty() ? std::string("house") : part;
}

void add_item(CalendarText& out, const Task& task, const TaskRecord* done, Date due,
              const CalendarRequest& request, const std::string& stamp) {
  const std::string_view kind = request.events ? "VEVENT" : "VTODO";
  const std::string id(task.id);
  const std::string summary = id + " " + std::string(task.title);
  std::string description = std::string(guide_of(task).name);
  if (task.page != 0) description += ", page " + std::to_string(task.page);
  description += ": " + page_command(task) + "\n" + std::string(task.says) + ". ";
  description += done ? "Last done " + format_date(done->last) + "." : std::string("Not done yet.");
  if (done && !done->last_note.empty()) description += "\nLast note: " + done->last_note;
  description += "\nWhen it is done: dwellkit --done " + id;
  out.begin(kind);
  out.text_line("UID", id + "." + uid_part(request.house) + "@dwellkit");
  out.line("DTSTAMP", stamp);
  // Each entry moves the due date: a calendar that knows the UID takes the file as an update.
  out.line("SEQUENCE", std::to_string(done ? done->entries : 0));
  out.line("LAST-MODIFIED", done ? midnight_value(done->last) : stamp);
  out.text_line("SUMMARY", summary);
  out.text_line("DESCRIPTION", description);
  if (request.events) {
    // An all-day event on the day it falls due.
    out.line("DTSTART;VALUE=DATE", date_value(due));
    out.line("DTEND;VALUE=DATE", date_value(due + std::chrono::days(1)));
    out.line("TRANSP", "TRANSPARENT");
  } else {
    // It may be done from the day it was last done (or the day before it falls due, never
    // done), and is due after that.
    const Date start = done && done->last < due ? done->last : due - std::chrono::days(1);
    out.line("DTSTART;VALUE=DATE", date_value(start));
    out.line("DUE;VALUE=DATE", date_value(due));
    out.line("STATUS", "NEEDS-ACTION");
  }
  out.line("RRULE", repeat_rule(task.interval));
  // A reminder on the day the task falls due, in the morning: of a to-do's due date (its end),
  // or of an event's day (its start).
  out.begin("VALARM");
  out.line("ACTION", "DISPLAY");
  out.text_line("DESCRIPTION", summary);
  out.line(request.events ? "TRIGGER;RELATED=START" : "TRIGGER;RELATED=END", "PT9H");
  out.end("VALARM");
  out.end(kind);
}

}  // namespace

platform::Outcome<void> write_calendar(const std::filesystem::path& file,
                                       const CalendarRequest& request) {
  const std::string unfit = platform::PendingFile::unfit_target(file);
  if (!unfit.empty()) return platform::failure("cannot write " + file.string() + ": " + unfit);
  CalendarText out;
  out.begin("VCALENDAR");
  out.text_line("VERSION", "2.0");
  out.text_line("PRODID", "-//Dwellkit//Maintenance record//EN");
  const std::string stamp = utc_time_value(std::time(nullptr));
  for (const Task& task : tasks()) {
    if (!task.same_as.empty()) continue;  // its task has the item
    const auto found = request.done.find(std::string(task.id));
    const TaskRecord* done = found != request.done.end() ? &found->second : nullptr;
    const Date due =
        done ? next_due(task.interval, done->last) : first_due(task.interval, request.today);
    add_item(out, task, done, due, request, stamp);
  }
  out.end("VCALENDAR");
  const std::string_view bytes = out.text();
  platform::Outcome<platform::PendingFile> pending = platform::PendingFile::create_for(file);
  std::string error = pending ? std::string() : pending.error().message;
  bool written = pending.ok();
  for (std::size_t at = 0; written && at < bytes.size();) {
    const ssize_t count = ::write(pending->descriptor(), bytes.data() + at, bytes.size() - at);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written)
      at += static_cast<std::size_t>(count);
    else
      error = std::strerror(errno);
  }
  if (written) {
    const platform::Outcome<void> replaced = pending->replace(file);
    if (!replaced) error = replaced.error().message;
    written = replaced.ok();
  }
  if (!written) return platform::failure("cannot write " + file.string() + ": " + error);
  return {};
}

}  // namespace dwellkit::record
