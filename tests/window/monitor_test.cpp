// The monitor picture without a display: colours, cursor, the four-colour palette, the row and
// column mapping, and the window's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/graphics_kernel.h"
#include "platform/text_console.h"
#include "presenters/window/cga_monitor.h"
#include "presenters/window/window.h"
#include "window/monitor_check.h"

namespace dwellkit::window {
namespace {

using platform::TextMode;
using testing::kMonitorColours;

// Checks, without a display, the monitor picture that render_source builds from console and
// graphics state, the Scaler that stretches it, and the window's size rules. Each picture test
// draws into a Rendered bundle, renders it into a SourceImage and compares sampled pixels with
// kMonitorColours or with literal RGB values. The scaler test fills its source with pixels that
// encode their own row and column, so each output pixel shows which source pixel it came from. The
// geometry tests check fit_4_3, initial_window_size and shows_on_a_display against tables.
// kFullBlock is a character whose glyph the first test requires to be fully lit, so its cell shows
// only its foreground colour.
constexpr char kFullBlock = static_cast<char>(219);

// graphics is built from console, so console must stay declared before it for member
// initialisation order.
struct Rendered {
  platform::TextConsole console;
  platform::GraphicsKernel graphics{console};
  std::unique_ptr<SourceImage> image = std::make_unique<SourceImage>();
};

// Foreground n as a full block in row 1, column n+1; background n as a blank in row 2.
void draw_colour_cells(platform::TextConsole& console) {
  // gotoxy is 1-based, so colour n lands in column n+1. Row 1 covers pixel rows 0 to 7 and row 2
  // covers rows 8 to 15. The sample points y=3 and y=11 therefore fall inside these cells.
  for (int colour = 0; colour < 16; ++colour) {
    console.gotoxy(colour + 1, 1);
    console.textcolor(colour);
    console.putch(kFullBlock);
  }
  for (int colour = 0; colour < 8; ++colour) {
    console.gotoxy(colour + 1, 2);
    console.textbackground(colour);
    console.putch(' ');
  }
}

TEST(CgaMonitor, ColourTextUsesTheSixteenColoursAndModeTwoTheirGreys) {
  const platform::Font8x8 font = testing::staged_font();
  ASSERT_EQ(font[219],
            (std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  Rendered screen;
  draw_colour_cells(screen.console);
  // In this default mode the picture is 80 columns of 8 px, which gives 640. Sampling at
  // colour*8+4 takes the middle of each cell; colour 5, for example, is read at x=44.
  render_source(screen.console, screen.graphics, font, true, *screen.image);
  ASSERT_EQ(screen.image->width_px, 640);
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(screen.image->at(colour * 8 + 4, 3), kMonitorColours[colour]) << "colour " << colour;
  }
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(screen.image->at(colour * 8 + 4, 11), kMonitorColours[colour]) << "colour " << colour;
  }

  // Mono80 should turn each colour into a grey. The checks below require equal red, green and blue
  // bytes in the 0xRRGGBB value.
  screen.console.textmode(TextMode::Mono80);
  draw_colour_cells(screen.console);
  render_source(screen.console, screen.graphics, font, true, *screen.image);
  std::array<Rgb, 16> greys{};
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb grey = screen.image->at(colour * 8 + 4, 3);
    EXPECT_EQ(grey >> 16, grey & 0xFF) << "colour " << colour;
    EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF) << "colour " << colour;
    greys[static_cast<std::size_t>(colour)] = grey & 0xFF;
    if (colour < 8) {
      // A background colour below 8 must give the same grey as the same foreground colour.
      EXPECT_EQ(screen.image->at(colour * 8 + 4, 11), grey) << "colour " << colour;
    }
  }
  // The greys keep black, the two greys and white, and the colours' order of brightness.
  EXPECT_EQ(greys[0], 0x00u);
  EXPECT_EQ(greys[7], 0xAAu);
  EXPECT_EQ(greys[8], 0x55u);
  EXPECT_EQ(greys[15], 0xFFu);
  EXPECT_LT(greys[1], greys[2]);    // blue is darker than green
  EXPECT_LT(greys[4], greys[6]);    // red is darker than brown
  EXPECT_LT(greys[9], greys[14]);   // light blue is darker than yellow
  EXPECT_LT(greys[12], greys[11]);  // light red is darker than light cyan
}

struct CursorCase {
  const char* name;
  bool visible;
  bool phase_on;
  bool underline;
};

class CgaCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CgaCursor, IsTheCellsTwoBottomLinesInItsForegroundWhileOn) {
  const CursorCase& c = GetParam();
  const platform::Font8x8 font = testing::staged_font();
  Rendered screen;
  screen.console.textmode(TextMode::Colour40);
  screen.console.textcolor(platform::kYellow);
  screen.console.textbackground(platform::kBlue);
  screen.console.gotoxy(5, 3);
  screen.console.putch('A');
  // putch moves the cursor past the 'A', so it is moved back here to sit on that cell.
  screen.console.gotoxy(5, 3);
  if (!c.visible) screen.console.hide_cursor();
  render_source(screen.console, screen.graphics, font, c.phase_on, *screen.image);
  ASSERT_EQ(screen.image->width_px, 320);
  for (int line = 0; line < 8; ++line) {
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 0 is the cell's leftmost pixel, which the mask 0x80>>bit selects.
      const bool glyph_lit = font['A'][static_cast<std::size_t>(line)] & (0x80 >> bit);
      const bool lit = glyph_lit || (c.underline && line >= 6);
      EXPECT_EQ(screen.image->at(4 * 8 + bit, 2 * 8 + line),
                kMonitorColours[lit ? platform::kYellow : platform::kBlue])
          << "line " << line << " bit " << bit;
    }
  }
}

// underline is the expected result: only a visible cursor in its on phase draws it.
INSTANTIATE_TEST_SUITE_P(States, CgaCursor,
                         ::testing::Values(CursorCase{"ShownPhaseOn", true, true, true},
                                           CursorCase{"ShownPhaseOff", true, false, false},
                                           CursorCase{"Hidden", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CgaMonitor, FourColourModeIsPaletteOneOverTheBackgroundColour) {
  Rendered screen;
  screen.graphics.install_font(testing::staged_font());
  screen.graphics.initgraph(1, platform::GraphicsMode::Cga320Palette1, " ");
  screen.graphics.setbkcolor(platform::kBlue);
  platform::FrameBuffer image{};
  image[0] = 0b00'01'10'11;     // scan line 0: colours 0 1 2 3
  image[8192] = 0b11'10'01'00;  // scan line 1, in the odd bank: 3 2 1 0
  screen.graphics.copy_to_frame_buffer(image);
  render_source(screen.console, screen.graphics, testing::staged_font(), true, *screen.image);
  ASSERT_EQ(screen.image->width_px, 320);
  ASSERT_EQ(screen.image->height_px, 200);
  constexpr std::array<Rgb, 4> kExpected{0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(screen.image->at(x, 0), kExpected[static_cast<std::size_t>(x)]) << x;
    EXPECT_EQ(screen.image->at(x, 1), kExpected[static_cast<std::size_t>(3 - x)]) << x;
  }
  // Byte 1 of the buffer is zero, so the fifth pixel shows the blue background.
  EXPECT_EQ(screen.image->at(4, 0), 0x0000AAu);
}

struct ScaleCase {
  int source_width_px;
  int output_width_px;
  int output_height_px;
};

class RowMapping : public ::testing::TestWithParam<ScaleCase> {};

// Each source row (and column) must cover the floor or the ceiling of the scale factor in
// output rows, in order, none skipped, and the repeats spread evenly: the end of source row k
// within one output row of where (k+1) x factor falls.
void expect_even_runs(const std::vector<int>& shown, int source_size, const std::string& what) {
  // fewest and most are the floor and ceiling of the scale factor. For 960 output rows from 200
  // they are 4 and 5. The ideal end of source row 0 is 4.8, so its run must stop at output row 4
  // or 5.
  const int output_size = static_cast<int>(shown.size());
  const int fewest = output_size / source_size;
  const int most = (output_size + source_size - 1) / source_size;
  ASSERT_EQ(shown.front(), 0) << what;
  ASSERT_EQ(shown.back(), source_size - 1) << what;
  int run_start = 0;
  // The loop runs to at == output_size so that the last run is also closed and checked.
  for (int at = 1; at <= output_size; ++at) {
    if (at < output_size &&
        shown[static_cast<std::size_t>(at)] == shown[static_cast<std::size_t>(at - 1)])
      continue;
    const int source = shown[static_cast<std::size_t>(at - 1)];
    const int run = at - run_start;
    EXPECT_GE(run, fewest) << what << " source " << source;
    EXPECT_LE(run, most) << what << " source " << source;
    const double ideal_end = static_cast<double>(source + 1) * output_size / source_size;
    EXPECT_LE(std::abs(at - ideal_end), 1.0) << what << " source " << source;
    if (at < output_size) {
      EXPECT_EQ(shown[static_cast<std::size_t>(at)], source + 1)
          << what << " skipped after " << source;
    }
    run_start = at;
  }
}

TEST_P(RowMapping, RepeatsEverySourceRowAndColumnAWholeNumberOfTimesEvenly) {
  const ScaleCase& c = GetParam();
  auto image = std::make_unique<SourceImage>();
  image->width_px = c.source_width_px;
  image->height_px = 200;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < c.source_width_px; ++x) {
      // Each source pixel stores y<<12 | x. x stays below 4096 for both widths, so >>12 and &0xFFF
      // recover y and x exactly.
      image->pixels[static_cast<std::size_t>(y * c.source_width_px + x)] =
          static_cast<Rgb>(y << 12 | x);
    }
  }
  // Three spare pixels per output row are pre-filled with 0xDEADBEEF. The check that closes each
  // row requires the first spare one to be unchanged.
  const int pitch_px = c.output_width_px + 3;  // a pitch wider than the area must be honoured
  std::vector<Rgb> output(static_cast<std::size_t>(pitch_px * c.output_height_px), 0xDEADBEEF);
  Scaler scaler;
  scaler.scale(*image, output.data(), c.output_width_px, c.output_height_px, pitch_px);

  std::vector<int> rows;
  std::vector<int> columns;
  for (int y = 0; y < c.output_height_px; ++y) {
    // Rows are read from output column 0 and columns from output row 0. The full loop below then
    // requires every pixel to agree with both.
    rows.push_back(static_cast<int>(output[static_cast<std::size_t>(y * pitch_px)] >> 12));
  }
  for (int x = 0; x < c.output_width_px; ++x) {
    columns.push_back(static_cast<int>(output[static_cast<std::size_t>(x)] & 0xFFF));
  }
  expect_even_runs(rows, 200, "rows");
  expect_even_runs(columns, c.source_width_px, "columns");
  // Every pixel is the source pixel of its row and column; the pitch's spare pixels untouched.
  for (int y = 0; y < c.output_height_px; ++y) {
    for (int x = 0; x < c.output_width_px; ++x) {
      ASSERT_EQ(output[static_cast<std::size_t>(y * pitch_px + x)],
                static_cast<Rgb>(rows[static_cast<std::size_t>(y)] << 12 |
                                 columns[static_cast<std::size_t>(x)]))
          << x << "," << y;
    }
    ASSERT_EQ(output[static_cast<std::size_t>(y * pitch_px + c.output_width_px)], 0xDEADBEEFu);
  }
}

// These sizes include factors that are not whole numbers, such as 1000/320 = 3.125 and 1365/640,
// so runs must mix the floor and the ceiling.
INSTANTIATE_TEST_SUITE_P(Sizes, RowMapping,
                         ::testing::Values(ScaleCase{640, 1280, 960}, ScaleCase{320, 1280, 960},
                                           ScaleCase{640, 640, 480}, ScaleCase{640, 800, 600},
                                           ScaleCase{320, 1024, 768}, ScaleCase{640, 2560, 1920},
                                           ScaleCase{320, 1000, 750}, ScaleCase{640, 1365, 1024}));

// Taking the 1366x768 case: height limits the area, so width = 768*4/3 = 1024 and x =
// (1366-1024)/2 = 171. For 641x481, width limits it to a height of 480, and the spare row gives y
// = 0. A zero width yields an empty area.
TEST(WindowGeometry, PictureAreaIsTheLargestCentred4To3) {
  struct Case {
    int width_px, height_px;
    Viewport expected;
  };
  // clang-format off
  //                      output        x    y     width height
  const auto cases = std::to_array<Case>({
      {1280,  960, {  0,   0, 1280,  960}},
      {1000,  600, {100,   0,  800,  600}},
      { 800,  800, {  0, 100,  800,  600}},
      {1366,  768, {171,   0, 1024,  768}},
      { 641,  481, {  0,   0,  641,  480}},
      {   0,  480, {  0,   0,    0,    0}},
  });
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(fit_4_3(c.width_px, c.height_px), c.expected) << c.width_px << "x" << c.height_px;
  }
}

// For 1920x1040, twice 640x480 (1280x960) fits but three times needs 1440 rows, so 1280x960 is
// chosen. For 1920x950 even twice is too tall. A screen smaller than 640x480 still gets 640x480.
TEST(WindowGeometry, FirstSizeIsTheLargestWholeMultipleOf640By480ThatFits) {
  struct Case {
    int usable_width_px, usable_height_px, width_px, height_px;
  };
  const auto cases = std::to_array<Case>({
      {1024, 768, 640, 480},
      {1920, 1040, 1280, 960},
      {3840, 2110, 2560, 1920},
      {1920, 950, 640, 480},
      {500, 400, 640, 480},
  });
  for (const Case& c : cases) {
    const WindowSize size = initial_window_size(c.usable_width_px, c.usable_height_px);
    EXPECT_EQ(size.width_px, c.width_px) << c.usable_width_px << "x" << c.usable_height_px;
    EXPECT_EQ(size.height_px, c.height_px) << c.usable_width_px << "x" << c.usable_height_px;
  }
}

// In these cases "offscreen" and "dummy" count as showing only when the second argument names the
// same driver. "x11" and "wayland" count whatever the second argument holds.
TEST(WindowGeometry, InvisibleVideoDriversCountOnlyWhenAskedFor) {
  EXPECT_TRUE(shows_on_a_display("x11", nullptr));
  EXPECT_TRUE(shows_on_a_display("wayland", "x11"));
  EXPECT_FALSE(shows_on_a_display("offscreen", nullptr));
  EXPECT_FALSE(shows_on_a_display("dummy", "x11"));
  EXPECT_TRUE(shows_on_a_display("offscreen", "offscreen"));
}

}  // namespace
}  // namespace dwellkit::window
