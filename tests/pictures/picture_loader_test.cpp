#include "program/pictures/picture_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "pictures/picture_fixtures.h"
#include "platform/clock.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

using program::LoadOutcome;

// A virtual PC in the picture mode with the program's picture storage, loading by name.
class Loader {
 public:
  Loader() : host_({}), pc_(host_, clock_, process_) {
    pc_.graphics().install_font(platform::Font8x8{});
    pc_.graphics().setgraphmode(platform::GraphicsMode::Cga640);
  }
  const platform::FrameBuffer& load(const char* name) {
    std::memset(store_.PictureName.data(), 0, store_.PictureName.size());
    std::strncpy(store_.PictureName.data(), name, store_.PictureName.size() - 1);
    return load_current();
  }
  const platform::FrameBuffer& load_current() {
    program::load_picture(session_);
    return pc_.graphics().frame_buffer();
  }
  program::PictureStore& store() { return store_; }

 private:
  RecordingProcessServices process_;
  headless::HeadlessHost host_;
  platform::SimulatedClock clock_;
  platform::Pc pc_;
  program::PictureStore store_{};
  program::Session session_{pc_, store_};
};

// One load after another picture was shown: what the screen shows, and what the loader saw.
struct LoadCase {
  const char* name;
  std::optional<Bytes> file;  // nothing: no such file
  LoadOutcome outcome;
  // The expected screen; nothing: the first picture again, unchanged.
  std::optional<platform::FrameBuffer> shows;
};

platform::FrameBuffer example_at_end(const Bytes& tokens_read_in) {
  // The short example expands into the last five bytes; the tokens read in stay at the start.
  platform::FrameBuffer expected = line_drawing();
  std::copy(tokens_read_in.begin(), tokens_read_in.end(), expected.begin());
  const Bytes tail{0x05, 0x00, 0x00, 0x00, 0x07};
  std::copy(tail.begin(), tail.end(), expected.end() - 5);
  return expected;
}

class LoadAfterAnotherPicture : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadAfterAnotherPicture, ShowsWhatTheBufferHoldsAfterTheLoad) {
  const LoadCase& c = GetParam();
  ScratchDirectory directory;
  write_file("first.pic", picture_file_of(line_drawing()));
  if (c.file) write_file("second.pic", *c.file);
  Loader loader;
  ASSERT_EQ(loader.load("first.pic"), line_drawing());
  const platform::FrameBuffer shown = loader.load("second.pic");
  EXPECT_EQ(shown, c.shows.value_or(line_drawing()));
  EXPECT_EQ(loader.store().PictureBuffer, shown);
  platform::FrameBuffer scratch = line_drawing();
  EXPECT_EQ(program::read_picture_file("second.pic", scratch).outcome, c.outcome);
}

const Bytes kExampleTokens{0x05, 0x03, 0x00, 0x07};

INSTANTIATE_TEST_SUITE_P(
    Files, LoadAfterAnotherPicture,
    ::testing::Values(LoadCase{"missing_file", std::nullopt, LoadOutcome::NotOpened, std::nullopt},
                      LoadCase{"empty_file", Bytes{}, LoadOutcome::Empty, std::nullopt},
                      LoadCase{"one_byte_file", Bytes{0x04}, LoadOutcome::Empty, std::nullopt},
                      LoadCase{"length_zero", Bytes{0x00, 0x00, 0x05, 0x03, 0x00, 0x07},
                               LoadOutcome::Empty, std::nullopt},
                      LoadCase{"all_zero_image", Tokens().zeros(16384).file(),
                               LoadOutcome::Expanded, platform::FrameBuffer{}},
                      LoadCase{"bytes_after_the_encoded_image",
                               [] {
                                 Bytes file = picture_file_of(without_zeros());
                                 file.insert(file.end(), {0x00, 0x00, 0xFF, 0x12});
                                 return file;
                               }(),
                               LoadOutcome::Expanded, without_zeros()},
                      LoadCase{"short_expansion", Tokens().raw({0x05, 0x03, 0x00, 0x07}).file(),
                               LoadOutcome::Expanded, example_at_end(kExampleTokens)},
                      // Invalid files: refused before the buffer is touched.
                      LoadCase{"length_above_16384", Tokens().literals(16385, 0x33).file(),
                               LoadOutcome::LengthTooLarge, std::nullopt},
                      LoadCase{"shorter_than_its_length",
                               Tokens().literals(100, 0x33).file_with_length(101),
                               LoadOutcome::FileTooShort, std::nullopt},
                      // Invalid tokens: the expansion stops before the bad token (details in the
                      // expansion tests); here the buffer ends in the part that did expand.
                      LoadCase{"tokens_past_the_start", Tokens().run(255).zeros(16284).file(),
                               LoadOutcome::Expanded,
                               [] {
                                 // The expanded part from byte 100 on; the tokens read in below it.
                                 platform::FrameBuffer expected{};
                                 const Bytes tokens = Tokens().run(255).zeros(16284).bytes();
                                 std::copy_n(tokens.begin(), 100, expected.begin());
                                 return expected;
                               }()}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Opening a FIFO for reading would wait for a writer, and a device can be read for ever: a
// picture name that names anything but a regular file is a missing picture.
TEST(LoadPicture, AnythingButARegularFileIsMissing) {
  ScratchDirectory directory;
  write_file("first.pic", picture_file_of(line_drawing()));
  ASSERT_EQ(::mkfifo("fifo.pic", 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", "device.pic"), 0);
  ASSERT_EQ(::mkdir("folder.pic", 0700), 0);
  Loader loader;
  for (const char* name : {"fifo.pic", "device.pic", "folder.pic"}) {
    SCOPED_TRACE(name);
    loader.load("first.pic");
    EXPECT_EQ(loader.load(name), line_drawing());
    platform::FrameBuffer scratch{};
    EXPECT_EQ(program::read_picture_file(name, scratch).outcome, LoadOutcome::NotOpened);
  }
}

TEST(LoadPicture, FirstLoadOfAMissingFileShowsABlackScreen) {
  ScratchDirectory directory;
  Loader loader;
  EXPECT_EQ(loader.load("nothere.pic"), platform::FrameBuffer{});
}

TEST(LoadPicture, ANameWithoutItsTerminatorOpensNothing) {
  ScratchDirectory directory;
  write_file("first.pic", picture_file_of(line_drawing()));
  write_file("abcdefghijklm", picture_file_of(platform::FrameBuffer{}));
  Loader loader;
  loader.load("first.pic");
  std::memcpy(loader.store().PictureName.data(), "abcdefghijklm", 13);
  EXPECT_EQ(loader.load_current(), line_drawing());
}

TEST(LoadPicture, ReplacesCaptionsDrawnOverThePreviousPicture) {
  ScratchDirectory directory;
  write_file("first.pic", picture_file_of(line_drawing()));
  RecordingProcessServices process;
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  platform::Pc pc(host, clock, process);
  pc.graphics().install_font(staged_font());
  pc.graphics().setgraphmode(platform::GraphicsMode::Cga640);
  program::PictureStore store{};
  program::Session session{pc, store};
  std::strcpy(store.PictureName.data(), "first.pic");
  pc.graphics().outtextxy(0, 0, "(R) RETURN TO MAIN");
  program::load_picture(session);
  EXPECT_EQ(pc.graphics().frame_buffer(), line_drawing());
  EXPECT_TRUE(pc.graphics().captions().empty());
}

}  // namespace
}  // namespace dwellkit::testing
