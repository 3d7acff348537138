// `--graphics=auto` in an xterm that draws sixels (xterm -ti vt340) under a private Xvfb: the
// program asks the terminal, finds sixel, and the picture appears as pixels on the screen. The
// same steps with --graphics=symbols show braille, which the screenshot check must tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/commands.h"
#include "support/xvfb.h"
#include "window/xwd.h"

namespace dwellkit::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);
// Lit pixels of a screen of text; an empty xterm has only its cursor.
constexpr int kFirstScreenLit_px = 2000;

class XtermPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run_command({"sh", "-c", "command -v xterm && command -v Xvfb && command -v xdotool"})
            .status != 0) {
      GTEST_SKIP() << "xterm, Xvfb or xdotool is not installed";
    }
    xvfb_ = std::make_unique<Xvfb>("800x600x24");
    ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
  }
  void TearDown() override {
    end_process(xterm_pid_);
    xvfb_.reset();
  }

  // UTF-8 whatever the locale: in the C locale of a fresh system xterm takes a font without
  // braille.
  std::vector<std::string> environment() const {
    std::vector<std::string> variables = xvfb_->client_environment(
        {"TMUX", "STY", "TERM_PROGRAM", "LC_TERMINAL", "KITTY_WINDOW_ID", "LC_ALL"});
    variables.emplace_back("LC_ALL=C.UTF-8");
    return variables;
  }

  // Starts the program in an xterm of 80x25 cells at the top left of the screen, black behind
  // whatever it draws (xterm's own white would pass for the picture's white), and types keys
  // into it once its first screen is there.
  void start(const std::string& graphics, const std::string& keys) {
    xterm_pid_ = spawn({"xterm", "-ti", "vt340", "-bg", "black", "-fg", "grey", "-geometry",
                        "80x25+0+0", "-e", "./dwellkit", "--graphics=" + graphics, "d"},
                       {.environment = environment(), .output = Output::Discard})
                     .pid;
    ASSERT_GT(xterm_pid_, 0);
    // The title screen's text: many lit pixels, where an xterm with nothing in it has a cursor.
    ASSERT_TRUE(wait_until([&] { return lit_pixels(screen()) > kFirstScreenLit_px; }, kPatience))
        << "the program showed nothing";
    run_command({"xdotool", "mousemove", "100", "100"}, {.environment = environment()});
    run_command({"xdotool", "type", "--delay", "50", keys}, {.environment = environment()});
  }

  // The X screen, only the xterm window's inside (short of its border); empty when there is no
  // such window.
  Frame screen() const {
    Frame whole =
        parse_xwd(run_command({"xwd", "-root", "-silent"}, {.environment = environment()}).output);
    int width_px = 0;
    int height_px = 0;
    std::istringstream lines(run_command({"xdotool", "search", "--onlyvisible", "--class", "xterm",
                                          "getwindowgeometry", "--shell"},
                                         {.environment = environment()})
                                 .output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("WIDTH=")) width_px = std::atoi(line.c_str() + 6);
      if (line.starts_with("HEIGHT=")) height_px = std::atoi(line.c_str() + 7);
    }
    constexpr int kMargin_px = 8;
    Frame inside;
    inside.width_px = std::max(0, std::min(whole.width_px, width_px - kMargin_px) - kMargin_px);
    inside.height_px = std::max(0, std::min(whole.height_px, height_px - kMargin_px) - kMargin_px);
    for (int y = 0; y < inside.height_px; ++y) {
      for (int x = 0; x < inside.width_px; ++x) {
        inside.pixels.push_back(whole.at(x + kMargin_px, y + kMargin_px));
      }
    }
    return inside;
  }

  static int lit_pixels(const Frame& frame) {
    return static_cast<int>(std::count_if(frame.pixels.begin(), frame.pixels.end(),
                                          [](std::uint32_t pixel) { return pixel != 0; }));
  }

  // The longest runs of white pixels along a row and down a column.
  static std::pair<int, int> longest_white_runs(const Frame& frame) {
    int across = 0;
    int down = 0;
    for (int y = 0; y < frame.height_px; ++y) {
      for (int x = 0, run = 0; x < frame.width_px; ++x) {
        run = frame.at(x, y) == 0xFFFFFF ? run + 1 : 0;
        across = std::max(across, run);
      }
    }
    for (int x = 0; x < frame.width_px; ++x) {
      for (int y = 0, run = 0; y < frame.height_px; ++y) {
        run = frame.at(x, y) == 0xFFFFFF ? run + 1 : 0;
        down = std::max(down, run);
      }
    }
    return {across, down};
  }

  // The screen once it has settled: the same twice a quarter of a second apart, after sign
  // holds of it; empty when that never happens within the patience.
  Frame settled_screen(const std::function<bool(const Frame&)>& sign) const {
    Frame before;
    Frame now;
    const bool settled = wait_until(
        [&] {
          before = std::move(now);
          std::this_thread::sleep_for(std::chrono::milliseconds(250));
          now = screen();
          return sign(now) && now.pixels == before.pixels;
        },
        kPatience);
    return settled ? now : Frame{};
  }

  std::unique_ptr<Xvfb> xvfb_;
  pid_t xterm_pid_ = -1;
};

// The electrical schematic's pole stands most of the picture's height: as pixels one unbroken
// line, as braille dots a column broken at every dot row.
constexpr int kLongDown_px = 150;
// The braille picture's dots side by side along its long lines.
constexpr int kLongAcross_px = 100;

TEST_F(XtermPictures, AutoFindsSixelAndShowsThePictureAsPixels) {
  start("auto", "CCCCV");
  const Frame shown = settled_screen(
      [](const Frame& frame) { return longest_white_runs(frame).second >= kLongDown_px; });
  EXPECT_GE(longest_white_runs(shown).second, kLongDown_px);
}

TEST_F(XtermPictures, BrailleDoesNotPassForPixels) {
  start("symbols", "CCCCV");
  // The braille picture is there to be measured once its long lines are.
  const Frame shown = settled_screen(
      [](const Frame& frame) { return longest_white_runs(frame).first > kLongAcross_px; });
  const std::pair<int, int> runs = longest_white_runs(shown);
  EXPECT_GT(runs.first, kLongAcross_px);
  EXPECT_LT(runs.second, kLongDown_px);
}

}  // namespace
}  // namespace dwellkit::testing
