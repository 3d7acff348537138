/*
 * Tests picture steps: draw_picture shows a step's .pic file with its captions, find_letter
 * matches a key against the step's targets, and leave_picture restores the screen for the target.
 * The fixture writes two picture files into a scratch directory and builds a headless Pc driven by
 * a key script. It records a snapshot each time the program waits for a key. show_step mirrors the
 * navigation loop, and expected_screen redraws the same picture and captions on a separate
 * graphics kernel so frame buffers can be compared. After each run the fixture keeps the console
 * mode and graphics state for the tests to check.
 */
#include "program/pictures/picture_step.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pictures/picture_fixtures.h"
#include "platform/clock.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "program/program.h"
#include "program/screen_drawers.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

using platform::GraphicsMode;
using platform::TextMode;
using program::PictureCaption;
using program::PictureStep;
using program::Screen;
using program::SectionId;

// The section only names the screens the keys lead to; picture index 1 is the second step and 200
// is one the section does not have.
constexpr SectionId kSection = SectionId::ElectricalMaintenance;

// A two-step chain: the first picture leads on with N or back to the mini-menu with R; the
// second leads to page 1 with P or the main menu with M.
constexpr std::array kFirstCaptions{
    PictureCaption{0, 1, "(N) NEXT PICTURE"},
    PictureCaption{0, 10, "(R) RETURN TO MINI-MENU"},
};
// N leads to picture 1, which is kSecond here, so "n" chains the two steps.
constexpr std::array kFirstKeys{
    program::KeyTarget{'N', Screen::picture(kSection, 1)},
    program::KeyTarget{'R', Screen::mini_menu(kSection)},
};
constexpr std::array kSecondCaptions{
    PictureCaption{8, 184, "(P) PAGE ONE"},
    PictureCaption{320, 184, "(M) MAIN MENU"},
    PictureCaption{8, 192, "SECOND"},
};
constexpr std::array kSecondKeys{
    program::KeyTarget{'P', Screen::page(kSection, 0)},
    program::KeyTarget{'M', Screen::main_menu()},
};
// Each step pairs a file name in the working directory with its captions and key targets.
constexpr PictureStep kFirst{"first.pic", kFirstCaptions, kFirstKeys};
constexpr PictureStep kSecond{"second.pic", kSecondCaptions, kSecondKeys};

// One byte set on ten scan lines: enough to make the second picture differ from line_drawing, so a
// test can tell which file was shown.
platform::FrameBuffer second_image() {
  platform::FrameBuffer image{};
  for (int y = 100; y < 110; ++y) image[platform::frame_offset(y, 40)] = 0x3C;
  return image;
}

// One step the way the navigation loop shows it: drawn, then its first letter read, then left.
Screen show_step(program::Session& session, const PictureStep& step) {
  program::draw_picture(session, step);
  for (;;) {
    // Keys that match no target give nullptr and are dropped; reading goes on until one matches.
    const program::KeyTarget* key = program::find_letter(step.keys, session.pc.getch());
    if (key == nullptr) continue;
    // Leaving happens before returning, so a text target already has its text mode back when the
    // caller sees it.
    program::leave_picture(session, key->target);
    return key->target;
  }
}

// Picture files in a scratch directory and a virtual PC on a text screen, showing steps the way
// the navigation loop does.
class PictureSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file("first.pic", picture_file_of(line_drawing()));
    write_file("second.pic", picture_file_of(second_image()));
  }

  struct Run {
    std::vector<Screen> results;
    std::vector<headless::Snapshot> waits;
  };

  // Shows the given steps in turn with the keys; each step's result is recorded.
  Run show(std::string_view keys, std::initializer_list<const PictureStep*> steps,
           TextMode start_mode = TextMode::Colour40) {
    // The key script supplies every key getch returns; the Pc, clock and session are local to one
    // run.
    headless::HeadlessHost host(*headless::parse_key_script(keys));
    platform::SimulatedClock clock;
    RecordingProcessServices process;
    platform::Pc pc(host, clock, process);
    pc.graphics().install_font(font_);
    pc.console().textmode(start_mode);
    pc.console().cputs("TEXT SCREEN");
    // Lets a test change the Pc's state, such as entering a graphics mode, before any step is
    // drawn.
    if (before_) before_(pc);
    program::PictureStore store{};
    program::Session session{pc, store};
    Run run;
    // Each wait for a key stores a snapshot of the whole screen, which is how the tests see what a
    // step showed.
    host.on_wait([&](const platform::Pc& waiting) {
      run.waits.push_back(headless::take_snapshot(waiting));
    });
    // A ProgramExit ends the run early; the results recorded so far are still returned.
    try {
      for (const PictureStep* step : steps) run.results.push_back(show_step(session, *step));
    } catch (const platform::ProgramExit&) {
    }
    // Read here because the Pc is destroyed when show returns.
    after_mode_ = pc.console().mode();
    after_graphics_ = pc.graphics().graphics_on();
    after_remembered_ = pc.graphics().remembered_text_mode();
    return run;
  }

  // The screen a step should show: its picture with its captions drawn in order.
  platform::FrameBuffer expected_screen(const platform::FrameBuffer& image,
                                        const PictureStep& step) {
    // A fresh console and kernel with the same font: the picture is copied in, then the captions
    // drawn in list order, so later captions overwrite earlier ones where they overlap.
    platform::TextConsole console;
    platform::GraphicsKernel kernel(console);
    kernel.install_font(font_);
    kernel.setgraphmode(GraphicsMode::Cga640);
    kernel.copy_to_frame_buffer(image);
    for (const PictureCaption& caption : step.captions) {
      kernel.outtextxy(caption.x_px, caption.y_px, caption.text);
    }
    return kernel.frame_buffer();
  }

  ScratchDirectory directory_;
  platform::Font8x8 font_ = staged_font();
  std::function<void(platform::Pc&)> before_;
  TextMode after_mode_{};
  bool after_graphics_ = false;
  std::optional<TextMode> after_remembered_;
};

TEST_F(PictureSteps, FirstStepEntersThePictureModeLoadsAndCaptions) {
  // Lower-case r matches R, so one wait shows the step and the run ends at the mini-menu.
  const Run run = show("r", {&kFirst});
  ASSERT_EQ(run.waits.size(), 1u);
  const headless::Snapshot& shown = run.waits[0];
  EXPECT_TRUE(shown.graphics_on);
  EXPECT_EQ(shown.graphics_mode, GraphicsMode::Cga640);
  EXPECT_EQ(shown.frame_buffer, expected_screen(line_drawing(), kFirst));
  ASSERT_EQ(shown.captions.size(), 2u);
  EXPECT_EQ(shown.captions[0].view(), "(N) NEXT PICTURE");
  EXPECT_EQ(shown.captions[1].view(), "(R) RETURN TO MINI-MENU");
  EXPECT_EQ(shown.captions[1].y_px, 10);
}

// Starting from Colour40 and then switching to the four-colour graphics mode, the step keeps that
// mode. Leaving for the main menu restores Colour40, the text mode in use when graphics began.
TEST_F(PictureSteps, ALaterStepKeepsTheModeItFinds) {
  // A step shown while a graphics mode is on (here the four-colour one) switches nothing.
  before_ = [](platform::Pc& pc) { pc.graphics().setgraphmode(GraphicsMode::Cga320Palette1); };
  const Run run = show("m", {&kSecond});
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(run.waits[0].graphics_mode, GraphicsMode::Cga320Palette1);
  // The mode remembered when graphics began is the one restored.
  EXPECT_EQ(after_mode_, TextMode::Colour40);
}

TEST_F(PictureSteps, LettersInEitherCaseLeadOnAndEverythingElseIsDropped) {
  struct Case {
    const char* keys;
    Screen result;
    std::size_t waits;
  };
  // The last case has eight keys (p, M, x, space, F1, Alt-n, Esc, R), and each costs one wait.
  // Identical frame buffers across all waits show that the dropped keys redraw nothing.
  for (const Case& c :
       {Case{"n", Screen::picture(kSection, 1), 1}, Case{"N", Screen::picture(kSection, 1), 1},
        Case{"r", Screen::mini_menu(kSection), 1},
        // P and M belong to the other step; F1 is 0 then ';'; Alt-N is 0 then 49
        Case{"pMx <F1><Alt-n><Esc>R", Screen::mini_menu(kSection), 8}}) {
    const Run run = show(c.keys, {&kFirst});
    ASSERT_EQ(run.results.size(), 1u) << c.keys;
    EXPECT_EQ(run.results[0], c.result) << c.keys;
    EXPECT_EQ(run.waits.size(), c.waits) << c.keys;
    for (const headless::Snapshot& wait : run.waits) {
      EXPECT_EQ(wait.frame_buffer, run.waits[0].frame_buffer) << c.keys;
    }
  }
}

TEST_F(PictureSteps, TheNextPictureReplacesTheFirstAndItsCaptions) {
  // n leaves the first step for the second, and p leaves the second for page one; the second wait
  // is the second picture.
  const Run run = show("np", {&kFirst, &kSecond});
  ASSERT_EQ(run.waits.size(), 2u);
  const headless::Snapshot& second = run.waits[1];
  EXPECT_EQ(second.frame_buffer, expected_screen(second_image(), kSecond));
  ASSERT_EQ(second.captions.size(), 3u);
  EXPECT_EQ(second.captions[0].view(), "(P) PAGE ONE");
  // The first step's captions must be gone from the text view, not merely covered.
  EXPECT_EQ(second.to_text().find("NEXT PICTURE"), std::string::npos);
}

// Whether one or two steps run, leaving for a text target ends graphics and restores the start
// mode. The remembered mode is then cleared.
TEST_F(PictureSteps, TextTargetsGetTheRememberedTextModeBack) {
  struct Case {
    const char* keys;
    TextMode start_mode;
    std::initializer_list<const PictureStep*> steps;
    Screen last_result;
  };
  for (const Case& c :
       {Case{"r", TextMode::Colour40, {&kFirst}, Screen::mini_menu(kSection)},
        Case{"np", TextMode::Colour80, {&kFirst, &kSecond}, Screen::page(kSection, 0)},
        Case{"nm", TextMode::Colour40, {&kFirst, &kSecond}, Screen::main_menu()}}) {
    const Run run = show(c.keys, c.steps, c.start_mode);
    ASSERT_EQ(run.results.size(), c.steps.size()) << c.keys;
    EXPECT_EQ(run.results.back(), c.last_result) << c.keys;
    EXPECT_FALSE(after_graphics_) << c.keys;
    EXPECT_EQ(after_mode_, c.start_mode) << c.keys;
    EXPECT_FALSE(after_remembered_.has_value()) << c.keys;
  }
}

// With second.pic gone, the first picture stays in the frame buffer and only the second step's
// captions are drawn over it. Its keys still work.
TEST_F(PictureSteps, AMissingFileShowsTheLastPictureUnderTheCaptions) {
  std::filesystem::remove("second.pic");
  const Run run = show("nm", {&kFirst, &kSecond});
  ASSERT_EQ(run.waits.size(), 2u);
  EXPECT_EQ(run.waits[1].frame_buffer, expected_screen(line_drawing(), kSecond));
  EXPECT_EQ(run.results.back(), Screen::main_menu());
}

// A picture index the section lacks goes straight to the main menu without turning graphics on.
TEST(PictureStepScreen, AStepTheSectionDoesNotHaveLeadsToTheMainMenu) {
  RecordingProcessServices process;
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  platform::Pc pc(host, clock, process);
  program::PictureStore store{};
  program::Session session{pc, store};
  EXPECT_EQ(program::show_screen(session, Screen::picture(kSection, 200)), Screen::main_menu());
  EXPECT_FALSE(pc.graphics().graphics_on());
}

}  // namespace
}  // namespace dwellkit::testing
