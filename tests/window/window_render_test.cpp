// The window through SDL's offscreen video driver and software renderer: the pixels read back
// from the renderer must be what the virtual PC holds, at 4:3, and window events must reach the
// program as keys.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "presenters/window/run_window.h"
#include "presenters/window/window.h"
#include "presenters/window/window_host.h"
#include "program/program.h"
#include "support/program_run.h"
#include "window/monitor_check.h"

namespace dwellkit::window {
namespace {

using testing::Frame;
using testing::PictureArea;

class OffscreenWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The window surface straight from memory: no OpenGL context is tried for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Keeps SDL video up for the whole test, so events pushed before a window opens stay queued.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  std::unique_ptr<CgaWindow> open(int width_px, int height_px) {
    auto window = CgaWindow::open(font_, WindowSize{width_px, height_px});
    EXPECT_TRUE(window) << window.error().message;
    return window ? std::move(*window) : nullptr;
  }

  static Frame read(const CgaWindow& window) {
    Frame frame;
    frame.pixels = window.read_pixels(frame.width_px, frame.height_px);
    return frame;
  }

  // Runs the program headless and draws the screen of the given key wait into the window.
  struct Shown {
    Frame frame;
    headless::Snapshot screen;
  };
  Shown show_wait(CgaWindow& window, std::string_view keys, std::size_t wait) {
    testing::RecordingProcessServices process;
    Shown shown;
    const testing::WatchedRun run = testing::run_with(
        process, keys, 'x', 1000, {}, [&](const platform::Pc& waiting, std::size_t number) {
          if (number != wait) return;
          window.draw(waiting);
          shown.frame = read(window);
          shown.screen = headless::take_snapshot(waiting);
        });
    EXPECT_GT(run.waits.size(), wait) << "the program never reached that key wait";
    return shown;
  }

  const platform::Font8x8 font_ = testing::staged_font();
};

TEST_F(OffscreenWindow, MainMenuIsItsCellsInTheFontAt4To3) {
  auto window = open(1280, 960);
  ASSERT_TRUE(window);
  const Shown shown = show_wait(*window, "", 0);
  ASSERT_EQ(shown.frame.width_px, 1280);
  ASSERT_EQ(shown.frame.height_px, 960);
  ASSERT_EQ(shown.screen.text_mode, platform::TextMode::Colour40);
  ASSERT_FALSE(shown.screen.cursor_visible);
  // The frame's corner, a double line, and a white menu letter are really there to be drawn.
  ASSERT_EQ(shown.screen.cell(1, 6).code, 201);
  ASSERT_NE(font_[201], (std::array<std::uint8_t, 8>{}));
  ASSERT_EQ(shown.screen.text(3, 9, 3), "(A)");
  EXPECT_EQ(testing::compare_with_screen(shown.frame, {0, 0, 1280, 960}, shown.screen, font_), "");
}

TEST_F(OffscreenWindow, EveryCharacterAndColourOfAnEightyColumnScreenLetterboxed) {
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  testing::RecordingProcessServices process;
  platform::Pc pc(host, clock, process);
  platform::TextConsole& console = pc.console();
  console.textmode(platform::TextMode::Colour80);
  console.hide_cursor();
  // All 256 codes, 64 to a row, each in its own pairing of foreground and background.
  for (int code = 0; code < 256; ++code) {
    console.textcolor(code % 16);
    console.textbackground((code / 16 + code) % 8);
    const int column = 1 + code % 64;
    const int row = 2 + code / 64 * 2;
    // 7, 8, 10 and 13 move the cursor instead and leave their cells blank; the comparison
    // follows the cells.
    console.gotoxy(column, row);
    console.putch(static_cast<char>(code));
  }
  auto window = open(1000, 600);
  ASSERT_TRUE(window);
  window->draw(pc);
  const headless::Snapshot screen = headless::take_snapshot(pc);
  ASSERT_EQ(screen.text_mode, platform::TextMode::Colour80);
  ASSERT_EQ(screen.cell(1 + 201 % 64, 2 + 201 / 64 * 2).code, 201);
  EXPECT_EQ(testing::compare_with_screen(read(*window), {100, 0, 800, 600}, screen, font_), "");
}

struct PictureCase {
  platform::GraphicsMode mode;
  int width_px;
  int height_px;
  PictureArea area;
};

class OffscreenPicture : public OffscreenWindow,
                         public ::testing::WithParamInterface<PictureCase> {};

TEST_P(OffscreenPicture, FrameBufferAndCaptionAreShownAt4To3) {
  const PictureCase& c = GetParam();
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  testing::RecordingProcessServices process;
  platform::Pc pc(host, clock, process);
  pc.graphics().initgraph(1, c.mode, " ");
  ASSERT_TRUE(pc.graphics().initialised());
  pc.graphics().setbkcolor(platform::kBlue);
  // A busy pattern: any row or column shown out of place changes pixels.
  platform::FrameBuffer image{};
  for (std::size_t at = 0; at < image.size(); ++at) {
    image[at] = static_cast<std::uint8_t>(at * 37 + at / 80 * 11 + (at >> 8));
  }
  pc.graphics().copy_to_frame_buffer(image);
  pc.graphics().outtextxy(24, 180, "FURNACE");

  auto window = open(c.width_px, c.height_px);
  ASSERT_TRUE(window);
  window->draw(pc);
  const headless::Snapshot screen = headless::take_snapshot(pc);
  ASSERT_TRUE(screen.graphics_on);
  ASSERT_EQ(screen.captions.size(), 1u);
  EXPECT_EQ(testing::compare_with_screen(read(*window), c.area, screen, font_), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, OffscreenPicture, ::testing::Values(
    //          mode                                     window        picture area
    PictureCase{platform::GraphicsMode::Cga640,          1280,  960, {  0,   0, 1280, 960}},
    PictureCase{platform::GraphicsMode::Cga640,           640,  480, {  0,   0,  640, 480}},
    PictureCase{platform::GraphicsMode::Cga640,           900,  900, {  0, 112,  900, 675}},
    PictureCase{platform::GraphicsMode::Cga320Palette1,  1280,  960, {  0,   0, 1280, 960}},
    PictureCase{platform::GraphicsMode::Cga320Palette1,  1100,  700, { 83,   0,  933, 700}}));
// clang-format on

// The window module's entry with the program behind it, as the launcher runs it.
int run_window(char preset) {
  class ProgramOnPc final : public platform::ProgramRun {
   public:
    explicit ProgramOnPc(char preset) : preset_(preset) {}
    int run(platform::Host& host, platform::Clock& clock) override {
      platform::PosixProcessServices process;
      platform::Pc pc(host, clock, process);
      try {
        return program::run_program(pc, preset_);
      } catch (const platform::ProgramExit& exit) {
        return exit.status;
      }
    }

   private:
    char preset_;
  };
  ProgramOnPc run(preset);
  std::string error;
  const int status = dwellkit_run_window(run, error);
  EXPECT_EQ(error, "");
  return status;
}

TEST_F(OffscreenWindow, KeysFromWindowEventsDriveTheProgram) {
  // q opens the quit question, y answers it: the program's own way out, status 1.
  for (const char* letter : {"q", "y"}) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.text[0] = letter[0];
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  EXPECT_EQ(run_window('x'), 1);
}

TEST_F(OffscreenWindow, CtrlCEndsTheProgramWithStatus130) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_C;
  event.key.keysym.sym = SDLK_c;
  event.key.keysym.mod = KMOD_LCTRL;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  EXPECT_EQ(run_window('x'), 130);
}

TEST_F(OffscreenWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  EXPECT_EQ(run_window('x'), 0);
}

TEST_F(OffscreenWindow, KeysTypedDuringAPauseAreQueuedNotRead) {
  auto window = open(640, 480);
  ASSERT_TRUE(window);
  WindowHost host(*window);
  platform::RealClock clock;
  testing::RecordingProcessServices process;
  platform::Pc pc(host, clock, process);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.text[0] = 'z';
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.scancode = SDL_SCANCODE_F1;
  f1.key.keysym.sym = SDLK_F1;
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  ASSERT_EQ(SDL_PushEvent(&f1), 1);
  EXPECT_FALSE(host.sleep_showing(pc, 1).end_status);
  ASSERT_EQ(pc.keys().size(), 3u);
  EXPECT_EQ(pc.getch(), 'z');
  EXPECT_EQ(pc.getch(), 0);
  EXPECT_EQ(pc.getch(), 59);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // The window says the run ends, at the pause and at every wait after it; a child program
  // running then is ended.
  EXPECT_EQ(host.sleep_showing(pc, 1).end_status, std::optional<int>(0));
  platform::KeyQueue typed;
  EXPECT_EQ(host.read_keys_for_child(pc, typed, 0), platform::ChildInput::Ended);
  EXPECT_EQ(host.wait_for_key(pc).end_status, std::optional<int>(0));
}

}  // namespace
}  // namespace dwellkit::window
