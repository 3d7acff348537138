// Start-up where the program cannot learn its own directory (no /proc): it refuses to run rather
// than take the companion, the interpreter stand-in or the main program from wherever the user
// stands. Needs a mount namespace of its own (root), where /proc is covered by an empty tmpfs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/guide/model.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// AddressSanitizer reads its options and runs its leak check through /proc: without it the check
// fails at exit and ends the process with status 1, after the refusal.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DWELLKIT_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef DWELLKIT_TEST_ADDRESS_SANITIZER
constexpr int kRefusedStatus = 1;
#else
constexpr int kRefusedStatus = 2;
#endif

constexpr const char* kWithoutProc = "mount -t tmpfs none /proc && exec \"$0\" \"$@\"";

bool can_hide_proc() {
  const CommandResult probe = run_command(
      {"unshare", "-m", "sh", "-c", "mount -t tmpfs none /proc"}, {.output = Output::Discard});
  return probe.started && probe.status == 0;
}

struct StartCase {
  const char* program;  // staged file name
  const char* planted;  // the program of the user's directory it would start
  std::vector<std::string> arguments;
};

TEST(StartupWithoutProc, NothingFromTheUsersDirectoryRuns) {
  if (!can_hide_proc()) GTEST_SKIP() << "no mount namespace to hide /proc in (not root?)";
  const std::string heating_pages(
      program::section_of(program::SectionId::HeatingMaintenance).pages.size(), 'C');
  const std::string appliance_pages(
      program::section_of(program::SectionId::ApplianceMaintenance).pages.size(), 'C');
  const auto cases = std::vector<StartCase>{
      // The hand-over's first attempt, the interpreter stand-in, the companion's hand-back.
      {"dwellkit", "guide2.exe", {"--headless", "--keys=x", "H"}},
      {"dwellkit", "dwellkit-cmd", {"--headless", "--keys=" + heating_pages + "P", "E"}},
      {"guide2.exe", "dwellkit", {"--headless", "--keys=" + appliance_pages + "R", "I"}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " with " + c.planted + " planted");
    TempDir user;
    const fs::path marker = user / "planted-ran";
    write_script(user / c.planted, "touch '" + marker.string() + "'\n");
    std::vector<std::string> command{"unshare", "-m",         "sh",
                                     "-c",      kWithoutProc, staged(c.program).string()};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const CommandResult result =
        run_command(command, {.directory = user.path(),
                              // A leak check needs /proc: the sanitizer build's would fail the
                              // run that refuses to start for the want of it.
                              .environment = environment_with({"COMSPEC", "ASAN_OPTIONS"},
                                                              {"ASAN_OPTIONS=detect_leaks=0"}),
                              .output = Output::Merged});
    EXPECT_FALSE(fs::exists(marker)) << result.output;
    EXPECT_EQ(result.status, kRefusedStatus) << result.output;
    EXPECT_NE(result.output.find("cannot learn the program directory"), std::string::npos)
        << result.output;
  }
}

}  // namespace
}  // namespace dwellkit::testing
