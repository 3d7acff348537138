// The picture tool, run as the artwork build runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "pictures/picture_fixtures.h"
#include "support/commands.h"

namespace dwellkit::testing {
namespace {

// The tool run with arguments as a shell splits them, its output and errors together.
CommandResult run_tool(const std::string& arguments) {
  // The tool's path from DWELLKIT_PICTURE_TOOL is joined to the arguments with one space and run
  // through sh -c. Output and errors come back as one string, so a test can search for a message
  // whichever stream it went to.
  return run_command({"sh", "-c", std::string(DWELLKIT_PICTURE_TOOL) + " " + arguments},
                     {.output = Output::Merged});
}

// Builds a 3-channel image by asking colour_at for every pixel, row by row from the top and left
// to right within a row. An ASSERT here ends only this helper, not the calling test.
void write_image(const std::string& path, int width_px, int height_px,
                 const std::function<imaging::Rgb(int, int)>& colour_at) {
  // The pixel vector starts empty, and the loops append three bytes per pixel in row-major order.
  // A 640x200 image therefore ends at 384000 bytes.
  imaging::Image image{width_px, height_px, 3, {}};
  for (int y = 0; y < height_px; ++y) {
    for (int x = 0; x < width_px; ++x) {
      const imaging::Rgb colour = colour_at(x, y);
      image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b});
    }
  }
  const auto written = imaging::write_png(path, image);
  ASSERT_TRUE(written) << written.error().message;
}

// Tests later compare the red channel with 0x90, so 0xC0 decodes as white and 0x50 as black. The
// lines and the block are checked first, so they win where they cross the diagonal, for example at
// (100,100) and (20,20).
imaging::Rgb drawing_640(int x, int y) {
  // Grey levels either side of the threshold, lines and a filled block.
  if (y == 20 || x == 100 || (x > 300 && x < 340 && y > 50 && y < 90)) return {0xC0, 0xC0, 0xC0};
  // The diagonal's red channel is exactly 0x90, and the test at 60 expects these pixels to decode
  // as white.
  if (x == y) return {0x90, 0x80, 0x70};
  return {0x50, 0x50, 0x50};
}

imaging::Rgb drawing_320(int x, int y) {
  // Row 10 is checked before column 50, so (50,10) is colour 11, not 13.
  if (y == 10) return imaging::kCgaColours[11];
  if (x == 50) return imaging::kCgaColours[13];
  // The bottom-right block and the rest of the picture are near but not equal to palette colours,
  // so encoding must choose the nearest one.
  if (x > 200 && y > 150) return {0xF0, 0xF0, 0xF0};  // near white
  return {0x10, 0x10, 0x90};                          // near blue
}

TEST(PictureTool, EncodesAndDecodesBothModes) {
  ScratchDirectory directory;
  write_image("two.png", 640, 200, drawing_640);
  // With no --mode the tool encodes a 640x200 picture.
  ASSERT_EQ(run_tool("encode two.png two.pic").status, 0);
  const CommandResult decoded = run_tool("decode two.pic two-back.png");
  ASSERT_EQ(decoded.status, 0) << decoded.output;
  const auto back = imaging::read_png("two-back.png");
  ASSERT_TRUE(back) << back.error().message;
  ASSERT_EQ(back->width_px, 640);
  ASSERT_EQ(back->height_px, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      const imaging::Rgb source = drawing_640(x, y);
      // For example, the background red 0x50 gives 0x00, and 0xC0 or 0x90 gives 0xFF. Only
      // channels 0 and 2 are compared.
      const std::uint8_t expected = source.r >= 0x90 ? 0xFF : 0x00;
      ASSERT_EQ(back->at(x, y)[0], expected) << x << "," << y;
      ASSERT_EQ(back->at(x, y)[2], expected) << x << "," << y;
    }
  }

  write_image("four.png", 320, 200, drawing_320);
  // --mode=1 stands before the command here and after the file names at 68, so both positions must
  // be accepted.
  ASSERT_EQ(run_tool("--mode=1 encode four.png four.pic").status, 0);
  ASSERT_EQ(run_tool("decode four.pic four-back.png --mode=1").status, 0);
  const auto four = imaging::read_png("four-back.png");
  ASSERT_TRUE(four) << four.error().message;
  ASSERT_EQ(four->width_px, 320);
  // Nearest of blue (the default background), light cyan, light magenta, white.
  const imaging::Rgb blue = imaging::kCgaColours[1];
  const imaging::Rgb white = imaging::kCgaColours[15];
  // The probes are row 10 (colour 11), column 50 away from row 10 (colour 13), the near-white
  // block, and a near-blue pixel that maps to the background blue.
  for (auto [x, y, colour] :
       {std::tuple{0, 10, imaging::kCgaColours[11]}, std::tuple{50, 100, imaging::kCgaColours[13]},
        std::tuple{250, 190, white}, std::tuple{0, 0, blue}}) {
    const std::uint8_t* pixel = four->at(x, y);
    EXPECT_EQ((imaging::Rgb{pixel[0], pixel[1], pixel[2]}), colour) << x << "," << y;
  }
  // Encoding the decoded picture again gives the same file.
  ASSERT_EQ(run_tool("encode four-back.png four-again.pic --mode=1").status, 0);
  // Decoding and then encoding again must not change a single byte of the file.
  EXPECT_EQ(read_bytes("four-again.pic"), read_bytes("four.pic"));
}

TEST(PictureTool, DecodesFilesFromAnyEncoderThatFollowsTheFormat) {
  ScratchDirectory directory;
  // Runs split unevenly, count-0 runs, and bytes after the encoded image.
  Tokens tokens;
  // These tokens give 100 zeros (bytes 0-99), nothing for the count-0 run, 7 zeros (100-106), 93
  // zeros (107-199), and then 0xF0 and 0x0F at bytes 200 and 201.
  tokens.zeros(100).run(0).run(7).run(93).literals({0xF0, 0x0F});
  // 16384 - 202 - 5 = 16177 zeros, written as 63 runs of 255 plus a run of 112, fill bytes
  // 202-16378. After a count-0 run, literals 1 to 5 fill bytes 16379-16383, which brings the image
  // to exactly 16384 bytes.
  tokens.zeros(16384 - 202 - 5).run(0).literals({1, 2, 3, 4, 5});
  Bytes file = tokens.file();
  // These two bytes lie past the count in the length field, so decoding must ignore them.
  file.insert(file.end(), {0xDE, 0xAD});
  write_file("other.pic", file);
  ASSERT_EQ(run_tool("decode other.pic other.png").status, 0);
  // The value-initialised buffer is all zeros, with only the literal bytes set below. The five
  // trailing literals fall in the off-screen range, so the comparison below never looks at them.
  platform::FrameBuffer expected{};
  expected[200] = 0xF0;
  expected[201] = 0x0F;
  for (std::size_t at = 0; at < 5; ++at) expected[16379 + at] = static_cast<std::uint8_t>(at + 1);
  const auto image = imaging::read_png("other.png");
  ASSERT_TRUE(image) << image.error().message;
  const auto frame = imaging::frame_from_image(*image, platform::GraphicsMode::Cga640, 0);
  ASSERT_TRUE(frame) << frame.error().message;
  // Bytes 8000-8191 and 16192-16383 are off the screen; compare what a PNG can show.
  for (int y = 0; y < 200; ++y) {
    for (int x_byte = 0; x_byte < 80; ++x_byte) {
      // frame_offset maps a scan line and a byte column to a buffer offset. The test walks 80
      // bytes of 8 pixels each, which covers the 640-pixel width.
      const std::size_t at = platform::frame_offset(y, x_byte);
      ASSERT_EQ((*frame)[at], expected[at]) << at;
    }
  }
}

// A PNG file of its signature, its header declaring a size, and an empty image: a reader that
// trusts the header allocates the whole image before it reads a pixel.
Bytes png_declaring(std::uint32_t width_px, std::uint32_t height_px) {
  // The eight-byte PNG signature that every PNG file begins with.
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends the most significant byte first; for example, 16000 = 0x3E80 becomes 00 00 3E 80.
  const auto add_big_endian = [&](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      file.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  const auto add_chunk = [&](Bytes type_and_data) {
    // The chunk length counts only the data, not the 4-byte type, hence size() - 4. IEND therefore
    // gets length 0.
    add_big_endian(static_cast<std::uint32_t>(type_and_data.size() - 4));
    // The CRC covers the type and the data, starts at all ones and is inverted at the end, as
    // PNG's CRC-32 requires.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : type_and_data) {
      crc ^= byte;
      // 0U - (crc & 1U) is all ones when the low bit is set and zero otherwise, so the reflected
      // polynomial is XORed in only then, without a branch.
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    file.insert(file.end(), type_and_data.begin(), type_and_data.end());
    add_big_endian(crc ^ 0xFFFFFFFF);
  };
  Bytes header = {'I', 'H', 'D', 'R'};
  // IHDR data is width and height, each 4 bytes big-endian, followed by the 5 bytes below: 13
  // bytes in all.
  for (std::uint32_t value : {width_px, height_px}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  add_chunk(header);
  // An IDAT chunk with no data at all. At 16000x16000 RGBA, the declared image would need
  // 1,024,000,000 bytes.
  add_chunk({'I', 'D', 'A', 'T'});
  add_chunk({'I', 'E', 'N', 'D'});
  return file;
}

// name is the suffix of the test's name, status is the expected exit status, and message must
// appear somewhere in the merged output.
struct ErrorCase {
  const char* name;
  const char* arguments;
  int status;
  const char* message;  // a part of what the tool says
};

class PictureToolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PictureToolErrors, SayWhatIsWrongAndLeaveNoFileBehind) {
  const ErrorCase& c = GetParam();
  ScratchDirectory directory;
  // Every case sets up the same files, so each argument line finds whatever input it names.
  write_image("two.png", 640, 200, drawing_640);
  write_image("four.png", 320, 200, drawing_320);
  // A single black byte at the very start cannot be stored.
  write_image("unholdable.png", 640, 200, [](int x, int y) {
    return x < 8 && y == 0 ? imaging::Rgb{0, 0, 0} : imaging::Rgb{0xFF, 0xFF, 0xFF};
  });
  write_file("notpng.png", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  // The length field says 16385, one more than the largest picture.
  write_file("toolong.pic", Tokens().literals(16385, 0x33).file());
  // The length field claims 200 token bytes, but only 100 follow it.
  write_file("short.pic", Tokens().literals(100, 0x33).file_with_length(200));
  // Three single zeros, 100 literals and a 255-run, followed by 16026 zeros, stand for 16384
  // bytes. The 255-run would be written over tokens that have not yet been read.
  write_file("overtakes.pic",
             Tokens().run(1).run(1).run(1).literals(100, 0x44).run(255).zeros(16026).file());
  // A 255-run followed by 16284 zeros stands for 16539 bytes, more than the buffer holds.
  write_file("past.pic", Tokens().run(255).zeros(16284).file());
  // A length field of 0 with no tokens after it.
  write_file("empty.pic", Bytes{0, 0});
  // A valid all-black picture, used as input by the decode cases.
  write_file("fine.pic", Tokens().zeros(16384).file());
  write_file("huge.png", png_declaring(16000, 16000));
  ASSERT_EQ(mkfifo("fifo.png", 0600), 0);
  write_file("readonly.png", Bytes{'k', 'e', 'p', 't'});
  ASSERT_EQ(chmod("readonly.png", 0444), 0);
  // Taken after all the setup, so only what the tool itself creates or removes shows up as a
  // difference.
  const auto before = directory.entries();

  const CommandResult run = run_tool(c.arguments);
  EXPECT_EQ(run.status, c.status) << run.output;
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  // A failed run must leave no output and no other new file behind.
  EXPECT_EQ(directory.entries(), before) << run.output;
  // The read-only file must keep its contents even though it is not the output in most cases.
  EXPECT_EQ(read_bytes("readonly.png"), (Bytes{'k', 'e', 'p', 't'}));
}

// Cases that reject the arguments expect status 2, and file or content errors expect 1.
// bad_background names a missing x.pic and still expects 2, so the option is checked before the
// input is opened.
INSTANTIATE_TEST_SUITE_P(
    Tool, PictureToolErrors,
    ::testing::Values(
        ErrorCase{"missing_png", "encode none.png out.pic", 1, "none.png: cannot read the PNG"},
        ErrorCase{"not_a_png", "encode notpng.png out.pic", 1, "notpng.png: cannot read the PNG"},
        ErrorCase{"wrong_size_for_two_colours", "encode four.png out.pic", 1,
                  "320x200 pixels; this mode needs 640x200"},
        ErrorCase{"wrong_size_for_four_colours", "encode two.png out.pic --mode=1", 1,
                  "640x200 pixels; this mode needs 320x200"},
        ErrorCase{"image_the_format_cannot_hold", "encode unholdable.png out.pic", 1,
                  "cannot hold this image: the short zero run at scan line 0, pixels 0-7"},
        ErrorCase{"output_directory_missing", "encode two.png nodir/out.pic", 1,
                  "nodir/out.pic: cannot write"},
        ErrorCase{"output_under_a_file", "encode two.png two.png/out.pic", 1,
                  "two.png/out.pic: cannot write"},
        ErrorCase{"input_a_fifo", "encode fifo.png out.pic", 1, "fifo.png: not a regular file"},
        ErrorCase{"png_declaring_a_huge_image", "encode huge.png out.pic", 1,
                  "declares 16000x16000 pixels; at most 4096x4096"},
        ErrorCase{"read_only_output", "decode fine.pic readonly.png", 1,
                  "readonly.png: read-only; it is left as it is"},
        ErrorCase{"missing_picture", "decode none.pic out.png", 1, "none.pic: cannot open"},
        ErrorCase{"length_above_16384", "decode toolong.pic out.png", 1, "above 16384"},
        ErrorCase{"file_shorter_than_its_length", "decode short.pic out.png", 1,
                  "shorter than its length"},
        ErrorCase{"tokens_overtaking", "decode overtakes.pic out.png", 1,
                  "overwrite encoded bytes before they are read"},
        ErrorCase{"tokens_past_16384", "decode past.pic out.png", 1, "more than 16384 bytes"},
        ErrorCase{"no_encoded_bytes", "decode empty.pic out.png", 1, "no encoded bytes"},
        ErrorCase{"unknown_option", "encode two.png out.pic --mode=2", 2, "unknown option"},
        ErrorCase{"bad_background", "decode x.pic y.png --background=16", 2, "0 to 15"},
        ErrorCase{"missing_argument", "encode two.png", 2, "usage: dwellkit-pic"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Decoding into a directory that does not exist must fail with status 1 and leave the scratch
// directory as it was.
TEST(PictureTool, DecodeRefusesAnUnwritableOutput) {
  ScratchDirectory directory;
  write_file("fine.pic", Tokens().zeros(16384).file());
  const auto before = directory.entries();
  const CommandResult run = run_tool("decode fine.pic nodir/out.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("nodir/out.png: cannot write"), std::string::npos) << run.output;
  EXPECT_EQ(directory.entries(), before);
}

// Only a regular file is replaced: a symlink, FIFO or device under the output's name stays.
TEST(PictureTool, ReplacesNothingButARegularFile) {
  ScratchDirectory directory;
  write_file("fine.pic", Tokens().zeros(16384).file());
  write_image("two.png", 640, 200, drawing_640);
  write_file("target", Bytes{'k', 'e', 'e', 'p'});
  ASSERT_EQ(symlink("target", "link.out"), 0);
  ASSERT_EQ(mkfifo("fifo.out", 0600), 0);
  // device.out is a symlink to /dev/null, and link.out is a symlink to a regular file. Both are
  // still refused, since the name itself is not a regular file.
  ASSERT_EQ(symlink("/dev/null", "device.out"), 0);
  for (const char* output : {"link.out", "fifo.out", "device.out"}) {
    // Each command is copied into a std::string so that command + output joins the two as text.
    for (const std::string command : {"decode fine.pic ", "encode two.png "}) {
      SCOPED_TRACE(command + output);
      const auto before = directory.entries();
      const CommandResult run = run_tool(command + output);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.output.find(std::string(output) + ": not a regular file"), std::string::npos)
          << run.output;
      EXPECT_EQ(directory.entries(), before);
    }
  }
  struct stat info {};
  // lstat examines the link itself, not its target, so this shows the symlink was neither followed
  // nor replaced.
  ASSERT_EQ(lstat("link.out", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat("fifo.out", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // A regular file is replaced as before.
  write_file("old.png", Bytes{'o', 'l', 'd'});
  // Only the exit status is checked here; the new contents of old.png are not compared.
  EXPECT_EQ(run_tool("decode fine.pic old.png").status, 0);
}

// The title picture is the program's one four-colour picture; decoded without a mode it comes out
// as the program shows it, not as two-colour noise.
TEST(PictureTool, DecodesTheTitlePictureInItsOwnMode) {
  ScratchDirectory directory;
  write_image("four.png", 320, 200, drawing_320);
  ASSERT_EQ(run_tool("encode four.png HOUSE.PIC --mode=1").status, 0);
  ASSERT_EQ(run_tool("decode HOUSE.PIC house.png").status, 0);
  const auto house = imaging::read_png("house.png");
  ASSERT_TRUE(house) << house.error().message;
  EXPECT_EQ(house->width_px, 320);
  ASSERT_EQ(run_tool("decode HOUSE.PIC wide.png --mode=4").status, 0);
  const auto wide = imaging::read_png("wide.png");
  ASSERT_TRUE(wide) << wide.error().message;
  EXPECT_EQ(wide->width_px, 640);

  // --version takes no command and exits with status 0.
  const CommandResult version = run_tool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("dwellkit-pic ")) << version.output;
}

TEST(PictureTool, HelpExplainsTheEncoding) {
  const CommandResult run = run_tool("--help");
  EXPECT_EQ(run.status, 0);
  // Each topic only has to appear somewhere in the help text; its order and wording are not
  // checked.
  for (const char* topic : {"640x200", "320x200", "--mode=1", "luminance", "refused"}) {
    EXPECT_NE(run.output.find(topic), std::string::npos) << topic;
  }
}

}  // namespace
}  // namespace dwellkit::testing
