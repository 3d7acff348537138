/*
 * Checks the start-up sequence: a green title box in 40-column text, the house picture in CGA
 * graphics, then a bordered disclaimer in 80-column text that waits for a key. run_watched keeps a
 * snapshot of each screen presented and of each key wait, with the tick count at each, and can
 * push keys into the keyboard during a pause. The tests cover layout and colours, the two 182-tick
 * pauses, keys typed ahead, pauses that cross midnight, and a preset letter that skips the whole
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "program/pictures/picture_loader.h"
#include "shell_support.h"
#include "support/text.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using platform::TextMode;

// The screens are told apart by text mode and by a heading at a fixed place.
bool is_main_menu(const headless::Snapshot& s) {
  return s.text_mode == TextMode::Colour40 && s.text(16, 3, 9) == "MAIN MENU";
}
bool is_first_help_page(const headless::Snapshot& s) {
  return s.text_mode == TextMode::Colour80 && s.text(27, 4, 8) == "DWELLKIT" &&
         bg(s, 1, 1) == Colour::kBlue;
}

TEST(TitleSequence, TitleBoxThenHousePictureThenDisclaimerEachAfterItsPause) {
  // "x" answers the disclaimer with a key other than H, so the second wait is the main menu.
  const WatchedRun run = run_watched("x");
  ASSERT_EQ(run.presents.size(), 2u);
  ASSERT_EQ(run.waits.size(), 2u);

  const auto& box = run.presents[0];
  EXPECT_FALSE(box.graphics_on);
  EXPECT_EQ(box.text_mode, TextMode::Colour40);
  EXPECT_FALSE(box.cursor_visible);
  // Five blanks, a corner at column 6, 27 rules, a corner at column 34, then six blanks: 40
  // columns.
  EXPECT_EQ(box.row_unicode(5), "     ╒" + repeat("═", 27) + "╕      ");
  for (int row = 6; row <= 12; ++row) {
    EXPECT_EQ(box.text(6, row, 1), "\xB3") << row;
    EXPECT_EQ(box.text(34, row, 1), "\xB3") << row;
  }
  EXPECT_EQ(box.row_unicode(13), "     ╘" + repeat("═", 27) + "╛      ");
  EXPECT_EQ(box.text(7, 7, 9), "DWELLKIT ");
  EXPECT_EQ(box.text(4, 17), "           Version 2.0               ");
  // The credit lines stay inside the box: nothing but blanks beside them.
  for (int row : {9, 11}) {
    // The credit lines start at column 7, just inside the box, with columns 1 to 5 and 35 to 40
    // blank.
    EXPECT_NE(box.text(7, row, 1), " ") << row;
    EXPECT_EQ(box.text(1, row, 5), "     ") << row;
    EXPECT_EQ(box.text(35, row), "      ") << row;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      // Blank cells are skipped, so only visible characters must be green on black.
      if (box.cell(column, row).code == ' ') continue;
      ASSERT_EQ(fg(box, column, row), Colour::kGreen) << column << "," << row;
      ASSERT_EQ(bg(box, column, row), Colour::kBlack) << column << "," << row;
    }
  }

  const auto& house = run.presents[1];
  EXPECT_TRUE(house.graphics_on);
  EXPECT_EQ(house.graphics_mode, platform::GraphicsMode::Cga320Palette1);
  EXPECT_EQ(house.background_colour, Colour::kBlue);
  // Whatever house.pic holds in the program directory (or an untouched buffer without it).
  platform::FrameBuffer expected{};
  // Starting from a zeroed buffer, the comparison holds whether or not the file is present.
  program::read_picture_file("house.pic", expected);
  EXPECT_EQ(house.frame_buffer, expected);

  // Both pauses are measured as differences, so they do not depend on the starting tick.
  EXPECT_EQ(run.ticks_at_present[1] - run.ticks_at_present[0], 182u);
  EXPECT_EQ(run.ticks_at_wait[0] - run.ticks_at_present[1], 182u);

  const auto& disclaimer = run.waits[0];
  EXPECT_FALSE(disclaimer.graphics_on);
  EXPECT_EQ(disclaimer.text_mode, TextMode::Colour80);
  EXPECT_FALSE(disclaimer.cursor_visible);
  EXPECT_EQ(disclaimer.row_unicode(1), "╒" + repeat("═", 78) + "╕");
  EXPECT_EQ(disclaimer.row_unicode(21), "╘" + repeat("═", 78) + "╛");
  for (int row = 2; row <= 20; ++row) {
    EXPECT_EQ(disclaimer.text(1, row, 1), "\xB3") << row;
    EXPECT_EQ(disclaimer.text(80, row, 1), "\xB3") << row;
  }
  EXPECT_EQ(disclaimer.text(2, 4, 35), "                         Dwellkit  ");
  const std::string prompt =
      "  Press H key for help                      Press any other key to continue";
  // One more column than the prompt is read, so nothing may follow it on the row.
  EXPECT_EQ(disclaimer.text(2, 20, static_cast<int>(prompt.size()) + 1), prompt + " ");
  for (int row : {6, 7, 8, 9, 10, 11, 12, 16}) {
    EXPECT_NE(disclaimer.text(2, row, 78), std::string(78, ' ')) << row;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (disclaimer.cell(column, row).code == ' ') continue;
      ASSERT_EQ(fg(disclaimer, column, row), Colour::kWhite) << column << "," << row;
      ASSERT_EQ(bg(disclaimer, column, row), Colour::kBlack) << column << "," << row;
    }
  }
  EXPECT_TRUE(is_main_menu(run.waits[1]));
}

struct Answer {
  const char* keys;
  bool opens_help;
};

class DisclaimerAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(DisclaimerAnswer, HOpensTheHelpPagesAnyOtherKeyTheMainMenu) {
  const WatchedRun run = run_watched(GetParam().keys);
  ASSERT_EQ(run.waits.size(), 2u);
  EXPECT_EQ(is_first_help_page(run.waits[1]), GetParam().opens_help);
  // Alt-h counts as some other key, not as H.
  EXPECT_EQ(is_main_menu(run.waits[1]), !GetParam().opens_help);
}

INSTANTIATE_TEST_SUITE_P(Keys, DisclaimerAnswer,
                         ::testing::Values(Answer{"H", true}, Answer{"h", true}, Answer{"x", false},
                                           Answer{"<Esc>", false}, Answer{"<Enter>", false},
                                           Answer{"<Alt-h>", false}));

struct TypedAhead {
  std::size_t pause;  // 0: the title box, 1: the house picture
  std::uint8_t key;
  bool opens_help;
};

class KeyTypedDuringAPause : public ::testing::TestWithParam<TypedAhead> {};

TEST_P(KeyTypedDuringAPause, NeitherShortensItNorIsLostAndAnswersTheDisclaimerAtOnce) {
  const TypedAhead& typed = GetParam();
  // The hook runs during each pause with its index, pushing the key only in the chosen pause.
  const WatchedRun run = run_watched("", std::nullopt, [&](platform::Pc& pc, std::size_t at) {
    if (at == typed.pause) pc.keys().push(typed.key);
  });
  // 364 is two full pauses of 182 ticks: the queued key shortens neither.
  EXPECT_EQ(run.ticks_paused, 364u);
  // The disclaimer never waited: the first key wait is already the screen the key chose.
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(is_first_help_page(run.waits[0]), typed.opens_help);
  EXPECT_EQ(is_main_menu(run.waits[0]), !typed.opens_help);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTypedDuringAPause,
                         ::testing::Values(TypedAhead{1, 'h', true}, TypedAhead{0, 'H', true},
                                           TypedAhead{1, 'q', false}));

TEST(TitleSequence, PausesAcrossMidnightStillLastTheirLength) {
  // Starting 100 ticks before the day ends puts midnight inside the first pause; starting 250
  // before leaves 68 ticks after the first pause, so midnight falls inside the second.
  for (const std::uint32_t start : {platform::kTicksPerDay - 100, platform::kTicksPerDay - 250}) {
    const WatchedRun run = run_watched("x", std::nullopt, {}, start);
    ASSERT_EQ(run.presents.size(), 2u) << start;
    EXPECT_EQ(run.ticks_at_present[1] - run.ticks_at_present[0], 182u) << start;
    EXPECT_EQ(run.ticks_at_wait[0] - run.ticks_at_present[1], 182u) << start;
    EXPECT_TRUE(is_main_menu(run.waits.back())) << start;
  }
}

TEST(TitleSequence, PresetLetterSkipsIt) {
  // With a preset letter there are no presented screens and no pauses; the first wait is the main
  // menu.
  const WatchedRun run = run_watched("", 'x');
  EXPECT_TRUE(run.presents.empty());
  EXPECT_EQ(run.ticks_paused, 0u);
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_TRUE(is_main_menu(run.waits[0]));
}

}  // namespace
}  // namespace dwellkit::testing
