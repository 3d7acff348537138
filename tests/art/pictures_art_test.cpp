// The committed picture files: each one valid, staged, clear of drawing wherever a caption is
// written over it, and exactly what the artwork sources regenerate; and the artwork tool that
// stamps labels and maps colours on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"
#include "program/guide/model.h"
#include "program/pictures/picture_format.h"
#include "program/topics.h"
#include "support/commands.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using dwellkit::platform::frame_offset;
using dwellkit::platform::kFrameBufferSize;
using dwellkit::testing::Output;
using dwellkit::testing::read_bytes;
using dwellkit::testing::run_command;
using dwellkit::testing::TempDir;
using dwellkit::testing::write_file;

using dwellkit::program::kPictureFiles;
using dwellkit::program::PictureFile;

// Resolves against the source tree's data directory, not the run directory. The first test
// compares this copy with the staged one under DWELLKIT_RUN_DIR.
fs::path committed(std::string_view name) {
  return fs::path(DWELLKIT_SOURCE_DIR) / "data" / name;
}

// Expands a picture file with the program's codec. Nothing when it is not valid: the length
// field must fit the file, and the tokens must expand in place to exactly the whole image.
struct Expansion {
  // Set only when the file expanded to exactly one whole frame buffer; problem is then empty.
  std::optional<std::array<std::uint8_t, kFrameBufferSize>> image;
  std::string problem;
};

Expansion expand(const std::vector<std::uint8_t>& file) {
  using namespace dwellkit::program;
  if (file.size() < kPictureHeaderSize) return {std::nullopt, "shorter than its length field"};
  // Little-endian 16-bit length. For example, bytes 0x10 and 0x27 give 0x2710, which is 10000.
  const std::size_t length = file[0] | (file[1] << 8);
  // Both bounds are checked before copy_n, so it reads only inside the file and writes only inside
  // the image. Bytes after header plus length are accepted.
  if (length > kFrameBufferSize || file.size() < kPictureHeaderSize + length) {
    return {std::nullopt, "length field " + std::to_string(length) + " does not fit the file"};
  }
  // Zero-filled. The encoded bytes go to the front, and expand_in_place grows them within this
  // same buffer.
  std::array<std::uint8_t, kFrameBufferSize> image{};
  std::copy_n(file.begin() + kPictureHeaderSize, length, image.begin());
  const dwellkit::program::Expansion expansion = expand_in_place(image, length);
  if (expansion.end == ExpansionEnd::Overtakes) {
    return {std::nullopt,
            "in-place condition broken at encoded byte " + std::to_string(expansion.unread_end)};
  }
  // Success needs a Complete end with output starting at offset 0. Any other ending is reported as
  // a size mismatch.
  if (expansion.end != ExpansionEnd::Complete || expansion.image_start != 0) {
    return {std::nullopt,
            "does not expand to exactly " + std::to_string(kFrameBufferSize) + " bytes"};
  }
  return {image, {}};
}

// Reads the image as one bit per pixel with the leftmost pixel in the high bit. For example, x 10
// is byte column 1, shifted right by 7 - 2 = 5.
bool lit_640(const std::array<std::uint8_t, kFrameBufferSize>& image, int x_px, int y_px) {
  return (image[frame_offset(y_px, x_px / 8)] >> (7 - x_px % 8)) & 1;
}

// The first lit pixel inside a caption's character cells, if any.
std::optional<std::pair<int, int>> ink_under(
    const std::array<std::uint8_t, kFrameBufferSize>& image, int x_px, int y_px,
    std::string_view text) {
  // A caption cell is 8 pixels wide per character, clipped at the screen edge. For example, x 600
  // with 8 characters gives 664, cut to 640. Rows stop at 200 the same way.
  const int right_px = std::min(640, x_px + 8 * static_cast<int>(text.size()));
  for (int y = y_px; y < std::min(200, y_px + 8); ++y) {
    for (int x = x_px; x < right_px; ++x) {
      if (lit_640(image, x, y)) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

TEST(PictureFiles, EveryPictureIsValidDrawnAndStaged) {
  for (const PictureFile& picture : kPictureFiles) {
    // Names the picture in every failure inside the loop, so one bad file is identified without
    // stopping at it.
    SCOPED_TRACE(std::string(picture.name));
    const std::vector<std::uint8_t> file = read_bytes(committed(picture.name));
    ASSERT_FALSE(file.empty()) << "missing from data/";
    const Expansion expansion = expand(file);
    ASSERT_TRUE(expansion.image) << expansion.problem;
    // A drawing, not a blank screen: in either mode a lit pixel is a non-zero bit.
    std::size_t lit_bits = 0;
    // Counts set bits, which counts lit pixels in either mode. More than 2000 of them rules out a
    // blank or nearly blank screen.
    for (std::uint8_t byte : *expansion.image)
      lit_bits += static_cast<std::size_t>(__builtin_popcount(byte));
    EXPECT_GT(lit_bits, 2000u);
    // The staged copy must match the committed one byte for byte.
    EXPECT_TRUE(read_bytes(fs::path(DWELLKIT_RUN_DIR) / picture.name) == file)
        << "not staged as committed";
  }
}

// Every caption of every picture step, as the sections define them, over a clear area of its
// picture.
TEST(PictureFiles, CaptionAreasOfTheSectionsStepsAreClear) {
  using namespace dwellkit::program;
  for (const Topic& topic : kTopics) {
    for (const PictureStep& step : section_of(topic.section).pictures) {
      const Expansion expansion = expand(read_bytes(committed(step.file_name)));
      ASSERT_TRUE(expansion.image) << step.file_name << ": " << expansion.problem;
      for (const PictureCaption& caption : step.captions) {
        // The streamed message dereferences ink, but gtest evaluates it only when the expectation
        // fails, which is exactly when ink holds a value.
        const auto ink = ink_under(*expansion.image, caption.x_px, caption.y_px, caption.text);
        EXPECT_FALSE(ink) << step.file_name << ": \"" << caption.text << "\" over drawing at ("
                          << ink->first << ", " << ink->second << ")";
      }
    }
  }
}

// --- running the tools -----------------------------------------------------------------------

int run(const std::string& command) {
  // Goes through sh -c so the quoting built by quoted() is parsed by a shell. Output is discarded
  // and only the exit status is returned.
  return run_command({"sh", "-c", command}, {.output = Output::Discard}).status;
}

// Single quotes keep a path with spaces or shell characters as one word.
std::string quoted(const fs::path& path) {
  std::string text = "'";
  text += path.string();
  text += "'";
  return text;
}

bool rasteriser_present() {
  const std::string_view rsvg = DWELLKIT_RSVG_CONVERT;
  // An empty macro means the build found no rasteriser. access with X_OK then checks that it is
  // still there and executable at test time.
  return !rsvg.empty() && access(DWELLKIT_RSVG_CONVERT, X_OK) == 0;
}

TEST(PictureFiles, RegeneratingFromTheSourcesGivesTheCommittedBytes) {
  if (!rasteriser_present()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  if (std::string_view(DWELLKIT_PICTURE_TOOL).empty()) {
    GTEST_SKIP() << "this build has no dwellkit-pic to encode with";
  }
  TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  // Tools and font are passed to the regeneration script as -D definitions. WORK_DIR and OUT_DIR
  // both point at scratch, so the committed files in data/ are never overwritten.
  const std::string command =
      std::string(DWELLKIT_CMAKE_COMMAND) + " -DRSVG_CONVERT=" + quoted(DWELLKIT_RSVG_CONVERT) +
      " -DART_TOOL=" + quoted(DWELLKIT_ART_TOOL) + " -DFONT=" + quoted(DWELLKIT_ART_FONT) +
      " -DPIC_TOOL=" + quoted(DWELLKIT_PICTURE_TOOL) + " -DWORK_DIR=" + quoted(scratch.path()) +
      " -DOUT_DIR=" + quoted(scratch.path()) + " -P " +
      quoted(fs::path(DWELLKIT_SOURCE_DIR) / "art" / "regenerate.cmake");
  ASSERT_EQ(run(command), 0) << command;
  for (const PictureFile& picture : kPictureFiles) {
    // Compares each regenerated file with the committed one. A difference means data/ and art/
    // have drifted apart.
    EXPECT_TRUE(read_bytes(scratch.path() / picture.name) == read_bytes(committed(picture.name)))
        << picture.name << " differs from what art/ makes: run the art target and commit";
  }
}

// --- the artwork tool ----------------------------------------------------------------------

using dwellkit::imaging::Image;

// Builds a row-major RGBA image by appending one copy of rgba per pixel to an initially empty
// pixel vector.
Image filled(int width_px, int height_px, std::array<std::uint8_t, 4> rgba) {
  Image image{width_px, height_px, 4, {}};
  for (int i = 0; i < width_px * height_px; ++i)
    image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
  return image;
}

std::uint8_t* pixel_at(Image& image, int x_px, int y_px) {
  // at is used here as returning a pointer to const. The Image itself is non-const, so writing
  // through the cast pointer is defined.
  return const_cast<std::uint8_t*>(image.at(x_px, y_px));
}

// Each test gets its own scratch directory. stamp writes the raster as PNG and the labels as a
// file, then runs the tool and returns its exit status.
class ArtTool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

  int stamp(const Image& raster, std::string_view labels, bool four_colour = false) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // returns int.
    const auto written = dwellkit::imaging::write_png(in().string(), raster);
    EXPECT_TRUE(written) << written.error().message;
    write_file(labels_path(), labels);
    return run(std::string(DWELLKIT_ART_TOOL) + " stamp " + quoted(in()) + " " +
               quoted(labels_path()) + " " + quoted(DWELLKIT_ART_FONT) + " " + quoted(out()) +
               (four_colour ? " --mode=1" : ""));
  }
  fs::path in() const { return scratch_.path() / "raster.png"; }
  fs::path labels_path() const { return scratch_.path() / "labels"; }
  fs::path out() const { return scratch_.path() / "out.png"; }

 private:
  TempDir scratch_;
};

TEST_F(ArtTool, LabelIsSetInTheDriverFontOnAClearedBoxOverInkedPaper) {
  const auto font = dwellkit::platform::read_cga_driver(DWELLKIT_ART_FONT);
  ASSERT_TRUE(font);
  // Paper inked black all over: the screen is lit everywhere but where the label clears it.
  ASSERT_EQ(stamp(filled(640, 200, {0, 0, 0, 255}), "# a comment\n\n96 48 AB\n"), 0);
  const auto screen = dwellkit::imaging::read_png(out().string());
  ASSERT_TRUE(screen) << screen.error().message;
  ASSERT_EQ(screen->width_px, 640);
  ASSERT_EQ(screen->height_px, 200);
  for (int y = 43; y < 60; ++y) {
    for (int x = 91; x < 116; ++x) {
      // The cleared box is the 16 by 8 glyph area plus a one-pixel margin on every side. The loops
      // scan a few pixels beyond it so a box that is too large also fails.
      const bool in_box = x >= 95 && x < 113 && y >= 47 && y < 57;
      const bool in_glyphs = x >= 96 && x < 112 && y >= 48 && y < 56;
      bool expected = !in_box;
      if (in_glyphs) {
        // (x - 96) / 8 picks the character and the remainder picks the bit. For example, x 105 is
        // 'B' with mask 0x40, in glyph row y - 48.
        const auto& glyph = (*font)[static_cast<std::uint8_t>("AB"[(x - 96) / 8])];
        expected = glyph[static_cast<std::size_t>(y - 48)] & (0x80 >> ((x - 96) % 8));
      }
      // Black paper comes out lit, so a red channel of 255 means lit: everywhere outside the box,
      // and inside it only where the glyph bit is set.
      EXPECT_EQ(screen->at(x, y)[0] == 255, expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(ArtTool, FourColourPixelsBecomeTheNearestOfPaletteOneOnBlue) {
  // clang-format off
  struct Case { std::array<std::uint8_t, 4> drawn; std::array<std::uint8_t, 3> shown; };
  const auto cases = std::to_array<Case>({
      // drawn RGBA              shown RGB
      {{0x50, 0xF0, 0xF0, 255}, {0x55, 0xFF, 0xFF}},  // near light cyan
      {{0xF0, 0x60, 0xF0, 255}, {0xFF, 0x55, 0xFF}},  // near light magenta
      {{0xE0, 0xE0, 0xE0, 255}, {0xFF, 0xFF, 0xFF}},  // light grey: white
      {{0x10, 0x10, 0x90, 255}, {0x00, 0x00, 0xAA}},  // dark blue: the background
      {{0xFF, 0xFF, 0xFF, 0},   {0x00, 0x00, 0xAA}},  // transparent: the background
  });
  // clang-format on
  Image raster = filled(320, 200, {0, 0, 0xAA, 255});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The cases are placed 10 pixels apart on row 100 of a 320-wide background-blue raster, so
    // each can be read back on its own.
    std::copy(cases[i].drawn.begin(), cases[i].drawn.end(),
              pixel_at(raster, static_cast<int>(i) * 10, 100));
  }
  // An empty labels file with --mode=1 exercises only the colour mapping.
  ASSERT_EQ(stamp(raster, "", true), 0);
  const auto result = dwellkit::imaging::read_png(out().string());
  ASSERT_TRUE(result) << result.error().message;
  ASSERT_EQ(result->width_px, 320);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::uint8_t* shown = result->at(static_cast<int>(i) * 10, 100);
    EXPECT_EQ((std::array{shown[0], shown[1], shown[2]}), cases[i].shown) << "case " << i;
  }
}

TEST_F(ArtTool, RefusesWhatItCannotStampAndWritesNothing) {
  // clang-format off
  struct Case { const char* what; Image raster; const char* labels; };
  const auto cases = std::to_array<Case>({
      {"raster not 640x200",      filled(640, 480, {255, 255, 255, 255}), ""},
      {"label past the right",    filled(640, 200, {255, 255, 255, 255}), "600 8 TOO LONG\n"},
      {"label below the bottom",  filled(640, 200, {255, 255, 255, 255}), "0 200 X\n"},
      {"label above the top",     filled(640, 200, {255, 255, 255, 255}), "0 -8 X\n"},
      {"label between columns",   filled(640, 200, {255, 255, 255, 255}), "12 8 X\n"},
      {"label between rows",      filled(640, 200, {255, 255, 255, 255}), "8 4 X\n"},
      {"line without text",       filled(640, 200, {255, 255, 255, 255}), "10 10\n"},
      {"line without position",   filled(640, 200, {255, 255, 255, 255}), "TEXT ONLY\n"},
  });
  // clang-format on
  for (const Case& c : cases) {
    // Every rejection must exit with status 1 and leave no out.png. The coordinate cases are 664
    // past the right edge, y 200 and y -8 off screen, and x 12 and y 4 off the 8-pixel grid.
    EXPECT_EQ(stamp(c.raster, c.labels), 1) << c.what;
    // All cases share one out() path, so once a case writes a file, the checks of the cases after
    // it also fail.
    EXPECT_FALSE(fs::exists(out())) << c.what;
  }
}

}  // namespace
