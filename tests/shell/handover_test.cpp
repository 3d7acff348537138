#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell_support.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using platform::TextMode;

using Calls = std::vector<std::vector<std::string>>;

// The column where "HIT ANY KEY" starts on a row, 0 when it is not there, and whether the rest of
// the row is blank.
int hit_any_key_column(const headless::Snapshot& s, int row) {
  const std::string line = s.text(1, row);
  const std::size_t at = line.find("HIT ANY KEY");
  if (at == std::string::npos) return 0;
  std::string rest = line;
  rest.replace(at, 11, 11, ' ');
  return rest == std::string(line.size(), ' ') ? static_cast<int>(at) + 1 : -1;
}

struct PromptCase {
  char letter;
  int prompt_column;
};

class HandoverPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(HandoverPrompt, AsksForTheDiskThenReportsTheMissingCompanionAndReturnsToTheMenu) {
  const PromptCase& c = GetParam();
  RecordingProcessServices process;
  // From the main menu: the letter typed in lower case, any key, then any key again.
  const std::string keys{static_cast<char>(c.letter | 0x20), '.', '.'};
  const FinishedRun run = run_program(keys, 'x', &process);
  ASSERT_EQ(run.screens.size(), 4u);

  const auto& prompt = run.screens[1];
  EXPECT_EQ(prompt.text_mode, TextMode::Colour40);
  EXPECT_EQ(prompt.text(1, 11), "         INSERT PROGRAM DISK            ");
  EXPECT_EQ(hit_any_key_column(prompt, 13), c.prompt_column);
  for (int row = 1; row <= 25; ++row) {
    if (row != 11 && row != 13) {
      EXPECT_EQ(prompt.text(1, row), std::string(40, ' ')) << row;
    }
  }
  // The colours the main menu left: yellow on black.
  EXPECT_EQ(fg(prompt, 10, 11), Colour::kYellow);
  EXPECT_EQ(bg(prompt, 1, 1), Colour::kBlack);

  const std::string argument(1, c.letter);
  // Only the companion beside the program is tried.
  EXPECT_EQ(process.replaced, (Calls{{"guide2.exe", "guide2", argument}}));

  const auto& failure = run.screens[2];
  EXPECT_EQ(failure.text(1, 11), "        CAN'T FIND GUIDE2.EXE           ");
  EXPECT_EQ(hit_any_key_column(failure, 13), 14);
  EXPECT_EQ(run.last().text(16, 3, 9), "MAIN MENU");
}

INSTANTIATE_TEST_SUITE_P(Letters, HandoverPrompt,
                         ::testing::Values(PromptCase{'H', 15}, PromptCase{'I', 14},
                                           PromptCase{'J', 14}, PromptCase{'K', 14},
                                           PromptCase{'L', 14}, PromptCase{'T', 14}));

TEST(Handover, NothingStartsBeforeTheKeyAndAnyKeyStartsIt) {
  RecordingProcessServices waiting;
  run_program("j", 'x', &waiting);
  EXPECT_TRUE(waiting.replaced.empty());
  for (const char* key : {"<Esc>", "q", "<F10>"}) {
    RecordingProcessServices process;
    run_program(std::string("j") + key, 'x', &process);
    EXPECT_EQ(process.replaced.size(), 1u) << key;
  }
}

TEST(Handover, UpArrowOnTheMainMenuActsAsH) {
  // <Up> is 0 then 72, the code of 'H'.
  RecordingProcessServices process;
  const FinishedRun run = run_program("<Up>.", 'x', &process);
  ASSERT_GE(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[1].text(10, 11, 19), "INSERT PROGRAM DISK");
  ASSERT_FALSE(process.replaced.empty());
  EXPECT_EQ(process.replaced[0], (std::vector<std::string>{"guide2.exe", "guide2", "H"}));
}

TEST(Handover, PresetLetterShowsThePromptInTheStartUpModeAndColours) {
  RecordingProcessServices process;
  const FinishedRun run = run_program("", 't', &process);
  ASSERT_EQ(run.screens.size(), 1u);
  const auto& prompt = run.last();
  EXPECT_EQ(prompt.text_mode, TextMode::Colour80);
  EXPECT_EQ(prompt.text(10, 11, 19), "INSERT PROGRAM DISK");
  EXPECT_EQ(prompt.cell(10, 11).attribute, 0x07);
}

// The real thing: the staged dwellkit replaces itself by whatever guide2.exe it finds.
TEST(HandoverProcess, CompanionGetsTheLetterAndEnvironmentAndItsStatusEndsTheProcess) {
  TempDir dir;
  place_stand_in(dir.path(), "guide2.exe");
  const ChildResult result =
      run_child(copy_staged(dir.path(), "dwellkit"),
                {"dwellkit", "--headless", "--graphics=sixel", "--keys=x", "k"}, dir.path(),
                {{kRecordVariable, (dir / "record.txt").string()},
                 {kMarkerVariable, "passed on"},
                 {kStatusVariable, "42"}});
  EXPECT_EQ(result.status, 42) << result.output;
  // The companion also learns which kind of screen dwellkit was shown on, and how it showed
  // pictures.
  EXPECT_EQ(read_file(dir / "record.txt"),
            "guide2\nK\nmarker=passed on\npresenter=headless:sixel\n");
}

TEST(HandoverProcess, WithoutACompanionTheFailureScreenLeadsToTheMainMenu) {
  TempDir dir;
  const ChildResult result = run_child(
      copy_staged(dir.path(), "dwellkit"),
      {"dwellkit", "--headless", "--keys=..", "--dump=" + (dir / "screens").string(), "H"},
      dir.path());
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(read_file(dir / "screens/000001.txt").find("INSERT PROGRAM DISK"), std::string::npos);
  EXPECT_NE(read_file(dir / "screens/000002.txt").find("CAN'T FIND GUIDE2.EXE"), std::string::npos);
  EXPECT_NE(read_file(dir / "screens/000003.txt").find("MAIN MENU"), std::string::npos);
}

}  // namespace
}  // namespace dwellkit::testing
