// The companion's way back to the main program: it replaces itself with ./dwellkit and the user's
// choice, M for the main menu or Q for the quit confirmation, with the platform options that keep
// the same kind of screen. Should ./dwellkit not start, a message says so and the companion ends.
#include <algorithm>
#include <array>

#include "platform/pc.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"

namespace dwellkit::program {

namespace {

struct HandBackLetter {
  char letter;
  const char* argument;  // argument 1 of the main program: the letter as a string
};

// clang-format off
//                                                        letter           argument
constexpr auto kHandBackLetters = std::to_array<HandBackLetter>({
    {kMainMenuLetter, "M"},
    {kQuitLetter,     "Q"},
});

//                                          col row colour               text
constexpr auto kCannotHandBack = std::to_array<ScreenText>({
    {10, 11, platform::Colour::kLightRed, "CAN'T START ./dwellkit"},
    {15, 13, platform::Colour::kLightRed, "HIT ANY KEY"},
});
// clang-format on

const HandBackLetter* hand_back_letter(char letter) {
  return find_letter(std::span(kHandBackLetters), static_cast<std::uint8_t>(letter));
}

}  // namespace

bool is_hand_back_letter(char letter) {
  return hand_back_letter(letter) != nullptr;
}

void hand_back(Session& session, char letter) {
  const std::array<const char*, 2> arguments{kMainProgramName, hand_back_letter(letter)->argument};
  session.pc.replace_program(kMainProgramPath, arguments);
}

void draw_hand_back_failed(Session& session, char) {
  platform::TextConsole& console = session.pc.console();
  console.clrscr();
  write_texts(console, kCannotHandBack);
}

}  // namespace dwellkit::program
