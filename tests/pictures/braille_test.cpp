/*
 * Checks the turning of a CGA frame buffer into a screen of Unicode braille cells, each cell two
 * dots wide and four high. At the normal size one dot covers 4×2 pixels, so a cell covers 8×8 and
 * 640×200 fills 80×25 cells. A layout can double the size or merge two text rows to fit 24 rows.
 * Pixels are set straight into the buffer's packed bytes. The screen is filled with a marker
 * beforehand, so any cell the converter leaves unwritten fails the checks.
 */
#include "presenters/terminal/braille.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pictures/picture_fixtures.h"

namespace dwellkit::testing {
namespace {

using platform::GraphicsMode;
using terminal::BrailleScreen;
using terminal::cell_at;

// In 640-pixel mode a byte holds eight pixels, the leftmost in the high bit: x 13 lands in byte 1
// with mask 0x80 >> 5 = 0x04. The bit is ORed in, so it only ever lights pixels.
void set_pixel_640(platform::FrameBuffer& frame, int x_px, int y_px) {
  frame[platform::frame_offset(y_px, x_px / 8)] |= static_cast<std::uint8_t>(0x80 >> (x_px % 8));
}

// In 320-pixel mode a byte holds four pixels of two bits each, the leftmost in the top pair: x 0
// with value 2 gives 0x80, and x 3 with value 1 gives 0x01. The bits are ORed, so the pixel must
// start at 0.
void set_pixel_320(platform::FrameBuffer& frame, int x_px, int y_px, int value) {
  frame[platform::frame_offset(y_px, x_px / 4)] |=
      static_cast<std::uint8_t>(value << (6 - 2 * (x_px % 4)));
}

BrailleScreen convert(const platform::FrameBuffer& frame, GraphicsMode mode) {
  BrailleScreen screen;
  // The marker's dots 0xAA and value 9 match no expected cell, so a skipped cell shows as a
  // mismatch.
  screen.fill({0xAA, 9});  // anything the converter fails to write shows up
  terminal::to_braille(frame, mode, screen);
  return screen;
}

TEST(Braille, EachDotStandsForFourByTwoPixels) {
  struct Case {
    int x_px, y_px;
    int column, row;
    std::uint8_t dots;
  };
  // clang-format off
  //                x    y   col row  dots
  for (const Case& c : {Case{  0,   0,  0,  0, 0x01},   // dot 1
                        Case{  3,   1,  0,  0, 0x01},   // same dot: x 0-3, y 0-1
                        Case{  4,   0,  0,  0, 0x08},   // dot 4
                        Case{  0,   2,  0,  0, 0x02},   // dot 2
                        Case{  5,   5,  0,  0, 0x20},   // dot 6
                        Case{  2,   7,  0,  0, 0x40},   // dot 7
                        Case{  7,   6,  0,  0, 0x80},   // dot 8
                        Case{ 13,   9,  1,  1, 0x08},
                        Case{639, 199, 79, 24, 0x80}}) {
    // clang-format on
    platform::FrameBuffer frame{};
    // The dot bits follow the Unicode braille order: the left column's top three are 0x01, 0x02,
    // 0x04 and its bottom 0x40; the right column's are 0x08, 0x10, 0x20 and 0x80. So (13, 9) is in
    // cell (1, 1) at in-cell x 5, the right column, and y 1, the top row: 0x08.
    set_pixel_640(frame, c.x_px, c.y_px);
    const BrailleScreen screen = convert(frame, GraphicsMode::Cga640);
    for (int row = 0; row < terminal::kBrailleRows; ++row) {
      for (int column = 0; column < terminal::kBrailleColumns; ++column) {
        const bool lit = column == c.column && row == c.row;
        EXPECT_EQ(cell_at(screen, column, row).dots, lit ? c.dots : 0)
            << c.x_px << "," << c.y_px << " at cell " << column << "," << row;
        // In two-colour mode a lit cell's value is 1, an empty cell's 0.
        EXPECT_EQ(cell_at(screen, column, row).value, lit ? 1 : 0);
      }
    }
  }
}

TEST(Braille, OnePixelLinesStayContinuous) {
  platform::FrameBuffer frame{};
  for (int x = 0; x < 640; ++x) set_pixel_640(frame, x, 101);  // cell row 12, dot row 2
  // x 321 is in cell column 40 at in-cell x 1, the left dots, 0x01 | 0x02 | 0x04 | 0x40 = 0x47;
  // where the lines cross, the 0x20 of the horizontal one is added.
  for (int y = 0; y < 200; ++y) set_pixel_640(frame, 321, y);  // cell column 40, left dots
  const BrailleScreen screen = convert(frame, GraphicsMode::Cga640);
  for (int column = 0; column < 80; ++column) {
    const std::uint8_t expected = column == 40 ? 0x04 | 0x20 | 0x47 : 0x04 | 0x20;
    EXPECT_EQ(cell_at(screen, column, 12).dots, expected) << column;
  }
  for (int row = 0; row < 25; ++row) {
    if (row == 12) continue;
    EXPECT_EQ(cell_at(screen, 40, row).dots, 0x47) << row;
  }
  EXPECT_EQ(cell_at(screen, 39, 0).dots, 0);
}

TEST(Braille, FourColourPixelsAreLitWhenNotTheBackgroundAndColourTheirCell) {
  platform::FrameBuffer frame{};
  set_pixel_320(frame, 0, 0, 2);  // 320-pixel x 0-1 is the left dot
  set_pixel_320(frame, 3, 7, 1);  // x 2-3: the right dot, bottom row
  set_pixel_320(frame, 3, 6, 3);
  set_pixel_320(frame, 2, 6, 3);
  set_pixel_320(frame, 319, 0, 1);
  const BrailleScreen screen = convert(frame, GraphicsMode::Cga320Palette1);
  EXPECT_EQ(cell_at(screen, 0, 0).dots, 0x01 | 0x80);
  EXPECT_EQ(cell_at(screen, 0, 0).value, 3);  // two pixels of 3 outnumber one of 2 and one of 1
  EXPECT_EQ(cell_at(screen, 79, 0).dots, 0x08);
  EXPECT_EQ(cell_at(screen, 79, 0).value, 1);
  EXPECT_EQ(cell_at(screen, 1, 0).dots, 0);
  EXPECT_EQ(cell_at(screen, 1, 0).value, 0);
}

TEST(Braille, TwiceTheSizeAndTwentyFourRows) {
  struct Case {
    const char* what;
    terminal::BrailleLayout layout;
    int x_px, y_px;
    int column, row;
    std::uint8_t dots;
  };
  // clang-format off
  const auto cases = std::to_array<Case>({
      // what                              layout     x    y  col row  dots
      {"double: a dot is 2x1 pixels",      {2, -1},   0,   0,   0,  0, 0x01},
      {"double: second pixel pair",        {2, -1},   2,   0,   0,  0, 0x08},
      {"double: the next cell",            {2, -1},   5,   3,   1,  0, 0x40},
      {"double: the last cell",            {2, -1}, 639, 199, 159, 49, 0x80},
      {"24 rows: above the merged rows",   {1, 10},   0,  79,   0,  9, 0x40},
      {"24 rows: merged, first text row",  {1, 10},   0,  80,   0, 10, 0x01},
      {"24 rows: merged, second text row", {1, 10},   4,  95,   0, 10, 0x80},
      {"24 rows: below, moved up one",     {1, 10},   0,  96,   0, 11, 0x01},
      {"24 rows: the last scan line",      {1, 10}, 639, 199,  79, 23, 0x80},
  });
  // clang-format on
  for (const Case& c : cases) {
    platform::FrameBuffer frame{};
    set_pixel_640(frame, c.x_px, c.y_px);
    BrailleScreen screen;
    screen.fill({0xAA, 9});
    terminal::to_braille(frame, GraphicsMode::Cga640, screen, c.layout);
    for (int row = 0; row < c.layout.rows(); ++row) {
      for (int column = 0; column < c.layout.columns(); ++column) {
        const bool lit = column == c.column && row == c.row;
        // The column count is passed because the scaled screen's rows are wider than 80 cells.
        EXPECT_EQ(cell_at(screen, column, row, c.layout.columns()).dots, lit ? c.dots : 0)
            << c.what << " at cell " << column << "," << row;
      }
    }
  }
}

TEST(Braille, WritesTheUnicodeBrailleCharacters) {
  std::string text;
  // Each cell becomes the character U+2800 plus its dot bits, so 0x47 gives U+2847, written as
  // UTF-8.
  terminal::append_braille(text, 0x00);
  terminal::append_braille(text, 0x47);
  terminal::append_braille(text, 0xFF);
  EXPECT_EQ(text, "\u2800\u2847\u28FF");
}

TEST(Braille, LayoutsForBigAndShortTerminals) {
  const auto runs_on = [](std::initializer_list<int> rows) {
    std::vector<imaging::TextRun> runs;
    for (int row : rows) runs.push_back({0, row, "X"});
    return runs;
  };
  struct Case {
    const char* what;
    int rows, columns;
    std::vector<imaging::TextRun> runs;
    int scale, merged_row;
  };
  // Doubling needs 160 columns and 50 rows. With 24 rows, the text rows 0 to 24 are searched for a
  // pair to merge: with text on 0, 1, 22, 23 and 24 the lowest pair free of text is 20 and 21, and
  // with text only on 0 it is 23 and 24; with every even row holding text, 22 is chosen here.
  const std::vector<Case> cases{
      {"80x25", 25, 80, runs_on({0, 24}), 1, -1},
      {"159 columns are not enough", 50, 159, {}, 1, -1},
      {"160x50", 50, 160, {}, 2, -1},
      {"24 rows: the lowest text-free pair", 24, 80, runs_on({0, 1, 22, 23, 24}), 1, 20},
      {"24 rows: pair at the bottom", 24, 80, runs_on({0}), 1, 23},
      {"24 rows: only single free rows", 24, 80,
       runs_on({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}), 1, 22},
  };
  for (const Case& c : cases) {
    const terminal::BrailleLayout layout = terminal::braille_layout_for(c.rows, c.columns, c.runs);
    EXPECT_EQ(layout.scale, c.scale) << c.what;
    EXPECT_EQ(layout.merged_row, c.merged_row) << c.what;
    EXPECT_LE(layout.rows(), c.rows) << c.what;
    // Every text row keeps a cell row of its own.
    std::vector<int> rows;
    // Any two text rows sharing a cell row would collapse into one, so the set must keep every
    // entry.
    for (const imaging::TextRun& run : c.runs) rows.push_back(layout.row_of_text_row(run.row));
    EXPECT_EQ(std::set<int>(rows.begin(), rows.end()).size(), rows.size()) << c.what;
  }
}

}  // namespace
}  // namespace dwellkit::testing
