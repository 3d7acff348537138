/*
 * Checks the main menu end to end through the headless presenter. run_program feeds a key script
 * and a preset letter, and each test reads the snapshot kept at every key wait. The tests cover
 * how the menu is drawn (text, frame, colours, cursor) and which keys it ignores, including how an
 * extended key's second code counts. They also cover the quit question with its answers and exit
 * status, and how a preset letter chooses the first screen.
 */
#include <gtest/gtest.h>

#include "presenters/headless/headless_host.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using platform::TextMode;

// The preset 'm' is not one of the menu's letters, so the menu is drawn, and the empty script
// leaves a single key wait. Columns and rows count from 1, and text(column, row, length) reads
// that many cells.
TEST(MainMenu, DrawsEveryTextFrameAndColour) {
  const FinishedRun run = run_program("", 'm');
  ASSERT_EQ(run.screens.size(), 1u);
  const auto& menu = run.last();
  EXPECT_FALSE(menu.graphics_on);
  EXPECT_EQ(menu.text_mode, TextMode::Colour40);
  EXPECT_FALSE(menu.cursor_visible);
  EXPECT_EQ(menu.cursor_column, 1);
  EXPECT_EQ(menu.cursor_row, 25);
  EXPECT_EQ(menu.text(7, 1, 8), "DWELLKIT");
  EXPECT_EQ(fg(menu, 7, 1), Colour::kBlue);
  EXPECT_EQ(menu.text(16, 3, 9), "MAIN MENU");
  EXPECT_EQ(fg(menu, 16, 3), Colour::kWhite);
  // row_unicode turns a row's cells into Unicode, so the box-drawing frame compares as plain text.
  // Maintenance entries sit left of the middle bar and repair entries right of it.
  EXPECT_EQ(menu.row_unicode(6), "╔══════════════════╦═══════════════════╗");
  EXPECT_EQ(menu.row_unicode(7), "║ MAINTENANCE MENU ║    REPAIR MENU    ║");
  EXPECT_EQ(menu.row_unicode(9), "║ (A)==> AIR COND. ║  (B)==> AIR COND. ║");
  EXPECT_EQ(menu.row_unicode(13), "║ (I)==> APLIANCES ║  (J)==> APPLIANCES║");
  EXPECT_EQ(menu.row_unicode(15), "╚════════╦═════════╩═════════╦═════════╝");
  EXPECT_EQ(menu.row_unicode(17), "         ║ (T)=> TOOLS       ║          ");
  EXPECT_EQ(menu.row_unicode(18), "         ║ (Q)=> QUIT PROGRAM║          ");
  EXPECT_EQ(menu.row_unicode(20), "         ╚═══════════════════╝          ");
  EXPECT_EQ(menu.text(5, 21, 31), "ENTER LETTER OF PROGRAM DESIRED");
  EXPECT_EQ(fg(menu, 5, 21), Colour::kYellow);
  // The frame cells at (1,6) and (30,15) are green while the entry letter at (3,9) is white, so
  // the frame and the entries are coloured apart.
  EXPECT_EQ(fg(menu, 1, 6), Colour::kGreen);
  EXPECT_EQ(fg(menu, 30, 15), Colour::kGreen);
  EXPECT_EQ(fg(menu, 3, 9), Colour::kWhite);
  EXPECT_EQ(bg(menu, 20, 12), Colour::kBlack);
}

TEST(MainMenu, IgnoresKeysOutsideItsLettersAndJudgesAnExtendedKeysSecondCode) {
  // M, R, S, digits and punctuation do nothing; F1 is 0 then 59 (';'), Alt-Q is 0 then 16.
  const FinishedRun run = run_program("MRS5.<F1><Alt-q><Esc>q", 'x');
  // One wait per key: the menu stays drawn the same until q opens the question.
  ASSERT_GE(run.screens.size(), 2u);
  // The last screen is the question opened by q, so the loop stops one short of it. Every earlier
  // wait must match the first cell for cell, proving no ignored key redrew anything.
  for (std::size_t at = 1; at + 1 < run.screens.size(); ++at) {
    EXPECT_EQ(run.screens[at].cells, run.screens[0].cells) << "wait " << at;
  }
  EXPECT_EQ(run.last().text(1, 1, 39), "Are you sure you want to exit program ?");
}

TEST(MainMenu, SecondCodeOfAnExtendedKeyCountsAsItsCharacter) {
  // PgDn is 0 then 81, the code of 'Q': the 0 is dropped and the 81 opens the quit question.
  const FinishedRun run = run_program("<PgDn>", 'x');
  EXPECT_EQ(run.last().text(1, 1, 39), "Are you sure you want to exit program ?");
}

// One answer to the quit question: the keys including the opening q, the exit status expected, and
// whether the menu must be showing at the last wait.
struct QuitCase {
  const char* keys;
  int status;
  bool menu_after;
};

class QuitConfirmation : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitConfirmation, YesEndsWithStatusOneAnythingElseDrawsTheMenu) {
  const QuitCase& c = GetParam();
  const FinishedRun run = run_program(c.keys, 'x');
  EXPECT_EQ(run.status, c.status);
  // Only a non-yes answer is followed by another key wait on the menu; after a yes the last screen
  // may still be the question.
  if (c.menu_after) {
    EXPECT_EQ(run.last().text(16, 3, 9), "MAIN MENU");
  }
}

// Both cases of y and n are covered. Esc, Enter and F1 stand for other keys, and F1 arrives as 0
// then 59, neither of which is y.
INSTANTIATE_TEST_SUITE_P(Answers, QuitConfirmation,
                         ::testing::Values(QuitCase{"qY", 1, false}, QuitCase{"Qy", 1, false},
                                           QuitCase{"qn", 0, true}, QuitCase{"QN", 0, true},
                                           QuitCase{"q<Esc>", 0, true},
                                           QuitCase{"q<Enter>", 0, true},
                                           QuitCase{"q<F1>", 0, true}));

// Without a length, text reads the whole 40-column row, so the trailing blank shows the question
// keeps the 40-column mode. The blank third row shows nothing else is printed.
TEST(QuitConfirmation, KeepsTheWidthAndAsksInLightRed) {
  const FinishedRun run = run_program("q", 'x');
  const auto& question = run.last();
  EXPECT_EQ(question.text_mode, TextMode::Colour40);
  EXPECT_EQ(question.text(1, 1), "Are you sure you want to exit program ? ");
  EXPECT_EQ(question.text(1, 2, 13), "(Y)ES / (N)O ");
  EXPECT_EQ(fg(question, 1, 1), Colour::kLightRed);
  EXPECT_EQ(question.text(1, 3), std::string(40, ' '));
}

// Built by hand rather than through run_program so the Pc can be read after the run. Preset 'q'
// opens the question at once and the script's y answers it.
TEST(QuitConfirmation, YesLeavesTheMonoEightyColumnMode) {
  RecordingProcessServices process;
  headless::HeadlessHost host(*headless::parse_key_script("y"));
  platform::SimulatedClock clock;
  platform::Pc pc(host, clock, process);
  EXPECT_EQ(program::run_program(pc, 'q'), 1);
  EXPECT_EQ(pc.console().mode(), TextMode::Mono80);
  EXPECT_FALSE(pc.graphics().initialised());
}

TEST(StartUp, PresetLettersDispatchWithoutDrawingTheMenu) {
  // Q as a preset goes straight to the question: the first screen seen is the question.
  const FinishedRun run = run_program("", 'q');
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.last().text(1, 1, 12), "Are you sure");
  // An empty argument and unlisted characters draw the menu.
  for (char preset : {'\0', 'X', '5', 'm'}) {
    const FinishedRun other = run_program("", preset);
    ASSERT_EQ(other.screens.size(), 1u) << preset;
    EXPECT_EQ(other.last().text(16, 3, 9), "MAIN MENU") << preset;
  }
}

}  // namespace
}  // namespace dwellkit::testing
