// Check-list printing: a "copy" command run through the command interpreter, then a pause.
#pragma once

#include <string_view>

#include "program/session.h"

namespace dwellkit::program {

// The interpreter stand-in in the program directory, used when COMSPEC names no file.
inline constexpr const char* kInterpreterStandIn = "./dwellkit-cmd";

// Runs command through the command interpreter, its output on the console at the cursor, then
// pauses pause_seconds (none when 0). The outcome is not examined.
void print_check_list(Session& session, std::string_view command, unsigned pause_seconds);

}  // namespace dwellkit::program
