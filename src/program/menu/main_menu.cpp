// The hub: every topic and the quit choice, one letter each; the topics' lines are their rows'.
#include <array>
#include <string_view>

#include "platform/pc.h"
#include "program/box_drawing.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using platform::Colour;

// clang-format off
//                                           col row colour          text
constexpr auto kMenuTexts = std::to_array<ScreenText>({
    { 7,  1, Colour::kBlue,   "DWELLKIT"},
    {16,  3, Colour::kWhite,  "MAIN MENU"},
    { 3,  7, Colour::kWhite,  "MAINTENANCE MENU"},
    {25,  7, Colour::kWhite,  "REPAIR MENU"},
    {12, 18, Colour::kWhite,  "(Q)=> QUIT PROGRAM"},
});

// Drawn after the topics' lines, so that its colour stays in force as it always has.
constexpr ScreenText kMenuPrompt{5, 21, Colour::kYellow, "ENTER LETTER OF PROGRAM DESIRED"};

// clang-format on

// Each topic's letter opens its guide, or hands it over to the companion; Q asks before quitting.
constexpr auto kDispatch = [] {
  std::array<KeyTarget, kTopics.size() + 1> keys{};
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    const Topic& topic = kTopics[i];
    keys[i] = {topic.letter, topic.home == TopicHome::Companion ? Screen::handover(topic.letter)
                                                                : Screen::page(topic.section, 0)};
  }
  keys.back() = {'Q', Screen::quit_confirmation()};
  return keys;
}();

using namespace box;

// clang-format off
//                                              colour  rows    columns  code
constexpr auto kMenuFrame = std::to_array<FrameRun>({
    // The two-column box, rows 6 to 15.
    {Colour::kGreen,  6,  6,  1,  1, kDoubleDownRight},
    {Colour::kGreen,  6,  6,  2, 19, kDoubleHorizontal},
    {Colour::kGreen,  6,  6, 20, 20, kDoubleDownHorizontal},
    {Colour::kGreen,  6,  6, 21, 39, kDoubleHorizontal},
    {Colour::kGreen,  6,  6, 40, 40, kDoubleDownLeft},
    {Colour::kGreen,  7, 14,  1,  1, kDoubleVertical},
    {Colour::kGreen,  7, 14, 20, 20, kDoubleVertical},
    {Colour::kGreen,  7, 14, 40, 40, kDoubleVertical},
    {Colour::kGreen, 15, 15,  1,  1, kDoubleUpRight},
    {Colour::kGreen, 15, 15,  2, 19, kDoubleHorizontal},
    {Colour::kGreen, 15, 15, 20, 20, kDoubleUpHorizontal},
    {Colour::kGreen, 15, 15, 21, 39, kDoubleHorizontal},
    {Colour::kGreen, 15, 15, 40, 40, kDoubleUpLeft},
    // The box that hangs below it, joined over row 15.
    {Colour::kGreen, 15, 15, 30, 30, kDoubleDownHorizontal},
    {Colour::kGreen, 15, 15, 10, 10, kDoubleDownHorizontal},
    {Colour::kGreen, 16, 19, 10, 10, kDoubleVertical},
    {Colour::kGreen, 16, 19, 30, 30, kDoubleVertical},
    {Colour::kGreen, 20, 20, 10, 10, kDoubleUpRight},
    {Colour::kGreen, 20, 20, 11, 29, kDoubleHorizontal},
    {Colour::kGreen, 20, 20, 30, 30, kDoubleUpLeft},
});
// clang-format on

}  // namespace

std::span<const KeyTarget> main_menu_keys() {
  return kDispatch;
}

void draw_main_menu(Session& session) {
  platform::TextConsole& console = session.pc.console();
  draw_framed_screen(console, kMenuFrame, kMenuTexts);
  for (const Topic& topic : kTopics) write_text(console, topic.menu_line);
  write_text(console, kMenuPrompt);
  console.gotoxy(1, 25);
}

}  // namespace dwellkit::program
