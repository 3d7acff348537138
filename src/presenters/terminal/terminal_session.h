// The terminal while the program owns it: the locale, curses on standard input and output in
// raw mode, the colours the terminal has, and the restore handlers. Ending the session (or
// handing the terminal to another program) leaves the terminal as it was found.
#pragma once

#include <memory>
#include <string>

#include "platform/outcome.h"
#include "presenters/terminal/cell_style.h"

struct screen;  // curses' SCREEN

namespace dwellkit::terminal {

// Chooses how text reaches the terminal: the user's locale when it is UTF-8, else C.UTF-8 for
// the character type. False when neither is available: then ASCII and curses' line characters.
bool select_utf8_locale();

class TerminalSession {
 public:
  // Starts curses; the error says why the terminal cannot be used.
  static platform::Outcome<std::unique_ptr<TerminalSession>> open();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool unicode() const { return unicode_; }
  const TerminalColours& colours() const { return colours_; }

  // Hands the terminal back in its normal state, as before the program started.
  void suspend();
  // Takes it again after suspend; the next refresh repaints everything.
  void resume();

 private:
  TerminalSession() = default;
  void configure();

  ::screen* screen_ = nullptr;
  bool unicode_ = false;
  TerminalColours colours_;
};

}  // namespace dwellkit::terminal
