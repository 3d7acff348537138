/*
 * Checks the text-mode console model: when textmode clears the screen, how clrscr and cputs treat
 * colours, control codes, wrapping and scrolling, how bytes above 127 are stored, and that gotoxy
 * ignores positions off the screen. Columns and rows are 1-based, and row_codes returns one row as
 * a string indexed from 0.
 */
#include <gtest/gtest.h>

#include "platform/text_console.h"

namespace dwellkit::platform {
namespace {

TEST(TextConsole, TextmodeSwitchesOnlyWhenTheModeDiffersButAlwaysResetsColours) {
  TextConsole console(0x07, TextMode::Colour80);
  console.gotoxy(5, 5);
  console.textcolor(kYellow);
  console.cputs("kept");
  console.hide_cursor();
  // Colour had been set to yellow, yet the attribute comes back as 0x07, so textmode resets
  // colours even when it does nothing else.
  console.textmode(TextMode::Colour80);  // same mode: nothing cleared, cursor stays hidden
  EXPECT_EQ(console.row_codes(5).substr(4, 4), "kept");
  EXPECT_FALSE(console.cursor_visible());
  EXPECT_EQ(console.attribute(), 0x07);

  console.textcolor(kWhite);
  console.textmode(TextMode::Colour40);  // a switch clears and shows the cursor
  EXPECT_EQ(console.columns(), 40);
  EXPECT_EQ(console.row_codes(5), std::string(40, ' '));
  EXPECT_TRUE(console.cursor_visible());
  EXPECT_EQ(console.attribute(), 0x07);
}

TEST(TextConsole, ClrscrFillsWithTheCurrentColours) {
  TextConsole console;
  console.textbackground(kBlue);
  console.textcolor(kWhite);
  console.gotoxy(10, 10);
  console.clrscr();
  // Blue behind white is expected to give attribute 0x1F, even in the far bottom-right cell.
  EXPECT_EQ(console.cell(80, 25), (Cell{' ', 0x1F}));
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 1);
}

TEST(TextConsole, CputsControlCodesWrapAndScroll) {
  TextConsole console;
  console.gotoxy(78, 1);
  console.cputs("abcd");  // wraps after the last column
  EXPECT_EQ(console.row_codes(1).substr(77), "abc");
  EXPECT_EQ(console.row_codes(2).substr(0, 2), "d ");

  console.gotoxy(10, 3);
  // Trace from column 10: x lands at 10 and y at 11, backspace steps back so z overwrites y,
  // carriage return puts A in column 1, the newline moves down to column 1 of row 4 for B, and the
  // bell rings without moving the cursor.
  console.cputs("xy\bz\rA\nB\a");
  EXPECT_EQ(console.row_codes(3).substr(0, 12), "A        xz ");
  EXPECT_EQ(console.cell(1, 4).code, 'B');
  EXPECT_EQ(console.bells_rung(), 1u);
  EXPECT_EQ(console.cursor_column(), 2);

  // A full 80-character line leaves the cursor at column 1 of the next row.
  console.gotoxy(1, 6);
  console.cputs(std::string(80, '='));
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 7);

  // Past row 25 the screen scrolls up one row.
  console.gotoxy(1, 25);
  console.cputs("last\n");
  // After the scroll, "last" ends up on row 24 and row 25 is blank.
  EXPECT_EQ(console.row_codes(24).substr(0, 4), "last");
  EXPECT_EQ(console.row_codes(25), std::string(80, ' '));
  EXPECT_EQ(console.cell(1, 3).code, 'B');  // row 4 moved up
}

TEST(TextConsole, HighCodesAreStoredAsTheirGlyphCodes) {
  TextConsole console;
  // The bytes are stored as unsigned glyph codes (0xC9 as 201), not as negative chars.
  console.cputs("\xC9\xCD\xBB");
  EXPECT_EQ(console.cell(1, 1).code, 201);
  EXPECT_EQ(console.cell(3, 1).code, 187);
}

TEST(TextConsole, GotoxyOffTheScreenIsIgnored) {
  TextConsole console(0x07, TextMode::Colour40);
  console.gotoxy(12, 3);
  // Column 41 is past the 40 columns of this mode, and row 26 and column 0 are outside the screen
  // too, so none of these moves the cursor.
  console.gotoxy(41, 3);
  console.gotoxy(1, 26);
  console.gotoxy(0, 1);
  EXPECT_EQ(console.cursor_column(), 12);
  EXPECT_EQ(console.cursor_row(), 3);
}

}  // namespace
}  // namespace dwellkit::platform
