// `--graphics=auto` in an xterm that draws sixels (xterm -ti vt340) under a private Xvfb: the
// program asks the terminal, finds sixel, and the picture appears as pixels on the screen. The
// same steps with --graphics=symbols show braille, which the screenshot check must tell apart.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

  std::vector<std::string> environment() const {
    return xvfb_->client_environment(
        {"TMUX", "STY", "TERM_PROGRAM", "LC_TERMINAL", "KITTY_WINDOW_ID"});
  }

  // Starts the program in an xterm of 80x25 cells at the top left of the screen, then types keys
  // into it once it has had time to start.
  void start(const std::string& graphics, const std::string& keys) {
    xterm_pid_ = spawn({"xterm", "-ti", "vt340", "-geometry", "80x25+0+0", "-e", "./dwellkit",
                        "--graphics=" + graphics, "d"},
                       {.environment = environment(), .output = Output::Discard})
                     .pid;
    ASSERT_GT(xterm_pid_, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    run_command({"xdotool", "mousemove", "100", "100"}, {.environment = environment()});
    run_command({"xdotool", "type", "--delay", "50", keys}, {.environment = environment()});
  }

  // The longest runs of white pixels along a row and down a column of the screen.
  // Only inside the xterm window, short of its border.
  std::pair<int, int> longest_white_runs() const {
    const Frame screen =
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
    const int right_px = std::min(screen.width_px, width_px - kMargin_px);
    const int bottom_px = std::min(screen.height_px, height_px - kMargin_px);
    int across = 0;
    int down = 0;
    for (int y = kMargin_px; y < bottom_px; ++y) {
      for (int x = kMargin_px, run = 0; x < right_px; ++x) {
        run = screen.at(x, y) == 0xFFFFFF ? run + 1 : 0;
        across = std::max(across, run);
      }
    }
    for (int x = kMargin_px; x < right_px; ++x) {
      for (int y = kMargin_px, run = 0; y < bottom_px; ++y) {
        run = screen.at(x, y) == 0xFFFFFF ? run + 1 : 0;
        down = std::max(down, run);
      }
    }
    return {across, down};
  }

  std::unique_ptr<Xvfb> xvfb_;
  pid_t xterm_pid_ = -1;
};

// The electrical schematic's pole stands most of the picture's height: as pixels one unbroken
// line, as braille dots a column broken at every dot row.
constexpr int kLongDown_px = 150;

TEST_F(XtermPictures, AutoFindsSixelAndShowsThePictureAsPixels) {
  start("auto", "CCCCV");
  std::pair<int, int> runs;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    runs = longest_white_runs();
  } while (runs.second < kLongDown_px && std::chrono::steady_clock::now() < deadline);
  EXPECT_GE(runs.second, kLongDown_px);
}

TEST_F(XtermPictures, BrailleDoesNotPassForPixels) {
  start("symbols", "CCCCV");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::pair<int, int> runs = longest_white_runs();
  EXPECT_LT(runs.second, kLongDown_px);
  // The braille picture was there to be measured.
  EXPECT_GT(runs.first, 100);
}

}  // namespace
}  // namespace dwellkit::testing
