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
  NotInstalled,  // nothing answers on this machine, which has no CUPS scheduler
  NotRunning,    // nothing answers on this machine, whose CUPS scheduler is not running
  Unreachable,   // the print server named by CUPS_SERVER or client.conf cannot be reached
  NoDefault,     // the scheduler answers but names no default printer
  NoAnswer,      // the scheduler took the connection and then said nothing useful
};

// Why nothing answered at the scheduler's address: server as libcups names it (a socket path,
// a host name, either with a port), installed whether this machine has a CUPS scheduler.
NoPrinter no_service(std::string_view server, bool installed);

// The stand-in's two lines when the list could not be kept either; server as for no_service.
std::string not_printed_message(NoPrinter why, std::string_view server);

// Keeps a plain-text print file that no printer could take; returns the stand-in's two-line
// message saying where it went, or none (having kept nothing) to report only why nothing was
// printed.
using KeepWithoutPrinter = std::function<std::optional<std::string>(
    const std::string& file_name, std::string_view text, NoPrinter why)>;

// Runs the command in arguments (everything after the program's name), saying what happened on
// stdout; returns the exit status.
int run_stand_in(const std::vector<std::string_view>& arguments, const KeepWithoutPrinter& keep);

}  // namespace dwellkit::printing
