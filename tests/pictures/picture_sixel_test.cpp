// Sixel images read back by a small sixel reader of the test's own: colour registers, repeats,
// carriage returns and new lines. The pixels must be the picture's at the size drawn, in the
// picture's colours, and the paper must be left to the cells beneath (no sixel sets it).
#include "presenters/terminal/picture_sixel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/cga_picture.h"
#include "pictures/picture_fixtures.h"
#include "presenters/terminal/pixel_encoder.h"
#include "support/files.h"

namespace dwellkit::testing {
namespace {

using platform::GraphicsMode;
using terminal::PixelProtocol;

struct SixelImage {
  int background_select = -1;  // P2 of the introducer
  int width_px = 0;            // from the raster attributes
  int height_px = 0;
  std::map<int, imaging::Rgb> registers;  // as defined, in percent scaled back to 0-255
  std::vector<int> pixels;                // register painted last at each pixel; -1 untouched
  std::string error;                      // what the reader could not follow

  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width_px + x)]; }
};

int read_number(std::string_view text, std::size_t& at) {
  int number = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    number = number * 10 + (text[at++] - '0');
  }
  return number;
}

std::vector<int> read_numbers(std::string_view text, std::size_t& at) {
  std::vector<int> numbers{read_number(text, at)};
  while (at < text.size() && text[at] == ';') numbers.push_back(read_number(text, ++at));
  return numbers;
}

std::uint8_t from_percent(int percent) {
  return static_cast<std::uint8_t>((percent * 255 + 50) / 100);
}

SixelImage read_sixel(std::string_view text) {
  SixelImage image;
  if (!text.starts_with("\033P")) return image.error = "no DCS", image;
  std::size_t at = 2;
  const std::vector<int> introducer = read_numbers(text, at);
  if (introducer.size() >= 2) image.background_select = introducer[1];
  if (at >= text.size() || text[at++] != 'q') return image.error = "no q", image;
  if (at >= text.size() || text[at] != '"') return image.error = "no raster attributes", image;
  const std::vector<int> raster = read_numbers(text, ++at);
  if (raster.size() != 4) return image.error = "raster attributes", image;
  image.width_px = raster[2];
  image.height_px = raster[3];
  image.pixels.assign(static_cast<std::size_t>(image.width_px * image.height_px), -1);
  // A definition does not select its register, as in xterm: until one is selected, sixels are
  // drawn in a register the image never defined.
  int colour = -2;
  int x = 0;
  int band = 0;
  int repeat = 1;
  while (at < text.size()) {
    const char c = text[at++];
    if (c == '\033') {
      if (text.substr(at) != "\\") image.error = "bytes after the image";
      return image;
    }
    if (c == '#') {
      const std::vector<int> numbers = read_numbers(text, at);
      if (numbers.size() == 5 && numbers[1] == 2) {
        image.registers[numbers[0]] = {from_percent(numbers[2]), from_percent(numbers[3]),
                                       from_percent(numbers[4])};
      } else if (numbers.size() == 1) {
        colour = numbers[0];
      } else {
        return image.error = "colour introducer", image;
      }
    } else if (c == '!') {
      repeat = read_number(text, at);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      for (int i = 0; i < repeat; ++i, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if (((c - '?') >> bit & 1) == 0) continue;
          const int y = band * 6 + bit;
          if (x >= image.width_px || y >= image.height_px) {
            return image.error = "a pixel outside the raster", image;
          }
          image.pixels[static_cast<std::size_t>(y * image.width_px + x)] = colour;
        }
      }
      repeat = 1;
    } else {
      return image.error = std::string("unexpected byte ") + c, image;
    }
  }
  image.error = "no string terminator";
  return image;
}

struct Picture {
  std::string name;
  platform::FrameBuffer frame;
  GraphicsMode mode;
};

std::vector<Picture> every_picture() {
  std::vector<Picture> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(DWELLKIT_RUN_DIR)) {
    if (entry.path().extension() != ".pic") continue;
    const std::string name = entry.path().filename().string();
    pictures.push_back({name, expanded_picture(read_bytes(entry.path())),
                        name == "house.pic" ? GraphicsMode::Cga320Palette1 : GraphicsMode::Cga640});
  }
  return pictures;
}

// A register's colour is the CGA colour, to the percent a sixel colour is given in.
bool shows(const SixelImage& image, int register_number, imaging::Rgb colour) {
  const auto found = image.registers.find(register_number);
  if (found == image.registers.end()) return false;
  const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
  return near(found->second.r, colour.r) && near(found->second.g, colour.g) &&
         near(found->second.b, colour.b);
}

// 8x16-pixel cells, 80x25 of them: 640x400 pixels, every scan line two image rows and every
// four-colour pixel two image columns, so each image pixel has one screen pixel to equal.
TEST(SixelPictures, EveryPictureReadsBackAsItsPixelsWithThePaperLeftTransparent) {
  const std::vector<Picture> pictures = every_picture();
  ASSERT_GE(pictures.size(), 2u);
  terminal::ProtocolPixelEncoder encoder(PixelProtocol::Sixel, {8, 16});
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const SixelImage image =
        read_sixel(encoder.encode(picture.frame, picture.mode, platform::kBlue, 80, 25));
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.background_select, 1);
    ASSERT_EQ(image.width_px, 640);
    ASSERT_EQ(image.height_px, 400);
    const int scale_x = picture.mode == GraphicsMode::Cga640 ? 1 : 2;
    int mismatches = 0;
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        const int value = imaging::pixel_value(picture.frame, picture.mode, x / scale_x, y / 2);
        const int drawn = image.at(x, y);
        const bool right = value == 0 ? drawn == -1
                                      : shows(image, drawn,
                                              imaging::kCgaColours[imaging::cga_colour_of(
                                                  picture.mode, value, platform::kBlue)]);
        if (!right && ++mismatches <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": value " << value << ", register "
                        << drawn;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// On a monochrome terminal the cells beneath show the terminal's own colours, so the paper is
// painted: every pixel set, the paper in the picture's background colour, the ink as before.
TEST(SixelPictures, APaintedPaperSetsEveryPixelInTheBackgroundColour) {
  struct Case {
    const char* name;
    GraphicsMode mode;
    std::uint8_t paper;  // CGA colour of value 0
  };
  for (const Case& c : {Case{"elart.pic", GraphicsMode::Cga640, platform::kBlack},
                        Case{"house.pic", GraphicsMode::Cga320Palette1, platform::kBlue}}) {
    SCOPED_TRACE(c.name);
    const platform::FrameBuffer frame =
        expanded_picture(read_bytes(std::filesystem::path(DWELLKIT_RUN_DIR) / c.name));
    terminal::ProtocolPixelEncoder encoder(PixelProtocol::Sixel, {8, 16});
    encoder.paint_paper(true);
    const SixelImage image = read_sixel(encoder.encode(frame, c.mode, platform::kBlue, 80, 25));
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.width_px, 640);
    ASSERT_EQ(image.height_px, 400);
    const int scale_x = c.mode == GraphicsMode::Cga640 ? 1 : 2;
    int wrong = 0;
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        const int value = imaging::pixel_value(frame, c.mode, x / scale_x, y / 2);
        const int colour =
            value == 0 ? c.paper : imaging::cga_colour_of(c.mode, value, platform::kBlue);
        if (!shows(image, image.at(x, y), imaging::kCgaColours[colour])) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    // Painted back, the same encoder leaves the paper again.
    encoder.paint_paper(false);
    const SixelImage clear = read_sixel(encoder.encode(frame, c.mode, platform::kBlue, 80, 25));
    EXPECT_GT(std::count(clear.pixels.begin(), clear.pixels.end(), -1), 0);
  }
}

// Cells smaller than the picture's pixels (7x14: 560x350 for 640x200): no line of the drawing
// may vanish, and no ink may appear where the picture has none nearby.
TEST(SixelPictures, APictureMadeSmallerKeepsEveryLine) {
  terminal::ProtocolPixelEncoder encoder(PixelProtocol::Sixel, {7, 14});
  for (const Picture& picture : every_picture()) {
    if (picture.mode != GraphicsMode::Cga640) continue;
    SCOPED_TRACE(picture.name);
    const SixelImage image = read_sixel(encoder.encode(picture.frame, picture.mode, 0, 80, 25));
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.width_px, 560);
    ASSERT_EQ(image.height_px, 350);
    int lost = 0;
    int invented = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool ink = imaging::pixel_value(picture.frame, picture.mode, x, y) != 0;
        // The image pixel whose block holds it is this one or the next.
        const int image_x = x * 560 / 640;
        // Each scan line is one or two image rows; the first that shows it.
        const int image_y = (y * 350 + 199) / 200;
        if (ink && image.at(image_x, image_y) == -1 &&
            image.at(std::min(image_x + 1, 559), image_y) == -1) {
          ++lost;
        }
      }
    }
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        if (image.at(x, y) == -1) continue;
        // The screen pixel at the image pixel's top left, or its right or lower neighbour.
        const int screen_x = x * 640 / 560;
        const int screen_y = y * 200 / 350;
        bool near = false;
        for (int dy = 0; dy < 2 && !near; ++dy) {
          for (int dx = 0; dx < 2 && !near; ++dx) {
            near = imaging::pixel_value(picture.frame, picture.mode, std::min(screen_x + dx, 639),
                                        std::min(screen_y + dy, 199)) != 0;
          }
        }
        if (!near) ++invented;
      }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(invented, 0);
  }
}

// A black screen is nothing but paper: no sixel at all, only the image's frame.
TEST(SixelPictures, ABlackScreenSetsNoPixel) {
  terminal::ProtocolPixelEncoder encoder(PixelProtocol::Sixel, {10, 20});
  const SixelImage image =
      read_sixel(encoder.encode(platform::FrameBuffer{}, GraphicsMode::Cga640, 0, 80, 24));
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width_px, 800);
  EXPECT_EQ(image.height_px, 480);
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), -1),
            static_cast<std::ptrdiff_t>(image.pixels.size()));
}

// The bytes of two tiny images, six-row bands apart: a colour is selected only where the one in use
// changes, also from one band to the next, and the next colour of a band starts back at its
// first column ('$'). A reader cannot see these savings, so the bytes themselves are compared.
TEST(SixelPictures, AColourIsSelectedOnlyWhereItChanges) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> row;  // the values of each of the 12 rows
    std::vector<std::uint32_t> colours;
    std::string_view sixel;  // from the raster attributes to the end
  };
  const Case cases[] = {
      {"one colour", {1}, {0x000000, 0xFFFFFF}, "\"1;1;1;12#1;2;100;100;100#1~-~\033\\"},
      {"two colours",
       {1, 2},
       {0x000000, 0xFF0000, 0x00FF00},
       "\"1;1;2;12#1;2;100;0;0#2;2;0;100;0#1~$#2?~-#1~$#2?~\033\\"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    constexpr int kHeight_px = 12;
    std::vector<std::uint8_t> values;
    for (int row = 0; row < kHeight_px; ++row) {
      values.insert(values.end(), test.row.begin(), test.row.end());
    }
    std::string out;
    terminal::encode_sixel_image(values, static_cast<int>(test.row.size()), kHeight_px,
                                 test.colours, terminal::Paper::Transparent, out);
    EXPECT_EQ(out, "\033P0;1;0q" + std::string(test.sixel));
  }
}

// The cell size comes from the terminal: none, or one no screen has, gives no sixel encoder
// (pictures are then braille) rather than an image of gigabytes.
TEST(SixelPictures, ACellSizeNoScreenHasGivesNoEncoder) {
  for (const terminal::CellSize cell :
       {terminal::CellSize{0, 16}, terminal::CellSize{8, -1}, terminal::CellSize{8, 65535}}) {
    SCOPED_TRACE(std::to_string(cell.width_px) + "x" + std::to_string(cell.height_px));
    terminal::ProtocolPixelEncoder encoder(PixelProtocol::Sixel, cell);
    EXPECT_EQ(encoder.protocol(), PixelProtocol::None);
    EXPECT_TRUE(encoder.encode(line_drawing(), GraphicsMode::Cga640, 0, 80, 25).empty());
  }
  EXPECT_EQ(terminal::ProtocolPixelEncoder(PixelProtocol::Sixel, {20, 40}).protocol(),
            PixelProtocol::Sixel);
}

}  // namespace
}  // namespace dwellkit::testing
