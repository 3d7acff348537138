// The colour text screen of the virtual PC: an 80x25 (or 40x25) grid of code-page-437 bytes with
// attributes, the cursor, and the console calls that screens are written with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video.h"

namespace dwellkit::platform {

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr std::uint8_t foreground_of(std::uint8_t attribute) {
  return attribute & 0x0F;
}
constexpr std::uint8_t background_of(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}

class TextConsole {
 public:
  // The start-up colours are the attribute under the cursor when the program starts; on the
  // machines we run on that is light gray on black.
  explicit TextConsole(std::uint8_t startup_attribute = 0x07,
                       TextMode startup_mode = TextMode::Colour80);

  // --- The console calls ---------------------------------------------------------------------
  void textmode(TextMode mode);
  void textcolor(int colour);
  void textbackground(int colour);
  void clrscr();
  void gotoxy(int column, int row);
  void cputs(std::string_view text);
  void cprintf(std::string_view text) { cputs(text); }
  void putch(char code);
  // BIOS video service 01h with the shape word 2000h.
  void hide_cursor() { cursor_visible_ = false; }

  // --- What presenters and tests read --------------------------------------------------------
  TextMode mode() const { return mode_; }
  int columns() const { return columns_of(mode_); }
  // 1-based, as the console calls count.
  const Cell& cell(int column, int row) const { return cells_[index_of(column, row)]; }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  bool cursor_visible() const { return cursor_visible_; }
  std::uint8_t attribute() const { return attribute_; }
  std::uint8_t startup_attribute() const { return startup_attribute_; }
  // True while a graphics mode owns the screen; the grid is then not what the monitor shows.
  bool graphics_on() const { return graphics_on_; }
  // Counts every bell (code 7) written, so presenters can ring once per new bell.
  std::uint32_t bells_rung() const { return bells_rung_; }
  // The row's codes as written, without attributes (for tests and dumps).
  std::string row_codes(int row) const;

  // --- Used by the graphics kernel, which shares the video hardware --------------------------
  void enter_graphics() { graphics_on_ = true; }
  // Leaves graphics for the given text mode: a mode set, so the screen is cleared.
  void leave_graphics(TextMode mode);

 private:
  static int index_of(int column, int row) { return (row - 1) * kMaxColumns + (column - 1); }
  void set_mode(TextMode mode);
  void write_code(std::uint8_t code);
  void line_feed();

  std::array<Cell, kMaxColumns * kRows> cells_{};
  TextMode mode_;
  std::uint8_t startup_attribute_;
  std::uint8_t attribute_;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  bool cursor_visible_ = true;
  bool graphics_on_ = false;
  std::uint32_t bells_rung_ = 0;
};

}  // namespace dwellkit::platform
