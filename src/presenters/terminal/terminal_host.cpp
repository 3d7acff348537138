/*
 * Shows the virtual PC on a curses terminal and turns terminal input into PC key codes. The
 * waiting methods (wait_for_key, sleep_showing, read_keys_for_child) alternate present, which
 * draws the size notice, a picture or the text screen, with read_input_within. That read goes
 * through read_event, which takes input from curses or, while a graphics reply is awaited, from
 * the picture view. Curses events and bytes typed past curses all pass through one key decoder
 * into the PC's key queue. A resize sets repaint_everything_, which the next present consumes.
 * Repeated failed blocking reads, or q and Ctrl-C at the size notice, set ending_, which outcome
 * turns into the run's end.
 */
#include "presenters/terminal/terminal_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "platform/interrupt.h"
#include "platform/pc.h"
#include "presenters/terminal/short_screen.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace dwellkit::terminal {

namespace {

// How long the decoder waits for the rest of an escape sequence before flushing what it holds as
// complete keys.
constexpr int kEscapeDelay_ms = 25;
// Blocking reads that fail this many times in a row mean the terminal is gone.
constexpr int kMaxReadFailures = 8;

}  // namespace

platform::WaitOutcome TerminalHost::wait_for_key(platform::Pc& pc) {
  // The screen is redrawn before each blocking read, so a resize, which is read as an event that
  // queues no key, is repainted on the next pass.
  while (pc.keys().empty() && !ending_) {
    present(pc);
    read_input_within(-1, pc.keys());
  }
  return outcome(pc);
}

platform::WaitOutcome TerminalHost::outcome(const platform::Pc& pc) const {
  // Checked first: any ending would otherwise give status 1, not the interrupt status.
  if (ending_ == TerminalEnding::InterruptedAtSizeNotice) {
    return platform::WaitOutcome::end_run(platform::kInterruptedStatus);
  }
  if (ending_) return platform::WaitOutcome::end_run(kTerminalEndedStatus);
  return platform::outcome_of_keys(pc.keys());
}

void TerminalHost::present(platform::Pc& pc) {
  const platform::TextConsole& console = pc.console();
  const bool graphics = console.graphics_on();
  // Text after a picture is drawn afresh in full: a picture may have left marks curses does not
  // know of.
  if (graphics_shown_ && !graphics) pictures_.leave();
  // clearok on curscr makes the next refresh redraw the whole terminal, not only the cells curses
  // thinks changed.
  if (repaint_everything_ || (graphics_shown_ && !graphics)) clearok(curscr, TRUE);
  // Marks the remembered frame stale, so draw_text_screen writes every cell again.
  if (repaint_everything_) drawn_text_.valid = false;

  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  // One row short, a text screen leaves out a blank row; a picture is fitted by its drawer.
  const bool one_row_short = rows == kAreaRows - 1;
  std::optional<int> left_out;
  if (one_row_short && !graphics) left_out = row_to_leave_out(console);
  // A text screen on an 80x24 terminal with no blank row does not fit, so the size notice shows in
  // its place.
  const bool fits = columns >= kAreaColumns &&
                    (rows >= kAreaRows || (one_row_short && (graphics || left_out.has_value())));
  notice_shown_ = !fits;
  // Curses' screen then holds no text frame, so the next text present must draw in full.
  if (!fits || graphics) {
    drawn_text_.valid = false;
    werase(stdscr);
  }
  if (!fits) {
    draw_size_notice(rows, columns);
    show_cursor(false);
  } else {
    ScreenArea area = centred_area(rows, columns);
    area.unicode = session_.unicode();
    area.colours = session_.colours();
    area.pairs = &colour_pairs_;
    // 24 on a one-row-short terminal, so nothing is drawn below its last row.
    area.rows = std::min(rows, kAreaRows);
    if (graphics) {
      // A picture is sent again when the terminal was cleared or graphics have only just come on.
      area.repainted = repaint_everything_ || !graphics_shown_;
      pictures_.draw(area, pc, rows, columns);
      show_cursor(false);
    } else {
      // Row 26 matches no console row, so shown_row keeps every row in place when none is left
      // out.
      const int left_out_row = left_out.value_or(kAreaRows + 1);
      draw_text_screen(area, pc, left_out_row);
      // A 40-column screen has a margin of (80 - 40) / 2 = 20.
      const int margin = (kAreaColumns - console.columns()) / 2;
      // A cursor past the last column is drawn in the last column.
      const int column = std::min(console.cursor_column(), console.columns());
      // A cursor on the row left out stands where that row would have been.
      const int cursor_row = shown_row(console.cursor_row(), left_out_row).value_or(left_out_row);
      // With row 25 left out and the cursor on row 25, cursor_row is 25 and the clamp to area.rows
      // puts it on row 24.
      wmove(stdscr, area.top_row + std::min(cursor_row, area.rows) - 1,
            area.left_column + margin + column - 1);
      show_cursor(console.cursor_visible());
    }
  }
  // Curses sends every change to the terminal in one update.
  wnoutrefresh(stdscr);
  doupdate();
  // The terminal is asked now, while the person reads the first screen: by the time a picture
  // needs its answer, a terminal that never answers has had its time.
  pictures_.ask_early();
  // Any number of bells rung since the last present give a single beep.
  if (console.bells_rung() != bells_heard_) {
    beep();
    bells_heard_ = console.bells_rung();
  }
  graphics_shown_ = graphics;
  repaint_everything_ = false;
}

void TerminalHost::draw_text_screen(const ScreenArea& area, const platform::Pc& pc,
                                    int left_out_row) {
  const platform::TextConsole& console = pc.console();
  // Mono80 text is drawn in greys.
  const bool greys = console.mode() == platform::TextMode::Mono80;
  const int width = console.columns();
  const int margin = (kAreaColumns - width) / 2;
  const TextLayout layout{.top_row = area.top_row,
                          .left_column = area.left_column,
                          .rows = area.rows,
                          .left_out_row = left_out_row,
                          .columns = width,
                          .greys = greys};
  // Only unchanged cells can be skipped, and only when curses still holds the last frame at the
  // same placement.
  const bool changes_only = drawn_text_.valid && drawn_text_.layout == layout;
  if (!changes_only) werase(stdscr);
  // The border around a 40-column screen is black, as the monitor showed it.
  const CellStyle border = style_of(platform::kLightGray, platform::kBlack, area.colours);
  // The changed cells (every cell, the border's too, when all is drawn) go to curses a run of
  // neighbours at a time.
  CodeRun run;
  // Adds one cell to the run, first sending the run when the cell does not follow it. For example,
  // with columns 3 and 4 queued, column 7 sends 3 and 4, then starts a new run at 7.
  const auto add = [&](int column, std::uint8_t code, const CellStyle& style) {
    if (run.count > 0 && run.first_column + run.count != column) {
      put_codes(area, run);
      run.count = 0;
    }
    if (run.count == 0) run.first_column = column;
    const auto index = static_cast<std::size_t>(run.count++);
    run.codes[index] = code;
    run.styles[index] = style;
  };
  for (int row = 1; row <= kAreaRows; ++row) {
    const std::optional<int> shown = shown_row(row, left_out_row);
    if (!shown) continue;
    // CodeRun rows count from 0, while shown rows count from 1.
    run.row = *shown - 1;
    run.count = 0;
    // The border is written only in a full draw; an 80-column screen has no margin.
    for (int column = 0; column < margin && !changes_only; ++column) add(column, ' ', border);
    // The remembered cells are stored at a stride of the current width. A width change alters the
    // layout, which forces a full draw.
    platform::Cell* drawn = &drawn_text_.cells[static_cast<std::size_t>((row - 1) * width)];
    for (int column = 0; column < width; ++column) {
      const platform::Cell& cell = console.cell(column + 1, row);
      // In a change-only draw, an unchanged cell breaks the run, so the next changed cell starts a
      // new one.
      if (changes_only && drawn[column] == cell) continue;
      add(margin + column, cell.code, style_of_attribute(cell.attribute, greys, area.colours));
      drawn[column] = cell;
    }
    for (int column = margin + width; column < kAreaColumns && !changes_only; ++column) {
      add(column, ' ', border);
    }
    // Sends whatever run is left at the end of the row.
    if (run.count > 0) put_codes(area, run);
  }
  drawn_text_.layout = layout;
  drawn_text_.valid = true;
}

void TerminalHost::draw_size_notice(int rows, int columns) {
  char size_line[64];
  std::snprintf(size_line, sizeof size_line, "This one is %d x %d.", columns, rows);
  // At 80 x 24 every screen with a blank row to leave out shows; this one has none.
  const bool one_row_short = rows >= kAreaRows - 1 && columns >= kAreaColumns;
  const char* lines[] = {
      one_row_short ? "This screen needs all 25 rows" : "Dwellkit needs a terminal",
      one_row_short ? "of an 80 x 25 terminal." : "of at least 80 x 24.", size_line,
      "Please make it larger,", "or press Q to end the program."};
  const int count = static_cast<int>(std::size(lines));
  // Centres the lines vertically: 5 lines on 24 rows start at row 9.
  const int top = std::max(0, (rows - count) / 2);
  for (int at = 0; at < count && top + at < rows; ++at) {
    const int length = static_cast<int>(std::strlen(lines[at]));
    const int left = std::max(0, (columns - length) / 2);
    // The length limit cuts a line off at the right edge of a narrow terminal.
    mvwaddnstr(stdscr, top + at, left, lines[at], std::max(0, columns - left));
  }
}

void TerminalHost::show_cursor(bool visible) {
  const int state = visible ? 1 : 0;
  // Calls curs_set only when the state changes; a state of -1 makes the next call always go
  // through.
  if (state == cursor_state_) return;
  curs_set(state);
  cursor_state_ = state;
}

bool TerminalHost::read_event(int timeout_ms, platform::KeyQueue& keys) {
  // Keys typed while a query was out come before anything curses holds.
  if (decode_typed_past_curses(keys)) return true;
  if (pictures_.replies_awaited()) {
    // The terminal's reply is read past curses, which would take it for keys.
    const auto asked = std::chrono::steady_clock::now();
    const bool came = pictures_.take_replies(timeout_ms);
    if (decode_typed_past_curses(keys)) return true;
    // Only a graphics reply came, so there is no event for the caller.
    if (came) return false;  // a reply alone
    if (pictures_.replies_awaited()) {
      // The time is up, or a signal came (a resize): curses says which at once.
      timeout_ms = 0;
    } else if (timeout_ms > 0) {
      const auto waited_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - asked)
                                 .count();
      // Takes off the time already spent: a 100 ms timeout after a 30 ms wait leaves 70 ms.
      timeout_ms = std::max(0, timeout_ms - static_cast<int>(waited_ms));
    }
  }
  wtimeout(stdscr, timeout_ms);
  wint_t input = 0;
  // Cleared so that the EINTR test below reflects only this read.
  errno = 0;
  const int kind = wget_wch(stdscr, &input);
  if (kind == ERR) {
    // Only blocking reads count as failures, and interruptions by a signal never do; eight
    // failures in a row end the input.
    if (timeout_ms < 0 && errno != EINTR && ++read_failures_ >= kMaxReadFailures) {
      ending_ = TerminalEnding::InputEnded;
    }
    return false;
  }
  read_failures_ = 0;
  if (kind == KEY_CODE_YES) {
    // A resize counts as an event with no key, so callers repaint.
    if (input == KEY_RESIZE) {
      repaint_everything_ = true;
      return true;
    }
    const char* name = keyname(static_cast<int>(input));
    // keyname can give null, which is passed on as an empty name.
    decoder_.feed_key_name(name != nullptr ? name : "", keys);
    return true;
  }
  decoder_.feed_character(static_cast<char32_t>(input), keys);
  return true;
}

bool TerminalHost::decode_typed_past_curses(platform::KeyQueue& keys) {
  const std::string typed = pictures_.take_typed();
  for (const char byte : typed) decoder_.feed_byte(static_cast<std::uint8_t>(byte), keys);
  return !typed.empty();
}

bool TerminalHost::read_input_within(int wait_ms, platform::KeyQueue& keys) {
  // Keys queued before this read are left alone by the notice filter.
  const std::size_t before = keys.size();
  if (!read_event(wait_ms, keys)) return false;
  while (decoder_.pending()) {
    // If the rest of a sequence does not come within the escape delay, the pending bytes are
    // flushed as complete keys.
    if (!read_event(kEscapeDelay_ms, keys)) decoder_.flush(keys);
  }
  if (notice_shown_) filter_keys_at_notice(keys, before);
  return true;
}

platform::ChildInput TerminalHost::read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed,
                                                       int wait_ms) {
  read_input_within(wait_ms, typed);
  // A resize read here is repainted at once, while the child waits.
  if (repaint_everything_) present(pc);
  return ending_ ? platform::ChildInput::Ended : platform::ChildInput::Keyboard;
}

platform::WaitOutcome TerminalHost::sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(duration_ms);
  for (;;) {
    const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             end - std::chrono::steady_clock::now())
                             .count();
    // The full duration has passed without an end, so the run goes on.
    if (left_ms <= 0) return platform::WaitOutcome::go_on();
    const auto asked = std::chrono::steady_clock::now();
    const bool read = read_input_within(static_cast<int>(left_ms), pc.keys());
    if (repaint_everything_) present(pc);
    if (const platform::WaitOutcome now = outcome(pc); now.end_status) return now;
    // Input that has ended answers at once; the rest of the pause is slept, not spun.
    if (!read && std::chrono::steady_clock::now() - asked < std::chrono::milliseconds(1)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left_ms, 50)));
    }
  }
}

void TerminalHost::filter_keys_at_notice(platform::KeyQueue& keys, std::size_t first_new) {
  using platform::kCtrlC;
  platform::KeyQueue kept;
  std::size_t at = 0;
  bool second_code = false;  // of an extended key, which is no letter
  // Drains the whole queue; keys older than first_new are put back unchanged.
  while (const std::optional<std::uint8_t> code = keys.pop()) {
    if (at++ < first_new) {
      kept.push(*code);
      continue;
    }
    const bool letter = !second_code;
    // A 0 code marks the next code as an extended key's second code, so that code is never taken
    // for q.
    second_code = *code == 0 && !second_code;
    if (letter && (*code == 'q' || *code == 'Q')) {
      ending_ = TerminalEnding::AtSizeNotice;
      break;
    }
    if (letter && *code == kCtrlC) {
      ending_ = TerminalEnding::InterruptedAtSizeNotice;
      break;
    }
  }
  // Every new key is dropped, the q or Ctrl-C among them.
  keys = kept;
}

void TerminalHost::ask_for_full_size() {
  winsize size{};
  // Nothing is asked when the size cannot be read or reads as zero.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row >= kAreaRows && size.ws_col >= kAreaColumns) return;
  // Only ever larger: a wide terminal keeps its width.
  const int rows = std::max<int>(size.ws_row, kAreaRows);
  const int columns = std::max<int>(size.ws_col, kAreaColumns);
  char request[32];
  // The xterm window operation CSI 8 ; height ; width t. For example, 80x24 asks for 25 rows and
  // 80 columns.
  const int length = std::snprintf(request, sizeof request, "\033[8;%d;%dt", rows, columns);
  if (length > 0) {
    std::fwrite(request, 1, static_cast<std::size_t>(length), stdout);
    std::fflush(stdout);
  }
}

void TerminalHost::before_replacement() {
  // The session is suspended before the process is replaced.
  session_.suspend();
}

void TerminalHost::after_failed_replacement() {
  // If the replacement fails, the program goes on. The terminal may have been changed, so
  // everything is repainted and the next show_cursor always calls curs_set.
  session_.resume();
  repaint_everything_ = true;
  cursor_state_ = -1;
}

}  // namespace dwellkit::terminal
