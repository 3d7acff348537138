// The help pages, white on blue. Each page is written line by line from the top, as a stream
// of text with new lines, so the blanks in front of a line are what place it.
#include <array>
#include <span>
#include <string_view>

#include "platform/pc.h"
#include "program/guide/print.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"

namespace dwellkit::program {

namespace {

using platform::Colour;

// A page's lines, each a text without a colour of its own: where its first visible character
// stands and its text. Rows between the lines of a page are written as empty lines.
struct HelpPage {
  // Each page points into one of the constant arrays below; its lines are listed top to bottom,
  // and fits_without_scrolling checks their rows and columns when the program is compiled.
  std::span<const ScreenText> lines;
};

// print_help passes this command line to run_print_command; page 10's last line offers it as (P),
// and its text says that (P) prints the form print.doc.
constexpr std::string_view kPrintCommand = "copy print.doc prn";

// clang-format off
//                                  col row  text
constexpr auto kPage1 = std::to_array<ScreenText>({
    {27,  4, "DWELLKIT"},
    {20,  5, "****************************************"},
    {18, 10, "Free software by the Dwellkit developers"},
    {26, 11, "Ported to C++ for Linux"},
    {31, 17, "Any key to continue"},
});

// The prompt sits on row 24, the lowest row a line can use: width 28 + 19 = 47, so next_row
// becomes 25, which the check still accepts.
constexpr auto kPage2 = std::to_array<ScreenText>({
    {31,  2, "**** INSTALATION ****"},
    { 9,  5, "Installed from its Debian package or with  make install , Dwellkit"},
    { 6,  6, "starts with the command  dwellkit  from any directory. Its programs"},
    { 6,  7, "(dwellkit, the companion guide2.exe, dwellkit-cmd, which stands in for"},
    { 6,  8, "the command interpreter, and the modules) are in lib/dwellkit, and its"},
    { 6,  9, "files (pictures, check lists, print.doc and the graphics driver cga.bgi)"},
    { 6, 10, "in share/dwellkit, under the prefix it was installed to."},
    { 9, 12, "In a copy of the source repository,  make run  installs the Debian"},
    { 6, 13, "packages the build needs, builds everything into build/run and starts"},
    { 6, 14, "it from there."},
    { 9, 16, "Use a terminal of at least 80 x 24. Add  --window  for a window of its"},
    { 6, 17, "own, or  --linear  for plain lines that a screen reader or a braille"},
    { 6, 18, "display reads. A letter after the command opens that topic at once;"},
    { 6, 19, "--page=N and a letter open a page; --find and words search the guides."},
    { 9, 21, "When a screen asks you to insert a disk, answer with any key. Printing"},
    { 6, 22, "goes to the default CUPS queue; without one a list is saved as a PDF."},
    {29, 24, "Any key to continue"},
});

// This page fills rows 2 to 24 with only small gaps, so a longer line here would soon trip the
// 80-column or 25-row limit.
constexpr auto kPage3 = std::to_array<ScreenText>({
    {23,  2, "**** OPERATION AND ERRORS ****"},
    { 9,  4, "Selections A to G of the main menu are guides of this program. H to L"},
    { 6,  5, "and T belong to the companion program guide2.exe: after the prompt"},
    { 6,  6, "INSERT PROGRAM DISK and any key, dwellkit hands over to it with the"},
    { 6,  7, "selection, and the companion hands your next choice back the same way."},
    { 6,  8, "If guide2.exe is not beside dwellkit, the message CAN'T FIND GUIDE2.EXE"},
    { 6,  9, "appears (CAN'T START GUIDE2.EXE, with the reason, if it will not run);"},
    { 6, 10, "any key then brings you back to the main menu."},
    { 9, 12, "If a picture file is missing, its screen stays blank, but the keys of"},
    { 6, 13, "that picture still work."},
    { 9, 15, "If a check list file is missing, dwellkit-cmd says so on the screen and"},
    { 6, 16, "nothing is printed. If no printer can take the list, it is saved as a"},
    { 6, 17, "PDF in your documents folder, and the screen says where; the menu comes"},
    { 6, 18, "back a few seconds later. Nothing is retried: press P again to print."},
    { 9, 20, "The program ends by itself only when its graphics driver file cga.bgi"},
    { 6, 21, "cannot be loaded: it then reports  BGI Error: graphics not initialized"},
    { 6, 22, "the first time it has a picture to show. Keep cga.bgi with the other"},
    { 6, 23, "files."},
    {31, 24, "Any key to continue"},
});

// The dashed rule starts in column 2, so it is short of the full row; a rule reaching column 80
// would count as two rows and push every later line down.
constexpr auto kPage4 = std::to_array<ScreenText>({
    {29,  2, "THE MAINTENANCE PROGRAM"},
    {26,  3, "*****************************"},
    { 9,  6, "Each maintenance guide gives its procedures step by step, one numbered"},
    { 6,  7, "screen at a time. Move forward and back through them with these keys:"},
    {16,  8, "(C)ontinue   to the next screen of the guide"},
    {16,  9, "(B)ack       to the screen before it"},
    { 2, 11, "------------------------------------------------------------------------------"},
    { 9, 14, "Every section ends in a MINI-MENU: (R) returns to the main menu,"},
    { 6, 15, "(P) prints the maintenance check list, (V) and the other picture letters"},
    { 6, 16, "show pictures of the equipment, and (Q) quits. Everywhere in the program"},
    { 6, 17, "a letter in parentheses is a key that takes you to another screen."},
    {31, 24, "Any key to continue"},
});

// Two headings share this page, split by the star line on row 8; the rows between them are written
// as empty lines.
constexpr auto kPage5 = std::to_array<ScreenText>({
    {22,  2, "THE MAINTENANCE CHECK LIST RECORD"},
    { 9,  4, "From each maintenance MINI-MENU, (P) prints that section's check list"},
    { 6,  5, "on your default printer, to fill in as you do the work and keep as a"},
    { 6,  6, "record. Without a printer, keep a written record of what you checked,"},
    { 6,  7, "what you found and the date."},
    {27,  8, "**********************"},
    {29, 10, "THE REPAIR PROGRAM"},
    { 9, 12, "The repair guides are troubleshooting tables in three columns: the"},
    { 6, 13, "TROUBLE you see, its probable CAUSE, and the REMEDY. Find your trouble"},
    { 6, 14, "in the first column and try its remedies in order, simplest first."},
    { 9, 16, "Switch a circuit off at the breaker or fuse, then prove it dead with a"},
    { 6, 17, "tester checked on a live circuit before and after. Fuses: same amp rating,"},
    { 6, 18, "never larger, never foil or a coin. Gas and refrigerant: licensed pros."},
    { 6, 19, "Gas smell, smoke? Get out, call 911. Downed line: stay 35 ft (10 m) away."},
    { 9, 21, "Get the service manual of your equipment from its maker or dealer (many"},
    { 6, 22, "publish theirs on their web sites) and keep it with the owner's manuals."},
    {30, 24, "Any key to continue"},
});

// The sample menu line on row 18 is indented to column 16, as the lines of the tools menu are.
constexpr auto kPage6 = std::to_array<ScreenText>({
    {14,  2, "IBM  Print screen function (printer required)"},
    { 9,  4, "On the old PC the Print Screen key printed the screen on show. Today,"},
    { 6,  5, "print a screen with your terminal's own means, or have dwellkit write"},
    { 6,  6, "its screens to files:  ./dwellkit --headless --keys=KEYS --dump=DIR"},
    { 6,  7, "saves each screen that waits for a key as DIR/NNNNNN.txt (and .png)."},
    { 6,  8, "Print one to take a section along to the equipment, or print the first"},
    { 6,  9, "electrical repair screen and keep it at hand for a power cut, when no"},
    { 6, 10, "computer will be there to show it."},
    {34, 12, "THE TOOL SECTION"},
    { 9, 14, "T on the main menu opens the tools guide of the companion program. It"},
    { 6, 15, "takes one tool or tool family to a page and ends in a menu, where the"},
    { 6, 16, "letter in parentheses beside a line shows a group of tools, like this:"},
    {16, 18, "(E) VIEW ELECTRICAL TESTERS"},
    { 9, 20, "(W) shows the plumbing tools. In the pictures, (V) shows the next tool"},
    { 6, 21, "and (R), or (T) on the last one, returns to the menu. There (P) prints"},
    { 6, 22, "the tool kit check list."},
    {31, 24, "Any key to continue"},
});

// Unlike most pages, the prompt stands on row 22, so rows 17 to 21 come out as empty lines.
constexpr auto kPage7 = std::to_array<ScreenText>({
    {34,  2, "APPLIANCE MENUS"},
    { 9,  5, "I (appliance maintenance) and J (appliance repair) on the main menu"},
    { 6,  6, "open the appliance guides of the companion program. Their two menus"},
    { 6,  7, "differ in one line: the maintenance menu also offers to print a check"},
    { 6,  8, "list, to keep by the appliances and tick off."},
    { 9, 10, "Most household appliances need little maintenance beyond keeping them"},
    { 6, 11, "clean, using them only as they are meant to be used and following the"},
    { 6, 12, "owner's manual. Keep each manual with its appliance, and unplug an"},
    { 6, 13, "appliance before you clean or inspect it."},
    { 9, 15, "Before any repair, unplug the appliance, or switch off its breaker and"},
    { 6, 16, "prove it dead. Smell gas? Leave; call the gas company from outside."},
    {30, 22, "Any key to continue"},
});

// Only six lines, with the prompt down on row 20; write_page writes the gap as twelve new lines.
constexpr auto kPage8 = std::to_array<ScreenText>({
    {36,  2, "QUIT PROGRAM"},
    { 9,  4, "Q on the main menu or on any MINI-MENU asks"},
    {16,  5, "Are you sure you want to exit program ?"},
    { 6,  6, "Answer Y to end the program; any other key takes you to the main menu."},
    { 6,  7, "With --window, closing the window also ends the program."},
    {30, 20, "Any key to continue"},
});

// The prompt is on row 22, so the rows below it stay empty.
constexpr auto kPage9 = std::to_array<ScreenText>({
    {29,  2, "**** FREE SOFTWARE ****"},
    { 9,  5, "Dwellkit is free software: you may run it, study it, share it and"},
    { 6,  6, "change it under the terms of the GNU General Public License, version 2"},
    { 6,  7, "or (at your option) any later version (GPL-2.0-or-later). There is"},
    { 6,  8, "nothing to pay and no registration to send."},
    { 9, 10, "It comes WITHOUT ANY WARRANTY, without even the implied warranty of"},
    { 6, 11, "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. The file LICENSE"},
    { 6, 12, "in the source repository holds the full terms."},
    { 9, 14, "If you would like to support it, there is no fee to pay: report what"},
    { 6, 15, "goes wrong, suggest improvements, correct a guide, or write a guide for"},
    { 6, 16, "something it does not cover yet. Share it with anyone it may help; the"},
    { 6, 17, "licence asks only that you pass on its source, and the same freedoms,"},
    { 6, 18, "with it."},
    {30, 22, "Any key to continue"},
});

// The last page ends with the (P) and (M) choices instead of "Any key to continue"; its text names
// print.doc, the file in kPrintCommand.
constexpr auto kPage10 = std::to_array<ScreenText>({
    {26,  2, "**** HOW TO GET DWELLKIT ****"},
    { 9,  5, "Nothing needs to be ordered or paid for. Get a copy of the source"},
    { 6,  6, "repository and run  make  in it: that installs the Debian packages the"},
    { 6,  7, "build needs, builds dwellkit and guide2.exe and fills the program"},
    { 6,  8, "directory build/run. You receive the whole program with its source."},
    { 6,  9, "(P) below prints the form print.doc, which tells the same on paper."},
    {21, 11, "DWELLKIT"},
    {21, 12, "The Dwellkit developers"},
    {21, 13, "See the README of the source repository"},
    {21, 14, "Licence: GPL-2.0-or-later"},
    { 9, 16, "New versions arrive as new commits to the source repository: update"},
    { 6, 17, "your copy and run make again. Suggestions and corrections are welcome."},
    {21, 19, "Thank you for using Dwellkit. Work safely!"},
    { 5, 21, "(P) Print registration form                (M) MAIN MENU"},
});
// clang-format on

constexpr auto kHelpPages = std::to_array<HelpPage>({
    {kPage1},
    {kPage2},
    {kPage3},
    {kPage4},
    {kPage5},
    {kPage6},
    {kPage7},
    {kPage8},
    {kPage9},
    {kPage10},
});

// A page must never scroll: its lines go down the screen, each within one row (a line of exactly
// 80 characters takes the row below as well), and the last new line lands on row 25 at most.
consteval bool fits_without_scrolling(const HelpPage& page) {
  // Counts rows from 1, because the page is written from the top of a cleared screen.
  int next_row = 1;
  for (const ScreenText& line : page.lines) {
    // The width is the leading blanks plus the text. For {31, 24, "Any key to continue"} it is 30
    // + 19 = 49.
    const auto width = static_cast<std::size_t>(line.column - 1) + line.text.size();
    // A stream of text can only move down, so a line on or above a row already used fails. A
    // column below 1 would make the blank count negative, and a width over 80 would wrap.
    if (line.row < next_row || line.column < 1 || width > 80) return false;
    // At exactly 80 characters the cursor wraps to the next row after the last character, and the
    // new line then moves one row further. A full-width line on row 11 leaves next_row at 13.
    next_row = line.row + (width == 80 ? 2 : 1);
  }
  // The new line after the last line must land on row 25 at most, so the screen never scrolls. A
  // last line on row 24 gives 25, which passes.
  return next_row <= 25;
}

// Returns false as soon as any one page fails.
consteval bool every_page_fits() {
  for (const HelpPage& page : kHelpPages) {
    if (!fits_without_scrolling(page)) return false;
  }
  return true;
}
// Checked when the program is compiled, so a line too long or out of order stops the build.
static_assert(every_page_fits());

// Eighty blanks. The check keeps column − 1 at 79 or less, so every substr taken below stays
// within the string.
constexpr std::string_view kBlanks =
    "                                                                                ";

// Relies on the cursor being at the top left, where clrscr leaves it, so that cursor_row counts
// the same rows as fits_without_scrolling.
void write_page(platform::TextConsole& console, const HelpPage& page) {
  for (const ScreenText& line : page.lines) {
    while (console.cursor_row() < line.row) console.cprintf("\n");
    // Column 1 gives an empty run, so nothing is written before the text.
    console.cprintf(kBlanks.substr(0, static_cast<std::size_t>(line.column - 1)));
    console.cprintf(line.text);
    // Ends every line, the last one included; this is the new line whose row
    // fits_without_scrolling caps at 25.
    console.cprintf("\n");
  }
}

// Ties the table to kHelpPageCount, so a page number below that count always indexes a page that
// exists.
static_assert(kHelpPages.size() == kHelpPageCount);

}  // namespace

// The first page sets the page colours; the later ones only clear the screen before their lines.
void draw_help_page(Session& session, std::uint8_t page) {
  // The page number is used as an index with no check, so callers must keep it below
  // kHelpPageCount.
  platform::TextConsole& console = session.pc.console();
  // The mode is set before the colours, because selecting a mode returns the console to its
  // start-up colours, as title_sequence.cpp notes. Later pages keep the white on blue set here.
  if (page == 0) {
    console.textmode(platform::TextMode::Colour80);
    console.textbackground(Colour::kBlue);
    console.textcolor(Colour::kWhite);
  }
  // Clearing fills the screen in the blue background and puts the cursor at the top left, where
  // write_page starts counting rows.
  console.clrscr();
  write_page(console, kHelpPages[page]);
}

void print_help(Session& session) {
  // Nothing is retried here. Whatever run_print_command does on failure is what the user sees.
  run_print_command(session, kPrintCommand);
}

}  // namespace dwellkit::program
