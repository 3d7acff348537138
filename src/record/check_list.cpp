/*
 * Finds a check list's items by scanning its lines, and writes dates into their boxes in place.
 * read_check_list remembers the last "#N. NAME" heading and whether an item is open: a task line
 * opens one, a heading or blank line closes it, and each "__/__" on the lines between is kept as a
 * byte offset into the whole file. with_dates parses the same bytes again and overwrites those
 * offsets with five-character dates, so the file's length stays the same.
 */
#include "record/check_list.h"

#include <array>
#include <cstdio>

namespace dwellkit::record {

namespace {

constexpr std::string_view kTaskMark = "  [ ] ";
constexpr std::string_view kHeadingMark = "  #";
constexpr std::string_view kDateBox = "__/__";
// The "How often" column: the words start here and nothing of the task's own text reaches it.
constexpr std::size_t kSaysColumn = 63;

// Spaces only are trimmed, from both ends; a line of nothing but spaces gives an empty view, which
// is what closes an item.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "#4. BATTERY  (goggles; no flames or sparks)" and "#3. DISHWASHER (continued)" name
// "BATTERY" and "DISHWASHER"; "#1. CHANGE FILTER(S)" names "CHANGE FILTER(S)".
int number_of(std::string_view heading) {
  // Reads the digits right after the '#' at index 0, so "#12. X" gives 12; no digits give 0.
  int number = 0;
  for (std::size_t at = 1; at < heading.size() && heading[at] >= '0' && heading[at] <= '9'; ++at) {
    number = number * 10 + (heading[at] - '0');
  }
  return number;
}

std::string procedure_of(std::string_view heading) {
  // With no '.', find gives npos and npos + 1 wraps to 0, so the whole heading is used as the
  // name.
  std::string_view name = heading.substr(heading.find('.') + 1);
  name = trimmed(name.substr(0, name.find(" (")));
  return std::string(name);
}

}  // namespace

std::vector<CheckListItem> read_check_list(std::string_view bytes) {
  std::vector<CheckListItem> items;
  std::string procedure;
  int number = 0;
  bool in_item = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A form feed opening a page is dropped from the line, and start moves with it so that start +
    // at below is still the box's offset in the original bytes.
    if (!line.empty() && line.front() == '\f') {
      line.remove_prefix(1);
      ++start;
    }
    if (line.starts_with(kHeadingMark)) {
      procedure = procedure_of(line.substr(2));
      number = number_of(line.substr(2));
      in_item = false;
    } else if (line.starts_with(kTaskMark)) {
      // The "How often" words are whatever follows column 63, trimmed; a shorter line gets none.
      // Boxes are gathered only from the lines after the task line.
      items.push_back({number,
                       procedure,
                       line.size() > kSaysColumn ? std::string(trimmed(line.substr(kSaysColumn)))
                                                 : std::string(),
                       {}});
      in_item = true;
    } else if (trimmed(line).empty()) {
      in_item = false;
    } else if (in_item) {
      for (std::size_t at = line.find(kDateBox); at != std::string_view::npos;
           at = line.find(kDateBox, at + kDateBox.size())) {
        items.back().date_boxes.push_back(start + at);
      }
    }
    start = end + 1;
  }
  return items;
}

std::string with_dates(std::string_view bytes, const std::vector<std::vector<Date>>& dates) {
  std::string filled(bytes);
  const std::vector<CheckListItem> items = read_check_list(bytes);
  for (std::size_t item = 0; item < items.size() && item < dates.size(); ++item) {
    const std::vector<std::size_t>& boxes = items[item].date_boxes;
    const std::vector<Date>& done = dates[item];
    const std::size_t shown = std::min(boxes.size(), done.size());
    for (std::size_t box = 0; box < shown; ++box) {
      // Only the newest dates that fit are shown, oldest first: with 3 boxes and dates d0..d4,
      // shown is 3 and the boxes get d2, d3, d4; with 1 date only the first box changes.
      const std::chrono::year_month_day day(done[done.size() - shown + box]);
      std::array<char, 8> text{};
      std::snprintf(text.data(), text.size(), "%02u/%02u", static_cast<unsigned>(day.month()),
                    static_cast<unsigned>(day.day()));
      filled.replace(boxes[box], kDateBox.size(), text.data(), kDateBox.size());
    }
  }
  return filled;
}

}  // namespace dwellkit::record
