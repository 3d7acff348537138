#include "presenters/terminal/terminal_session.h"

#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/shown_value.h"
#include "presenters/terminal/terminal_restore.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace dwellkit::terminal {

namespace {

// Alt-x arrives as Esc then x within this delay; a lone Esc waits this long.
constexpr int kEscapeDelay_ms = 25;

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

struct ExtraKey {
  const char* sequence;
  int key_code;
};

// Home and End as the various terminals send them; terminfo entries often name only one form.
const auto kHomeEndVariants = std::to_array<ExtraKey>({
    {"\033[1~", KEY_HOME},
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
});

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return value != reinterpret_cast<char*>(-1) ? value : nullptr;
}

bool has_capability(const char* name) {
  const char* value = capability(name);
  return value != nullptr && value[0] != '\0';
}

// Appends a terminfo string capability, when the terminal has it.
void append_capability(std::string& out, const char* name) {
  if (const char* value = capability(name)) out += value;
}

}  // namespace

bool select_utf8_locale() {
  std::setlocale(LC_ALL, "");
  if (locale_is_utf8()) return true;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && locale_is_utf8()) return true;
  std::setlocale(LC_CTYPE, "");
  return false;
}

platform::Outcome<std::unique_ptr<TerminalSession>> TerminalSession::open() {
  std::unique_ptr<TerminalSession> session(new TerminalSession());
  session->unicode_ = select_utf8_locale();
  save_terminal_settings(STDIN_FILENO);
  // Ours first: curses then leaves these signals alone.
  install_restore_handlers();
  // The size is the terminal's own, whatever LINES and COLUMNS say: a stale value from the
  // environment would draw past the edges.
  use_env(TRUE);
  use_tioctl(TRUE);
  session->screen_ = newterm(nullptr, stdout, stdin);
  if (session->screen_ == nullptr) {
    remove_restore_handlers();
    const char* term = std::getenv("TERM");
    // A minimal system describes only the common terminals; the rest (xterm-kitty, alacritty,
    // foot) are in one package.
    return platform::failure(
        std::string("cannot use this terminal (TERM=") +
        platform::shown_value(term != nullptr ? term : "") +
        "): this system has no description of it; install one (on Debian: apt-get install "
        "ncurses-term), or use --linear, --window or --headless");
  }
  // Curses writes a terminal that cannot move its cursor (TERM=dumb) as one endless line; say so
  // instead of scribbling.
  if (!has_capability("cup")) {
    endwin();
    delscreen(session->screen_);
    session->screen_ = nullptr;
    remove_restore_handlers();
    const char* term = std::getenv("TERM");
    return platform::failure(
        std::string("this terminal (TERM=") + platform::shown_value(term != nullptr ? term : "") +
        ") cannot move its cursor, so it cannot show the program's screens; run it in a "
        "terminal emulator, or use --linear (plain lines of text), --window or --headless");
  }
  session->configure();
  return session;
}

void TerminalSession::configure() {
  std::string restore;
  append_capability(restore, "rmcup");
  append_capability(restore, "sgr0");
  append_capability(restore, "cnorm");
  append_capability(restore, "rmkx");
  set_restore_bytes(STDOUT_FILENO, restore);

  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeDelay_ms);
  for (const ExtraKey& key : kHomeEndVariants) {
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.key_code);
  }

  const ColourDepth depth =
      colour_depth_for(std::getenv("NO_COLOR"), std::getenv("TERM"), has_colors(), 8);
  if (depth != ColourDepth::Monochrome && start_color() == OK) {
    colours_.depth = colour_depth_for(nullptr, nullptr, true, COLORS);
    colours_.colours = COLORS;
    colours_.pairs = COLOR_PAIRS;
  }
}

TerminalSession::~TerminalSession() {
  if (screen_ == nullptr) return;
  endwin();
  delscreen(screen_);
  remove_restore_handlers();
}

void TerminalSession::suspend() {
  endwin();
}

void TerminalSession::resume() {
  clearok(curscr, TRUE);
  doupdate();
}

}  // namespace dwellkit::terminal
