#include "companion/companion.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "program/guide/model.h"
#include "shell/shell_support.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using Calls = std::vector<std::vector<std::string>>;

struct CompanionRun {
  int status = 0;
  std::vector<headless::Snapshot> screens;
};

CompanionRun run_companion(std::string_view keys, std::optional<char> letter,
                           RecordingProcessServices& process) {
  WatchedRun run = run_entry(
      process, keys, [&](platform::Pc& pc) { return companion::run_companion(pc, letter); },
      /*start_ticks=*/0);
  return {run.status, std::move(run.waits)};
}

struct TopicCase {
  char letter;
  program::SectionId section;
  const char* title;
};

class CompanionTopic : public ::testing::TestWithParam<TopicCase> {};

// The letter opens its guide at page 1 at once; from the mini-menu after the last page, R and Q
// hand back as every companion mini-menu does.
TEST_P(CompanionTopic, OpensItsGuideAtPage1AndItsMiniMenuHandsRAndQBack) {
  const TopicCase& c = GetParam();
  const std::size_t pages = program::section_of(c.section).pages.size();
  for (const auto& [key, handed_back] : {std::pair{"r", "M"}, std::pair{"Q", "Q"}}) {
    SCOPED_TRACE(std::string(1, c.letter) + " then " + key);
    RecordingProcessServices process;
    // The recording hand-back returns, so the companion reports that it could not start
    // dwellkit and ends when the keys run out.
    const CompanionRun run =
        run_companion(std::string("x5<Esc>") + std::string(pages, 'c') + key, c.letter, process);
    ASSERT_EQ(run.screens.size(), pages + 5);
    const headless::Snapshot& first = run.screens[0];
    EXPECT_NE(first.to_text().find(c.title), std::string::npos) << first.to_text();
    for (std::size_t wait = 1; wait < 4; ++wait) EXPECT_EQ(run.screens[wait].cells, first.cells);
    const std::string menu = run.screens[pages + 3].to_text();
    EXPECT_NE(menu.find("(R) RETURN TO MAIN MENU"), std::string::npos) << menu;
    EXPECT_NE(menu.find("(Q) QUIT PROGRAM"), std::string::npos) << menu;
    EXPECT_EQ(process.replaced, (Calls{{"./dwellkit", "dwellkit", handed_back}}));
    EXPECT_NE(run.screens.back().to_text().find("CAN'T START ./dwellkit"), std::string::npos);
    EXPECT_EQ(run.status, companion::kHandBackFailedStatus);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Letters, CompanionTopic, ::testing::Values(
    TopicCase{'I', program::SectionId::ApplianceMaintenance,  "APPLIANCE MAINTENANCE"},
    TopicCase{'J', program::SectionId::ApplianceRepair,       "APPLIANCE REPAIR GUIDE"},
    TopicCase{'K', program::SectionId::AutomobileMaintenance, "AUTOMOBILE MAINTENANCE"},
    TopicCase{'L', program::SectionId::AutomobileRepair,      "AUTOMOBILE REPAIR GUIDE"},
    TopicCase{'i', program::SectionId::ApplianceMaintenance,  "APPLIANCE MAINTENANCE"}));
// clang-format on

TEST(Companion, UnknownOrMissingLetterHandsBackToTheMainMenuAtOnce) {
  const std::array<std::optional<char>, 5> letters{std::nullopt, '\0', 'X', '5', 'A'};
  for (const std::optional<char> letter : letters) {
    RecordingProcessServices process;
    const CompanionRun run = run_companion("", letter, process);
    // The only screen that waited is the message that dwellkit did not start.
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(process.replaced, (Calls{{"./dwellkit", "dwellkit", "M"}}));
  }
}

// The keys from a guide's page 1 to its mini-menu.
std::string to_menu(program::SectionId section) {
  return std::string(program::section_of(section).pages.size(), 'c');
}

// The staged guide2.exe, handing back to a recording dwellkit.
struct HandBackCase {
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  std::string recorded;
};

TEST(CompanionProcess, HandsTheChoiceBackByReplacingItselfWithDwellkit) {
  const std::vector<HandBackCase> cases = {
      {{"guide2", "--headless", "--keys=" + to_menu(program::SectionId::ApplianceMaintenance) + "r",
        "I"},
       {},
       "dwellkit\nM\n"},
      {{"guide2", "--headless", "--keys=" + to_menu(program::SectionId::AutomobileRepair) + "Q",
        "L"},
       {},
       "dwellkit\nQ\n"},
      // As dwellkit starts it: nothing but the letter; the screen kind from the environment, which
      // carries it back.
      {{"guide2", "Z"}, {{"DWELLKIT_PRESENTER", "headless"}}, "dwellkit\nM\n"},
      // The picture protocol chosen for dwellkit goes back with it.
      {{"guide2", "Z"}, {{"DWELLKIT_PRESENTER", "headless:sixel"}}, "dwellkit\nM\n"},
  };
  for (const HandBackCase& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    TempDir dir;
    place_stand_in(dir.path(), "dwellkit");
    auto environment = c.environment;
    environment.emplace_back(kRecordVariable, (dir / "record.txt").string());
    environment.emplace_back(kMarkerVariable, "kept");
    environment.emplace_back(kStatusVariable, "9");
    const ChildResult result =
        run_child(copy_staged(dir.path(), "guide2.exe"), c.arguments, dir.path(), environment);
    EXPECT_EQ(result.status, 9) << result.output;
    EXPECT_EQ(read_file(dir / "record.txt"),
              c.recorded + "marker=kept\npresenter=" +
                  (c.environment.empty() ? "headless" : c.environment.front().second) + "\n");
  }
}

TEST(CompanionProcess, WithoutDwellkitSaysSoAndFails) {
  TempDir dir;
  const ChildResult result =
      run_child(copy_staged(dir.path(), "guide2.exe"),
                {"guide2", "--headless",
                 "--keys=" + to_menu(program::SectionId::ApplianceMaintenance) + "r", "I"},
                dir.path());
  EXPECT_EQ(result.status, companion::kHandBackFailedStatus);
  EXPECT_NE(result.output.find("cannot start ./dwellkit"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace dwellkit::testing
