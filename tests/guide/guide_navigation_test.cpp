// The guide pages, the pilot-lighting page and the mini-menus of the three repair guides, driven
// through the whole program with scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/text.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using platform::TextMode;

// Every cell of the visible screen stands on black.
::testing::AssertionResult all_black(const headless::Snapshot& s) {
  // Scans rows 1 to kRows and the snapshot's own column count. It stops at the first cell whose
  // background is not black and names it by column and row.
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= s.columns(); ++column) {
      if (bg(s, column, row) != Colour::kBlack)
        return ::testing::AssertionFailure() << "(" << column << "," << row << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// One repair guide's page count, head colour and title, shared by the parameterised page tests.
struct RepairGuide {
  char letter;  // main-menu letter
  // pages presses of C from page one open the mini-menu, and pages - 1 presses reach the last
  // page.
  int pages;
  int head_colour;
  // Compared from column 26 of row 3, leading blanks included; its last character must be white.
  std::string_view title;
  // Lets GoogleTest print the parameter as its letter.
  friend void PrintTo(const RepairGuide& guide, std::ostream* out) { *out << guide.letter; }
};

// clang-format off
//                                                letter pages head colour          title
constexpr auto kRepairGuides = std::to_array<RepairGuide>({
    {'d', 4, Colour::kLightCyan, "     ELECTRICL REPAIR GUIDE"},
    {'f', 7, Colour::kYellow,    "   HEATER/FURNACE REPAIR GUIDE"},
    {'b', 7, Colour::kLightCyan, " AIR CONDITIONING REPAIR GUIDE"},
});
// clang-format on

class RepairGuidePages : public ::testing::TestWithParam<RepairGuide> {};

// With no keys, page one is the only screen. It must be 80-column colour text, with graphics off
// and the cursor hidden.
TEST_P(RepairGuidePages, PageOneDrawsTheFrameTitleHeadsPromptAndCells) {
  const RepairGuide& guide = GetParam();
  const FinishedRun run = run_program("", guide.letter);
  ASSERT_EQ(run.screens.size(), 1u);
  const auto& page = run.last();
  EXPECT_FALSE(page.graphics_on);
  EXPECT_EQ(page.text_mode, TextMode::Colour80);
  EXPECT_FALSE(page.cursor_visible);
  EXPECT_TRUE(all_black(page));

  // Builds a frame row of 1 + 26 + 1 + 26 + 1 + 24 + 1 = 80 characters. That puts the tees at
  // columns 28 and 55 and the right edge at 80, the columns checked for yellow below.
  auto ruled = [](std::string_view left, std::string_view fill, std::string_view tee,
                  std::string_view right) {
    return std::string(left) + repeat(fill, 26) + std::string(tee) + repeat(fill, 26) +
           std::string(tee) + repeat(fill, 24) + std::string(right);
  };
  EXPECT_EQ(page.row_unicode(4), ruled("╔", "═", "╤", "╗"));
  EXPECT_EQ(page.row_unicode(6), ruled("╠", "═", "╪", "╣"));
  EXPECT_EQ(page.row_unicode(22), ruled("║", " ", "│", "║"));
  EXPECT_EQ(page.row_unicode(23), ruled("╚", "═", "╧", "╝"));
  for (int row : {4, 5, 6, 7, 15, 22, 23}) {
    for (int column : {1, 28, 55, 80}) EXPECT_EQ(fg(page, column, row), Colour::kYellow) << row;
  }
  EXPECT_EQ(page.text(1, 1), std::string(80, ' '));
  EXPECT_EQ(page.text(1, 24), std::string(80, ' '));

  EXPECT_EQ(page.text(26, 3, static_cast<int>(guide.title.size())), guide.title);
  EXPECT_EQ(fg(page, 26 + static_cast<int>(guide.title.size()) - 1, 3), Colour::kWhite);
  // Each head sits inside its column: TROUBLE starts at 1 + 9 + 1 = 11, CAUSE at 28 + 10 + 1 = 39
  // and REMEDY at 55 + 10 + 1 = 66, the columns whose colour is checked next.
  EXPECT_EQ(page.row_unicode(5), "║" + std::string(9, ' ') + "TROUBLE" + std::string(10, ' ') +
                                     "│" + std::string(10, ' ') + "CAUSE" + std::string(11, ' ') +
                                     "│" + std::string(10, ' ') + "REMEDY" + std::string(8, ' ') +
                                     "║");
  for (int column : {11, 39, 66}) EXPECT_EQ(fg(page, column, 5), guide.head_colour);
  EXPECT_EQ(page.text(28, 25, 27), "    (C)ontinue    (B)ack   ");
  // Column 32 is the opening parenthesis of "(C)ontinue", 28 + 4.
  EXPECT_EQ(fg(page, 32, 25), Colour::kLightCyan);
  // Row 7 is the first row under the heads; columns 30 and 56 fall inside the cause and remedy
  // columns.
  EXPECT_EQ(page.text(3, 7, 2), "1.");
  EXPECT_EQ(fg(page, 3, 7), Colour::kLightRed);
  EXPECT_EQ(fg(page, 30, 7), Colour::kLightMagenta);
  EXPECT_EQ(fg(page, 56, 7), Colour::kLightGreen);
}

// C pressed n - 1 times and then B pressed n - 1 times record 2n - 1 screens; for n = 4, page p is
// screen p going forwards and screen 6 - p coming back. Equal cells show that a page drawn on the
// way back keeps nothing of the page it replaced. Each page also differing from the one before
// shows that C really turned the page.
TEST_P(RepairGuidePages, PagingForwardsAndBackLeavesNothingOfAnotherPage) {
  const RepairGuide& guide = GetParam();
  const int n = guide.pages;
  const FinishedRun run = run_program(repeat("C", n - 1) + repeat("B", n - 1), guide.letter);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(2 * n - 1));
  for (int page = 0; page < n; ++page) {
    const auto& forwards = run.screens[static_cast<std::size_t>(page)];
    const auto& backwards = run.screens[static_cast<std::size_t>(2 * n - 2 - page)];
    EXPECT_EQ(backwards.cells, forwards.cells) << "page " << page + 1;
    if (page > 0) {
      EXPECT_NE(forwards.cells, run.screens[static_cast<std::size_t>(page - 1)].cells) << page;
    }
  }
}

TEST_P(RepairGuidePages, BOnPageOneDrawsPageOneAgainAndCOnTheLastPageOpensTheMiniMenu) {
  const RepairGuide& guide = GetParam();
  // b and B on page one each redraw page one. Then pages presses of c pass the last page and open
  // the 40-column mini-menu.
  const FinishedRun run = run_program("bB" + repeat("c", guide.pages), guide.letter);
  EXPECT_EQ(run.screens[1].cells, run.screens[0].cells);
  EXPECT_EQ(run.screens[2].cells, run.screens[0].cells);
  EXPECT_EQ(run.last().text_mode, TextMode::Colour40);
  EXPECT_NE(run.last().to_text().find("(R) RETURN TO MAIN MENU"), std::string::npos);
}

TEST_P(RepairGuidePages, TheMainMenuLetterInEitherCaseOpensPageOne) {
  const RepairGuide& guide = GetParam();
  // The page drawn when the program starts on the guide's letter is the reference.
  const auto page_one = run_program("", guide.letter).last();
  // The letters in kRepairGuides are lowercase, so subtracting 'a' and adding 'A' gives the
  // capital.
  for (char letter : {guide.letter, static_cast<char>(guide.letter - 'a' + 'A')}) {
    // Started at 'm', one key must give exactly two screens: the first is checked to be the main
    // menu, and the second must be page one.
    const FinishedRun run = run_program(std::string(1, letter), 'm');
    ASSERT_EQ(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(16, 3, 9), "MAIN MENU");
    EXPECT_EQ(run.last().text_mode, TextMode::Colour80);
    EXPECT_EQ(run.last().cells, page_one.cells) << letter;
  }
}

// Names each instance by the guide's letter.
INSTANTIATE_TEST_SUITE_P(Guides, RepairGuidePages, ::testing::ValuesIn(kRepairGuides),
                         [](const auto& info) { return std::string(1, info.param.letter); });

// Keys pressed from a preset screen, and the plain keys that should end on the same screen. An
// empty same_as means the screen drawn with no keys at all.
struct KeyCase {
  const char* name;
  char preset;
  const char* keys;
  const char* same_as;  // the keys that reach the same screen the plain way
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.keys; }
};

// clang-format off
//                  name                             preset keys                      same as
constexpr auto kPageKeyCases = std::to_array<KeyCase>({
    {"ExtendedSecondCode67ActsAsC",          'd', "<F9>",                       "C"},
    {"ExtendedSecondCode66ActsAsB",          'd', "CC<F8>",                     "C"},
    {"LowerCaseActsAsUpperCase",             'b', "ccb",                        "C"},
    {"OtherKeysAreDropped",                  'd', "xE1 <Esc><Enter><F1><Up><Alt-c><PgDn>", ""},
    {"PAndVDoNothingOnPageOne",              'f', "PpVv<Shift-F3><Down>",       ""},
    {"PDoesNothingOnPageFour",               'f', "CCCPp<Down>",                "CCC"},
    {"VDoesNothingOnPageThree",              'f', "CCVv<Shift-F3>",             "CC"},
    {"PAndVDoNothingOnPagesTwoFiveSixSeven", 'f', "CPVCCCPVCPVCPV",             "CCCCCC"},
    {"ElectricalPagesHaveNoExtraKeys",       'd', "PVCPVCPVCPV",                "CCC"},
    {"AirConditioningPagesHaveNoExtraKeys",  'b', "PVCCCCCCPVR",                "CCCCCC"},
});
// clang-format on

class PageKeys : public ::testing::TestWithParam<KeyCase> {};

// Only the last screen's cells and text mode are compared, not how many screens were drawn. A key
// that redraws the current page unchanged therefore passes just as a dropped key does.
TEST_P(PageKeys, ReachTheSameScreenAsThePlainKeys) {
  const KeyCase& c = GetParam();
  const FinishedRun run = run_program(c.keys, c.preset);
  const FinishedRun plain = run_program(c.same_as, c.preset);
  EXPECT_EQ(run.last().cells, plain.last().cells);
  EXPECT_EQ(run.last().text_mode, plain.last().text_mode);
}

// Test names come from the name field, so each must be a valid identifier and unique.
INSTANTIATE_TEST_SUITE_P(Cases, PageKeys, ::testing::ValuesIn(kPageKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On page three, "(P)" fills columns 3 to 5 in light cyan and its text runs in light red from
// column 8. On page four, the parenthesis of "(V)" is at column 60, 56 + 4.
TEST(HeatingRepair, PageThreeShowsThePilotKeyInLightCyanBesideLightRedText) {
  const auto page = run_program("CC", 'f').last();
  EXPECT_EQ(page.text(3, 15, 25), "(P)  Pilot lighting      ");
  for (int column = 3; column <= 5; ++column) EXPECT_EQ(fg(page, column, 15), Colour::kLightCyan);
  for (int column = 8; column <= 21; ++column) EXPECT_EQ(fg(page, column, 15), Colour::kLightRed);
  const auto page4 = run_program("CCC", 'f').last();
  EXPECT_EQ(page4.text(56, 16, 24), "    (V) View thermostat ");
  EXPECT_EQ(fg(page4, 60, 16), Colour::kLightCyan);
  EXPECT_EQ(fg(page4, 56, 15), Colour::kLightGreen);
}

TEST(HeatingRepair, PilotLightingPageThenAnyKeyDrawsPageOneInFull) {
  // P, p and Down each open the pilot page from page three; Down counts because its second code is
  // that of P.
  for (const char* open : {"CCP", "CCp", "CC<Down>"}) {
    const FinishedRun run = run_program(std::string(open) + "x", 'f');
    // Screens 0 to 2 are pages one to three, so screen 3 is the pilot page; the trailing x is its
    // any key.
    const auto& pilot = run.screens[3];
    EXPECT_EQ(pilot.text_mode, TextMode::Colour80) << open;
    EXPECT_FALSE(pilot.cursor_visible);
    EXPECT_TRUE(all_black(pilot));
    EXPECT_EQ(pilot.text(28, 2, 27), "PILOT LIGHTING INSTRUCTIONS");
    EXPECT_EQ(pilot.text(28, 3, 27), std::string(27, '*'));
    EXPECT_EQ(pilot.text(36, 18, 11), "Hit any key");
    // Steps 1 to 6 stand on rows 5 to 10 as " 1." to " 6.", step 7 is on row 12 and the note is on
    // row 16.
    for (int step = 1; step <= 6; ++step) {
      EXPECT_EQ(pilot.text(1, 4 + step, 3), (std::string{' ', static_cast<char>('0' + step), '.'}));
    }
    EXPECT_EQ(pilot.text(1, 12, 3), " 7.");
    EXPECT_EQ(pilot.text(1, 16, 6), " NOTE:");
    // Nothing of the table is left, and every written character is light green.
    for (int row : {1, 4, 15, 17, 19, 20, 21, 22, 23, 24, 25}) {
      EXPECT_EQ(pilot.text(1, row), std::string(80, ' ')) << row;
    }
    // Each non-blank character must be light green, and each row must end by column 66.
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (pilot.cell(column, row).code != ' ') {
          EXPECT_EQ(fg(pilot, column, row), Colour::kLightGreen) << column << "," << row;
        }
      }
      EXPECT_LE(pilot.text(1, row).find_last_not_of(' ') + 1, 66u) << row;
    }
    // After the any key, page one is drawn again, identical to the first screen.
    EXPECT_EQ(run.last().cells, run.screens[0].cells) << open;
  }
}

TEST(HeatingRepair, AnExtendedKeyOnThePilotPageLeavesItsSecondCodeToPageOne) {
  // F9 is 0 then 67: the 0 is the pilot page's any key, and page 1 takes 67 as C.
  const FinishedRun run = run_program("CCP<F9>", 'f');
  EXPECT_EQ(run.last().cells, run_program("C", 'f').last().cells);
}

// What a repair guide's mini-menu must show after pages presses of C. caution_rows and
// caution_column place the caution block, and menu_lines gives where each entry starts.
struct MiniMenuCase {
  char letter;
  int pages;
  // Must be lowercase: the tests get its capital by subtracting 'a' and adding 'A'.
  char repeat_letter;
  std::vector<std::pair<int, std::string>> quoted_caution;  // row, text from the block's column
  int caution_column;
  std::vector<int> caution_rows;
  std::vector<std::tuple<int, int, std::string>> menu_lines;  // column, row, text
};

// Built once, as a function-local static, because its vectors cannot be constexpr.
const std::vector<MiniMenuCase>& mini_menu_cases() {
  static const std::vector<MiniMenuCase> cases = {
      {'d',
       4,
       'e',
       {},
       3,
       {3, 4, 5, 6, 7, 9, 10, 11, 12},
       {{5, 14, "(R) RETURN TO MAIN MENU"},
        {5, 16, "(E) REPEAT ELECTRICAL REPAIR"},
        {5, 18, "(V) VIEW ELECTRICAL SCHEMATIC"},
        {5, 20, "(Q) QUIT PROGRAM  "}}},
      {'f',
       7,
       'h',
       {{2, "     FOR YOUR PROTECTION ONLY  "}},
       3,
       {2, 4, 5, 6},
       {{8, 9, "(R) RETURN TO MAIN MENU"},
        {8, 11, "(H) REPEAT HEATER/FURNACE REPAIR"},
        {8, 13, "(V) VIEW FURNACES"},
        {8, 15, "(T) VIEW THERMOSTAT"},
        {8, 17, "(Q) QUIT PROGRAM"}}},
      {'b',
       7,
       'a',
       {},
       3,
       {3, 4, 5, 6, 7},
       {{8, 9, "(R) RETURN TO MAIN MENU"},
        {8, 11, "(A) REPEAT A/C REPAIR    "},
        {8, 13, "(V) VIEW AIR CONDITIONERS"},
        {8, 15, "(Q) QUIT PROGRAM"}}},
  };
  return cases;
}

TEST(RepairMiniMenus, DrawTheirCautionAndMenuLinesInFortyColumns) {
  for (const MiniMenuCase& c : mini_menu_cases()) {
    const auto menu = run_program(repeat("C", c.pages), c.letter).last();
    EXPECT_EQ(menu.text_mode, TextMode::Colour40) << c.letter;
    EXPECT_FALSE(menu.cursor_visible);
    EXPECT_TRUE(all_black(menu));
    for (const auto& [column, row, text] : c.menu_lines) {
      EXPECT_EQ(menu.text(column, row, static_cast<int>(text.size())), text) << c.letter;
      EXPECT_EQ(fg(menu, column, row), Colour::kLightCyan) << text;
    }
    for (const auto& [row, text] : c.quoted_caution) {
      EXPECT_EQ(menu.text(c.caution_column, row, static_cast<int>(text.size())), text);
    }
    // The caution block: light red text from its column on its rows, ending by column 39, and
    // nothing on the rows between the block and the menu.
    const std::vector<int>& rows = c.caution_rows;
    // Every row falls into caution, menu or blank. For 'f', the caution rows are 2 and 4 to 6 and
    // the menu rows are 9 to 17 in steps of 2, so rows such as 1, 3, 7, 8 and 10 must be 40
    // blanks.
    for (int row = 1; row <= 25; ++row) {
      const std::string line = menu.text(1, row);
      const bool caution = std::find(rows.begin(), rows.end(), row) != rows.end();
      bool menu_row = false;
      for (const auto& entry : c.menu_lines) menu_row = menu_row || std::get<1>(entry) == row;
      if (caution) {
        // find_first_not_of counts from 0, so caution_column - 1 is the index of the block's first
        // column.
        EXPECT_GE(line.find_first_not_of(' '), static_cast<std::size_t>(c.caution_column - 1))
            << c.letter << " row " << row;
        // Adding 1 turns the index of the last character into its column.
        EXPECT_LE(line.find_last_not_of(' ') + 1, 39u) << c.letter << " row " << row;
        // The colour is sampled six columns into the block, inside the caution text.
        EXPECT_EQ(fg(menu, c.caution_column + 6, row), Colour::kLightRed) << row;
      } else if (!menu_row) {
        EXPECT_EQ(line, std::string(40, ' ')) << c.letter << " row " << row;
      }
    }
  }
}

TEST(RepairMiniMenus, LettersInEitherCaseAndExtendedSecondCodes) {
  for (const MiniMenuCase& c : mini_menu_cases()) {
    // pages presses of C lead from page one to the mini-menu.
    const std::string to_menu = repeat("C", c.pages);
    const auto page_one = run_program("", c.letter).last();
    const auto menu = run_program(to_menu, c.letter).last();
    // Dropped keys, B included: there is no way back to the last page. Down is 0 then 80 ('P').
    const FinishedRun dropped = run_program(to_menu + "bBcCxz5 <Esc><F1><Down>", c.letter);
    // Equal cells and the 40-column mode show that none of those keys changed the menu.
    EXPECT_EQ(dropped.last().cells, menu.cells) << c.letter;
    EXPECT_EQ(dropped.last().text_mode, TextMode::Colour40);
    // The repeat letter in either case starts the guide again in the 80-column mode.
    for (char letter : {c.repeat_letter, static_cast<char>(c.repeat_letter - 'a' + 'A')}) {
      const auto again = run_program(to_menu + letter, c.letter).last();
      EXPECT_EQ(again.text_mode, TextMode::Colour80) << c.letter << letter;
      EXPECT_EQ(again.cells, page_one.cells) << c.letter << letter;
    }
    for (const char* to_main : {"r", "R", "<Ins>"}) {  // Ins is 0 then 82, the code of R
      const auto main = run_program(to_menu + to_main, c.letter).last();
      EXPECT_EQ(main.text(16, 3, 9), "MAIN MENU") << c.letter << to_main;
    }
    for (const char* to_quit : {"q", "Q", "<PgDn>"}) {  // PgDn is 0 then 81, the code of Q
      const FinishedRun quit = run_program(to_menu + to_quit + "n", c.letter);
      // The screen before the last is the quit question; answering n returns to the main menu.
      EXPECT_EQ(quit.screens[quit.screens.size() - 2].text(1, 1, 12), "Are you sure") << to_quit;
      EXPECT_EQ(quit.last().text(16, 3, 9), "MAIN MENU") << c.letter << to_quit;
    }
    // Answering y ends the run with status 1.
    EXPECT_EQ(run_program(to_menu + "qy", c.letter).status, 1);
  }
}

}  // namespace
}  // namespace dwellkit::testing
