#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/graphics_kernel.h"
#include "platform/program_exit.h"
#include "support/files.h"

namespace dwellkit::platform {
namespace {

// A font whose every glyph is a solid block, so drawn pixels are easy to predict.
Font8x8 solid_font() {
  Font8x8 font{};
  for (auto& glyph : font) glyph.fill(0xFF);
  font[' '].fill(0);
  return font;
}

TEST(GraphicsKernel, InitgraphLoadsTheDriverFromTheCurrentDirectory) {
  // ctest runs in the program directory, where the driver file is staged.
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.initgraph(1, GraphicsMode::Cga640, " ");
  ASSERT_TRUE(kernel.initialised());
  EXPECT_TRUE(kernel.graphics_on());
  kernel.restorecrtmode();
  EXPECT_FALSE(kernel.graphics_on());
  EXPECT_FALSE(kernel.remembered_text_mode().has_value());
  // The staged font draws the letter A with pixels in its first row... somewhere.
  const auto& glyph = (*kernel.font())['A'];
  EXPECT_NE(glyph[1] | glyph[2] | glyph[3], 0);
  EXPECT_EQ((*kernel.font())[' '], (std::array<std::uint8_t, 8>{}));
}

TEST(GraphicsKernel, WithoutItsDriverTheFirstSetgraphmodeEndsWithStatusOne) {
  const dwellkit::testing::CurrentTempDir directory;  // no driver file in it
  ASSERT_FALSE(directory.path().empty());
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.initgraph(1, GraphicsMode::Cga640, " ");
  kernel.restorecrtmode();  // nothing remembered: nothing happens
  EXPECT_FALSE(kernel.initialised());
  EXPECT_FALSE(kernel.ended_the_program());
  console.gotoxy(1, 3);
  try {
    kernel.setgraphmode(GraphicsMode::Cga640);
    ADD_FAILURE() << "setgraphmode returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_TRUE(kernel.ended_the_program());
  EXPECT_EQ(console.row_codes(3).substr(0, kNotInitialisedMessage.size()), kNotInitialisedMessage);
}

TEST(GraphicsKernel, RemembersOneTextModeUntilRestored) {
  TextConsole console(0x07, TextMode::Colour80);
  GraphicsKernel kernel(console);
  kernel.install_font(solid_font());
  console.textmode(TextMode::Colour40);
  kernel.setgraphmode(GraphicsMode::Cga320Palette1);
  EXPECT_EQ(kernel.remembered_text_mode(), TextMode::Colour40);
  // Leaving graphics through the console keeps the 40-column mode remembered...
  console.textmode(TextMode::Colour80);
  EXPECT_FALSE(kernel.graphics_on());
  kernel.setgraphmode(GraphicsMode::Cga640);
  EXPECT_EQ(kernel.remembered_text_mode(), TextMode::Colour40);
  // ...so the next restore brings back 40 columns, cleared, and forgets it.
  kernel.restorecrtmode();
  EXPECT_EQ(console.mode(), TextMode::Colour40);
  EXPECT_FALSE(console.graphics_on());
  EXPECT_FALSE(kernel.remembered_text_mode().has_value());
  kernel.restorecrtmode();
  EXPECT_EQ(console.mode(), TextMode::Colour40);
}

TEST(GraphicsKernel, SetgraphmodeClearsTheScreenAndTheBackground) {
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.install_font(solid_font());
  kernel.setgraphmode(GraphicsMode::Cga320Palette1);
  kernel.setbkcolor(kBlue);
  kernel.outtextxy(0, 0, "X");
  kernel.setgraphmode(GraphicsMode::Cga640);
  EXPECT_EQ(kernel.background_colour(), 0);
  EXPECT_EQ(kernel.frame_buffer(), FrameBuffer{});
  EXPECT_TRUE(kernel.captions().empty());
}

TEST(GraphicsKernel, OuttextxyDrawsIntoBothScanLineBanksAtAnyPixel) {
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.install_font(solid_font());
  kernel.setgraphmode(GraphicsMode::Cga640);
  kernel.outtextxy(3, 161, "X ");
  const FrameBuffer& fb = kernel.frame_buffer();
  // Rows 161..168: odd rows in the second bank, even rows in the first.
  for (int y = 161; y <= 168; ++y) {
    EXPECT_EQ(fb[frame_offset(y, 0)], 0x1F) << y;  // pixels 3..7
    EXPECT_EQ(fb[frame_offset(y, 1)], 0xE0) << y;  // pixels 8..10; the blank draws nothing
  }
  EXPECT_EQ(frame_offset(161, 0), 8192u + 80u * 80u);
  EXPECT_EQ(frame_offset(162, 0), 81u * 80u);
  EXPECT_EQ(fb[frame_offset(160, 0)], 0);
  EXPECT_EQ(fb[frame_offset(169, 0)], 0);
  ASSERT_EQ(kernel.captions().size(), 1u);
  EXPECT_EQ(kernel.captions()[0].view(), "X ");
  EXPECT_EQ(kernel.captions()[0].y_px, 161);
}

TEST(GraphicsKernel, OuttextxyChangesOnlyTheCharactersPixels) {
  TextConsole console;
  GraphicsKernel kernel(console);
  Font8x8 font{};
  font['|'].fill(0x80);  // one column of pixels
  kernel.install_font(font);
  kernel.setgraphmode(GraphicsMode::Cga640);
  FrameBuffer image{};
  image.fill(0x55);
  kernel.copy_to_frame_buffer(image);
  kernel.outtextxy(8, 0, "|");
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(0, 1)], 0xD5);
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(0, 0)], 0x55);
}

TEST(GraphicsKernel, FourColourModeDrawsTwoBitPixelsInColourOne) {
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.install_font(solid_font());
  kernel.setgraphmode(GraphicsMode::Cga320Palette1);
  kernel.outtextxy(2, 1, "X");
  // Pixels 2..9 of row 1: byte 0 holds pixels 0..3, colour 1 is binary 01.
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(1, 0)], 0x05);
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(1, 1)], 0x55);
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(1, 2)], 0x50);
}

TEST(GraphicsKernel, TextOffTheScreenIsClipped) {
  TextConsole console;
  GraphicsKernel kernel(console);
  kernel.install_font(solid_font());
  kernel.setgraphmode(GraphicsMode::Cga640);
  kernel.outtextxy(636, 196, "X");
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(199, 79)], 0x0F);
  EXPECT_EQ(kernel.frame_buffer()[frame_offset(195, 79)], 0x00);
}

}  // namespace
}  // namespace dwellkit::platform
