#include "record/calendar.h"

#include <fcntl.h>
#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace dwellkit::record {

namespace {

struct FreeComponent {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

icaltimetype date_of(Date date) {
  const std::chrono::year_month_day day(date);
  icaltimetype time = icaltime_null_date();
  time.year = static_cast<int>(day.year());
  time.month = static_cast<int>(static_cast<unsigned>(day.month()));
  time.day = static_cast<int>(static_cast<unsigned>(day.day()));
  return time;
}

icalrecurrencetype repeat_rule(const Interval& interval) {
  icalrecurrencetype rule{};
  icalrecurrencetype_clear(&rule);
  switch (interval.unit) {
    case IntervalUnit::Days:
    case IntervalUnit::Miles:
      rule.freq = ICAL_DAILY_RECURRENCE;
      rule.interval = static_cast<short>(interval_days(interval));
      break;
    case IntervalUnit::Months:
      if (interval.count % 12 == 0) {
        rule.freq = ICAL_YEARLY_RECURRENCE;
        rule.interval = static_cast<short>(interval.count / 12);
      } else {
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        rule.interval = static_cast<short>(interval.count);
      }
      break;
    case IntervalUnit::Season:
      // Due on the first day of its season every year.
      rule.freq = ICAL_YEARLY_RECURRENCE;
      rule.interval = 1;
      break;
  }
  return rule;
}

icalcomponent* todo_of(const Task& task, std::optional<Date> last, Date due, icaltimetype stamp) {
  icalcomponent* todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
  const std::string id(task.id);
  const std::string uid = id + "@dwellkit";
  const std::string summary = id + " " + std::string(task.title);
  std::string description = std::string(guide_of(task).name);
  if (task.page != 0) description += ", page " + std::to_string(task.page);
  description += ": " + page_command(task) + "\n" + std::string(task.says) + ". ";
  description += last ? "Last done " + format_date(*last) + "." : std::string("Not done yet.");
  description += "\nWhen it is done: dwellkit --done " + id;
  icalcomponent_add_property(todo, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(todo, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(todo, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(todo, icalproperty_new_description(description.c_str()));
  icalcomponent_add_property(todo, icalproperty_new_dtstart(date_of(due)));
  icalcomponent_add_property(todo, icalproperty_new_due(date_of(due)));
  icalcomponent_add_property(todo, icalproperty_new_rrule(repeat_rule(task.interval)));
  icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
  return todo;
}

// Through a file beside it and a rename, so a calendar program never reads half a file.
bool write_whole(const std::filesystem::path& file, std::string_view text, std::string& error) {
  std::string temporary = file.string() + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  fchmod(descriptor, 0644);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  const bool complete = written == text.size() && fsync(descriptor) == 0;
  const int saved = errno;
  close(descriptor);
  if (!complete || std::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + std::strerror(complete ? errno : saved);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool write_calendar(const std::filesystem::path& file, const std::map<std::string, Date>& last,
                    Date today, std::string& error) {
  const std::unique_ptr<icalcomponent, FreeComponent> calendar(
      icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid("-//Dwellkit//Maintenance record//EN"));
  const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  for (const Task& task : tasks()) {
    const auto found = last.find(std::string(task.id));
    const std::optional<Date> done =
        found != last.end() ? std::optional<Date>(found->second) : std::nullopt;
    const Date due = done ? next_due(task.interval, *done) : first_due(task.interval, today);
    icalcomponent_add_component(calendar.get(), todo_of(task, done, due, stamp));
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  if (text == nullptr) {
    error = "cannot make the calendar: " + std::string(icalerror_strerror(icalerrno));
    return false;
  }
  const bool written = write_whole(file, text, error);
  icalmemory_free_buffer(text);
  return written;
}

}  // namespace dwellkit::record
