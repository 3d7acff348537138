#include "record/calendar.h"

#include <fcntl.h>
#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/pending_file.h"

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

// The same day, as a UTC time of its start: LAST-MODIFIED takes no plain date.
icaltimetype midnight_of(Date date) {
  icaltimetype time = date_of(date);
  time.is_date = 0;
  time.hour = 0;
  time.minute = 0;
  time.second = 0;
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

// A reminder on the day the task falls due, in the morning: of a to-do's due date (its end), or
// of an event's day (its start).
icalcomponent* reminder(const std::string& summary, icalparameter_related related) {
  constexpr int kReminderHour = 9;
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_null_duration();
  trigger.duration.hours = kReminderHour;
  icalproperty* when = icalproperty_new_trigger(trigger);
  icalproperty_add_parameter(when, icalparameter_new_related(related));
  icalcomponent_add_property(alarm, when);
  return alarm;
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

icalcomponent* item_of(const Task& task, const TaskRecord* done, Date due,
                       const CalendarRequest& request, icaltimetype stamp) {
  icalcomponent* item =
      icalcomponent_new(request.events ? ICAL_VEVENT_COMPONENT : ICAL_VTODO_COMPONENT);
  const std::string id(task.id);
  const std::string uid = id + "." + uid_part(request.house) + "@dwellkit";
  const std::string summary = id + " " + std::string(task.title);
  std::string description = std::string(guide_of(task).name);
  if (task.page != 0) description += ", page " + std::to_string(task.page);
  description += ": " + page_command(task) + "\n" + std::string(task.says) + ". ";
  description += done ? "Last done " + format_date(done->last) + "." : std::string("Not done yet.");
  if (done && !done->last_note.empty()) description += "\nLast note: " + done->last_note;
  description += "\nWhen it is done: dwellkit --done " + id;
  icalcomponent_add_property(item, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(item, icalproperty_new_dtstamp(stamp));
  // Each entry moves the due date: a calendar that knows the UID takes the file as an update.
  icalcomponent_add_property(item, icalproperty_new_sequence(done ? done->entries : 0));
  icalcomponent_add_property(item,
                             icalproperty_new_lastmodified(done ? midnight_of(done->last) : stamp));
  icalcomponent_add_property(item, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(item, icalproperty_new_description(description.c_str()));
  if (request.events) {
    // An all-day event on the day it falls due.
    icalcomponent_add_property(item, icalproperty_new_dtstart(date_of(due)));
    icalcomponent_add_property(item, icalproperty_new_dtend(date_of(due + std::chrono::days(1))));
    icalcomponent_add_property(item, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  } else {
    // It may be done from the day it was last done (or the day before it falls due, never
    // done), and is due after that.
    const Date start = done && done->last < due ? done->last : due - std::chrono::days(1);
    icalcomponent_add_property(item, icalproperty_new_dtstart(date_of(start)));
    icalcomponent_add_property(item, icalproperty_new_due(date_of(due)));
    icalcomponent_add_property(item, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
  }
  icalcomponent_add_property(item, icalproperty_new_rrule(repeat_rule(task.interval)));
  icalcomponent_add_component(
      item, reminder(summary, request.events ? ICAL_RELATED_START : ICAL_RELATED_END));
  return item;
}

}  // namespace

platform::Outcome<void> write_calendar(const std::filesystem::path& file,
                                       const CalendarRequest& request) {
  const std::string unfit = platform::PendingFile::unfit_target(file);
  if (!unfit.empty()) return platform::failure("cannot write " + file.string() + ": " + unfit);
  const std::unique_ptr<icalcomponent, FreeComponent> calendar(
      icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid("-//Dwellkit//Maintenance record//EN"));
  const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  for (const Task& task : tasks()) {
    if (!task.same_as.empty()) continue;  // its task has the item
    const auto found = request.done.find(std::string(task.id));
    const TaskRecord* done = found != request.done.end() ? &found->second : nullptr;
    const Date due =
        done ? next_due(task.interval, done->last) : first_due(task.interval, request.today);
    icalcomponent_add_component(calendar.get(), item_of(task, done, due, request, stamp));
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  if (text == nullptr) {
    return platform::failure("cannot make the calendar: " +
                             std::string(icalerror_strerror(icalerrno)));
  }
  const std::string_view bytes(text);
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
  icalmemory_free_buffer(text);
  if (written) {
    const platform::Outcome<void> replaced = pending->replace(file);
    if (!replaced) error = replaced.error().message;
    written = replaced.ok();
  }
  if (!written) return platform::failure("cannot write " + file.string() + ": " + error);
  return {};
}

}  // namespace dwellkit::record
