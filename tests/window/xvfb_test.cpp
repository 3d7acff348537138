// `dwellkit --window` as a person meets it: a real X server (Xvfb, started and ended here), the
// screen read back with xwd, keys typed with xdotool.
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/pc.h"
#include "presenters/headless/headless.h"
#include "presenters/window/cga_monitor.h"
#include "support/commands.h"
#include "support/program_run.h"
#include "window/monitor_check.h"
#include "window/xwd.h"

namespace dwellkit::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// What the presenter's own composition gives for the screen of one key wait, and that screen.
struct Expected {
  Frame frame;
  headless::Snapshot screen;
  PictureArea area;
};

Expected expected_at(std::string_view keys, std::size_t wait, int width_px, int height_px,
                     const platform::Font8x8& font, char preset = 'x') {
  RecordingProcessServices process;
  Expected expected;
  run_with(process, keys, preset, 1000, {}, [&](const platform::Pc& waiting, std::size_t number) {
    if (number != wait) return;
    expected.screen = headless::take_snapshot(waiting);
    auto image = std::make_unique<window::SourceImage>();
    window::render_source(waiting.console(), waiting.graphics(), font, false, *image);
    const window::Viewport viewport = window::fit_4_3(width_px, height_px);
    expected.area = {viewport.x_px, viewport.y_px, viewport.width_px, viewport.height_px};
    expected.frame.width_px = width_px;
    expected.frame.height_px = height_px;
    expected.frame.pixels.assign(static_cast<std::size_t>(width_px * height_px), 0);
    window::Scaler scaler;
    scaler.scale(
        *image,
        &expected.frame.pixels[static_cast<std::size_t>(viewport.y_px * width_px + viewport.x_px)],
        viewport.width_px, viewport.height_px, width_px);
  });
  return expected;
}

struct Geometry {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
};

class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = std::make_unique<Xvfb>("1024x768x24"); }
  static void TearDownTestSuite() { xvfb_.reset(); }
  void SetUp() override {
    ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start (is the package xvfb installed?)";
  }

  static std::vector<std::string> environment() {
    return xvfb_->client_environment({"SDL_VIDEODRIVER"});
  }
  static CommandResult x_command(const std::vector<std::string>& argv) {
    return run_command(argv, {.environment = environment()});
  }

  static std::string find_window() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      // Only a mapped window: an unmapped one of the same name (0x0) can be listed first.
      const CommandResult found =
          x_command({"xdotool", "search", "--onlyvisible", "--name", "^Dwellkit$"});
      if (found.status == 0 && !found.output.empty()) {
        return found.output.substr(0, found.output.find('\n'));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  static Geometry geometry(const std::string& window) {
    Geometry geometry;
    std::istringstream lines(x_command({"xdotool", "getwindowgeometry", "--shell", window}).output);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (name == "X") geometry.x_px = value;
      if (name == "Y") geometry.y_px = value;
      if (name == "WIDTH") geometry.width_px = value;
      if (name == "HEIGHT") geometry.height_px = value;
    }
    return geometry;
  }

  struct OpenedWindow {
    Spawned program;
    std::string window;  // its id; empty when none appeared
    std::string output;  // what the program said, when no window appeared
  };

  // Starts the staged dwellkit --window with the letter and finds its window. When none appears,
  // the program is ended and what it said kept.
  static OpenedWindow open_window(const std::string& letter,
                                  const std::vector<std::string>& variables = environment()) {
    OpenedWindow opened;
    opened.program = spawn({std::string(DWELLKIT_RUN_DIR) + "/dwellkit", "--window", letter},
                           {.environment = variables, .output = Output::Merged});
    if (opened.program.pid <= 0) return opened;
    opened.window = find_window();
    if (opened.window.empty()) {
      end_process(opened.program.pid);
      opened.output = read_all(opened.program.output_fd);
    }
    return opened;
  }

  // The window's part of a root-window screenshot.
  static Frame screenshot(const Geometry& where) {
    const Frame root = parse_xwd(x_command({"xwd", "-root", "-silent"}).output);
    Frame frame;
    if (root.pixels.empty() || where.x_px < 0 || where.y_px < 0 ||
        where.x_px + where.width_px > root.width_px ||
        where.y_px + where.height_px > root.height_px) {
      return frame;
    }
    frame.width_px = where.width_px;
    frame.height_px = where.height_px;
    for (int y = 0; y < where.height_px; ++y) {
      for (int x = 0; x < where.width_px; ++x) {
        frame.pixels.push_back(root.at(where.x_px + x, where.y_px + y));
      }
    }
    return frame;
  }

  // Waits until the window shows the expected frame; returns what was wrong the last time.
  std::string wait_until_shown(const std::string& window, const Expected& expected) {
    std::string fault = "no screenshot taken";
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      const Geometry where = geometry(window);
      if (where.width_px != expected.frame.width_px ||
          where.height_px != expected.frame.height_px) {
        fault =
            "window is " + std::to_string(where.width_px) + "x" + std::to_string(where.height_px);
      } else if (const Frame shot = screenshot(where); shot.pixels.empty()) {
        fault = "the window is not wholly on the screen, or xwd failed";
      } else {
        fault = compare_with_screen(shot, expected.area, expected.screen, font_);
        if (fault.empty() && shot.pixels != expected.frame.pixels) {
          fault = "the screen's pixels are right but not every repeated row or column is";
        }
        if (fault.empty()) return fault;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fault;
  }

  const platform::Font8x8 font_ = staged_font();
  static inline std::unique_ptr<Xvfb> xvfb_;
};

TEST_F(RealWindow, ShowsTheProgramPixelExactAt4To3AndTakesKeys) {
  const Expected menu = expected_at("", 0, 640, 480, font_);
  const Expected question = expected_at("q", 1, 640, 480, font_);
  const Expected question_wide = expected_at("q", 1, 1000, 600, font_);
  ASSERT_EQ(menu.screen.text(16, 3, 9), "MAIN MENU");
  ASSERT_NE(question.screen.cells, menu.screen.cells);

  const OpenedWindow opened = open_window("x");
  ASSERT_GT(opened.program.pid, 0);
  ASSERT_FALSE(opened.window.empty()) << "no window appeared: " << opened.output;
  const Spawned& program = opened.program;
  const std::string& window = opened.window;

  // On a 1024x768 screen the window opens at 640x480.
  EXPECT_EQ(wait_until_shown(window, menu), "");
  x_command({"xdotool", "windowfocus", "--sync", window});
  EXPECT_EQ(x_command({"xdotool", "key", "q"}).status, 0);
  EXPECT_EQ(wait_until_shown(window, question), "");
  // A wider window keeps the picture at 4:3 with black bars at the sides.
  EXPECT_EQ(x_command({"xdotool", "windowmove", window, "0", "0"}).status, 0);
  EXPECT_EQ(x_command({"xdotool", "windowsize", window, "1000", "600"}).status, 0);
  EXPECT_EQ(wait_until_shown(window, question_wide), "");
  EXPECT_EQ(x_command({"xdotool", "key", "y"}).status, 0);

  const std::optional<int> status = wait_for_exit(program.pid, kPatience);
  if (!status) end_process(program.pid);
  const std::string output = read_all(program.output_fd);
  EXPECT_EQ(status, 1) << output;
}

TEST_F(RealWindow, ShowsAPictureStepWithItsCaptions) {
  // The electrical repair guide's pages, then V on its mini-menu: the first picture of a chain.
  // How many pages there are is the guide's business; the headless run finds out.
  std::string keys;
  Expected picture;
  for (int pages = 1; pages <= 60 && !picture.screen.graphics_on; ++pages) {
    keys = std::string(static_cast<std::size_t>(pages), 'c') + "v";
    picture = expected_at(keys, keys.size(), 640, 480, font_, 'd');
  }
  ASSERT_TRUE(picture.screen.graphics_on) << "no picture within 60 pages of the guide";
  ASSERT_FALSE(picture.screen.captions.empty());

  const OpenedWindow opened = open_window("d");
  ASSERT_GT(opened.program.pid, 0);
  ASSERT_FALSE(opened.window.empty()) << "no window appeared: " << opened.output;
  const Spawned& program = opened.program;
  const std::string& window = opened.window;
  // Focus can only go to a mapped window, and keys typed before that are lost: wait for the
  // guide's first page to be on the screen first.
  EXPECT_EQ(wait_until_shown(window, expected_at("", 0, 640, 480, font_, 'd')), "");
  x_command({"xdotool", "windowfocus", "--sync", window});
  std::vector<std::string> typing{"xdotool", "key", "--delay", "20"};
  for (char key : keys) typing.emplace_back(1, key);
  EXPECT_EQ(x_command(typing).status, 0);
  EXPECT_EQ(wait_until_shown(window, picture), "");
  end_process(program.pid);
  close(program.output_fd);
}

// However the window goes, nothing complains and the status is the program's: keys sent to the
// window itself (the release of the last one comes after the program has ended its run, so it
// is tried a few times), and the window destroyed outright by another X client.
TEST_F(RealWindow, EndsCleanlyHoweverItIsClosed) {
  const Expected menu = expected_at("", 0, 640, 480, font_);
  struct Way {
    const char* name;
    std::vector<std::string> xdotool;  // the arguments after the window's id is known
    int status;
    int tries;
  };
  const auto ways = std::to_array<Way>({
      {.name = "q y sent to the window",
       .xdotool = {"key", "--window", "", "q", "y"},
       .status = 1,
       .tries = 4},
      {.name = "destroyed by another client",
       .xdotool = {"windowclose", ""},
       .status = 0,
       .tries = 1},
  });
  // SDL's X11 and GL libraries leave a few blocks behind at exit, allocated in libraries SDL has
  // unloaded by then, which no suppression can name: the sanitizer build's leak check would
  // answer every run here with its report and its status. What these runs check is the closing.
  std::vector<std::string> without_leak_check =
      xvfb_->client_environment({"SDL_VIDEODRIVER", "ASAN_OPTIONS"});
  without_leak_check.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  for (const Way& way : ways) {
    for (int attempt = 1; attempt <= way.tries; ++attempt) {
      SCOPED_TRACE(std::string(way.name) + ", attempt " + std::to_string(attempt));
      const OpenedWindow opened = open_window("x", without_leak_check);
      ASSERT_GT(opened.program.pid, 0);
      ASSERT_FALSE(opened.window.empty()) << "no window appeared: " << opened.output;
      // Keys sent to a window that is not yet mapped are lost.
      EXPECT_EQ(wait_until_shown(opened.window, menu), "");
      std::vector<std::string> command{"xdotool"};
      for (const std::string& argument : way.xdotool) {
        command.push_back(argument.empty() ? opened.window : argument);
      }
      const CommandResult sent = x_command(command);
      const std::optional<int> status = wait_for_exit(opened.program.pid, kPatience);
      if (!status) end_process(opened.program.pid);
      const std::string said = read_all(opened.program.output_fd);
      EXPECT_EQ(status, way.status) << said;
      EXPECT_EQ(said, "");
      EXPECT_EQ(sent.status, 0) << sent.errors;
      EXPECT_EQ(sent.errors, "");
    }
  }
}

TEST(WindowWithoutDisplay, SaysSoAndEndsWithStatusTwo) {
  const CommandResult result = run_command(
      {std::string(DWELLKIT_RUN_DIR) + "/dwellkit", "--window", "x"},
      {.environment = environment_with({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}),
       .output = Output::Merged});
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_NE(result.output.find("dwellkit: cannot open a window"), std::string::npos)
      << result.output;
}

}  // namespace
}  // namespace dwellkit::testing
