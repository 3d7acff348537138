// Printing a file the program ships (a section's check list, the help's order form): a "copy"
// command run through the command interpreter, then a pause.
#pragma once

#include <cstdint>
#include <string_view>

#include "program/session.h"

namespace dwellkit::program {

// The interpreter stand-in in the program directory, used when COMSPEC names no file.
inline constexpr const char* kInterpreterStandIn = "./dwellkit-cmd";

enum class PrintPause : std::uint8_t {
  Always,     // a mini-menu: the interpreter's words stay readable before the menu returns
  OnFailure,  // the last help page: only a failure holds the screen
};

// Runs command through the command interpreter, its output on the console at the cursor, then
// pauses five seconds as pause says. Both the mini-menus' check lists and the last help page's
// order form are printed with this.
void run_print_command(Session& session, std::string_view command, PrintPause pause);

}  // namespace dwellkit::program
