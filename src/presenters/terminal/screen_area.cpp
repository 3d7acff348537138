/*
 * Writes the 80x25 screen area's cells into curses' standard screen at the area's offset. With
 * Unicode, CP437 codes become their Unicode characters; without it, they become ASCII fallbacks or
 * curses line-drawing characters. Colour pairs are initialised the first time a style uses them
 * and remembered in ColourPairs. Nothing here refreshes the screen.
 */
#include "presenters/terminal/screen_area.h"

#include <algorithm>

#include "platform/cp437.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace dwellkit::terminal {

namespace {

// Without a ColourPairs, every cell uses pair 0, the terminal's default colours.
short pair_for(const ScreenArea& area, const CellStyle& style) {
  return area.pairs != nullptr ? area.pairs->pair_for(style) : short{0};
}

attr_t attributes_of(const CellStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.dim) attributes |= A_DIM;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.underline) attributes |= A_UNDERLINE;
  return attributes;
}

// LineGlyph::None, and any value outside the switch, gives a space.
chtype line_character(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::None:
      break;
    case LineGlyph::Horizontal:
      return ACS_HLINE;
    case LineGlyph::Vertical:
      return ACS_VLINE;
    case LineGlyph::UpperLeft:
      return ACS_ULCORNER;
    case LineGlyph::UpperRight:
      return ACS_URCORNER;
    case LineGlyph::LowerLeft:
      return ACS_LLCORNER;
    case LineGlyph::LowerRight:
      return ACS_LRCORNER;
    case LineGlyph::TeeLeft:
      return ACS_LTEE;
    case LineGlyph::TeeRight:
      return ACS_RTEE;
    case LineGlyph::TeeDown:
      return ACS_TTEE;
    case LineGlyph::TeeUp:
      return ACS_BTEE;
    case LineGlyph::Cross:
      return ACS_PLUS;
    case LineGlyph::Block:
      return ACS_BLOCK;
    case LineGlyph::Shade:
      return ACS_CKBOARD;
    case LineGlyph::Degree:
      return ACS_DEGREE;
    case LineGlyph::PlusMinus:
      return ACS_PLMINUS;
    case LineGlyph::Bullet:
      return ACS_BULLET;
    case LineGlyph::LessEqual:
      return ACS_LEQUAL;
    case LineGlyph::GreaterEqual:
      return ACS_GEQUAL;
    case LineGlyph::Pi:
      return ACS_PI;
    case LineGlyph::Sterling:
      return ACS_STERLING;
    case LineGlyph::ArrowUp:
      return ACS_UARROW;
    case LineGlyph::ArrowDown:
      return ACS_DARROW;
    case LineGlyph::ArrowLeft:
      return ACS_LARROW;
    case LineGlyph::ArrowRight:
      return ACS_RARROW;
    case LineGlyph::Diamond:
      return ACS_DIAMOND;
  }
  return ' ';
}

}  // namespace

short ColourPairs::pair_for(const CellStyle& style) {
  // Pair 0 and pairs beyond the bitset fall back to 0, so no pair is initialised that ready_
  // cannot record.
  if (style.pair <= 0 || static_cast<std::size_t>(style.pair) >= ready_.size()) return 0;
  // Each pair is initialised once: a later style with the same pair number but other colours keeps
  // the first colours.
  if (!ready_.test(static_cast<std::size_t>(style.pair))) {
    init_pair(static_cast<short>(style.pair), static_cast<short>(style.foreground),
              static_cast<short>(style.background));
    ready_.set(static_cast<std::size_t>(style.pair));
  }
  return static_cast<short>(style.pair);
}

ScreenArea centred_area(int terminal_rows, int terminal_columns) {
  ScreenArea area;
  // With 50 rows, the area starts at row (50 - 25) / 2 = 12; a terminal smaller than the area
  // gives 0, drawing from the corner.
  area.top_row = std::max(0, (terminal_rows - kAreaRows) / 2);
  area.left_column = std::max(0, (terminal_columns - kAreaColumns) / 2);
  return area;
}

void put_character(const ScreenArea& area, int row, int column, char32_t character,
                   const CellStyle& style) {
  // A hidden cell becomes a space but keeps its attributes and colours, so reverse or underline
  // still shows.
  const wchar_t text[2] = {style.hidden ? L' ' : static_cast<wchar_t>(character), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, attributes_of(style), pair_for(area, style), nullptr);
  mvwadd_wch(stdscr, area.top_row + row, area.left_column + column, &cell);
}

void put_codes(const ScreenArea& area, const CodeRun& run) {
  if (!area.unicode) {
    for (int at = 0; at < run.count; ++at) {
      const auto index = static_cast<std::size_t>(at);
      put_code(area, run.row, run.first_column + at, run.codes[index], run.styles[index]);
    }
    return;
  }
  // One row's worth of cells, so run.count must not exceed kAreaColumns.
  std::array<cchar_t, kAreaColumns> cells{};
  for (int at = 0; at < run.count; ++at) {
    const auto index = static_cast<std::size_t>(at);
    const CellStyle& style = run.styles[index];
    const wchar_t text[2] = {
        style.hidden ? L' ' : static_cast<wchar_t>(platform::kCp437ToUnicode[run.codes[index]]),
        L'\0'};
    setcchar(&cells[index], text, attributes_of(style), pair_for(area, style), nullptr);
  }
  // The whole run is written with one call instead of cell by cell.
  mvwadd_wchnstr(stdscr, area.top_row + run.row, area.left_column + run.first_column, cells.data(),
                 run.count);
}

void put_code(const ScreenArea& area, int row, int column, std::uint8_t code,
              const CellStyle& style) {
  if (area.unicode) {
    put_character(area, row, column, platform::kCp437ToUnicode[code], style);
    return;
  }
  const FallbackGlyph glyph = fallback_glyph(code);
  chtype character = glyph.line != LineGlyph::None ? line_character(glyph.line)
                                                   : static_cast<unsigned char>(glyph.ascii);
  if (style.hidden) character = ' ';
  wattr_set(stdscr, attributes_of(style), pair_for(area, style), nullptr);
  mvwaddch(stdscr, area.top_row + row, area.left_column + column, character);
  // Restoring normal attributes keeps later writes to stdscr from inheriting this cell's style.
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

}  // namespace dwellkit::terminal
