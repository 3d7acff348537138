#include "platform/text_console.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dwellkit::platform {

TextConsole::TextConsole(std::uint8_t startup_attribute, TextMode startup_mode)
    : mode_(startup_mode),
      startup_attribute_(static_cast<std::uint8_t>(startup_attribute & 0x7F)),
      attribute_(startup_attribute_) {
  cells_.fill(Cell{' ', startup_attribute_});
}

void TextConsole::set_mode(TextMode mode) {
  // A BIOS mode set blanks the whole buffer and brings the cursor back.
  mode_ = mode;
  graphics_on_ = false;
  cells_.fill(Cell{' ', startup_attribute_});
  cursor_column_ = 1;
  cursor_row_ = 1;
  cursor_visible_ = true;
}

void TextConsole::textmode(TextMode mode) {
  if (graphics_on_ || mode != mode_) set_mode(mode);
  attribute_ = startup_attribute_;
}

void TextConsole::leave_graphics(TextMode mode) {
  set_mode(mode);
}

void TextConsole::textcolor(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x0F));
}

void TextConsole::textbackground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((colour & 0x07) << 4));
}

void TextConsole::clrscr() {
  // Every screen change clears: one blank row made and copied down as a block is several times
  // faster than filling the screen a cell at a time, which the compiler does byte by byte.
  std::array<Cell, kMaxColumns> blank;
  blank.fill(Cell{' ', attribute_});
  const int width = columns();
  for (int row = 1; row <= kRows; ++row) {
    std::copy_n(blank.begin(), width, cells_.begin() + index_of(1, row));
  }
  cursor_column_ = 1;
  cursor_row_ = 1;
}

void TextConsole::gotoxy(int column, int row) {
  // Like the console library, a position off the screen is ignored.
  if (column < 1 || column > columns() || row < 1 || row > kRows) return;
  cursor_column_ = column;
  cursor_row_ = row;
}

void TextConsole::line_feed() {
  if (cursor_row_ < kRows) {
    ++cursor_row_;
    return;
  }
  const int width = columns();
  for (int row = 1; row < kRows; ++row) {
    std::copy_n(cells_.begin() + index_of(1, row + 1), width, cells_.begin() + index_of(1, row));
  }
  std::fill_n(cells_.begin() + index_of(1, kRows), width, Cell{' ', attribute_});
}

void TextConsole::write_code(std::uint8_t code) {
  switch (code) {
    case 7:
      ++bells_rung_;
      return;
    case 8:
      if (cursor_column_ > 1) --cursor_column_;
      return;
    case 10:
      cursor_column_ = 1;
      line_feed();
      return;
    case 13:
      cursor_column_ = 1;
      return;
    default:
      break;
  }
  cells_[index_of(cursor_column_, cursor_row_)] = Cell{code, attribute_};
  if (++cursor_column_ > columns()) {
    cursor_column_ = 1;
    line_feed();
  }
}

void TextConsole::cputs(std::string_view text) {
  for (char code : text) write_code(static_cast<std::uint8_t>(code));
}

void TextConsole::putch(char code) {
  write_code(static_cast<std::uint8_t>(code));
}

std::string TextConsole::row_codes(int row) const {
  std::string codes;
  for (int column = 1; column <= columns(); ++column) {
    codes.push_back(static_cast<char>(cell(column, row).code));
  }
  return codes;
}

}  // namespace dwellkit::platform
