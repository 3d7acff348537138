// The calendar module: the libical writer of --calendar behind one C entry point.
#include "record/calendar.h"

extern "C" bool dwellkit_calendar_write(const std::filesystem::path& file,
                                        const std::map<std::string, dwellkit::record::Date>& last,
                                        dwellkit::record::Date today, std::string& error) {
  return dwellkit::record::write_calendar(file, last, today, error);
}
