// A text screen on a terminal one row short of 25: most terminal windows open at 80x24. Such a
// terminal still shows every text screen that has a blank row, by leaving that row out.
#pragma once

#include <optional>

#include "platform/text_console.h"

namespace dwellkit::terminal {

// The row (1-25) a 24-row terminal leaves out of the console's screen: row 25 when it is blank,
// else the lowest blank row. A row is blank when no cell shows a character and every cell has the
// same background, so that leaving it out loses nothing but one row of space. Nothing when no
// row is blank.
std::optional<int> row_to_leave_out(const platform::TextConsole& console);

// Where console row (1-25) stands on a 24-row screen that leaves out row left_out: the rows
// below it move up one. Nothing for the row left out itself.
std::optional<int> shown_row(int row, int left_out);

}  // namespace dwellkit::terminal
