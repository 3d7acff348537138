// dwellkit-cmd, the command interpreter the program runs for printing when COMSPEC names none.
// It understands one command, "copy FILE prn": FILE, from the current directory, goes byte for
// byte to the default CUPS destination, typed as plain text when it is that and raw otherwise.
// When no printer can take it, a plain-text file may be kept another way (as a PDF).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::printing {

enum ExitStatus : int {
  kPrinted = 0,
  kFailed = 1,
  kUsage = 2,
};

// Why no printer could take the file.
enum class NoPrinter : std::uint8_t {
  NoService,  // nothing answers at the scheduler's address
  NoDefault,  // the scheduler answers but names no default printer
  NoAnswer,   // the scheduler took the connection and then said nothing useful
};

// Keeps a plain-text print file that no printer could take; returns the stand-in's two-line
// message saying where it went, or none (having kept nothing) to report only why nothing was
// printed.
using KeepWithoutPrinter = std::function<std::optional<std::string>(
    const std::string& file_name, std::string_view text, NoPrinter why)>;

// Runs the command in arguments (everything after the program's name), saying what happened on
// stdout; returns the exit status.
int run_stand_in(const std::vector<std::string_view>& arguments, const KeepWithoutPrinter& keep);

}  // namespace dwellkit::printing
