#include "presenters/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/pc.h"
#include "presenters/terminal/picture_view.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace dwellkit::terminal {

namespace {

constexpr int kEscapeDelay_ms = 25;
// Blocking reads that fail this many times in a row mean the terminal is gone.
constexpr int kMaxReadFailures = 8;

}  // namespace

void TerminalHost::wait_for_key(platform::Pc& pc) {
  while (pc.keys().empty()) {
    present(pc);
    read_input(pc.keys());
  }
}

void TerminalHost::present(platform::Pc& pc) {
  const platform::TextConsole& console = pc.console();
  const bool graphics = console.graphics_on();
  // Text after a picture is drawn afresh in full: a picture may have left marks curses does not
  // know of.
  if (graphics_shown_ && !graphics) leave_graphics_screen();
  if (repaint_everything_ || (graphics_shown_ && !graphics)) clearok(curscr, TRUE);
  werase(stdscr);

  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (rows < kAreaRows || columns < kAreaColumns) {
    draw_size_notice(rows, columns);
    show_cursor(false);
  } else {
    ScreenArea area = centred_area(rows, columns);
    area.unicode = session_.unicode();
    area.colours = session_.colours();
    if (graphics) {
      area.repainted = repaint_everything_ || !graphics_shown_;
      draw_graphics_screen(area, pc, protocol_, rows, columns);
      show_cursor(false);
    } else {
      draw_text_screen(area, pc);
      const int margin = (kAreaColumns - console.columns()) / 2;
      const int column = std::min(console.cursor_column(), console.columns());
      wmove(stdscr, area.top_row + console.cursor_row() - 1,
            area.left_column + margin + column - 1);
      show_cursor(console.cursor_visible());
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (console.bells_rung() != bells_heard_) {
    beep();
    bells_heard_ = console.bells_rung();
  }
  graphics_shown_ = graphics;
  repaint_everything_ = false;
}

void TerminalHost::draw_text_screen(const ScreenArea& area, const platform::Pc& pc) {
  const platform::TextConsole& console = pc.console();
  const bool greys = console.mode() == platform::TextMode::Mono80;
  const int width = console.columns();
  const int margin = (kAreaColumns - width) / 2;
  // The border around a 40-column screen is black, as the monitor showed it.
  const CellStyle border = style_of(platform::kLightGray, platform::kBlack, area.colours);
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < margin; ++column) {
      put_code(area, row, column, ' ', border);
      put_code(area, row, kAreaColumns - 1 - column, ' ', border);
    }
    for (int column = 0; column < width; ++column) {
      const platform::Cell& cell = console.cell(column + 1, row + 1);
      put_code(area, row, margin + column, cell.code,
               style_of_attribute(cell.attribute, greys, area.colours));
    }
  }
}

void TerminalHost::draw_size_notice(int rows, int columns) {
  char size_line[64];
  std::snprintf(size_line, sizeof size_line, "This one is %d x %d.", columns, rows);
  const char* lines[] = {"Dwellkit needs a terminal", "of at least 80 x 25.", size_line,
                         "Please make it larger."};
  const int count = static_cast<int>(std::size(lines));
  const int top = std::max(0, (rows - count) / 2);
  for (int at = 0; at < count && top + at < rows; ++at) {
    const int length = static_cast<int>(std::strlen(lines[at]));
    const int left = std::max(0, (columns - length) / 2);
    mvwaddnstr(stdscr, top + at, left, lines[at], std::max(0, columns - left));
  }
}

void TerminalHost::show_cursor(bool visible) {
  const int state = visible ? 1 : 0;
  if (state == cursor_state_) return;
  curs_set(state);
  cursor_state_ = state;
}

bool TerminalHost::read_event(int timeout_ms, platform::KeyQueue& keys) {
  wtimeout(stdscr, timeout_ms);
  wint_t input = 0;
  errno = 0;
  const int kind = wget_wch(stdscr, &input);
  if (kind == ERR) {
    if (timeout_ms < 0 && errno != EINTR && ++read_failures_ >= kMaxReadFailures) {
      throw TerminalInputEnded{};
    }
    return false;
  }
  read_failures_ = 0;
  if (kind == KEY_CODE_YES) {
    if (input == KEY_RESIZE) {
      repaint_everything_ = true;
      return true;
    }
    const char* name = keyname(static_cast<int>(input));
    decoder_.feed_key_name(name != nullptr ? name : "", keys);
    return true;
  }
  decoder_.feed_character(static_cast<char32_t>(input), keys);
  return true;
}

void TerminalHost::read_input(platform::KeyQueue& keys) {
  if (!read_event(-1, keys)) return;
  while (decoder_.pending()) {
    if (!read_event(kEscapeDelay_ms, keys)) decoder_.flush(keys);
  }
}

void TerminalHost::release_terminal() {
  session_.suspend();
}

void TerminalHost::reclaim_terminal() {
  session_.resume();
  repaint_everything_ = true;
  cursor_state_ = -1;
}

}  // namespace dwellkit::terminal
