// Printing a file the program ships (a section's check list, the help's order form): a "copy"
// command run through the command interpreter, then a pause.
#pragma once

#include <string_view>

#include "program/session.h"

namespace dwellkit::program {

// The interpreter stand-in in the program directory, used when COMSPEC names no file.
inline constexpr const char* kInterpreterStandIn = "./dwellkit-cmd";

// Runs command through the command interpreter, its output on the console at the cursor, then
// pauses five seconds so that its words (saved, printed, failed) can be read before the screen is
// drawn anew. Both the mini-menus' check lists and the last help page's order form are printed
// with this.
void run_print_command(Session& session, std::string_view command);

// The file a "copy FILE prn" command prints ("htglist.prn"); empty when the command names none.
std::string_view printed_file(std::string_view command);

}  // namespace dwellkit::program
