// The maintenance frame with its check box, drawn on a bare 40-column console.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/text_console.h"
#include "program/guide/frames.h"
#include "support/text.h"

namespace dwellkit::program {
namespace {

using testing::repeat;

// Reads the row cell by cell from column 1 to the console's width, turns each CP437 code into its
// Unicode point through kCp437ToUnicode and writes that point as UTF-8, so the expected strings
// can hold the box-drawing characters just as they look.
std::string row_unicode(const platform::TextConsole& console, int row) {
  std::string line;
  for (int column = 1; column <= console.columns(); ++column) {
    const char32_t character = platform::kCp437ToUnicode[console.cell(column, row).code];
    if (character < 0x80) {
      line.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
      line.push_back(static_cast<char>(0xC0 | (character >> 6)));
      line.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
      // Points from 0x800 take three bytes: ═ is U+2550, giving 0xE2, then 0x80|0x15 = 0x95 and
      // 0x80|0x10 = 0x90.
      line.push_back(static_cast<char>(0xE0 | (character >> 12)));
      line.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
      line.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
  }
  return line;
}

TEST(MaintenanceFrame, FrameCheckBoxTickAndPromptStandWhereTheyBelong) {
  platform::TextConsole console;
  // The 40-column mode makes columns() 40, so every expected row below must add up to exactly 40
  // characters.
  console.textmode(platform::TextMode::Colour40);
  draw_frame(console, FrameKind::Maintenance);

  // 3 blanks, the border at column 4, 31 inner columns, the border at column 36 and 4 blanks make
  // 40; the colour checks below test columns 4 and 36 for the same borders.
  const std::string inside = "   ║" + std::string(31, ' ') + "║    ";
  EXPECT_EQ(row_unicode(console, 4), std::string(40, ' '));
  EXPECT_EQ(row_unicode(console, 5), "   ╔" + repeat("═", 31) + "╗    ");
  for (int row : {6, 7, 8, 9, 11, 17, 18, 19, 20, 22}) EXPECT_EQ(row_unicode(console, row), inside);
  EXPECT_EQ(row_unicode(console, 10), "   ╠" + repeat("═", 31) + "╣    ");
  // The check box spans columns 7 to 11 on rows 12 to 16, with the tick at column 9 on row 14, the
  // cells the colour checks read.
  EXPECT_EQ(row_unicode(console, 12), "   ║  ┌───┐" + std::string(24, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 13), "   ║  │   │" + std::string(24, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 14), "   ║  │ √ │" + std::string(24, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 15), "   ║  │   │" + std::string(24, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 16), "   ║  └───┘" + std::string(24, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 21),
            "   ║      (C)ontinue   (B)ack" + std::string(6, ' ') + "║    ");
  EXPECT_EQ(row_unicode(console, 23), "   ╚" + repeat("═", 31) + "╝    ");
  EXPECT_EQ(row_unicode(console, 24), std::string(40, ' '));

  auto colour = [&](int column, int row) {
    return platform::foreground_of(console.cell(column, row).attribute);
  };
  for (int row : {5, 10, 14, 23}) {
    EXPECT_EQ(colour(4, row), platform::Colour::kLightGreen) << row;
    EXPECT_EQ(colour(36, row), platform::Colour::kLightGreen) << row;
  }
  for (int column = 7; column <= 11; ++column) {
    EXPECT_EQ(colour(column, 12), platform::Colour::kWhite);
    EXPECT_EQ(colour(column, 16), platform::Colour::kWhite);
  }
  EXPECT_EQ(colour(9, 14), platform::Colour::kWhite);
  // Column 11 holds the opening bracket of (C)ontinue and column 29 the last letter of (B)ack, the
  // two ends of the prompt.
  EXPECT_EQ(colour(11, 21), platform::Colour::kLightCyan);
  EXPECT_EQ(colour(29, 21), platform::Colour::kLightCyan);
}

}  // namespace
}  // namespace dwellkit::program
