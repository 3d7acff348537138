// Plain-text output that cannot be written is an error: help, version and the linear screens to
// a full device or a closed descriptor end with status 2 and say why, as the standard tools do.
// The picture tool's own help and version too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

struct OutputCase {
  const char* program;  // staged file name
  std::vector<std::string> arguments;
  const char* redirection;  // standard output for the shell
  int status;
  const char* error;  // in standard error; empty: nothing there
};

TEST(StandardOutput, AWriteThatFailsIsAnErrorAtTheEnd) {
  // clang-format off
  const auto cases = std::vector<OutputCase>{
      {"dwellkit",   {"--help"},        ">/dev/full", 2, "dwellkit: cannot write to standard output: No space left on device"},
      {"dwellkit-pic", {"--help"},      ">/dev/full", 2, "dwellkit-pic: cannot write to standard output: No space left on device"},
      {"dwellkit-pic", {"--version"},   ">/dev/full", 2, "dwellkit-pic: cannot write to standard output: No space left on device"},
      {"dwellkit",   {"--version"},     ">/dev/full", 2, "cannot write to standard output: No space left on device"},
      {"dwellkit",   {"--version"},     ">&-",        2, "cannot write to standard output: Bad file descriptor"},
      {"guide2.exe", {"--version"},     ">/dev/full", 2, "guide2: cannot write to standard output"},
      {"dwellkit",   {"--linear", "A"}, ">/dev/full", 2, "cannot write to standard output"},
      // What could be written is no error; nor is a closed output that was never written to.
      {"dwellkit",   {"--version"},     ">/dev/null", 0, ""},
      {"dwellkit",   {"--headless", "--keys=", "A"}, ">&-", 0, ""},
  };
  // clang-format on
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments.front() + " " + c.redirection);
    std::vector<std::string> command{"sh", "-c", std::string("exec \"$0\" \"$@\" ") + c.redirection,
                                     staged(c.program).string()};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const CommandResult result = run_command(command, {.input = "", .output = Output::Apart});
    EXPECT_EQ(result.status, c.status) << result.errors;
    if (*c.error == '\0') {
      EXPECT_EQ(result.errors, "");
    } else {
      EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
    }
  }
}

}  // namespace
}  // namespace dwellkit::testing
