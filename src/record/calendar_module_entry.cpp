// The calendar module: the writer of --calendar behind one C entry point.
#include "record/calendar.h"

extern "C" bool dwellkit_calendar_write(const std::filesystem::path& file,
                                        const dwellkit::record::CalendarRequest& request,
                                        std::string& error) {
  const dwellkit::platform::Outcome<void> written = dwellkit::record::write_calendar(file, request);
  if (!written) error = written.error().message;
  return written.ok();
}
