// The one screen from which the user ends the program.
#include <array>

#include "platform/pc.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"

namespace dwellkit::program {

namespace {

// clang-format off
//                                            col row colour                      text
constexpr auto kQuestion = std::to_array<ScreenText>({
    {1, 1, platform::Colour::kLightRed, "Are you sure you want to exit program ?"},
    {1, 2, platform::Colour::kLightRed, "(Y)ES / (N)O "},
});
// clang-format on

}  // namespace

void draw_quit_confirmation(Session& session) {
  platform::TextConsole& console = session.pc.console();
  // No mode is selected: the question keeps the width of the screen before it.
  console.clrscr();
  console.hide_cursor();
  write_texts(console, kQuestion);
}

void leave_program(Session& session) {
  session.pc.graphics().closegraph();
  session.pc.console().textmode(platform::TextMode::Mono80);
}

}  // namespace dwellkit::program
