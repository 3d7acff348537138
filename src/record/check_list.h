// Reading a check list print file: its tasks in order, each with the procedure it stands under,
// its "How often" words and its date boxes; and writing dates into those boxes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record/tasks.h"

namespace dwellkit::record {

struct CheckListItem {
  int number = 0;         // N of the "#N. NAME" heading above it
  std::string procedure;  // NAME, without its remarks
  std::string says;       // the "How often" column
  // Where each "__/__" box starts in the file, in reading order.
  std::vector<std::size_t> date_boxes;
};

std::vector<CheckListItem> read_check_list(std::string_view bytes);

// The file with the dates of each item (the newest last) written into its boxes as MM/DD: the
// latest that fit, oldest first. Items past the end of dates, and boxes without a date, stay
// as they are. The file keeps its size and layout.
std::string with_dates(std::string_view bytes, const std::vector<std::vector<Date>>& dates);

}  // namespace dwellkit::record
