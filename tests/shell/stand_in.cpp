// When the test program is started as a stand-in for another program (see place_stand_in), it
// records how it was started and ends before any test runs.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "shell_support.h"

namespace {

// Argument 0 as the starting program gave it, which only the kernel's copy of the command line
// still holds once the program is running.
std::string command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string arguments;
  for (std::string argument; std::getline(in, argument, '\0');) arguments += argument + "\n";
  return arguments;
}

[[maybe_unused]] const bool kStartedAsStandIn = [] {
  const char* record = std::getenv(dwellkit::testing::kRecordVariable);
  if (record == nullptr) return false;
  const char* marker = std::getenv(dwellkit::testing::kMarkerVariable);
  const char* status = std::getenv(dwellkit::testing::kStatusVariable);
  {
    std::ofstream out(record, std::ios::binary);
    const char* presenter = std::getenv("DWELLKIT_PRESENTER");
    out << command_line() << "marker=" << (marker != nullptr ? marker : "") << "\n"
        << "presenter=" << (presenter != nullptr ? presenter : "") << "\n";
  }
  _exit(status != nullptr ? std::atoi(status) : 0);
}();

}  // namespace
