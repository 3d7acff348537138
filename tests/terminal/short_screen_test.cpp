// A text screen on a terminal of 24 rows: which row is left out, and where the others stand.
#include "presenters/terminal/short_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace dwellkit::terminal {
namespace {

using platform::TextConsole;

// A console with text on the given rows (1-25), light gray on black.
TextConsole with_text_on(std::initializer_list<int> rows) {
  TextConsole console(0x07, platform::TextMode::Colour80);
  for (const int row : rows) {
    console.gotoxy(1, row);
    console.putch('x');
  }
  return console;
}

TEST(ShortScreen, LeavesOutRowTwentyFiveWhenBlankElseTheLowestBlankRow) {
  struct Case {
    const char* name;
    TextConsole console;
    std::optional<int> left_out;
  };
  TextConsole full = with_text_on({});
  for (int row = 1; row <= platform::kRows; ++row) {
    full.gotoxy(40, row);
    full.putch('x');
  }
  // A row of blanks in a colour of their own is a bar, not an empty row.
  TextConsole bar = with_text_on({23, 24, 25});
  bar.gotoxy(1, 22);
  bar.textbackground(platform::Colour::kBlue);
  bar.cputs("          ");
  const auto cases = std::to_array<Case>({
      {"row 25 blank", with_text_on({1, 24}), 25},
      {"row 25 written", with_text_on({1, 25}), 24},
      {"lowest blank above text", with_text_on({20, 21, 22, 23, 24, 25}), 19},
      {"coloured bar", bar, 21},
      {"no blank row", full, std::nullopt},
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(row_to_leave_out(c.console), c.left_out);
  }
}

TEST(ShortScreen, RowsBelowTheOneLeftOutMoveUpOne) {
  EXPECT_EQ(shown_row(1, 19), 1);
  EXPECT_EQ(shown_row(18, 19), 18);
  EXPECT_EQ(shown_row(19, 19), std::nullopt);
  EXPECT_EQ(shown_row(20, 19), 19);
  EXPECT_EQ(shown_row(25, 19), 24);
  EXPECT_EQ(shown_row(24, 25), 24);
}

}  // namespace
}  // namespace dwellkit::terminal
