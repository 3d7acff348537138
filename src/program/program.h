// The program's entry: start-up, then the navigation loop until a way out.
#pragma once

#include <optional>

#include "program/guide/check_record.h"
#include "program/screen.h"
#include "program/session.h"

namespace dwellkit::program {

// Runs the program on the virtual PC. preset is the first character of the first command-line
// argument, when there is one (an empty argument gives '\0'). Returns the exit status; a
// successful hand-over never returns.
// With record, the maintenance pages show and take what the householder has done.
int run_program(platform::Pc& pc, std::optional<char> preset, CheckRecord* record = nullptr);

// What both programs do first: hide the cursor, open the graphics system once and return at
// once to the text mode found at start.
void start_up(platform::Pc& pc);

// The navigation loop, shared by both programs: shows one screen after another from screen until
// a way out, and returns the exit status. screen is always the screen on show, also when the
// presenter ends the run by throwing.
int navigate(Session& session, Screen& screen);

// Shows one screen and returns the next: draws it, waits for a key next_screen takes (when the
// screen reads keys) and does what leaving it asks for.
Screen show_screen(Session& session, Screen screen);

// Reads key codes until one leads somewhere from screen.
Screen wait_for_next(platform::Pc& pc, const Screen& screen);

}  // namespace dwellkit::program
