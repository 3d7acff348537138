// The companion's guides as the user meets them: from the main menu over the hand-over into a
// guide, through every page, a picture chain and printing, and back to the main program. A run
// here crosses the hand-over in one test process: replacing the program unwinds the running one
// and starts the other on a fresh PC, with the same keys and screen record going on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/companion.h"
#include "pictures/picture_fixtures.h"
#include "platform/clock.h"
#include "platform/graphics_kernel.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "program/guide/model.h"
#include "program/program.h"

namespace dwellkit::testing {
namespace {

using Call = std::vector<std::string>;
using program::SectionId;

// Thrown where a real exec would start the other program.
struct Replaced {
  Call call;
};

class HandOverServices final : public platform::ProcessServices {
 public:
  explicit HandOverServices(bool programs_start = true) : programs_start_(programs_start) {}

  std::vector<Call> replaced;  // every attempt, path first
  std::vector<Call> children;  // every command interpreter run

  int replace_program(const char* path, std::span<const char* const> arguments) override {
    Call call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    replaced.push_back(call);
    if (programs_start_) throw Replaced{call};
    return ENOENT;
  }
  platform::ChildOutcome run_child(const char* path, std::span<const char* const> arguments,
                                   platform::ChildConsole&) override {
    Call call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    children.push_back(call);
    return {.end = platform::ChildEnd::Exited};
  }
  const char* environment(const char*) override { return nullptr; }
  bool is_file(const char*) override { return true; }

 private:
  bool programs_start_;
};

struct CrossingRun {
  int status = 0;
  std::vector<headless::Snapshot> waits;
  std::vector<std::string> programs;  // which program showed each wait
};

enum class Program { Main, Companion };

// Runs from the given program and letter, following every successful replacement, until the keys
// run out or a program ends.
CrossingRun run_across(std::string_view keys, Program program, std::optional<char> letter,
                       HandOverServices& process) {
  headless::HeadlessHost host(*headless::parse_key_script(keys));
  platform::SimulatedClock clock;
  CrossingRun run;
  host.on_wait([&](const platform::Pc& waiting) {
    run.waits.push_back(headless::take_snapshot(waiting));
    run.programs.push_back(program == Program::Main ? "dwellkit" : "guide2");
  });
  for (;;) {
    platform::Pc pc(host, clock, process);  // a new program starts with a new machine state
    try {
      run.status = program == Program::Main ? program::run_program(pc, letter)
                                            : companion::run_companion(pc, letter);
      return run;
    } catch (const Replaced& replaced) {
      program = replaced.call.front() == "./dwellkit" ? Program::Main : Program::Companion;
      letter = replaced.call.back().front();
    } catch (const platform::ProgramExit& exit) {
      run.status = exit.status;
      return run;
    }
  }
}

const program::GuideSection& plumbing_repair() {
  return program::section_of(SectionId::PlumbingRepair);
}
const program::GuideSection& tools() {
  return program::section_of(SectionId::Tools);
}

bool shows(const headless::Snapshot& screen, std::string_view text) {
  return screen.to_text().find(text) != std::string::npos;
}

std::string repeated(char key, std::size_t count) {
  return std::string(count, key);
}

// The picture file as the loader leaves it in the frame buffer.
platform::FrameBuffer picture_file(std::string_view name) {
  const Bytes bytes = read_bytes(std::string(name));
  EXPECT_GE(bytes.size(), 2u) << name;
  return expanded_picture(bytes);
}

// Checks a picture wait: the step's file on the screen, as loaded on every pixel row that no
// caption is drawn over, and its captions.
void expect_picture(const headless::Snapshot& screen, const program::PictureStep& step) {
  SCOPED_TRACE(std::string(step.file_name));
  ASSERT_TRUE(screen.graphics_on);
  const platform::FrameBuffer file = picture_file(step.file_name);
  int rows_compared = 0;
  for (int y_px = 0; y_px < 200; ++y_px) {
    const bool captioned = std::any_of(
        step.captions.begin(), step.captions.end(),
        [&](const auto& caption) { return y_px >= caption.y_px && y_px < caption.y_px + 8; });
    if (captioned) continue;
    ++rows_compared;
    for (int byte = 0; byte < 80; ++byte) {
      const std::size_t at = platform::frame_offset(y_px, byte);
      ASSERT_EQ(screen.frame_buffer[at], file[at]) << "row " << y_px << " byte " << byte;
    }
  }
  EXPECT_GE(rows_compared, 170);
  ASSERT_EQ(screen.captions.size(), step.captions.size());
  for (std::size_t i = 0; i < step.captions.size(); ++i) {
    EXPECT_EQ(screen.captions[i].view(), step.captions[i].text);
  }
}

TEST(CompanionGuides, MainMenuToPlumbingRepairThroughEveryPageAPictureChainAndBack) {
  const std::size_t pages = plumbing_repair().pages.size();
  ASSERT_GE(pages, 6u);
  // Main menu, H, any key; every page; the drain tools (plungers, then the snake); R.
  const std::string keys = "H " + repeated('C', pages - 1) + "C" + "DVR";
  HandOverServices process;
  const CrossingRun run = run_across(keys, Program::Main, '\0', process);

  ASSERT_EQ(run.waits.size(), 2 + pages + 1 + 2 + 1);
  EXPECT_TRUE(shows(run.waits[0], "MAIN MENU"));
  EXPECT_TRUE(shows(run.waits[1], "INSERT PROGRAM DISK"));
  EXPECT_EQ(process.replaced,
            (std::vector<Call>{{"guide2.exe", "guide2", "H"}, {"./dwellkit", "dwellkit", "M"}}));

  for (std::size_t page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const headless::Snapshot& screen = run.waits[2 + page];
    EXPECT_EQ(run.programs[2 + page], "guide2");
    EXPECT_EQ(screen.text_mode, platform::TextMode::Colour80);
    EXPECT_FALSE(screen.cursor_visible);
    EXPECT_NE(screen.text(1, 3).find("PLUMBING REPAIR GUIDE"), std::string::npos);
    EXPECT_EQ(screen.text(11, 5, 7), "TROUBLE");
    EXPECT_FALSE(shows(screen, "not yet written"));
    // The page's first trouble line heads the table, padded out to the cell.
    const program::CellLine& first = plumbing_repair().pages[page].cells.front();
    ASSERT_EQ(first.cell, program::Cell::Trouble);
    EXPECT_EQ(screen.text(3, first.row, 25).substr(0, first.text.size()), first.text);
  }
  // The guide opens with its caution, in the warning colour.
  EXPECT_EQ(run.waits[2].text(56, 7, 8), "CAUTION:");
  EXPECT_EQ(platform::foreground_of(run.waits[2].cell(56, 7).attribute),
            platform::Colour::kLightRed);

  const headless::Snapshot& menu = run.waits[2 + pages];
  EXPECT_EQ(menu.text_mode, platform::TextMode::Colour40);
  EXPECT_TRUE(shows(menu, "(R) RETURN TO MAIN MENU"));
  EXPECT_TRUE(shows(menu, "(Q) QUIT PROGRAM"));

  const auto& pictures = plumbing_repair().pictures;
  const auto plungers = std::find_if(pictures.begin(), pictures.end(), [](const auto& step) {
    return step.file_name == "plungers.pic";
  });
  ASSERT_NE(plungers, pictures.end());
  expect_picture(run.waits[3 + pages], *plungers);
  expect_picture(run.waits[4 + pages], *(plungers + 1));

  const headless::Snapshot& back = run.waits.back();
  EXPECT_EQ(run.programs.back(), "dwellkit");
  EXPECT_FALSE(back.graphics_on);
  EXPECT_TRUE(shows(back, "MAIN MENU"));
}

TEST(CompanionGuides, ToolsPrintsItsCheckListShowsTheTestersAndQuitsThroughTheMainProgram) {
  const std::size_t pages = tools().pages.size();
  ASSERT_GE(pages, 8u);
  // T, any key; every page; print; the electrical testers' chain; its T back to the menu; Q.
  const std::string keys = "T " + repeated('C', pages) + "P" + "EVVT" + "Q";
  HandOverServices process;
  const CrossingRun run = run_across(keys, Program::Main, '\0', process);

  ASSERT_EQ(run.waits.size(), 2 + pages + 1 + 3 + 1 + 1 + 1);
  for (std::size_t page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const headless::Snapshot& screen = run.waits[2 + page];
    EXPECT_EQ(screen.text_mode, platform::TextMode::Colour40);
    EXPECT_EQ(screen.text(8, 3, 25), "TOOLS FOR THE HOUSEHOLDER");
    EXPECT_EQ(screen.text(9, 14, 1), "\xFB");  // the check mark of the frame
    // The procedure heading names the tool of the page.
    EXPECT_EQ(screen.text(7, 7, 29), tools().pages[page].texts.front().text);
  }
  EXPECT_EQ(run.waits[2].text(14, 13, 8), "CAUTION:");

  // The printout runs the copy command and the mini-menu comes back.
  ASSERT_EQ(process.children.size(), 1u);
  EXPECT_EQ(process.children[0].back(), "copy toollist.prn prn");
  const headless::Snapshot& menu = run.waits[2 + pages];
  EXPECT_TRUE(run.waits[3 + pages].cells == menu.cells);

  for (std::size_t step = 0; step < 3; ++step) {
    expect_picture(run.waits[4 + pages + step], tools().pictures[step]);
  }
  EXPECT_TRUE(run.waits[7 + pages].cells == menu.cells);
  EXPECT_EQ(process.replaced.back(), (Call{"./dwellkit", "dwellkit", "Q"}));
  EXPECT_TRUE(shows(run.waits.back(), "Are you sure"));
  EXPECT_EQ(run.programs.back(), "dwellkit");
}

// Every page writes all its rows: a page looks the same reached forwards or backwards.
TEST(CompanionGuides, EveryPageLooksTheSameReachedForwardsOrBackwards) {
  for (char letter : {'H', 't'}) {
    SCOPED_TRACE(letter);
    const std::size_t pages =
        program::section_of(companion::first_screen(letter).section).pages.size();
    const std::string keys = repeated('c', pages - 1) + repeated('b', pages - 1);
    HandOverServices process;
    const CrossingRun run = run_across(keys, Program::Companion, letter, process);
    ASSERT_EQ(run.waits.size(), 2 * pages - 1);
    for (std::size_t page = 0; page + 1 < pages; ++page) {
      const headless::Snapshot& forwards = run.waits[page];
      const headless::Snapshot& backwards = run.waits[2 * pages - 2 - page];
      EXPECT_TRUE(forwards.cells == backwards.cells) << "page " << page + 1;
    }
  }
}

TEST(CompanionGuides, AGuideThatCannotHandBackSaysSoAndEndsWithItsStatus) {
  const std::size_t pages = plumbing_repair().pages.size();
  HandOverServices process(/*programs_start=*/false);
  const CrossingRun run =
      run_across(repeated('C', pages) + "r" + "x", Program::Companion, 'h', process);
  EXPECT_EQ(process.replaced, (std::vector<Call>{{"./dwellkit", "dwellkit", "M"}}));
  EXPECT_TRUE(shows(run.waits.back(), "CAN'T START ./dwellkit"));
  EXPECT_EQ(run.status, companion::kHandBackFailedStatus);
}

}  // namespace
}  // namespace dwellkit::testing
