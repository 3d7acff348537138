// Which screen comes next: a pure function of the screen on show and the key code read there,
// over the constant tables. The drawers only draw; the navigation loop waits for a key and asks
// this rule, so the tests and the soak walk the program's own rule, not a copy of it.
#pragma once

#include <cstdint>
#include <optional>

#include "program/screen.h"

namespace dwellkit::program {

// The screen the program starts on: the topic of the command-line letter (anything else, '\0'
// included, gives the main menu), or the title sequence when there is no letter.
Screen first_screen(std::optional<char> preset);

// False for a screen that names what is not there (a page past a section's end, a section
// without content, a topic the hand-over does not know); such a screen leads to the main menu
// without being drawn.
bool screen_exists(const Screen& screen);

// False for the screens that do their work and move on without reading a key (printing).
bool waits_for_key(ScreenKind kind);

// The screen that code leads to from screen; nothing when the screen ignores the code and keeps
// waiting. A screen that reads no key, or does not exist, gives its next screen for any code;
// Exit gives nothing.
std::optional<Screen> next_screen(const Screen& screen, std::uint8_t code);

}  // namespace dwellkit::program
