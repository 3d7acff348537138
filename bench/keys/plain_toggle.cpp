// The yardstick of bench/keys.py: the main menu and the quit question, taken from the program run
// headless, each drawn once into a curses window of its own; q shows the question, n the menu
// again, y ends. Per key it does the least a curses program can do to show one of two screens:
// touch the window and let curses send what differs.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "presenters/terminal/cell_style.h"
#include "presenters/terminal/screen_area.h"
#include "presenters/terminal/terminal_session.h"
#include "program/program.h"
#include "support/program_run.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace {

using namespace dwellkit;

// The screens of the first two key waits of `dwellkit x` answered with q.
std::vector<headless::Snapshot> menu_and_question() {
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  dwellkit::testing::NullProcessServices process;
  platform::Pc pc(host, clock, process);
  std::vector<headless::Snapshot> screens;
  host.set_key_feed([&]() -> std::optional<std::uint8_t> {
    screens.push_back(headless::take_snapshot(pc));
    if (screens.size() == 2) return std::nullopt;
    return 'q';
  });
  try {
    program::run_program(pc, 'x');
  } catch (const platform::ProgramExit&) {
  }
  return screens;
}

// The snapshot drawn into a copy of the standard screen, centred in an 80x25 terminal.
WINDOW* window_of(const headless::Snapshot& screen, terminal::ColourPairs& pairs,
                  const terminal::TerminalSession& session) {
  werase(stdscr);
  terminal::ScreenArea area = terminal::centred_area(getmaxy(stdscr), getmaxx(stdscr));
  area.unicode = session.unicode();
  area.colours = session.colours();
  area.pairs = &pairs;
  const int width = screen.columns();
  const int margin = (terminal::kAreaColumns - width) / 2;
  const bool greys = screen.text_mode == platform::TextMode::Mono80;
  const terminal::CellStyle border =
      terminal::style_of(platform::kLightGray, platform::kBlack, area.colours);
  for (int row = 0; row < terminal::kAreaRows; ++row) {
    for (int column = 0; column < margin; ++column) {
      terminal::put_code(area, row, column, ' ', border);
      terminal::put_code(area, row, terminal::kAreaColumns - 1 - column, ' ', border);
    }
    for (int column = 0; column < width; ++column) {
      const platform::Cell& cell =
          screen.cells[static_cast<std::size_t>(row * platform::kMaxColumns + column)];
      terminal::put_code(area, row, margin + column, cell.code,
                         terminal::style_of_attribute(cell.attribute, greys, area.colours));
    }
  }
  wmove(stdscr, area.top_row + screen.cursor_row - 1,
        area.left_column + margin + screen.cursor_column - 1);
  WINDOW* window = dupwin(stdscr);
  keypad(window, TRUE);
  return window;
}

}  // namespace

int main() {
  const std::vector<headless::Snapshot> screens = menu_and_question();
  if (screens.size() != 2) {
    std::fprintf(stderr, "plain_toggle: the program did not show the menu and the question\n");
    return 2;
  }
  auto opened = terminal::TerminalSession::open();
  if (!opened) {
    std::fprintf(stderr, "plain_toggle: %s\n", opened.error().message.c_str());
    return 2;
  }
  std::unique_ptr<terminal::TerminalSession> session = std::move(*opened);
  terminal::ColourPairs pairs;
  WINDOW* windows[2] = {window_of(screens[0], pairs, *session),
                        window_of(screens[1], pairs, *session)};
  std::size_t shown = 0;
  int cursor_state = -1;
  for (;;) {
    touchwin(windows[shown]);
    wnoutrefresh(windows[shown]);
    if (const int state = screens[shown].cursor_visible ? 1 : 0; state != cursor_state) {
      curs_set(state);
      cursor_state = state;
    }
    doupdate();
    wint_t key = 0;
    if (wget_wch(windows[shown], &key) == ERR) break;
    if (key == 'y') break;
    if (key == 'q') shown = 1;
    if (key == 'n') shown = 0;
  }
  delwin(windows[0]);
  delwin(windows[1]);
  return 0;
}
