#include "presenters/terminal/cell_style.h"

#include <gtest/gtest.h>

#include "platform/video.h"
#include "presenters/terminal/screen_area.h"

namespace dwellkit::terminal {
namespace {

using platform::Colour;

// Each profile gives a depth, a colour count and a pair count, and the limits test reads the last
// two. The pair counts are the colour counts squared: 16 squared is 256, 8 squared is 64.
constexpr TerminalColours kXterm256{ColourDepth::Sixteen, 256, 65536};
constexpr TerminalColours kXterm16{ColourDepth::Sixteen, 16, 256};
constexpr TerminalColours kXterm8{ColourDepth::Eight, 8, 64};
// No colours and no pairs, so every style here must use pair 0 and show itself through text
// attributes alone.
constexpr TerminalColours kMonochrome{ColourDepth::Monochrome, 0, 0};

TEST(ColourDepth, NoColorAndDumbTerminalsAreMonochrome) {
  struct Case {
    const char* no_color;
    const char* term;
    bool has_colours;
    int colours;
    ColourDepth depth;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, "xterm-256color", true,  256, ColourDepth::Sixteen},
      {"",      "xterm-256color", true,  256, ColourDepth::Sixteen},  // empty NO_COLOR counts as unset
      {"1",     "xterm-256color", true,  256, ColourDepth::Monochrome},
      {nullptr, "dumb",           true,  8,   ColourDepth::Monochrome},
      {nullptr, "xterm",          true,  8,   ColourDepth::Eight},
      {nullptr, "xterm-16color",  true,  16,  ColourDepth::Sixteen},
      {nullptr, "vt100",          false, 0,   ColourDepth::Monochrome},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cases show the rules. A non-empty NO_COLOR or a TERM of dumb gives monochrome even when
    // colours are reported. Eight colours give Eight, and 16 or more give Sixteen.
    EXPECT_EQ(colour_depth_for(c.no_color, c.term, c.has_colours, c.colours), c.depth)
        << (c.no_color ? c.no_color : "(unset)") << " " << c.term;
  }
}

TEST(CellColours, CgaColoursTakeTheTerminalColourOfTheSameMeaning) {
  // CGA numbers blue first, the terminal red first; brown is the terminal's dark yellow.
  // clang-format off
  const int expected_sixteen[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The second half repeats the first, so a bright CGA colour keeps only its base hue at eight
  // colours. Blue (CGA 1) becomes terminal 4 at either depth.
  const int expected_eight[16]   = {0, 4, 2, 6, 1, 5, 3, 7, 0,  4,  2,  6, 1,  5,  3,  7};
  // clang-format on
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(terminal_colour_of(colour, ColourDepth::Sixteen), expected_sixteen[colour]) << colour;
    EXPECT_EQ(terminal_colour_of(colour, ColourDepth::Eight), expected_eight[colour]) << colour;
  }
}

TEST(CellColours, PairsFollowForegroundAndBackground) {
  const CellStyle cyan_on_black = style_of(Colour::kLightCyan, Colour::kBlack, kXterm256);
  // The pair is 1 + foreground + 16 × background in CGA numbers, so light cyan (11) on black (0)
  // gives 12. The foreground itself is translated, to 14.
  EXPECT_EQ(cyan_on_black.pair, 1 + 11);
  EXPECT_EQ(cyan_on_black.foreground, 14);
  EXPECT_EQ(cyan_on_black.background, 0);
  EXPECT_FALSE(cyan_on_black.bold);

  const CellStyle white_on_blue = style_of(Colour::kWhite, Colour::kBlue, kXterm256);
  // White (15) on blue (1): 1 + 15 + 16 = 32, and the background becomes terminal blue, 4.
  EXPECT_EQ(white_on_blue.pair, 1 + 15 + 16 * 1);
  EXPECT_EQ(white_on_blue.background, 4);

  // Eight colours: bright foregrounds are bold, pairs packed eight to a background.
  const CellStyle yellow_on_black = style_of(Colour::kYellow, Colour::kBlack, kXterm8);
  EXPECT_TRUE(yellow_on_black.bold);
  EXPECT_EQ(yellow_on_black.foreground, 3);
  // Yellow is CGA 14. It keeps its low three bits, 6, for the pair, which is 1 + 6 + 8 × 0, and it
  // shows as terminal 3 in bold.
  EXPECT_EQ(yellow_on_black.pair, 1 + 6);
}

TEST(CellColours, NeverAskForAColourOrPairTheTerminalLacks) {
  for (const TerminalColours& terminal : {kXterm256, kXterm16, kXterm8}) {
    for (int background = 0; background < 16; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const CellStyle style = style_of(foreground, background, terminal);
        // Pair 0 stands for the terminal's own colours, so it has no limit to check.
        if (style.pair == 0) continue;
        EXPECT_LT(style.pair, terminal.pairs) << foreground << " on " << background;
        EXPECT_LT(style.foreground, terminal.colours);
        EXPECT_LT(style.background, terminal.colours);
      }
    }
  }
  // The one pair an eight-colour, 64-pair terminal cannot hold falls back to its own colours.
  EXPECT_EQ(style_of(Colour::kLightGray, Colour::kLightGray, kXterm8).pair, 0);
  // On sixteen colours and 256 pairs, white on white gives 1 + 15 + 16 × 15 = 256, again one past
  // the end, so it also falls back to pair 0.
  EXPECT_EQ(style_of(Colour::kWhite, Colour::kWhite, kXterm16).pair, 0);
}

TEST(CellColours, BlackAndWhiteModeShowsGreys) {
  // clang-format off
  const int expected[16] = {0, 8, 7, 7, 8, 8, 7, 7, 8, 7, 15, 15, 7, 7, 15, 15};
  // clang-format on
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(grey_of(colour), expected[colour]) << colour;

  // 0x1E holds blue (1) as the high nibble and yellow (14) as the low one. In greys they become 15
  // and 8 by the grey_of table.
  const CellStyle yellow_on_blue = style_of_attribute(0x1E, /*greys=*/true, kXterm256);
  EXPECT_EQ(yellow_on_blue.foreground, 15);
  EXPECT_EQ(yellow_on_blue.background, 8);
  // Without greys the same attribute takes its colour translation: yellow becomes 11 and blue
  // becomes 4.
  const CellStyle same_in_colour = style_of_attribute(0x1E, /*greys=*/false, kXterm256);
  EXPECT_EQ(same_in_colour.foreground, 11);
  EXPECT_EQ(same_in_colour.background, 4);
}

// Without colour, brightness shows as bold, dim and reverse video, and the cautions' reds as bold
// and underlined, so a warning still stands out from the body text.
TEST(CellColours, MonochromeUsesBrightnessAndMarksCautions) {
  struct Case {
    int foreground;
    int background;
    bool bold, dim, reverse, underline, hidden;
  };
  // clang-format off
  const Case cases[] = {
      //  ink                 paper               bold   dim    reverse under  hidden
      {Colour::kLightGray,    Colour::kBlack,     false, false, false, false, false},
      {Colour::kWhite,        Colour::kBlack,     true,  false, false, false, false},
      {Colour::kYellow,       Colour::kBlue,      true,  false, false, false, false},
      {Colour::kLightBlue,    Colour::kBlack,     true,  false, false, false, false},
      {Colour::kLightMagenta, Colour::kBlack,     true,  false, false, false, false},
      {Colour::kDarkGray,     Colour::kBlack,     false, true,  false, false, false},
      {Colour::kBlue,         Colour::kBlack,     false, true,  false, false, false},
      {Colour::kRed,          Colour::kBlack,     true,  false, false, true,  false},
      {Colour::kLightRed,     Colour::kBlack,     true,  false, false, true,  false},
      {Colour::kRed,          Colour::kLightGray, false, false, true,  true,  false},
      {Colour::kBlack,        Colour::kLightGray, false, false, true,  false, false},
      {Colour::kRed,          Colour::kRed,       false, false, false, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    // By the table, equal ink and paper give hidden text, a light gray paper gives reverse video,
    // and both reds add underline.
    const CellStyle style = style_of(c.foreground, c.background, kMonochrome);
    EXPECT_EQ(style.pair, 0);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.dim, c.dim);
    EXPECT_EQ(style.reverse, c.reverse);
    EXPECT_EQ(style.underline, c.underline);
    EXPECT_EQ(style.hidden, c.hidden);
  }
}

TEST(FallbackGlyphs, DoubleLinesDrawSingleAndLettersLoseTheirAccents) {
  struct Case {
    std::uint8_t code;
    LineGlyph line;
    char ascii;
  };
  // clang-format off
  const Case cases[] = {
      {201, LineGlyph::UpperLeft,  '+'}, {187, LineGlyph::UpperRight, '+'},
      {200, LineGlyph::LowerLeft,  '+'}, {188, LineGlyph::LowerRight, '+'},
      {205, LineGlyph::Horizontal, '-'}, {186, LineGlyph::Vertical,   '|'},
      {203, LineGlyph::TeeDown,    '+'}, {202, LineGlyph::TeeUp,      '+'},
      {196, LineGlyph::Horizontal, '-'}, {219, LineGlyph::Block,      '#'},
      {'A', LineGlyph::None,       'A'}, {130, LineGlyph::None,       'e'},
      {0,   LineGlyph::None,       ' '}, {0x7F, LineGlyph::None,      '^'},
  };
  // clang-format on
  for (const Case& c : cases) {
    const FallbackGlyph glyph = fallback_glyph(c.code);
    EXPECT_EQ(glyph.line, c.line) << int{c.code};
    EXPECT_EQ(glyph.ascii, c.ascii) << int{c.code};
  }
}

TEST(ScreenArea, CentredInLargerTerminalsAndPinnedInSmallerOnes) {
  // centred_area takes rows, then columns. For 30 by 100 the 5 spare rows halve to 2 and the 20
  // spare columns to 10. A terminal smaller than 25 by 80 pins the screen at 0, 0.
  EXPECT_EQ(centred_area(25, 80).top_row, 0);
  EXPECT_EQ(centred_area(25, 80).left_column, 0);
  EXPECT_EQ(centred_area(30, 100).top_row, 2);
  EXPECT_EQ(centred_area(30, 100).left_column, 10);
  EXPECT_EQ(centred_area(20, 60).top_row, 0);
  EXPECT_EQ(centred_area(20, 60).left_column, 0);
}

}  // namespace
}  // namespace dwellkit::terminal
