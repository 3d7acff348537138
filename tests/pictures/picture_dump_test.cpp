/*
 * Checks the headless screen dump writer: each test builds a Snapshot by hand, with graphics on, a
 * mode and frame buffer bytes, and passes it with a number to write_picture_dump. The written PNG
 * is named after that number in six digits and read back from the scratch directory, which is also
 * the current directory. The tests check that every mode comes out 640x480, with scan lines
 * stretched to the 4:3 height, and that pixel values map to CGA colours. A directory that cannot
 * be written gives an error with a message.
 */
#include <gtest/gtest.h>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "pictures/picture_fixtures.h"
#include "presenters/headless/screen_dump.h"

namespace dwellkit::testing {
namespace {

imaging::Rgb pixel_at(const imaging::Image& image, int x, int y) {
  const std::uint8_t* pixel = image.at(x, y);
  return {pixel[0], pixel[1], pixel[2]};
}

TEST(PictureDump, ShowsTheScreenAtFourByThreeInCgaColours) {
  ScratchDirectory directory;
  headless::Snapshot two_colour;
  two_colour.graphics_on = true;
  two_colour.graphics_mode = platform::GraphicsMode::Cga640;
  for (int x_byte = 0; x_byte < 80; ++x_byte) {
    two_colour.frame_buffer[platform::frame_offset(0, x_byte)] = 0xFF;
    two_colour.frame_buffer[platform::frame_offset(199, x_byte)] = 0x01;
  }
  headless::Snapshot four_colour;
  four_colour.graphics_on = true;
  four_colour.graphics_mode = platform::GraphicsMode::Cga320Palette1;
  four_colour.background_colour = platform::kBlue;
  // Four 2-bit pixels, leftmost in the high bits: 10, 01, 11 and 00. The expected colours at 339
  // map them to light magenta, light cyan, white and the background colour.
  four_colour.frame_buffer[platform::frame_offset(1, 0)] = 0b10'01'11'00;
  const auto two_written = headless::write_picture_dump(directory.path(), 7, two_colour);
  ASSERT_TRUE(two_written) << two_written.error().message;
  const auto four_written = headless::write_picture_dump(directory.path(), 8, four_colour);
  ASSERT_TRUE(four_written) << four_written.error().message;

  const auto two = imaging::read_png("000007.png");
  ASSERT_TRUE(two) << two.error().message;
  ASSERT_EQ(two->width_px, 640);
  ASSERT_EQ(two->height_px, 480);
  const imaging::Rgb white{0xFF, 0xFF, 0xFF};
  const imaging::Rgb black{0, 0, 0};
  // 480 rows from 200 scan lines: scan line 0 is rows 0-2, scan line 1 rows 3-4, scan line 199
  // rows 478-479.
  for (int row : {0, 1, 2}) EXPECT_EQ(pixel_at(*two, 320, row), white) << row;
  for (int row : {3, 4, 477}) EXPECT_EQ(pixel_at(*two, 320, row), black) << row;
  for (int row : {478, 479}) {
    // From the 0x01 bytes, x 639 is the last pixel of the last byte and is lit, while x 638 in the
    // same byte is dark.
    EXPECT_EQ(pixel_at(*two, 639, row), white) << row;
    EXPECT_EQ(pixel_at(*two, 638, row), black) << row;
  }

  const auto four = imaging::read_png("000008.png");
  ASSERT_TRUE(four) << four.error().message;
  ASSERT_EQ(four->width_px, 640);
  // Scan line 1, 320-pixel x 0-3: magenta, cyan, white, background; each two image pixels wide.
  const std::array<imaging::Rgb, 4> expected{imaging::kCgaColours[13], imaging::kCgaColours[11],
                                             imaging::kCgaColours[15], imaging::kCgaColours[1]};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel_at(*four, x, 3), expected[static_cast<std::size_t>(x / 2)]) << x;
  }
  EXPECT_EQ(pixel_at(*four, 0, 0), imaging::kCgaColours[1]);
}

TEST(PictureDump, ReportsAnUnwritableDirectory) {
  headless::Snapshot snapshot;
  snapshot.graphics_on = true;
  // The directory does not exist, so the write must fail and still report a message that is not
  // empty.
  const auto refused = headless::write_picture_dump("/nonexistent-dwellkit-dir", 1, snapshot);
  ASSERT_FALSE(refused);
  EXPECT_FALSE(refused.error().message.empty());
}

}  // namespace
}  // namespace dwellkit::testing
