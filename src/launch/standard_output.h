// The end of every program that writes plain text to standard output (help, version, the linear
// screens, --find and the like): what could not be written is an error, as it is for the
// standard tools at their exit, not a silent success.
#pragma once

#include <string_view>

namespace dwellkit {

// The exit status when standard output could not be written.
inline constexpr int kOutputFailedStatus = 2;

// Writes out what standard output still holds. When that, or any earlier write to it, failed (a
// full disk, a closed descriptor), says so on standard error as "NAME: cannot write to standard
// output: REASON" and returns kOutputFailedStatus; otherwise returns status unchanged. Nothing
// written and a closed descriptor is no error. Call it last, with the status about to be
// returned from main.
int finish_standard_output(const char* program_name, int status);

// Writes text to standard output, keeping the reason when it cannot: a text longer than the
// buffer fails in the write itself, whose reason a later finish_standard_output has no way to
// learn.
void put_standard_output(std::string_view text);

}  // namespace dwellkit
