// Leaves the terminal usable however the process ends. Curses puts it back on a normal end;
// these handlers do it when a signal ends the process instead: they write the bytes that leave
// the full-screen mode, put the terminal settings back, and let the signal take its default
// course. Everything they touch is prepared beforehand, so they are safe inside a handler.
#pragma once

#include <string_view>

namespace dwellkit::terminal {

// Remembers the settings of the terminal on file descriptor fd as they are now.
void save_terminal_settings(int fd);

// The bytes that leave the full-screen mode (alternate screen, hidden cursor, attributes, keypad
// transmit mode), written to file descriptor fd on restore. Longer byte strings are cut.
void set_restore_bytes(int fd, std::string_view bytes);

// Has every signal whose default action ends the process (SIGTERM, SIGHUP, SIGINT, the fault and
// core-dumping signals, SIGPIPE, SIGALRM, the user, timer, limit and real-time signals, and the
// rest) restore the terminal before the signal takes its default course, through the program's
// one handler of them (platform/process.h). Called before curses starts, so curses keeps its own
// hands off these signals.
void install_restore_handlers();
// Takes the restore back out of that handler.
void remove_restore_handlers();

// Writes the restore bytes and puts the saved settings back. Async-signal-safe.
void restore_terminal_now();

}  // namespace dwellkit::terminal
