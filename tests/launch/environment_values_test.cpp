// What the program reads from the environment (the page, the screen and the headless run a
// hand-over leaves behind) is read whole and checked, and errors name the variable and show its
// value as text that cannot act on the terminal; a key script too long for the
// environment still crosses the hand-over; a companion that is there but does not start says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program/guide/model.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

struct VariableCase {
  std::vector<std::pair<std::string, std::string>> variables;
  const char* named;  // the variable the error names
};

TEST(EnvironmentValues, ValuesThatAreNoWholeNumberInRangeAreRefusedByName) {
  // A continued headless run: the keys and how many of them the process before gave.
  const std::pair<std::string, std::string> keys{"DWELLKIT_HEADLESS_KEYS", "CCC"};
  // clang-format off
  const auto cases = std::vector<VariableCase>{
      {{{"DWELLKIT_PAGE", "99999999999"}},                  "DWELLKIT_PAGE"},
      {{{"DWELLKIT_PAGE", "abc"}},                          "DWELLKIT_PAGE"},
      {{{"DWELLKIT_PAGE", "9999"}},                         "DWELLKIT_PAGE=9999"},
      {{keys, {"DWELLKIT_HEADLESS_KEYS_GIVEN", "99999999999"}}, "DWELLKIT_HEADLESS_KEYS_GIVEN"},
      {{keys, {"DWELLKIT_HEADLESS_KEYS_GIVEN", "-1"}},      "DWELLKIT_HEADLESS_KEYS_GIVEN"},
      {{keys, {"DWELLKIT_HEADLESS_KEYS_GIVEN", "4"}},       "DWELLKIT_HEADLESS_KEYS_GIVEN"},
      {{keys, {"DWELLKIT_HEADLESS_DUMP", "screens"}, {"DWELLKIT_HEADLESS_DUMPED", "1e3"}},
                                                            "DWELLKIT_HEADLESS_DUMPED"},
      {{{"DWELLKIT_HEADLESS_KEYS_FD", "0"}},                "DWELLKIT_HEADLESS_KEYS_FD"},
      {{{"DWELLKIT_PAGE", "\x1b]0;title\x07\xe2\x80\xae"}}, "DWELLKIT_PAGE is '\\x1b]0;title\\x07\\u202e'"},
      {{{"DWELLKIT_PRESENTER", "bogus"}},                   "DWELLKIT_PRESENTER is 'bogus'"},
      {{{"DWELLKIT_PRESENTER", "headless:pixels"}},         "DWELLKIT_PRESENTER is 'headless:pixels'"},
  };
  // clang-format on
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.variables.back().first + "=" + c.variables.back().second);
    TempDir dir;
    std::vector<std::string> arguments{"dwellkit", "--headless", "E"};
    const ChildResult result = run_child(staged("dwellkit"), arguments, dir.path(), c.variables);
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find(std::string("dwellkit: ") + c.named), std::string::npos)
        << result.output;
    // The user typed no option: none is named, and no usage follows.
    EXPECT_EQ(result.output.find("--page"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Usage:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
  }
}

// One environment string holds at most 128 KiB: a script just short of that fits the command line
// but not the variable, and crosses to the companion and back all the same.
TEST(EnvironmentValues, AKeyScriptTooLongForTheEnvironmentCrossesTheHandOver) {
  const std::size_t pages = program::section_of(program::SectionId::PlumbingRepair).pages.size();
  // A key at the prompt, the companion's guide to its mini-menu, Q (back to the main program's
  // quit confirmation) and Y; then keys no one reads.
  std::string keys = "x" + std::string(pages, 'C') + "QY";
  keys.resize(131060, 'x');
  const DumpedRun run(keys, "H");
  EXPECT_EQ(run.result().status, 1) << run.result().output;
  EXPECT_TRUE(run.shows(2, "PLUMBING")) << read_file(run.screen(2));
  // Page 1 is screen 2, the mini-menu screen pages + 2, the quit confirmation the one after.
  EXPECT_TRUE(run.shows(pages + 3, "Are you sure you want to exit program ?"))
      << read_file(run.screen(pages + 3));
}

struct CompanionCase {
  const char* name;
  const char* contents;  // of guide2.exe in the program directory; null: none there
  fs::perms permissions;
  const char* first_line;
  const char* reason;
};

TEST(EnvironmentValues, ACompanionThatDoesNotStartSaysWhy) {
  // clang-format off
  const auto cases = std::to_array<CompanionCase>({
      {"missing",        nullptr,        fs::perms::none,      "CAN'T FIND GUIDE2.EXE", ""},
      {"not executable", "#!/bin/sh\n",  fs::perms::owner_read | fs::perms::owner_write,
                                                               "CAN'T START GUIDE2.EXE", "Permission denied"},
      {"no program",     "not a program", fs::perms::owner_all, "CAN'T START GUIDE2.EXE", "Exec format error"},
  });
  // clang-format on
  for (const CompanionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path program = copy_staged(dir.path(), "dwellkit");
    if (c.contents != nullptr) {
      write_file(dir / "guide2.exe", c.contents);
      fs::permissions(dir / "guide2.exe", c.permissions);
    }
    fs::create_directory(dir / "run");
    const ChildResult result = run_child(
        program, {"dwellkit", "--headless", "--keys=x", "--dump=screens", "H"}, dir / "run");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string failure = read_file(dir / "run" / "screens" / "000002.txt");
    std::vector<std::string> rows;
    std::istringstream lines(failure);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_GE(rows.size(), 13U) << failure;
    EXPECT_EQ(rows[10].substr(8, 22).find(c.first_line), 0U) << failure;
    EXPECT_EQ(rows[11].substr(8, std::string(c.reason).size()), c.reason) << failure;
  }
}

}  // namespace
}  // namespace dwellkit::testing
