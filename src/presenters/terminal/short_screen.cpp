/*
 * Picks the row a 24-row terminal can drop from the console's 25-row text screen, and maps console
 * rows onto the shorter screen around it. The scan runs from row 25 upwards, so row 25 wins
 * whenever it is blank.
 */
#include "presenters/terminal/short_screen.h"

namespace dwellkit::terminal {

namespace {

bool shows_nothing(const platform::Cell& cell) {
  // In code page 437 these three codes all draw an empty cell.
  return cell.code == ' ' || cell.code == 0 || cell.code == 255;
}

bool is_blank(const platform::TextConsole& console, int row) {
  // The first column's background sets the colour that every other cell of the row must match.
  const int background = platform::background_of(console.cell(1, row).attribute);
  for (int column = 1; column <= console.columns(); ++column) {
    const platform::Cell& cell = console.cell(column, row);
    if (!shows_nothing(cell) || platform::background_of(cell.attribute) != background) return false;
  }
  return true;
}

}  // namespace

std::optional<int> row_to_leave_out(const platform::TextConsole& console) {
  for (int row = platform::kRows; row >= 1; --row) {
    if (is_blank(console, row)) return row;
  }
  return std::nullopt;
}

std::optional<int> shown_row(int row, int left_out) {
  if (row == left_out) return std::nullopt;
  // With row 10 left out, row 9 stays 9 and row 11 shows as 10.
  return row < left_out ? row : row - 1;
}

}  // namespace dwellkit::terminal
