#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "shell_support.h"

namespace dwellkit::testing {
namespace {

using platform::Colour;
using platform::TextMode;

// H on the disclaimer, then one key for each of pages 1 to 9.
constexpr std::string_view kToLastPage = "h123456789";

struct FixedLine {
  int page;
  int column;
  int row;
  std::string text;
};

// The headings, rules and prompts every page keeps in place.
const std::vector<FixedLine> kFixedLines = {
    {1, 27, 4, "DWELLKIT"},
    {1, 20, 5, std::string(40, '*')},
    {1, 31, 17, "Any key to continue"},
    {2, 31, 2, "**** INSTALATION ****"},
    {2, 29, 24, "Any key to continue"},
    {3, 23, 2, "**** OPERATION AND ERRORS ****"},
    {3, 31, 24, "Any key to continue"},
    {4, 29, 2, "THE MAINTENANCE PROGRAM"},
    {4, 26, 3, std::string(29, '*')},
    {4, 2, 11, std::string(78, '-')},
    {4, 31, 24, "Any key to continue"},
    {5, 22, 2, "THE MAINTENANCE CHECK LIST RECORD"},
    {5, 27, 8, std::string(22, '*')},
    {5, 29, 10, "THE REPAIR PROGRAM"},
    {5, 30, 24, "Any key to continue"},
    {6, 14, 2, "IBM  Print screen function (printer required)"},
    {6, 34, 12, "THE TOOL SECTION"},
    {6, 31, 24, "Any key to continue"},
    {7, 34, 2, "APPLIANCE MENUS"},
    {7, 30, 22, "Any key to continue"},
    {8, 36, 2, "QUIT PROGRAM"},
    {8, 30, 20, "Any key to continue"},
    {9, 30, 22, "Any key to continue"},
    {10, 5, 21, "(P) Print registration form"},
    {10, 48, 21, "(M) MAIN MENU"},
};

// Rows where each page may hold text besides its fixed lines.
const std::vector<std::vector<std::pair<int, int>>> kTextRows = {
    {{10, 11}},           // the maker's notice and the credit
    {{5, 22}},            //
    {{4, 23}},            //
    {{6, 9}, {14, 17}},   //
    {{4, 7}, {12, 22}},   //
    {{4, 10}, {14, 22}},  //
    {{5, 16}},            //
    {{4, 7}},             //
    {{2, 2}, {5, 20}},    // the heading is ours too
    {{2, 2}, {5, 9}, {11, 14}, {16, 17}, {19, 19}},
};

bool row_is_blank(const headless::Snapshot& s, int row) {
  return s.text(1, row) == std::string(80, ' ');
}

TEST(HelpPages, TenPagesInOrderWhiteOnBlueEachLineInItsPlace) {
  const FinishedRun run = run_program(kToLastPage);
  ASSERT_EQ(run.screens.size(), 11u);  // the disclaimer, then pages 1 to 10
  for (int page = 1; page <= 10; ++page) {
    const headless::Snapshot& screen = run.screens[static_cast<std::size_t>(page)];
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_FALSE(screen.graphics_on);
    EXPECT_EQ(screen.text_mode, TextMode::Colour80);
    EXPECT_FALSE(screen.cursor_visible);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const std::uint8_t attribute = screen.cell(column, row).attribute;
        ASSERT_EQ(platform::foreground_of(attribute), Colour::kWhite) << column << "," << row;
        ASSERT_EQ(platform::background_of(attribute), Colour::kBlue) << column << "," << row;
      }
    }
    std::vector<bool> row_may_hold_text(26, false);
    for (const FixedLine& line : kFixedLines) {
      if (line.page != page) continue;
      row_may_hold_text[static_cast<std::size_t>(line.row)] = true;
      EXPECT_EQ(screen.text(line.column - 1, line.row, static_cast<int>(line.text.size()) + 1),
                " " + line.text)
          << "at " << line.column << "," << line.row;
    }
    for (const auto& [first, last] : kTextRows[static_cast<std::size_t>(page - 1)]) {
      for (int row = first; row <= last; ++row)
        row_may_hold_text[static_cast<std::size_t>(row)] = true;
    }
    for (int row = 1; row <= 25; ++row) {
      if (!row_may_hold_text[static_cast<std::size_t>(row)]) {
        EXPECT_TRUE(row_is_blank(screen, row)) << "row " << row << ": " << screen.text(1, row);
      }
      // Lines hold at most 79 characters.
      EXPECT_EQ(screen.text(80, row, 1), " ") << "row " << row;
    }
  }
  // Each body has something to say.
  for (int page = 2; page <= 10; ++page) {
    const auto& [first, last] = kTextRows[static_cast<std::size_t>(page - 1)].front();
    bool written = false;
    for (int row = first; row <= last; ++row) {
      written = written || !row_is_blank(run.screens[static_cast<std::size_t>(page)], row);
    }
    EXPECT_TRUE(written) << "page " << page;
  }
}

TEST(HelpPages, LastPageIgnoresEveryKeyButPAndM) {
  const FinishedRun run = run_program(std::string(kToLastPage) + "xZ5 <F1><Esc><Enter>m");
  const headless::Snapshot& last_page = run.screens[10];
  ASSERT_EQ(run.screens.size(), 19u);
  for (std::size_t at = 11; at + 1 < run.screens.size(); ++at) {
    EXPECT_EQ(run.screens[at].cells, last_page.cells) << "wait " << at;
  }
  EXPECT_EQ(run.last().text(16, 3, 9), "MAIN MENU");
  EXPECT_EQ(run.last().text_mode, TextMode::Colour40);
}

TEST(HelpPages, MainMenuInEitherCase) {
  for (const char* key : {"m", "M"}) {
    const FinishedRun run = run_program(std::string(kToLastPage) + key);
    ASSERT_EQ(run.screens.size(), 12u) << key;
    EXPECT_EQ(run.last().text(16, 3, 9), "MAIN MENU") << key;
  }
}

struct HelpPrintCase {
  const char* name;
  platform::ChildOutcome outcome;
  std::uint64_t ticks;  // the title sequence's two pauses, and the print's five seconds
};

// Whatever the print did, the interpreter's words (where the order form was saved, or why it was
// not) stay on screen for the mini-menus' five seconds before page 1 comes back.
TEST(HelpPages, PrintRunsTheCopyThenStartsAgainAtPageOneAfterItsWordsCanBeRead) {
  // clang-format off
  const auto cases = std::to_array<HelpPrintCase>({
      {"printed",      {platform::ChildEnd::Exited, 0},         364 + 91},
      {"failed",       {platform::ChildEnd::Exited, 1},         364 + 91},
      {"interrupted",  {platform::ChildEnd::Interrupted, 2},    364 + 91},
      {"not started",  {platform::ChildEnd::NotStarted, 0, 13}, 364 + 91},
  });
  // clang-format on
  for (const HelpPrintCase& c : cases) {
    for (const char* key : {"p", "P"}) {
      SCOPED_TRACE(std::string(c.name) + " " + key);
      RecordingProcessServices process;
      process.child_output = "No default printer.\r\n";
      process.outcome = c.outcome;
      // After printing, the pages again: page 1 to page 10, then M.
      const FinishedRun run =
          run_program(std::string(kToLastPage) + key + "123456789m", std::nullopt, &process);
      ASSERT_EQ(process.children.size(), 1u);
      EXPECT_EQ(process.children[0], (std::vector<std::string>{"./dwellkit-cmd", "./dwellkit-cmd",
                                                               "/c", "copy print.doc prn"}));
      EXPECT_EQ(run.ticks_paused, c.ticks);
      ASSERT_EQ(run.screens.size(), 22u);
      // Page 1 drawn afresh: the interpreter's words are gone.
      EXPECT_EQ(run.screens[11].cells, run.screens[1].cells);
      EXPECT_EQ(run.screens[20].cells, run.screens[10].cells);
      EXPECT_EQ(run.last().text(16, 3, 9), "MAIN MENU");
    }
  }
}

}  // namespace
}  // namespace dwellkit::testing
