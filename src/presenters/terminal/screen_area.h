// The 80x25 screen area inside the terminal, and how a cell is written there through curses.
// The header stays free of curses so that its users need not take in curses' macros.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "presenters/terminal/cell_style.h"

namespace dwellkit::terminal {

inline constexpr int kAreaColumns = 80;
inline constexpr int kAreaRows = 25;

// The colour pairs curses has been given so far, each set up on its first use. One per curses
// screen, kept by the presenter that draws on it.
class ColourPairs {
 public:
  // The pair to draw style with, set up now if it is new; 0 (the terminal's own colours) for
  // none.
  short pair_for(const CellStyle& style);

 private:
  // Pairs are numbered up to 1 + 15 + 16 x 15.
  std::bitset<257> ready_;
};

// Where the area stands on curses' standard screen and what the terminal can show.
struct ScreenArea {
  int top_row = 0;      // screen row of the area's first row
  int left_column = 0;  // screen column of its first column
  bool unicode = true;  // the terminal takes UTF-8; otherwise ASCII and curses' line characters
  TerminalColours colours;
  ColourPairs* pairs = nullptr;  // the drawing presenter's; none means the terminal's colours
  // Rows of the terminal the area may use: 25, or 24 on a terminal one row short.
  int rows = kAreaRows;
  // True when the terminal was cleared since the area was last drawn (a mode change, a resize,
  // the return from another program): a drawer that sends images of its own sends them again.
  bool repainted = true;
};

// The area centred in a terminal of the given size (at the top left when it is too small).
ScreenArea centred_area(int terminal_rows, int terminal_columns);

// Writes a code-page-437 code at (row, column) of the area, both from 0.
void put_code(const ScreenArea& area, int row, int column, std::uint8_t code,
              const CellStyle& style);

// The cells of one row of the area as put_codes takes them: a run of neighbouring cells.
struct CodeRun {
  int row = 0;           // from 0
  int first_column = 0;  // from 0
  int count = 0;
  std::array<std::uint8_t, kAreaColumns> codes{};
  std::array<CellStyle, kAreaColumns> styles{};
};

// Writes a run of code-page-437 codes as put_code writes each, but in a terminal that takes UTF-8
// copies the run into curses' screen at once: no cursor move and no rendering a cell, which a
// first paint of 2,000 cells would otherwise pay for each.
void put_codes(const ScreenArea& area, const CodeRun& run);

// Writes a Unicode character at (row, column) of the area, both from 0. Only for a terminal that
// takes UTF-8 (area.unicode).
void put_character(const ScreenArea& area, int row, int column, char32_t character,
                   const CellStyle& style);

}  // namespace dwellkit::terminal
