#include "companion/companion.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell_support.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using Calls = std::vector<std::vector<std::string>>;

struct CompanionRun {
  int status = 0;
  std::vector<headless::Snapshot> screens;
};

// The wait hook is set before the run so every key wait is kept, and ProgramExit is caught so the
// status is reported the same way whether the companion returns or exits.
CompanionRun run_companion(std::string_view keys, std::optional<char> letter,
                           RecordingProcessServices& process,
                           std::span<const char* const> presenter_options = {}) {
  headless::HeadlessHost host(*headless::parse_key_script(keys));
  platform::SimulatedClock clock;
  platform::Pc pc(host, clock, process);
  CompanionRun run;
  host.on_wait([&](const platform::Pc& waiting) {
    run.screens.push_back(headless::take_snapshot(waiting));
  });
  try {
    run.status = companion::run_companion(pc, letter, presenter_options);
  } catch (const platform::ProgramExit& exit) {
    run.status = exit.status;
  }
  return run;
}

struct TopicCase {
  char letter;
  const char* title;
};

class CompanionTopic : public ::testing::TestWithParam<TopicCase> {};

TEST_P(CompanionTopic, OpensAtOnceSaysItIsNotWrittenAndHandsRAndQBack) {
  const TopicCase& c = GetParam();
  // Each pair is the key typed on the topic screen and the letter handed back: R (in either case)
  // returns "M" for the main menu, Q returns "Q".
  for (const auto& [key, handed_back] : {std::pair{"r", "M"}, std::pair{"Q", "Q"}}) {
    SCOPED_TRACE(std::string(1, c.letter) + " then " + key);
    RecordingProcessServices process;
    // Keys outside R and Q change nothing; the recording hand-back returns, so the companion
    // reports that it could not start dwellkit and ends when the keys run out.
    const CompanionRun run = run_companion(std::string("x5<Esc><F1>") + key, c.letter, process);
    // Five waits on the topic screen (before the first key and after each of x, 5, Esc and F1),
    // then one on the failure message after R or Q: six in all.
    ASSERT_EQ(run.screens.size(), 6u);
    const headless::Snapshot& topic = run.screens[0];
    EXPECT_EQ(topic.text_mode, platform::TextMode::Colour40);
    EXPECT_FALSE(topic.cursor_visible);
    const std::string title(c.title);
    const std::string row3 = topic.text(1, 3);
    const std::size_t at = row3.find(title);
    ASSERT_NE(at, std::string::npos) << row3;
    // Centred: as many blanks on each side, give or take one.
    const std::size_t right = row3.size() - at - title.size();
    EXPECT_TRUE(right == at || right == at + 1) << row3;
    // at is a 0-based string index while cells are counted from column 1, hence the + 1.
    EXPECT_EQ(platform::foreground_of(topic.cell(static_cast<int>(at) + 1, 3).attribute),
              Colour::kWhite);
    EXPECT_NE(topic.to_text().find("not yet written"), std::string::npos);
    EXPECT_NE(topic.to_text().find("(R) RETURN TO MAIN MENU"), std::string::npos);
    EXPECT_NE(topic.to_text().find("(Q) QUIT PROGRAM"), std::string::npos);
    // The ignored keys redraw nothing, so waits 1 to 4 match the first cell for cell.
    for (std::size_t wait = 1; wait < 5; ++wait) EXPECT_EQ(run.screens[wait].cells, topic.cells);

    EXPECT_EQ(process.replaced, (Calls{{"./dwellkit", "dwellkit", handed_back}}));
    EXPECT_NE(run.screens[5].to_text().find("CAN'T START ./dwellkit"), std::string::npos);
    EXPECT_EQ(run.status, companion::kHandBackFailedStatus);
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, CompanionTopic,
                         ::testing::Values(TopicCase{'I', "APPLIANCE MAINTENANCE"},
                                           TopicCase{'J', "APPLIANCE REPAIR"},
                                           TopicCase{'K', "AUTOMOBILE MAINTENANCE"},
                                           TopicCase{'L', "AUTOMOBILE REPAIR"},
                                           TopicCase{'i', "APPLIANCE MAINTENANCE"}));

TEST(Companion, UnknownOrMissingLetterHandsBackToTheMainMenuAtOnce) {
  const std::array<std::optional<char>, 5> letters{std::nullopt, '\0', 'X', '5', 'A'};
  for (const std::optional<char> letter : letters) {
    RecordingProcessServices process;
    // With no keys, the failure message is the only wait, so a topic screen never appeared.
    const CompanionRun run = run_companion("", letter, process);
    // The only screen that waited is the message that dwellkit did not start.
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(process.replaced, (Calls{{"./dwellkit", "dwellkit", "M"}}));
  }
}

TEST(Companion, HandsBackWithThePresenterOptionsBeforeTheLetter) {
  RecordingProcessServices process;
  const std::array<const char*, 2> options{"--window", "--graphics=sixel"};
  run_companion("q", 'K', process, options);
  // The options go between the program name and the letter, in the order given.
  EXPECT_EQ(process.replaced,
            (Calls{{"./dwellkit", "dwellkit", "--window", "--graphics=sixel", "Q"}}));
}

// The staged guide2.exe, handing back to a recording dwellkit.
struct HandBackCase {
  // Argument 0 first, as the child is to see it.
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  // The record file's lines before its marker and presenter lines.
  std::string recorded;
};

TEST(CompanionProcess, HandsTheChoiceBackByReplacingItselfWithDwellkit) {
  const std::vector<HandBackCase> cases = {
      {{"guide2", "--headless", "--keys=r", "I"}, {}, "dwellkit\n--headless\nM\n"},
      {{"guide2", "--headless", "--keys=Q", "L"}, {}, "dwellkit\n--headless\nQ\n"},
      // As dwellkit starts it: nothing but the letter; the screen kind from the environment.
      {{"guide2", "Z"}, {{"DWELLKIT_PRESENTER", "headless"}}, "dwellkit\n--headless\nM\n"},
      // The picture protocol chosen for dwellkit goes back with it.
      {{"guide2", "Z"},
       {{"DWELLKIT_PRESENTER", "headless:sixel"}},
       "dwellkit\n--headless\n--graphics=sixel\nM\n"},
  };
  for (const HandBackCase& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    TempDir dir;
    // The child runs in this directory, so the hand-back's "./dwellkit" finds this recording
    // program.
    place_stand_in(dir.path(), "dwellkit");
    auto environment = c.environment;
    environment.emplace_back(kRecordVariable, (dir / "record.txt").string());
    environment.emplace_back(kMarkerVariable, "kept");
    environment.emplace_back(kStatusVariable, "9");
    const ChildResult result =
        run_child(copy_staged(dir.path(), "guide2.exe"), c.arguments, dir.path(), environment);
    // Status 9 comes from the recording dwellkit, which shows that guide2 was replaced rather than
    // waited on.
    EXPECT_EQ(result.status, 9) << result.output;
    // Without DWELLKIT_PRESENTER the companion passes "headless" on after --headless; with it, the
    // value is passed through unchanged, and "headless:sixel" also adds --graphics=sixel.
    EXPECT_EQ(read_file(dir / "record.txt"),
              c.recorded + "marker=kept\npresenter=" +
                  (c.environment.empty() ? "headless" : c.environment.front().second) + "\n");
  }
}

TEST(CompanionProcess, WithoutDwellkitSaysSoAndFails) {
  TempDir dir;
  const ChildResult result = run_child(copy_staged(dir.path(), "guide2.exe"),
                                       {"guide2", "--headless", "--keys=r", "I"}, dir.path());
  EXPECT_EQ(result.status, companion::kHandBackFailedStatus);
  EXPECT_NE(result.output.find("cannot start ./dwellkit"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace dwellkit::testing
